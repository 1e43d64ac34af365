// One page file converted into its output file: read, checked, converted, written.
#include "driver/page_conversion.h"

#include <filesystem>
#include <utility>

#include "driver/errors.h"
#include "driver/page_file.h"
#include "platform/platform.h"
#include "platform/utf8_path.h"

namespace px2dspx {

namespace {

// The steps in their order; any failure ends them.
void ConvertAndWrite(const std::string& input, const std::string& output,
                     const PageFileOptions& options, PageFileOutcome& outcome) {
  const std::string bytes = ReadPxPage(input);
  // Comes ahead of the conversion and both write branches, so when it throws, nothing has been
  // written.
  RefuseReplacingInput(input, output);
  // Warnings are looked for only where they are shown or can fail the page.
  const bool checked = options.report || options.strict;
  // The reports are filled in place through pointers into outcome, so what was gathered before a
  // later step throws still reaches the caller.
  const ConversionOptions conversion{.map = options.map,
                                     .page = checked ? &outcome.page : nullptr,
                                     .pxDrawing = options.pxDrawing ? &outcome.pxDrawing : nullptr,
                                     .pxColours = options.pxColours};
  ConvertedFile file = ConvertPxBytes(bytes, checked ? &outcome.widgets : nullptr, conversion);
  if (options.strict) {
    // Tested before the write, so a page that fails here leaves no output behind; an empty string
    // means it passed.
    if (const std::string failure = StrictFailure(outcome.page, outcome.widgets);
        !failure.empty()) {
      throw ConversionError("StrictError", failure);
    }
  }
  if (options.makeFolders) {
    WriteMakingFolders(PathOfUtf8(output), file.Bytes());
  } else {
    WriteFileAtomically(output, file.Bytes());
  }
  // Moved last, because the writes above still read the file's bytes; a failed write therefore
  // never gets here.
  if (options.keepFile) outcome.file.emplace(std::move(file));
}

}  // namespace

void WriteMakingFolders(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  MakeFolders(Utf8OfPath(path.parent_path()));
  WriteFileAtomically(Utf8OfPath(path), bytes);
}

PageFileOutcome ConvertPageFile(const std::string& input, const std::string& output,
                                const PageFileOptions& options) {
  PageFileOutcome outcome;
  try {
    ConvertAndWrite(input, output, options, outcome);
  } catch (...) {
    // A strict or write failure comes after the drawing was filled, so it is dropped here. The
    // page and widget reports stay, holding the warnings behind a strict failure.
    outcome.file.reset();
    outcome.pxDrawing.clear();
    outcome.error = CurrentErrorLine();
  }
  return outcome;
}

}  // namespace px2dspx
