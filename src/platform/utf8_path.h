// File-system paths to and from the UTF-8 texts the programs keep names in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace px2dspx {

// The path named by a UTF-8 text.
inline std::filesystem::path PathOfUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The UTF-8 text of a path, with "/" between its parts.
inline std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace px2dspx
