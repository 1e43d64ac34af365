// Text operations that fold only the ASCII letters, and small search-and-replace helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace px2dspx {

// The byte with A..Z turned into a..z.
constexpr char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}
// Copy with A..Z turned into a..z; every other byte unchanged.
std::string LowerAscii(std::string_view text);
// Equality ignoring the case of ASCII letters; lengths must match. Inline: names are compared
// this way for every attribute of every widget.
constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  if (!std::is_constant_evaluated()) {
    // Names usually match byte for byte: eight bytes are compared at once until they differ.
    for (; i + 8 <= a.size(); i += 8) {
      std::uint64_t x = 0;
      std::uint64_t y = 0;
      std::memcpy(&x, a.data() + i, sizeof x);
      std::memcpy(&y, b.data() + i, sizeof y);
      if (x != y) break;
    }
  }
  for (; i < a.size(); ++i) {
    if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}
// Whether text begins with prefix, ignoring the case of ASCII letters.
bool StartsWithText(std::string_view text, std::string_view prefix);
// Whether text contains part, ignoring the case of ASCII letters.
bool ContainsText(std::string_view text, std::string_view part);
// Every occurrence of from replaced by to (exact match, left to right, no rescanning).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Every occurrence of part removed in place: ReplaceAll with an empty replacement, without a
// new string.
void EraseAll(std::string& text, std::string_view part);
// The same with from matched ignoring the case of ASCII letters.
std::string ReplaceAllText(std::string_view text, std::string_view from, std::string_view to);

}  // namespace px2dspx
