// Text operations that fold only the ASCII letters, and small search-and-replace helpers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "vocabulary/byte_words.h"

namespace px2dspx {

// The byte with A..Z turned into a..z.
constexpr char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}
// Copy with A..Z turned into a..z; every other byte unchanged.
std::string LowerAscii(std::string_view text);
// Byte-for-byte equality, a word at a time (the last word overlapping the one before it);
// lengths must match. For the short names compared on every attribute.
inline bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const std::size_t n = a.size();
  const auto word8 = LoadWord;
  const auto word4 = LoadHalfWord;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      if (word8(a.data() + i) != word8(b.data() + i)) return false;
    }
    return word8(a.data() + n - 8) == word8(b.data() + n - 8);
  }
  if (n >= 4) {
    return word4(a.data()) == word4(b.data()) && word4(a.data() + n - 4) == word4(b.data() + n - 4);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}
// Equality ignoring the case of ASCII letters; lengths must match. Inline: names are compared
// this way for every attribute of every widget.
constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Names usually match byte for byte, which is checked before any letter is folded.
  if (!std::is_constant_evaluated() && SameBytes(a, b)) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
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

// Writes the text with A..Z turned into a..z to out, which has room for text.size() bytes;
// eight bytes are folded at a time.
void LowerAsciiTo(std::string_view text, char* out);
// Makes out the text with A..Z turned into a..z, reusing out's capacity; text must not view out.
void AssignLowerAscii(std::string& out, std::string_view text);

// A text with A..Z turned into a..z, held on the stack when it has at most N bytes (the usual
// short link or reference) and on the heap otherwise; views of it live as long as it does.
template <std::size_t N>
class LoweredAscii {
 public:
  explicit LoweredAscii(std::string_view text) {
    if (text.size() <= N) {
      LowerAsciiTo(text, short_.data());
      view_ = std::string_view(short_.data(), text.size());
    } else {
      long_ = LowerAscii(text);
      view_ = long_;
    }
  }
  LoweredAscii(const LoweredAscii&) = delete;
  LoweredAscii& operator=(const LoweredAscii&) = delete;

  std::string_view View() const { return view_; }

 private:
  std::array<char, N> short_;
  std::string long_;
  std::string_view view_;
};
// SameText against a text without A..Z, such as a lower-case keyword, eight bytes at a time.
// Inline: a keyword test of another length costs one comparison.
inline bool SameTextAsLower(std::string_view text, std::string_view lower) {
  const std::size_t n = text.size();
  if (n != lower.size()) return false;
  const auto load = LoadWord;
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) {
      if (FoldAscii(text[i]) != lower[i]) return false;
    }
    return true;
  }
  // Whole words, then the last eight bytes, which may overlap the words before them.
  for (std::size_t i = 0; i + 8 < n; i += 8) {
    if (LowerWord(load(text.data() + i)) != load(lower.data() + i)) return false;
  }
  return LowerWord(load(text.data() + n - 8)) == load(lower.data() + n - 8);
}
// Position of the first occurrence of part (exact match) in text at or after from, or npos, as
// text.find(part, from) gives; the search runs over the occurrences of part[anchor], so a
// character that is rare in the texts searched makes it quick. anchor is below part.size().
std::size_t FindByAnchor(std::string_view text, std::string_view part, std::size_t anchor,
                         std::size_t from = 0);

}  // namespace px2dspx
