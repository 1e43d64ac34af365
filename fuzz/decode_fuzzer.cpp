// Fuzz harness: decoding any bytes as a legacy display file, and rendering what decodes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "inspect/json_listing.h"
#include "inspect/legacy_file_reader.h"
#include "inspect/svg_preview.h"
#include "inspect/text_listing.h"
#include "xml/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace px2dspx;
  try {
    const LegacyFileModel model = DecodeLegacyFile(std::span<const std::uint8_t>(data, size));
    (void)RenderText(model);
    (void)RenderJson(model);
    // The preview must always be a well-formed document.
    (void)XmlDocument::Parse(RenderSvg(model));
  } catch (const MalformedFileError& error) {
    // A refusal names an offset inside the file and stays on one line.
    const std::string line = error.what();
    if (error.Offset() > size || line.find('\n') != std::string::npos) __builtin_trap();
  }
  return 0;
}
