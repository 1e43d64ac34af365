// A run over many pages: the walk, the conversions in parallel jobs, and what the run writes
// besides the converted files (report.json, the overview, the previews).
#include "site/site_run.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "driver/errors.h"
#include "driver/legacy_file_name.h"
#include "driver/page_conversion.h"
#include "driver/px_drawing.h"
#include "inspect/legacy_file_reader.h"
#include "inspect/svg_preview.h"
#include "platform/platform.h"
#include "platform/printed_name.h"
#include "platform/utf8_path.h"
#include "site/map_draft.h"
#include "site/preview_marks.h"
#include "site/site_links.h"
#include "site/site_manifest.h"
#include "site/site_overview.h"
#include "site/site_report.h"
#include "site/site_report_json.h"
#include "site/site_walk.h"
#include "vocabulary/ascii_text.h"

namespace px2dspx {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kReportName = "report.json";
constexpr std::string_view kOverviewName = "index.html";
constexpr std::string_view kMapDraftName = "map-draft.csv";
// Largest manifest read at all: a line a file, and a site has tens of thousands.
constexpr std::size_t kMaxManifestBytes = std::size_t{64} << 20;
constexpr std::string_view kPreviewFolder = "previews";
// Pages a job may run ahead of the next page to be written: enough that a large page at the head
// rarely leaves the jobs waiting, few enough that the finished pages' texts stay small.
constexpr std::size_t kWindowPerJob = 8;

// The text by which two paths are compared: absolute, resolved as far as the path exists, as the
// system compares names (NameAsCompared).
std::string ComparedPath(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) resolved = fs::absolute(path, error).lexically_normal();
  return NameAsCompared(Utf8OfPath(resolved));
}

// Everything the run knows before it converts: the pages, their outputs, the refusals, and the
// link keys of every output.
struct Plan {
  fs::path outDir;
  bool site = false;
  // Whether the pages' warnings are gathered: for report.json and the overview, for the report
  // lines, and for a strict run.
  bool collectWidgets = false;
  // Whether the run writes a map draft, from the needs of every page.
  bool drafted = false;
  bool strict = false;
  bool pxColours = false;
  // The map every page is converted with; only read, so the jobs share it.
  const SiteMap* map = nullptr;
  std::vector<WalkedPage> pages;
  // The error line of a page refused before it is read (empty for the others).
  std::vector<std::string> refusals;
  std::unordered_set<std::string> outputKeys;
  // The map's page rows that placed a page.
  std::vector<std::size_t> placedRows;
};

// Both pages of a pair whose outputs are one file are refused, each naming the others; so is a
// page whose output would replace a page of the run.
void RefuseCollisions(Plan& plan) {
  const std::size_t n = plan.pages.size();
  plan.refusals.assign(n, "");
  std::vector<std::string> keys(n);
  // The pages by the compared name of their file: only an output of such a name can replace
  // one, so only those paths are resolved on the disk.
  std::unordered_multimap<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < n; ++i) {
    const WalkedPage& page = plan.pages[i];
    if (!page.error.empty()) continue;
    byName.emplace(NameAsCompared(Utf8OfPath(PathOfUtf8(page.source).filename())), i);
    keys[i] = plan.site ? NameAsCompared(page.output) : ComparedPath(PathOfUtf8(page.output));
  }
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < n; ++i) {
    if (plan.pages[i].error.empty()) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  for (std::size_t start = 0; start < order.size();) {
    std::size_t end = start + 1;
    while (end < order.size() && keys[order[end]] == keys[order[start]]) ++end;
    if (end - start > 1) {
      for (std::size_t k = start; k < end; ++k) {
        // The others by name, the first few of a large group.
        constexpr std::size_t kNamed = 3;
        std::string others;
        std::size_t named = 0;
        for (std::size_t m = start; m < end && named < kNamed; ++m) {
          if (m == k) continue;
          if (!others.empty()) others += ", ";
          others += "\"" + PrintedName(plan.pages[order[m]].source) + "\"";
          ++named;
        }
        if (end - start - 1 > named) {
          others += " and " + std::to_string(end - start - 1 - named) + " more";
        }
        const WalkedPage& page = plan.pages[order[k]];
        plan.refusals[order[k]] = "OutputNameError: the output \"" + PrintedName(page.output) +
                                  "\" would be the same file as that of " + others +
                                  "; nothing written";
      }
    }
    start = end;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const WalkedPage& page = plan.pages[i];
    if (!page.error.empty() || !plan.refusals[i].empty()) continue;
    const fs::path output =
        plan.site ? plan.outDir / PathOfUtf8(page.output) : PathOfUtf8(page.output);
    const auto [first, last] = byName.equal_range(NameAsCompared(Utf8OfPath(output.filename())));
    if (first == last) continue;
    const std::string compared = ComparedPath(output);
    for (auto it = first; it != last; ++it) {
      const std::string& source = plan.pages[it->second].source;
      if (ComparedPath(PathOfUtf8(source)) != compared) continue;
      plan.refusals[i] = "OutputNameError: the output \"" + PrintedName(page.output) +
                         "\" would replace the page \"" + PrintedName(source) +
                         "\" of the run; nothing written";
      break;
    }
  }
}

