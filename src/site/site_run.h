// A run over many pages: the walk, the conversions in parallel jobs, and what the run writes
// besides the converted files (report.json, the overview, the previews).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "px/point_list.h"
#include "px/site_map.h"

namespace px2dspx {

// What a run over many pages is asked to do.
struct SiteRunOptions {
  // The pages, and with an output folder also folders, as given.
  std::vector<std::string> sources;
  // The output folder (UTF-8); empty when each output goes next to its page and nothing else is
  // written.
  std::string outDir;
  // How many pages are converted at once.
  unsigned jobs = 1;
  // Whether each page's report lines are printed, under a line naming the page.
  bool report = false;
  // Whether a progress line is kept on the error stream.
  bool progress = false;
  // A site map whose rows replace points, links and pictures on every page; none converts the
  // pages as they stand. Only read, so the jobs share it.
  const SiteMap* map = nullptr;
  // The map file's name as given, which report.json names; empty without a map.
  std::string mapFile;
  // Where the map draft goes besides a site run's own (DIR/map-draft.csv); empty for none. A
  // run over pages without an output folder writes a draft only here.
  std::string mapDraft;
  // The controllers' point lists, whose objects suggest the draft's point rows; none suggests
  // nothing. Only read, like the map.
  const PointList* points = nullptr;
  // Whether a page with any warning fails and is not written.
  bool strict = false;
  // Whether the stale files are removed: those the output folder's manifest names that an earlier
  // run wrote and this one did not.
  bool clean = false;
  // Whether the pages are written as Px draws them (ConversionOptions::pxColours); report.json
  // records it.
  bool pxColours = false;
  // The converter's version, as report.json and the overview name it.
  std::string version;
};

// How a run over many pages ended.
struct SiteRunOutcome {
  std::size_t pages = 0;
  std::size_t failed = 0;
  // The one line of a run that could not be done at all (its output folder cannot be made or
  // written); empty otherwise.
  std::string runError;
  // The interrupt or termination signal that stopped the run, or 0.
  int stopSignal = 0;
};

// Converts every page of the sources. Standard output (out) gets, per page in order, its report
// lines (with options.report) and its failure line "PATH: TypeName: message"; err gets the
// progress line. The outputs, report.json and the overview are the same for every number of jobs.
SiteRunOutcome RunSite(const SiteRunOptions& options, std::ostream& out, std::ostream& err);

// Writes a map draft's text to a file atomically; the run's error line when it cannot be
// written, else empty.
std::string WriteMapDraft(const std::string& path, const std::string& csv);

}  // namespace px2dspx
