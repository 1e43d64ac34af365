// What a site run found, page by page: the facts behind report.json and the overview.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "driver/conversion_report.h"
#include "px/site_map.h"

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
  // The canvas's own warnings and what the map replaced on it, and the map rows the page's
  // conversion used.
  PageReport canvas;
  // What became of each canvas child, as --report lists it.
  std::vector<WidgetReport> widgets;
  // Navigation targets (folders and number, as the record stores them) that are not the output
  // of any page of the run.
  std::vector<std::string> unresolvedLinks;
  // The preview's path relative to the output folder; empty when none was drawn.
  std::string preview;
  // The Px drawing's path relative to the output folder; empty when none was drawn.
  std::string pxDrawing;
};

// Warnings on a page: its canvas's and its children's.
inline std::size_t WarningCount(const SitePage& page) {
  std::size_t count = page.canvas.warnings.size();
  for (const WidgetReport& widget : page.widgets) count += widget.warnings.size();
  return count;
}

// Canvas children of a page that are elements and left no record; a comment or text among the
// widgets is no widget dropped.
inline std::size_t DroppedCount(const SitePage& page) {
  std::size_t count = 0;
  for (const WidgetReport& widget : page.widgets) {
    if (widget.record < 0 && widget.name.rfind('#', 0) != 0) ++count;
  }
  return count;
}

// The totals of a site run.
struct SiteTotals {
  std::size_t pages = 0;
  std::size_t converted = 0;
  std::size_t failed = 0;
  std::size_t records = 0;
  std::size_t widgetsDropped = 0;
  // Warnings of the canvases and of their children.
  std::size_t warnings = 0;
  // The files an earlier run wrote into the output folder that this run did not write (a page
  // that failed, was removed or renamed), relative to the folder; removed when staleRemoved.
  std::vector<std::string> stale;
  bool staleRemoved = false;
};

// What a site run says of its map: the file's name as given (empty without a map), the filled
// rows no page used, in the order of the file, and how many rows are not filled in.
struct SiteMapSummary {
  std::string file;
  std::vector<MapRow> unusedRows;
  std::size_t unfilledRows = 0;
};

}  // namespace px2dspx
