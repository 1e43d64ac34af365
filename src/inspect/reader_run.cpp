// The command line of dspx-inspect: options, reading the files, the listings and the preview.
#include "inspect/reader_run.h"

#include <exception>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "inspect/json_listing.h"
#include "inspect/legacy_file_reader.h"
#include "inspect/svg_preview.h"
#include "inspect/text_listing.h"
#include "legacy/file_image.h"
#include "platform/platform.h"
#include "platform/printed_name.h"

namespace px2dspx {

namespace {

constexpr std::string_view kProgram = "dspx-inspect";
constexpr std::string_view kVersion = "dspx-inspect 0.1.0";
constexpr std::string_view kUsageLine =
    "usage: dspx-inspect FILE... [--json | --summary] [--svg OUT.svg]\n";
constexpr std::string_view kHelp =
    "usage: dspx-inspect FILE... [--json | --summary] [--svg OUT.svg]\n"
    "Decodes legacy display files (.dspx, .dvtx, .obtx, .err) and lists the header, each\n"
    "record and the string objects of each on standard output. With several files, each\n"
    "listing follows a line \"FILE:\", and a file that fails leaves the others listed.\n"
    "Options:\n"
    "  --json         the listing as one JSON document instead (one FILE only)\n"
    "  --summary      one line per record and per string object instead\n"
    "  --svg OUT.svg  also write a preview of the page as an SVG picture (one FILE only)\n"
    "  -h, --help     this text\n"
    "  --version      the version\n"
    "Exit codes: 0 decoded, 1 an unreadable or malformed file (one line on standard error\n"
    "for each), 2 usage error.\n";

struct Options {
  std::vector<std::string> files;
  bool json = false;
  bool summary = false;
  std::optional<std::string> svg;
};

// A failure of the run, worded for its error line.
class InspectFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the file to decode; one larger than a display file can be is malformed.
std::string ReadDisplayFile(const std::string& path) {
  try {
    return ReadInputFile(path, kLegacyBufSize);
  } catch (const FileTooLargeError&) {
    throw MalformedFileError(kLegacyBufSize, "the file is larger than the " +
                                                 std::to_string(kLegacyBufSize) +
                                                 " bytes a display file can have");
  }
}

// Refuses a preview that would replace the file being read, also through a link.
void RefusePreviewOverInput(const std::string& path, const std::string& input) {
  if (SameFile(input, path)) {
    throw InspectFailure("cannot write \"" + PrintedName(path) +
                         "\": it is the file being read; nothing written");
  }
}

// Replaces the preview at path atomically: a failed write leaves the old one intact.
void WritePreview(const std::string& path, std::string_view text) {
  try {
    WriteFileAtomically(path,
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (const PlatformError& error) {
    throw InspectFailure("cannot write \"" + PrintedName(path) + "\": " + error.Reason());
  }
}

// Fills options from the arguments; false on a usage error. The JSON document and the preview
// are made of one file.
bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--summary") {
      options.summary = true;
    } else if (arg == "--svg") {
      if (i + 1 >= args.size() || options.svg) return false;
      options.svg = args[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return false;
    } else {
      options.files.push_back(arg);
    }
  }
  if (options.files.empty() || (options.json && options.summary)) return false;
  return options.files.size() == 1 || !(options.json || options.svg);
}

// Lists one file and writes its preview. With named, the listing follows a line "FILE:" and the
// error line names the file. False after the error line.
bool InspectFile(const std::string& file, const Options& options, bool named, std::ostream& out,
                 std::ostream& err) {
  const auto errorLine = [&](std::string_view reason) {
    err << kProgram << ": ";
    if (named) err << PrintedName(file) << ": ";
    err << reason << '\n';
  };
  // The one place where a failure, whatever it is, becomes the error line.
  try {
    const std::string bytes = ReadDisplayFile(file);
    if (options.svg) RefusePreviewOverInput(*options.svg, file);
    const LegacyFileModel model = DecodeLegacyFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // The preview first: when it cannot be written, the run fails before any listing is out.
    if (options.svg) WritePreview(*options.svg, RenderSvg(model));
    if (named) out << PrintedName(file) << ":\n";
    if (options.json) {
      WriteJson(model, out);
    } else if (options.summary) {
      WriteSummary(model, out);
    } else {
      WriteText(model, out);
    }
    return true;
  } catch (const std::bad_alloc&) {
    errorLine("out of memory");
  } catch (const std::exception& error) {
    errorLine(error.what());
  } catch (...) {
    errorLine("unexpected failure");
  }
  return false;
}

// The run itself: the usage line, or each file's listing or error line.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args.front() == "-h" || args.front() == "--help")) {
    out << kHelp;
    return kInspectOk;
  }
  if (!args.empty() && args.front() == "--version") {
    out << kVersion << '\n';
    return kInspectOk;
  }
  Options options;
  if (!ParseOptions(args, options)) {
    err << kUsageLine;
    return kInspectUsage;
  }
  const bool named = options.files.size() > 1;
  int code = kInspectOk;
  for (const std::string& file : options.files) {
    if (!InspectFile(file, options, named, out, err)) code = kInspectFailed;
    // Standard output that can take no more ends the run; its failure is reported once.
    if (!out) break;
  }
  return code;
}

}  // namespace

int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PreparePlatform();
  const int code = RunCommand(args, out, err);
  std::string reason;
  switch (FinishStandardOutput(out, reason)) {
    case OutputStatus::Written:
      return code;
    case OutputStatus::ReaderGone:
      return kInspectFailed;
    case OutputStatus::Failed:
      break;
  }
  err << kProgram << ": cannot write to standard output: " << reason << '\n';
  return kInspectFailed;
}

}  // namespace px2dspx
