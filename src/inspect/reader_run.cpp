// The command line of dspx-inspect: options, reading the file, the listing and the preview.
#include "inspect/reader_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "inspect/json_listing.h"
#include "inspect/svg_preview.h"
#include "inspect/text_listing.h"
#include "inspect/legacy_file_reader.h"
#include "legacy/file_image.h"

namespace px2dspx {

namespace {

constexpr std::string_view kProgram = "dspx-inspect";
constexpr std::string_view kVersion = "dspx-inspect 0.1.0";
constexpr std::string_view kUsageLine =
    "usage: dspx-inspect FILE [--json | --summary] [--svg OUT.svg]\n";
constexpr std::string_view kHelp =
    "usage: dspx-inspect FILE [--json | --summary] [--svg OUT.svg]\n"
    "Decodes a legacy display file (.dspx, .dvtx, .obtx, .err) and lists its header, each\n"
    "record and the string objects on standard output.\n"
    "Options:\n"
    "  --json         the listing as one JSON document instead\n"
    "  --summary      one line per record and per string object instead\n"
    "  --svg OUT.svg  also write a preview of the page as an SVG picture\n"
    "  -h, --help     this text\n"
    "  --version      the version\n"
    "Exit codes: 0 decoded, 1 unreadable or malformed file (one line on standard error),\n"
    "2 usage error.\n";

struct Options {
  std::string file;
  bool json = false;
  bool summary = false;
  std::optional<std::string> svg;
};

struct FileCloser {
  void operator()(std::FILE* f) const { (void)std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads at most limit + 1 bytes, so that a larger file is noticed without reading all of it.
bool ReadFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
              std::string& reason) {
  errno = 0;
  const FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  bytes.clear();
  std::uint8_t chunk[65536];
  while (bytes.size() <= limit) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get()) != 0) {
    reason = errno != 0 ? std::strerror(errno) : "read error";
    return false;
  }
  return true;
}

bool WriteFile(const std::string& path, std::string_view text, std::string& reason) {
  errno = 0;
  FileHandle file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) {
    reason = errno != 0 ? std::strerror(errno) : "write error";
    return false;
  }
  return true;
}

// Fills options from the arguments; false on a usage error.
bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  bool haveFile = false;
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
      if (haveFile) return false;
      options.file = arg;
      haveFile = true;
    }
  }
  return haveFile && !(options.json && options.summary);
}

}  // namespace

int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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

  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!ReadFile(options.file, kLegacyBufSize, bytes, reason)) {
    err << kProgram << ": cannot read \"" << options.file << "\": " << reason << '\n';
    return kInspectFailed;
  }
  try {
    if (bytes.size() > kLegacyBufSize) {
      throw MalformedFileError(kLegacyBufSize, "the file is larger than the " +
                                                   std::to_string(kLegacyBufSize) +
                                                   " bytes a display file can have");
    }
    const LegacyFileModel model = DecodeLegacyFile(bytes);
    const std::string listing = options.json      ? RenderJson(model)
                                : options.summary ? RenderSummary(model)
                                                  : RenderText(model);
    if (options.svg && !WriteFile(*options.svg, RenderSvg(model), reason)) {
      err << kProgram << ": cannot write \"" << *options.svg << "\": " << reason << '\n';
      return kInspectFailed;
    }
    out << listing;
    return kInspectOk;
  } catch (const MalformedFileError& error) {
    err << kProgram << ": " << error.what() << '\n';
  }
  return kInspectFailed;
}

}  // namespace px2dspx
