// Command-line handling: usage, version, one conversion and its single output line, or a run
// over several pages.
#include "cli/run.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <thread>

#include "cli/command_line.h"
#include "driver/errors.h"
#include "driver/legacy_file_name.h"
#include "driver/page_conversion.h"
#include "driver/site_map_file.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"
#include "site/map_draft.h"
#include "site/site_run.h"

namespace px2dspx {

namespace {

constexpr std::string_view kVersionNumber = "0.1.0";
constexpr std::string_view kUsageLine =
    "usage: px2dspx [--report] PAGE.px [PAGE.px ...] | px2dspx [--report] [--jobs N] --out DIR "
    "SRC ... (px2dspx --help lists every option)\n";

// What every page of a run is converted with besides its own bytes: the site map and the
// controllers' point lists, each none when not given.
struct RunInputs {
  const SiteMap* map = nullptr;
  const PointList* points = nullptr;
};

// Which of the map's rows a page used, by row; empty without a map.
std::vector<bool> UsedRowsOf(const SiteMap* map, const std::vector<std::size_t>& used) {
  std::vector<bool> rows(map != nullptr ? map->Rows().size() : 0, false);
  for (const std::size_t row : used) {
    if (row < rows.size()) rows[row] = true;
  }
  return rows;
}

// The report's lines of a page: the canvas's, then each child's.
void PrintReport(std::ostream& out, const PageReport& page,
                 const std::vector<WidgetReport>& entries) {
  out << PageReportLines(page);
  for (const WidgetReport& entry : entries) out << ReportLines(entry);
}

// The one error line of a failure, whatever it is, on out; to be called in a catch block.
void PrintErrorLine(std::ostream& out) {
  try {
    out << CurrentErrorLine() << '\n';
  } catch (const std::bad_alloc&) {
    out << kOutOfMemoryLine << '\n';
  }
  out.flush();
}

// The streams of Run: the caller's own.
struct GivenStreams {
  std::ostream& out;
  std::ostream& err;
  std::ostream& Out() { return out; }
  std::ostream& Err() { return err; }
  bool Made() const { return true; }
};

// Converts one page into the file next to it. With a report, the report's lines go to out once
// the widgets are done, also when the conversion fails, and before the error line. The one place
// where a failure of the one-page run, whatever it is, becomes the error line.
template <typename Streams>
int ConvertOnePage(const std::string& page, const CommandLine& line, const RunInputs& inputs,
                   Streams& streams) {
  try {
    const PageFileOutcome outcome =
        ConvertPageFile(page, LegacyFileName(page),
                        {.map = inputs.map,
                         .report = line.report || line.mapDraft.has_value(),
                         .strict = line.strict,
                         .pxColours = line.pxColours});
    if (line.report) PrintReport(streams.Out(), outcome.page, outcome.widgets);
    // The draft lists what the page needed, also when it failed.
    std::string draftError;
    if (line.mapDraft) {
      MapDraft draft;
      draft.AddPage(page, outcome.widgets);
      draftError = WriteMapDraft(
          *line.mapDraft,
          draft.Csv(inputs.map, UsedRowsOf(inputs.map, outcome.page.usedMapRows), inputs.points));
    }
    if (outcome.error.empty() && draftError.empty()) return kExitSuccess;
    streams.Out() << (outcome.error.empty() ? draftError : outcome.error) << '\n';
    streams.Out().flush();
  } catch (...) {
    PrintErrorLine(streams.Out());
  }
  return kExitFailure;
}

// Several pages, or a site with --out.
template <typename Streams>
int ConvertPages(const CommandLine& line, const RunInputs& inputs, Streams& streams,
                 bool (*terminal)(), int& stopSignal) {
  SiteRunOptions options;
  options.map = inputs.map;
  if (inputs.map != nullptr) options.mapFile = *line.mapFile;
  options.points = inputs.points;
  options.mapDraft = line.mapDraft.value_or("");
  options.strict = line.strict;
  options.clean = line.clean;
  options.pxColours = line.pxColours;
  options.sources = line.sources;
  options.outDir = line.outDir.value_or("");
  options.jobs = line.jobs.value_or(std::max(1u, std::thread::hardware_concurrency()));
  options.report = line.report;
  options.progress = terminal();
  options.version = kVersionNumber;
  const SiteRunOutcome outcome = RunSite(options, streams.Out(), streams.Err());
  stopSignal = outcome.stopSignal;
  if (!outcome.runError.empty()) {
    streams.Out() << outcome.runError << '\n';
    return kExitFailure;
  }
  return outcome.failed > 0 ? kExitFailure : kExitSuccess;
}

// The run itself: usage, version, one page and its error line, or several pages. Each stream is
// asked for where it is written to (see StandardStreams).
template <typename Streams>
int RunCommand(const std::vector<std::string>& args, Streams& streams, bool (*terminal)(),
               int& stopSignal) {
  const CommandLine line = ParseCommandLine(args);
  switch (line.action) {
    case CommandLine::Action::Help:
      streams.Out() << HelpText();
      return kExitSuccess;
    case CommandLine::Action::Version:
      streams.Out() << "px2dspx " << kVersionNumber << '\n';
      return kExitSuccess;
    case CommandLine::Action::Convert:
      break;
  }
  if (!line.error.empty()) {
    streams.Err() << "px2dspx: " << line.error << " (see px2dspx --help)\n";
    return kExitUsage;
  }
  if (line.sources.empty()) {
    streams.Err() << kUsageLine;
    return kExitUsage;
  }
  // A malformed map or point list fails the run before any page is read.
  std::optional<SiteMap> map;
  std::optional<PointList> points;
  try {
    if (line.mapFile) map = ReadSiteMap(*line.mapFile);
    if (!line.pointFiles.empty()) points = ReadPointLists(line.pointFiles);
  } catch (...) {
    PrintErrorLine(streams.Out());
    return kExitFailure;
  }
  const RunInputs inputs{map ? &*map : nullptr, points ? &*points : nullptr};
  // One page without --out is the run as it always was: its own file, its own line.
  if (!line.outDir && line.sources.size() == 1) {
    return ConvertOnePage(line.sources.front(), line, inputs, streams);
  }
  return ConvertPages(line, inputs, streams, terminal, stopSignal);
}

// Run on the given streams, then the check that everything written to output arrived.
// terminal tells, when asked, whether the error stream is a terminal.
template <typename Streams>
int RunOn(const std::vector<std::string>& args, Streams& streams, bool (*terminal)()) {
  PreparePlatform();
  int stopSignal = 0;
  const int code = RunCommand(args, streams, terminal, stopSignal);
  // Where no stream was made, nothing was written.
  if (!streams.Made()) return code;
  std::string reason;
  switch (FinishStandardOutput(streams.Out(), reason)) {
    case OutputStatus::Written:
      // A stopped run ends as the signal would have ended it, once its lines are out.
      if (stopSignal != 0) EndByStopSignal(stopSignal);
      return code;
    case OutputStatus::ReaderGone:
      return kExitFailure;
    case OutputStatus::Failed:
      break;
  }
  streams.Err() << "StreamWriteError: cannot write to standard output: " << reason << '\n';
  return kExitFailure;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  GivenStreams streams{out, err};
  return RunOn(args, streams, [] { return false; });
}

int RunOnStandardStreams(const std::vector<std::string>& args) {
  StandardStreams streams;
  return RunOn(args, streams, StandardErrorIsTerminal);
}

}  // namespace px2dspx
