// Command-line handling: usage, version, one conversion and its single output line.
#include "driver/run.h"

#include <exception>
#include <limits>
#include <string_view>

#include "driver/conversion.h"
#include "driver/errors.h"
#include "driver/legacy_file_name.h"
#include "platform/platform.h"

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

// Converts one file; with a report, the report's lines go to out as the widgets are done.
void ConvertPxFile(const std::string& path, std::ostream* reportOut) {
  if (!FileExists(path)) {
    throw ConversionError("FileNotFoundError", "no file at \"" + path + "\"");
  }
  const std::string bytes = ReadInputFile(path, std::numeric_limits<std::size_t>::max() - 1);
  const std::string output = LegacyFileName(path);
  if (SameFile(path, output)) {
    // An input already named like its output (page.err) would be replaced by it.
    throw ConversionError("OutputNameError", "the output \"" + output +
                                                 "\" would replace the input; nothing written");
  }
  std::vector<WidgetReport> report;
  struct ReportPrinter {
    std::ostream* out;
    const std::vector<WidgetReport>& entries;
    ~ReportPrinter() {
      if (out == nullptr) return;
      for (const WidgetReport& entry : entries) *out << ReportLines(entry);
    }
  } printer{reportOut, report};
  const ConvertedFile file = ConvertPxBytes(bytes, reportOut != nullptr ? &report : nullptr);
  WriteFileAtomically(output, file.Bytes());
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsageLine;
    return kExitUsage;
  }
  const std::string& first = args.front();
  if (first == "-h" || first == "--help") {
    out << kHelp;
    return kExitSuccess;
  }
  if (first == "--version") {
    out << kVersion << '\n';
    return kExitSuccess;
  }
  const bool report = first == "--report";
  if (report && args.size() < 2) {
    err << kUsageLine;
    return kExitUsage;
  }
  PreparePlatform();
  try {
    ConvertPxFile(report ? args[1] : first, report ? &out : nullptr);
    return kExitSuccess;
  } catch (const std::exception& error) {
    out << ErrorLine(error) << '\n';
  } catch (...) {
    out << "Error: unexpected failure\n";
  }
  out.flush();
  return kExitFailure;
}

}  // namespace px2dspx