// What a finished page hands to the writer: its texts and its share of the totals.
struct PageResult {
  std::string lines;
  std::string json;
  std::string overview;
  bool converted = false;
  std::size_t records = 0;
  std::size_t dropped = 0;
  std::size_t warnings = 0;
  // The map rows the page's conversion used.
  std::vector<std::size_t> usedMapRows;
  // The page's widgets that need a map row (with their needs), and the page's own need of a page
  // row: its path below its source folder and why, or empty.
  std::vector<WidgetReport> needy;
  std::string unplaced;
  std::string unplacedWhy;
  // The files the page's conversion wrote below the output folder: its output, its preview and
  // its Px drawing.
  std::vector<std::string> files;
};

// Writes a picture of the page below the output folder at its path; false when it cannot be
// written, which leaves the page converted and its entry without the picture.
bool WritePicture(const Plan& plan, const std::string& path, std::string_view svg) {
  try {
    WriteMakingFolders(plan.outDir / PathOfUtf8(path),
                       {reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
    return true;
  } catch (const PlatformError&) {
    return false;
  }
}

// The preview of a written file and the Px drawing beside it, the two together within the
// page's budget, and the links of its records that name no output of the run.
void DrawAndResolve(const Plan& plan, const LegacyFileModel& model, std::size_t convertedBytes,
                    std::string pxDrawing, SitePage& page) {
  page.unresolvedLinks = UnresolvedLinks(model, plan.outputKeys);
  const std::string svg = RenderSvg(model, MarksOfPage(page.widgets));
  const std::string base = std::string(kPreviewFolder) + "/" + page.output;
  if (WritePicture(plan, base + ".svg", svg)) page.preview = base + ".svg";
  const std::size_t budget = PxDrawingBudget(convertedBytes);
  pxDrawing = FitPxDrawing(std::move(pxDrawing), budget > svg.size() ? budget - svg.size() : 0);
  if (!pxDrawing.empty() && WritePicture(plan, base + ".px.svg", pxDrawing)) {
    page.pxDrawing = base + ".px.svg";
  }
}

// Converts one page of the plan. The page's text is let go within the conversion, and the
// conversion once the written file is decoded, so that a job holds one of them at a time.
void ConvertPage(const Plan& plan, const WalkedPage& planned, SitePage& page) {
  std::optional<LegacyFileModel> written;
  std::size_t convertedBytes = 0;
  std::string pxDrawing;
  {
    const std::string outputPath =
        plan.site ? Utf8OfPath(plan.outDir / PathOfUtf8(planned.output)) : planned.output;
    PageFileOutcome converted = ConvertPageFile(planned.source, outputPath,
                                                {.map = plan.map,
                                                 .report = plan.collectWidgets,
                                                 .strict = plan.strict,
                                                 .pxColours = plan.pxColours,
                                                 .makeFolders = true,
                                                 .keepFile = plan.site,
                                                 .pxDrawing = plan.site});
    page.canvas = std::move(converted.page);
    page.widgets = std::move(converted.widgets);
    if (!converted.error.empty()) {
      page.error = std::move(converted.error);
      return;
    }
    page.converted = true;
    page.output = planned.output;
    if (converted.file) {
      written = DecodeLegacyFile(converted.file->Bytes());
      convertedBytes = converted.file->size();
    }
    pxDrawing = std::move(converted.pxDrawing);
  }
  for (const WidgetReport& widget : page.widgets) {
    if (widget.record >= 0) ++page.records;
  }
  if (written) DrawAndResolve(plan, *written, convertedBytes, std::move(pxDrawing), page);
}

// What became of one page of the plan: refused by the walk or by the plan, or converted (and
// perhaps failed while it was).
SitePage OutcomeOfPage(const Plan& plan, std::size_t index) {
  const WalkedPage& planned = plan.pages[index];
  SitePage page;
  page.source = planned.source;
  if (!planned.error.empty()) {
    page.error = planned.error;
  } else if (!plan.refusals[index].empty()) {
    page.error = plan.refusals[index];
  } else {
    try {
      ConvertPage(plan, planned, page);
    } catch (...) {
      page.converted = false;
      page.output.clear();
      page.records = 0;
      page.unresolvedLinks.clear();
      page.preview.clear();
      page.pxDrawing.clear();
      page.error = CurrentErrorLine();
    }
  }
  return page;
}

// A finished page as the writer takes it: its printed lines (the report's with report, then its
// failure line), its report.json and overview entries, and its share of the totals.
PageResult ResultOfPage(const Plan& plan, const SitePage& page, std::size_t index, bool report) {
  PageResult result;
  const std::string name = PrintedName(page.source);
  if (report) {
    result.lines = name + ":\n" + PageReportLines(page.canvas);
    for (const WidgetReport& widget : page.widgets) result.lines += ReportLines(widget);
  }
  if (!page.converted) result.lines += name + ": " + page.error + "\n";
  result.converted = page.converted;
  result.records = page.records;
  result.dropped = DroppedCount(page);
  result.warnings = WarningCount(page);
  result.usedMapRows = page.canvas.usedMapRows;
  if (plan.site) {
    if (!page.output.empty()) result.files.push_back(page.output);
    if (!page.preview.empty()) result.files.push_back(page.preview);
    if (!page.pxDrawing.empty()) result.files.push_back(page.pxDrawing);
  }
  if (plan.drafted) {
    for (const WidgetReport& widget : page.widgets) {
      if (!widget.needs.empty()) result.needy.push_back(widget);
    }
    const WalkedPage& planned = plan.pages[index];
    if (plan.site && planned.error.empty() && !planned.placed && !LinkCanOpen(planned.output)) {
      result.unplaced = planned.below;
      result.unplacedWhy =
          "output " + planned.output + " is not where a link opens a page (FOLDER1/FOLDER2/NUMBER)";
    }
  }
  if (plan.site) {
    result.json = SiteReportPage(page, index == 0);
    result.overview = OverviewPage(page, index == 0);
  }
  return result;
}

// The pages of a run in a window of slots: a job takes page i only while i lies within the
// window after the next page to be written, so that no more than the window's pages are held.
class PageQueue {
 public:
  PageQueue(std::size_t count, std::size_t window) : count_(count), slots_(window) {}

  // The next page to convert, or none when every page is taken or the run stops.
  std::optional<std::size_t> Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(
        lock, [this] { return stopped_ || next_ >= count_ || next_ < written_ + slots_.size(); });
    if (stopped_ || next_ >= count_) return std::nullopt;
    return next_++;
  }
  // Hands in a finished page.
  void Finish(std::size_t index, PageResult result) {
    const std::lock_guard lock(mutex_);
    slots_[index % slots_.size()] = std::move(result);
    changed_.notify_all();
  }
  // The next page to write once it is finished; none when the wait ends first (to look for a
  // stop request).
  std::optional<PageResult> NextToWrite() {
    std::unique_lock lock(mutex_);
    std::optional<PageResult>& slot = slots_[written_ % slots_.size()];
    if (!changed_.wait_for(lock, std::chrono::milliseconds(100),
                           [&slot] { return slot.has_value(); })) {
      return std::nullopt;
    }
    std::optional<PageResult> result;
    result.swap(slot);
    ++written_;
    changed_.notify_all();
    return result;
  }
  // Stops handing out pages.
  void Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const std::size_t count_;
  std::size_t next_ = 0;
  std::size_t written_ = 0;
  bool stopped_ = false;
  std::vector<std::optional<PageResult>> slots_;
};

// What clears the progress line: back to its start, and erased to the end.
constexpr std::string_view kClearLine = "\r\033[K";

// The progress line, redrawn in place.
void ShowProgress(std::ostream& err, std::size_t done, std::size_t total, std::size_t failed) {
  err << "\rpx2dspx: " << done << " of " << total << " pages, " << failed << " failed"
      << std::flush;
}

// Fills one of the run's own files: its opening, the spilled pages, its closing.
void Assemble(AtomicFile& file, const std::string& start, SpillFile& spill,
              const std::string& end) {
  file.Write(start);
  spill.CopyTo(file);
  file.Write(end);
}

// The map's file and the rows no page of the run used.
SiteMapSummary SummaryOfMap(const SiteRunOptions& options, const std::vector<bool>& usedRows) {
  SiteMapSummary summary;
  if (options.map == nullptr) return summary;
  summary.file = options.mapFile;
  summary.unfilledRows = options.map->UnfilledRows();
  std::vector<std::size_t> used;
  for (std::size_t row = 0; row < usedRows.size(); ++row) {
    if (usedRows[row]) used.push_back(row);
  }
  for (const std::size_t row : options.map->UnusedRows(used)) {
    summary.unusedRows.push_back(options.map->Rows()[row]);
  }
  return summary;
}

std::string CannotWrite(const fs::path& outDir, const std::string& reason) {
  return "FileCreateError: cannot write to the output folder \"" + PrintedName(Utf8OfPath(outDir)) +
         "\": " + reason;
}

// The spill files of a site run: report.json's and the overview's page entries, kept on the disk
// as they are written until the run's own files are filled from them.
struct SiteSpills {
  explicit SiteSpills(const std::string& outDir) : json(outDir), overview(outDir) {}
  SpillFile json;
  SpillFile overview;
};

// What the writer gathered from the pages it wrote: the totals and which of the map's rows some
// page used, whichever job converted it.
struct WrittenPages {
  SiteTotals totals;
  std::vector<bool> usedRows;
  // The files the pages' conversions wrote below the output folder.
  std::vector<std::string> files;
  // What the pages needed from a map, in the plan's order.
  MapDraft draft;
};

// The plan with the run's settings, before any page is known.
Plan PlanOfOptions(const SiteRunOptions& options) {
  Plan plan;
  plan.site = !options.outDir.empty();
  plan.drafted = plan.site || !options.mapDraft.empty();
  plan.collectWidgets = plan.drafted || options.report || options.strict;
  plan.strict = options.strict;
  plan.pxColours = options.pxColours;
  plan.map = options.map;
  if (plan.site) plan.outDir = PathOfUtf8(options.outDir);
  return plan;
}

// Makes the output folder and the spill files in it; the run's error line when either cannot
// be made, else empty.
std::string MakeOutputFolder(const SiteRunOptions& options, const Plan& plan,
                             std::optional<SiteSpills>& spills) {
  std::error_code error;
  fs::create_directories(plan.outDir, error);
  if (error || !fs::is_directory(plan.outDir, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return "FileCreateError: cannot create the output folder \"" + PrintedName(options.outDir) +
           "\": " + error.message();
  }
  try {
    spills.emplace(options.outDir);
  } catch (const PlatformError& failure) {
    return CannotWrite(plan.outDir, failure.Reason());
  }
  return {};
}

// Puts each page that a page row of the map names by its path below its source folder into the
// row's folders, under the output name of the row's page name.
void PlaceMappedPages(const SiteMap& map, Plan& plan) {
  for (WalkedPage& page : plan.pages) {
    if (!page.error.empty()) continue;
    const std::optional<std::size_t> row = map.FindPage(page.below);
    if (!row) continue;
    const std::string_view to = map.Rows()[*row].to;
    const std::size_t name = to.rfind('/') + 1;
    page.output = std::string(to.substr(0, name)) + LegacyFileName(to.substr(name));
    page.placed = true;
    plan.placedRows.push_back(*row);
  }
}

// The pages of the run, walked from the sources into the output folder or, without one, each
// source with its output next to it; then the refusals, and the link keys of the outputs.
void PlanPages(const SiteRunOptions& options, Plan& plan) {
  if (plan.site) {
    plan.pages = WalkSources(options.sources, plan.outDir);
  } else {
    for (const std::string& source : options.sources) {
      plan.pages.push_back({source, LegacyFileName(source), "", "", false});
    }
  }
  if (plan.site && plan.map != nullptr) PlaceMappedPages(*plan.map, plan);
  RefuseCollisions(plan);
  if (!plan.site) return;
  for (const WalkedPage& page : plan.pages) {
    if (page.error.empty()) {
      std::string key = OutputLinkKey(page.output);
      if (!key.empty()) plan.outputKeys.insert(std::move(key));
    }
  }
}

// Adds a written page to the totals and the used map rows.
void CountWrittenPage(const PageResult& result, WrittenPages& written) {
  if (result.converted) {
    ++written.totals.converted;
  } else {
    ++written.totals.failed;
  }
  written.totals.records += result.records;
  written.totals.widgetsDropped += result.dropped;
  written.totals.warnings += result.warnings;
  for (const std::size_t row : result.usedMapRows) written.usedRows[row] = true;
}

// Writes the finished pages in the order of the plan as the jobs hand them in: the lines to out,
// the entries to the spill files, the progress to err; until every page is written, a stop is
// asked for or the spill files cannot be written (runError).
WrittenPages WritePagesInOrder(const Plan& plan, const SiteRunOptions& options, PageQueue& queue,
                               SiteSpills* spills, std::ostream& out, std::ostream& err,
                               std::string& runError) {
  const std::size_t count = plan.pages.size();
  WrittenPages written;
  written.totals.pages = count;
  written.usedRows.assign(options.map != nullptr ? options.map->Rows().size() : 0, false);
  for (const std::size_t row : plan.placedRows) written.usedRows[row] = true;
  std::size_t done = 0;
  while (done < count && runError.empty()) {
    if (StopSignal() != 0) break;
    std::optional<PageResult> result = queue.NextToWrite();
    if (!result) continue;
    ++done;
    if (options.progress && !result->lines.empty()) {
      // The progress line is cleared first, so that no line runs on from it.
      if (done > 1) err << kClearLine << std::flush;
      out << result->lines << std::flush;
    } else {
      out << result->lines;
    }
    CountWrittenPage(*result, written);
    written.files.insert(written.files.end(), result->files.begin(), result->files.end());
    if (plan.drafted) {
      const std::string& source = plan.pages[done - 1].source;
      written.draft.AddPage(source, result->needy);
      if (!result->unplaced.empty()) {
        written.draft.AddUnplacedPage(result->unplaced, source, result->unplacedWhy);
      }
    }
    if (spills != nullptr) {
      try {
        spills->json.Append(result->json);
        spills->overview.Append(result->overview);
      } catch (const PlatformError& failure) {
        runError = CannotWrite(plan.outDir, failure.Reason());
      }
    }
    if (options.progress) ShowProgress(err, done, count, written.totals.failed);
  }
  return written;
}

// Converts the pages in parallel jobs, each taking the next page while it lies within the window,
// and writes them in order (WritePagesInOrder); the jobs are done when this returns.
WrittenPages ConvertInJobs(const Plan& plan, const SiteRunOptions& options, SiteSpills* spills,
                           std::ostream& out, std::ostream& err, std::string& runError) {
  const std::size_t count = plan.pages.size();
  const std::size_t jobs = std::max<std::size_t>(1, std::min<std::size_t>(options.jobs, count));
  if (count > 1) PrepareForManyPages();
  PageQueue queue(count, kWindowPerJob * jobs);
  std::vector<std::thread> workers;
  workers.reserve(jobs);
  // A system that refuses more threads (a limit on processes or on address space) runs the pages
  // with those that started; with none, the run fails before any page is converted.
  std::string refused;
  for (std::size_t j = 0; j < jobs && refused.empty(); ++j) {
    try {
      workers.emplace_back([&plan, &queue, &options] {
        while (const std::optional<std::size_t> index = queue.Take()) {
          queue.Finish(*index,
                       ResultOfPage(plan, OutcomeOfPage(plan, *index), *index, options.report));
        }
      });
    } catch (const std::system_error& error) {
      refused = error.code().message();
    }
  }
  if (workers.empty()) {
    runError = "ThreadError: cannot start a job to convert the pages: " + refused;
    return {};
  }
  WrittenPages written = WritePagesInOrder(plan, options, queue, spills, out, err, runError);
  queue.Stop();
  for (std::thread& worker : workers) worker.join();
  if (options.progress && count > 0) err << kClearLine << std::flush;
  return written;
}

// The line a site run on a terminal ends with: what it did and where the overview is, or that it
// was stopped and wrote no report.
std::string ClosingLine(const SiteRunOptions& options, const WrittenPages& written,
                        const SiteRunOutcome& outcome) {
  const SiteTotals& totals = written.totals;
  const std::size_t done = totals.converted + totals.failed;
  if (outcome.stopSignal != 0) {
    return "px2dspx: stopped after " + std::to_string(done) + " of " +
           std::to_string(outcome.pages) + " pages; no report was written\n";
  }
  if (!outcome.runError.empty()) return {};
  const auto count = [](std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  return "px2dspx: " + count(outcome.pages, "page") + ", " + std::to_string(totals.converted) +
         " converted, " + std::to_string(totals.failed) + " failed, " +
         count(totals.warnings, "warning") + ", " + count(totals.stale.size(), "stale file") +
         (totals.staleRemoved ? " removed" : "") + "; overview " +
         PrintedName(Utf8OfPath(PathOfUtf8(options.outDir) / PathOfUtf8(kOverviewName))) + "\n";
}

// The text of the run's map draft.
std::string DraftText(const SiteRunOptions& options, const WrittenPages& written) {
  return written.draft.Csv(options.map, written.usedRows, options.points);
}

// Fills report.json, the overview and the map draft from the spilled pages and puts both in place,
// unless a stop comes first; the run's error line when they cannot be written, else empty.
std::string WriteReportAndOverview(const Plan& plan, const SiteRunOptions& options,
                                   const WrittenPages& written, SiteSpills& spills) {
  // The file being written when a write fails, which its line names.
  std::string_view writing;
  const auto pathOf = [&plan](std::string_view name) {
    return Utf8OfPath(plan.outDir / PathOfUtf8(name));
  };
  try {
    // The files are filled before any is put in place, so that a stop leaves none.
    writing = kReportName;
    AtomicFile report(pathOf(kReportName));
    const SiteMapSummary map = SummaryOfMap(options, written.usedRows);
    Assemble(report, SiteReportStart(written.totals, options.version, map, options.pxColours),
             spills.json, SiteReportEnd());
    writing = kOverviewName;
    AtomicFile overview(pathOf(kOverviewName));
    Assemble(overview, OverviewStart(written.totals, options.version, map), spills.overview,
             OverviewEnd());
    writing = kMapDraftName;
    AtomicFile draft(pathOf(kMapDraftName));
    draft.Write(DraftText(options, written));
    if (StopSignal() == 0) {
      writing = kReportName;
      report.Commit();
      writing = kOverviewName;
      overview.Commit();
      writing = kMapDraftName;
      draft.Commit();
    }
  } catch (const PlatformError& failure) {
    return "FileCreateError: cannot write \"" + PrintedName(pathOf(writing)) +
           "\": " + failure.Reason();
  }
  return {};
}

// The folders below the output folder that the run writes into must be real folders: a link among
// them (a "previews" linked elsewhere) would have the run write outside the output folder. Each
// folder is looked at once. The run's error line for the first such link, else empty.
std::string RefuseLinkedFolders(const Plan& plan) {
  std::unordered_set<std::string> seen;
  const auto check = [&](std::string_view relative) -> std::string {
    // Every folder on the way to the file, the file's own name left out.
    for (std::size_t slash = relative.find('/'); slash != std::string_view::npos;
         slash = relative.find('/', slash + 1)) {
      const std::string folder(relative.substr(0, slash));
      if (!seen.insert(folder).second) continue;
      std::error_code error;
      const fs::path path = plan.outDir / PathOfUtf8(folder);
      if (fs::is_symlink(fs::symlink_status(path, error))) {
        return "FileCreateError: the folder \"" + PrintedName(Utf8OfPath(path)) +
               "\" is a link; a run writes into real folders of its output folder only, so "
               "nothing was converted";
      }
    }
    return {};
  };
  for (std::size_t i = 0; i < plan.pages.size(); ++i) {
    const WalkedPage& page = plan.pages[i];
    if (!page.error.empty() || !plan.refusals[i].empty()) continue;
    std::string line = check(page.output);
    if (line.empty()) line = check(std::string(kPreviewFolder) + "/" + page.output);
    if (!line.empty()) return line;
  }
  return {};
}

// The run's own files, which its manifest lists besides the pages'.
constexpr std::array<std::string_view, 3> kOwnFiles{kReportName, kOverviewName, kMapDraftName};

// The manifest an earlier run left in the output folder; empty when there is none.
Manifest PreviousManifest(const fs::path& outDir) {
  const std::string path = Utf8OfPath(outDir / PathOfUtf8(kManifestName));
  if (!FileExists(path)) return {};
  try {
    return ParseManifest(ReadInputFile(path, kMaxManifestBytes));
  } catch (const std::exception&) {
    return {};
  }
}

// Writes the manifest; the run's error line when it cannot be written, else empty.
std::string WriteManifest(const fs::path& outDir, const Manifest& manifest) {
  const std::string path = Utf8OfPath(outDir / PathOfUtf8(kManifestName));
  try {
    AtomicFile file(path);
    file.Write(ManifestText(manifest));
    file.Commit();
  } catch (const PlatformError& failure) {
    return "FileCreateError: cannot write \"" + PrintedName(path) + "\": " + failure.Reason();
  }
  return {};
}

// Before any output is replaced: the previous run's report, overview and draft are removed, so
// that no report describes another run, and the manifest says a run is in progress, listing the
// previous run's files and every file this one may write. The run's error line, or empty.
std::string StartManifest(const Plan& plan, const Manifest& previous) {
  for (const std::string_view own : kOwnFiles) {
    if (std::find(previous.files.begin(), previous.files.end(), own) == previous.files.end()) {
      continue;
    }
    std::error_code ignored;
    fs::remove(plan.outDir / PathOfUtf8(own), ignored);
  }
  Manifest started{true, previous.files};
  for (std::size_t i = 0; i < plan.pages.size(); ++i) {
    const WalkedPage& page = plan.pages[i];
    if (!page.error.empty() || !plan.refusals[i].empty()) continue;
    started.files.push_back(page.output);
    started.files.push_back(std::string(kPreviewFolder) + "/" + page.output + ".svg");
    started.files.push_back(std::string(kPreviewFolder) + "/" + page.output + ".px.svg");
  }
  started.files.insert(started.files.end(), kOwnFiles.begin(), kOwnFiles.end());
  return WriteManifest(plan.outDir, started);
}

// After the pages: the stale files, removed with --clean, go into the totals; the finished
// manifest lists what this run wrote and the stale files left.
std::string FinishManifest(const Plan& plan, const SiteRunOptions& options,
                           const Manifest& previous, WrittenPages& written) {
  std::vector<std::string> files = written.files;
  files.insert(files.end(), kOwnFiles.begin(), kOwnFiles.end());
  std::sort(files.begin(), files.end());
  written.totals.stale = StaleFiles(plan.outDir, previous, files);
  written.totals.staleRemoved = options.clean;
  if (options.clean) {
    for (const std::string& file : written.totals.stale) {
      std::error_code ignored;
      fs::remove(plan.outDir / PathOfUtf8(file), ignored);
    }
  } else {
    files.insert(files.end(), written.totals.stale.begin(), written.totals.stale.end());
  }
  return WriteManifest(plan.outDir, Manifest{false, files});
}

}  // namespace

SiteRunOutcome RunSite(const SiteRunOptions& options, std::ostream& out, std::ostream& err) {
  SiteRunOutcome outcome;
  WatchStopSignals();
  Plan plan = PlanOfOptions(options);
  std::optional<SiteSpills> spills;
  if (plan.site) {
    outcome.runError = MakeOutputFolder(options, plan, spills);
    if (!outcome.runError.empty()) return outcome;
  }
  PlanPages(options, plan);
  outcome.pages = plan.pages.size();
  const Manifest previous = plan.site ? PreviousManifest(plan.outDir) : Manifest();
  if (plan.site) {
    outcome.runError = RefuseLinkedFolders(plan);
    if (outcome.runError.empty()) outcome.runError = StartManifest(plan, previous);
    if (!outcome.runError.empty()) return outcome;
  }
  WrittenPages written =
      ConvertInJobs(plan, options, spills ? &*spills : nullptr, out, err, outcome.runError);
  outcome.failed = written.totals.failed;
  outcome.stopSignal = StopSignal();
  if (outcome.stopSignal == 0 && outcome.runError.empty()) {
    if (plan.site) outcome.runError = FinishManifest(plan, options, previous, written);
    if (plan.site && outcome.runError.empty()) {
      outcome.runError = WriteReportAndOverview(plan, options, written, *spills);
    }
    if (outcome.runError.empty() && !options.mapDraft.empty() && StopSignal() == 0) {
      outcome.runError = WriteMapDraft(options.mapDraft, DraftText(options, written));
    }
    outcome.stopSignal = StopSignal();
  }
  if (options.progress && plan.site) err << ClosingLine(options, written, outcome) << std::flush;
  return outcome;
}

std::string WriteMapDraft(const std::string& path, const std::string& csv) {
  try {
    AtomicFile file(path);
    file.Write(csv);
    file.Commit();
  } catch (const PlatformError& failure) {
    return "FileCreateError: cannot write the map draft \"" + PrintedName(path) +
           "\": " + failure.Reason();
  }
  return {};
}

}  // namespace px2dspx
