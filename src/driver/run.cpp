// Command-line handling: usage, version, one conversion and its single output line.
#include "driver/run.h"

#include <exception>
#include <new>
#include <optional>
#include <string_view>

#include "driver/conversion.h"
#include "driver/errors.h"
#include "driver/legacy_file_name.h"
#include "platform/platform.h"
#include "platform/printed_name.h"
#include "platform/standard_streams.h"

namespace px2dspx {

namespace {

constexpr std::string_view kVersion = "px2dspx 0.1.0";
constexpr std::string_view kUsageLine =
    "usage: px2dspx [--report] [--strict] [--map FILE.csv] PAGE.px\n";
constexpr std::string_view kHelp =
    "usage: px2dspx [--report] [--strict] [--map FILE.csv] PAGE.px\n"
    "Converts one Px page into a legacy display file next to it:\n"
    "  name_disp.px -> name.dspx, name_dev.px -> name.dvtx, name_obj.px -> name.obtx,\n"
    "  any other name -> name.err\n"
    "Prints nothing on success (exit 0); on failure one line \"Type: message\" (exit 1).\n"
    "Options:\n"
    "  --report PAGE.px  convert as usual and also list, per canvas child, the record it became\n"
    "                    or why it left no trace, with warnings on what was stored\n"
    "  --map FILE.csv    replace the page's points, links and pictures by the rows of a\n"
    "                    site map (columns kind,from,to)\n"
    "  --strict          a page with any warning is not written and fails\n"
    "  -h, --help        this text\n"
    "  --version         the version\n";

// The bytes of the page at path; a page larger than the limit is refused before it is read.
std::string ReadPage(const std::string& path) {
  try {
    return ReadInputFile(path, kMaxPageBytes);
  } catch (const FileTooLargeError&) {
    throw ConversionError(
        "LoadError", "the file is larger than the " + std::to_string(kMaxPageBytes) + " bytes (" +
                         std::to_string(kMaxPageBytes >> 20) + " MiB) a page may have");
  }
}

void PrintReport(std::ostream* out, const PageReport& page,
                 const std::vector<WidgetReport>& entries) {
  if (out == nullptr) return;
  *out << PageReportLines(page);
  for (const WidgetReport& entry : entries) *out << ReportLines(entry);
}

// What the command line asks of one conversion besides the page.
struct RunOptions {
  std::ostream* reportOut = nullptr;
  bool strict = false;
  const SiteMap* map = nullptr;
};

// The site map of the file at path; a malformed one fails before any page is read.
SiteMap ReadSiteMap(const std::string& path) {
  if (!FileExists(path)) {
    throw ConversionError("MapError", PrintedName(path) + ": no such file");
  }
  try {
    return ParseSiteMapFile(ReadInputFile(path, kMaxMapBytes), PrintedName(path));
  } catch (const FileTooLargeError&) {
    throw ConversionError("MapError", PrintedName(path) + ": larger than " +
                                          std::to_string(kMaxMapBytes >> 20) + " MiB");
  }
}

// Converts one file; with a report, the report's lines go to out once the widgets are done,
// also when the conversion fails. A strict run writes no file for a page with warnings.
void ConvertPxFile(const std::string& path, const RunOptions& run) {
  if (!FileExists(path)) {
    throw ConversionError("FileNotFoundError", "no file at \"" + PrintedName(path) + "\"");
  }
  const std::string bytes = ReadPage(path);
  const std::string output = LegacyFileName(path);
  if (SameFile(path, output)) {
    // An input already named like its output (page.err) would be replaced by it.
    throw ConversionError("OutputNameError", "the output \"" + PrintedName(output) +
                                                 "\" would replace the input; nothing written");
  }
  const bool checked = run.reportOut != nullptr || run.strict;
  std::vector<WidgetReport> report;
  PageReport page;
  const ConversionOptions options{.map = run.map, .page = checked ? &page : nullptr};
  try {
    const ConvertedFile file = ConvertPxBytes(bytes, checked ? &report : nullptr, options);
    if (run.strict) {
      if (const std::string failure = StrictFailure(page, report); !failure.empty()) {
        throw ConversionError("StrictError", failure);
      }
    }
    WriteFileAtomically(output, file.Bytes());
  } catch (...) {
    PrintReport(run.reportOut, page, report);
    throw;
  }
  PrintReport(run.reportOut, page, report);
}

// The streams of Run: the caller's own.
struct GivenStreams {
  std::ostream& out;
  std::ostream& err;
  std::ostream& Out() { return out; }
  std::ostream& Err() { return err; }
  bool Made() const { return true; }
};

// The run itself: usage, version, or one conversion and its error line. Each stream is asked
// for where it is written to (see StandardStreams).
template <typename Streams>
int RunCommand(const std::vector<std::string>& args, Streams& streams) {
  if (args.empty()) {
    streams.Err() << kUsageLine;
    return kExitUsage;
  }
  const std::string& first = args.front();
  if (first == "-h" || first == "--help") {
    streams.Out() << kHelp;
    return kExitSuccess;
  }
  if (first == "--version") {
    streams.Out() << kVersion << '\n';
    return kExitSuccess;
  }
  // The options, in any order, before the page.
  bool report = false;
  bool strict = false;
  const std::string* mapPath = nullptr;
  std::size_t at = 0;
  for (; at < args.size(); ++at) {
    if (args[at] == "--report") {
      report = true;
    } else if (args[at] == "--strict") {
      strict = true;
    } else if (args[at] == "--map" && at + 1 < args.size()) {
      mapPath = &args[++at];
    } else if (args[at] == "--map") {
      at = args.size();
    } else {
      break;
    }
  }
  if (at >= args.size()) {
    streams.Err() << kUsageLine;
    return kExitUsage;
  }
  // The one place where a failure, whatever it is, becomes the error line.
  try {
    const std::optional<SiteMap> map =
        mapPath != nullptr ? std::optional<SiteMap>(ReadSiteMap(*mapPath)) : std::nullopt;
    const RunOptions run{report ? &streams.Out() : nullptr, strict, map ? &*map : nullptr};
    ConvertPxFile(args[at], run);
    return kExitSuccess;
  } catch (const std::exception& error) {
    try {
      streams.Out() << ErrorLine(error) << '\n';
    } catch (const std::bad_alloc&) {
      streams.Out() << "OutOfMemoryError: std::bad_alloc\n";
    }
  } catch (...) {
    streams.Out() << "Error: unexpected failure\n";
  }
  streams.Out().flush();
  return kExitFailure;
}

// Run on the given streams, then the check that everything written to output arrived.
template <typename Streams>
int RunOn(const std::vector<std::string>& args, Streams& streams) {
  PreparePlatform();
  const int code = RunCommand(args, streams);
  // Where no stream was made, nothing was written.
  if (!streams.Made()) return code;
  std::string reason;
  switch (FinishStandardOutput(streams.Out(), reason)) {
    case OutputStatus::kWritten:
      return code;
    case OutputStatus::kReaderGone:
      return kExitFailure;
    case OutputStatus::kFailed:
      break;
  }
  streams.Err() << "StreamWriteError: cannot write to standard output: " << reason << '\n';
  return kExitFailure;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  GivenStreams streams{out, err};
  return RunOn(args, streams);
}

int RunOnStandardStreams(const std::vector<std::string>& args) {
  StandardStreams streams;
  return RunOn(args, streams);
}

}  // namespace px2dspx
