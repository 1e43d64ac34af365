// Output naming: the suffix rules that pick a display, device template or object template.
#include "driver/legacy_file_name.h"

#include "legacy/link_target.h"
#include "platform/path_parts.h"
#include "vocabulary/ascii_text.h"

namespace px2dspx {

namespace {

// The extension of a Px file, which follows the page mark of its kind.
constexpr std::string_view kPxExtension = ".px";

}  // namespace

std::string LegacyFileName(std::string_view inputPath) {
  const std::size_t nameStart = FileNameStart(inputPath);
  const std::string_view directory = inputPath.substr(0, nameStart);
  const std::string name = LowerAscii(inputPath.substr(nameStart));
  // The kinds are tried in their order: display, device template, object template.
  for (const TargetKindNames& kind : TargetKinds()) {
    const std::string suffix = std::string(kind.pageMark) + std::string(kPxExtension);
    if (name.find(suffix) != std::string::npos) {
      return std::string(directory) + ReplaceAll(name, suffix, kind.suffix);
    }
  }
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  return std::string(directory) + stem + ".err";
}

}  // namespace px2dspx
