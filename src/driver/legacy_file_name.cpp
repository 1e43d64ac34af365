// Output naming: the suffix rules that pick a display, device template or object template.
#include "driver/legacy_file_name.h"

#include <array>
#include <utility>

#include "platform/path_parts.h"
#include "vocabulary/ascii_text.h"

namespace px2dspx {

namespace {

// Suffix of the Px file and the extension of the legacy file it becomes, tried in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kSuffixRules{{
    {"_disp.px", ".dspx"},
    {"_dev.px", ".dvtx"},
    {"_obj.px", ".obtx"},
}};

}  // namespace

std::string LegacyFileName(std::string_view inputPath) {
  const std::size_t nameStart = FileNameStart(inputPath);
  const std::string_view directory = inputPath.substr(0, nameStart);
  const std::string name = LowerAscii(inputPath.substr(nameStart));
  for (const auto& [suffix, extension] : kSuffixRules) {
    if (name.find(suffix) != std::string::npos) {
      return std::string(directory) + ReplaceAll(name, suffix, extension);
    }
  }
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  return std::string(directory) + stem + ".err";
}

}  // namespace px2dspx
