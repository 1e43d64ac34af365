// The page file a conversion reads from disk, and the check that its output spares it.
#include "driver/page_file.h"

#include <filesystem>
#include <system_error>

#include "driver/conversion.h"
#include "driver/errors.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/printed_name.h"
#include "platform/utf8_path.h"

namespace px2dspx {

ConversionError ReservedNameError(const std::string& path) {
  return ConversionError(
      "FileReadError",
      "\"" + PrintedName(path) + "\" is a reserved name on Windows; it cannot be read");
}

std::string ReadPxPage(const std::string& path) {
  if (IsReservedName(std::string_view(path).substr(FileNameStart(path)))) {
    throw ReservedNameError(path);
  }
  if (!FileExists(path)) {
    if (FolderExists(path)) {
      throw ConversionError("LoadError", "\"" + PrintedName(path) +
                                             "\" is a folder, not a page; folders are converted "
                                             "with --out DIR");
    }
    // A path that names something that cannot be reached (a folder link loop, a folder that
    // may not be searched) is not a missing file.
    std::error_code error;
    (void)std::filesystem::status(PathOfUtf8(path), error);
    if (error && error != std::errc::no_such_file_or_directory) {
      throw ConversionError("FileReadError",
                            "cannot read \"" + PrintedName(path) + "\": " + error.message());
    }
    throw ConversionError("FileNotFoundError", "no file at \"" + PrintedName(path) + "\"");
  }
  try {
    return ReadInputFile(path, kMaxPageBytes);
  } catch (const FileTooLargeError&) {
    throw ConversionError(
        "LoadError", "the file is larger than the " + std::to_string(kMaxPageBytes) + " bytes (" +
                         std::to_string(kMaxPageBytes >> 20) + " MiB) a page may have");
  }
}

// Must run before the output is written. For example, page.err maps to page.err, and a link
// reaching the same file counts as well.
void RefuseReplacingInput(const std::string& input, const std::string& output) {
  if (SameFile(input, output)) {
    // An input already named like its output (page.err) would be replaced by it.
    throw ConversionError("OutputNameError", "the output \"" + PrintedName(output) +
                                                 "\" would replace the input; nothing written");
  }
}

}  // namespace px2dspx
