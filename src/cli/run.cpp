// Command-line handling: usage, version, one conversion and its single output line.
#include "cli/run.h"

#include <exception>
#include <new>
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
constexpr std::string_view kUsageLine = "usage: px2dspx [--report] PAGE.px\n";
constexpr std::string_view kHelp =
    "usage: px2dspx [--report] PAGE.px\n"
    "Converts one Px page into a legacy display file next to it:\n"
    "  name_disp.px -> name.dspx, name_dev.px -> name.dvtx, name_obj.px -> name.obtx,\n"
    "  any other name -> name.err\n"
    "Prints nothing on success (exit 0); on failure one line \"Type: message\" (exit 1).\n"
    "Options:\n"
    "  --report PAGE.px  convert as usual and also list, per canvas child, the record it became\n"
    "                    or why it left no trace, with warnings on doubtful bindings\n"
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

void PrintReport(std::ostream* out, const std::vector<WidgetReport>& entries) {
  if (out == nullptr) return;
  for (const WidgetReport& entry : entries) *out << ReportLines(entry);
}

// Converts one file; with a report, the report's lines go to out once the widgets are done,
// also when the conversion fails.
void ConvertPxFile(const std::string& path, std::ostream* reportOut) {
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
  std::vector<WidgetReport> report;
  try {
    const ConvertedFile file = ConvertPxBytes(bytes, reportOut != nullptr ? &report : nullptr);
    WriteFileAtomically(output, file.Bytes());
  } catch (...) {
    PrintReport(reportOut, report);
    throw;
  }
  PrintReport(reportOut, report);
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
  const bool report = first == "--report";
  if (report && args.size() < 2) {
    streams.Err() << kUsageLine;
    return kExitUsage;
  }
  // The one place where a failure, whatever it is, becomes the error line.
  try {
    ConvertPxFile(report ? args[1] : first, report ? &streams.Out() : nullptr);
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
