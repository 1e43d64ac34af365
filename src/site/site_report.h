// What a site run found, page by page: the facts behind report.json and the overview.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "driver/conversion_report.h"

namespace px2dspx {

// One page of a site run.
struct SitePage {
  // The page's path as the walk found it, beginning with the source given on the command line.
  std::string source;
  // The written file's path relative to the output folder; empty when nothing was written.
  std::string output;
  // Whether the page was converted and written.
  bool converted = false;
  // The page's one error line ("TypeName: message"); empty when converted.
  std::string error;
  // Records in the written file.
  std::size_t records = 0;
  // What became of each canvas child, as --report lists it.
  std::vector<WidgetReport> widgets;
  // Navigation targets (folders and number, as the record stores them) that are not the output
  // of any page of the run.
  std::vector<std::string> unresolvedLinks;
  // The preview's path relative to the output folder; empty when none was drawn.
  std::string preview;
};

// The totals of a site run.
struct SiteTotals {
  std::size_t pages = 0;
  std::size_t converted = 0;
  std::size_t failed = 0;
  std::size_t records = 0;
  std::size_t widgetsDropped = 0;
  std::size_t warnings = 0;
};

}  // namespace px2dspx
