// Command-line handling: usage, version, one conversion and its single output line.
#include "driver/run.h"

#include <exception>
#include <string_view>

#include "driver/conversion.h"
#include "driver/errors.h"
#include "driver/legacy_file_name.h"
#include "driver/platform.h"

namespace px2dspx {

namespace {

constexpr std::string_view kVersion = "px2dspx 0.1.0";
constexpr std::string_view kUsageLine = "usage: px2dspx PAGE.px\n";
constexpr std::string_view kHelp =
    "usage: px2dspx PAGE.px\n"
    "Converts one Px page into a legacy display file next to it:\n"
    "  name_disp.px -> name.dspx, name_dev.px -> name.dvtx, name_obj.px -> name.obtx,\n"
    "  any other name -> name.err\n"
    "Prints nothing on success (exit 0); on failure one line \"Type: message\" (exit 1).\n"
    "Options: -h, --help  this text;  --version  the version.\n";

void ConvertPxFile(const std::string& path) {
  if (!FileExists(path)) {
    throw ConversionError("FileNotFoundError", "no file at \"" + path + "\"");
  }
  const std::string bytes = ReadInputFile(path);
  const std::string output = LegacyFileName(path);
  const std::vector<std::uint8_t> file = ConvertPxBytes(bytes);
  WriteFileAtomically(output, file);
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
  PreparePlatform();
  try {
    ConvertPxFile(first);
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
