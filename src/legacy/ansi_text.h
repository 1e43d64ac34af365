// Conversion of Unicode text to the single-byte code page of the legacy file (Windows-1252).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "vocabulary/byte_words.h"

namespace px2dspx {

// End of the run of ASCII bytes (below 0x80) that starts at pos, a word at a time where it can:
// ASCII stands for itself in the code page. Long texts are checked 32 bytes per step, and the
// last bytes by the word (or two half-words) that ends with the text.
inline std::size_t AsciiRunEnd(std::string_view text, std::size_t pos) {
  const auto word = [&text](std::size_t at) { return LoadWord(text.data() + at); };
  const std::size_t size = text.size();
  while (pos + 32 <= size) {
    if (NonAsciiBytes(word(pos) | word(pos + 8) | word(pos + 16) | word(pos + 24)) != 0) break;
    pos += 32;
  }
  while (pos + 8 <= size) {
    if (NonAsciiBytes(word(pos)) != 0) break;
    pos += 8;
  }
  // Fewer than eight bytes left: the word ending with the text covers them.
  if (pos + 8 > size && size >= 8 && NonAsciiBytes(word(size - 8)) == 0) return size;
  // Four to seven bytes left of a shorter text: the four at the position and the four at the end.
  if (pos + 4 <= size && size < 8 &&
      NonAsciiBytes(LoadHalfWord(text.data() + pos) | LoadHalfWord(text.data() + size - 4)) == 0) {
    return size;
  }
  while (pos < size && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

// One byte per character: Windows-1252 where the character has a byte there, "?" otherwise.
// The input is UTF-8; a malformed sequence counts as one character that becomes "?". With
// replaced, the number of characters that became "?" is added to it.
std::string ToAnsi(std::string_view utf8, std::size_t* replaced = nullptr);
// Writes ToAnsi(utf8) at out, which has room for utf8.size() bytes (no character takes more
// than its UTF-8 bytes); returns the end of what was written.
char* WriteAnsi(char* out, std::string_view utf8);
// A text in the legacy code page for as long as the full expression that makes it: the UTF-8
// text itself when it is ASCII, as nearly every text of a page is, else its ToAnsi copy.
class AnsiText {
 public:
  explicit AnsiText(std::string_view utf8) : text_(utf8) {
    if (AsciiRunEnd(utf8, 0) != utf8.size()) Convert();
  }
  AnsiText(const AnsiText&) = delete;
  AnsiText& operator=(const AnsiText&) = delete;
  operator std::string_view() const { return text_; }  // NOLINT(google-explicit-constructor)
  // How many characters had no byte in the code page and became "?".
  std::size_t Replaced() const { return replaced_; }

 private:
  // Makes the text the ToAnsi copy.
  void Convert();

  std::string copy_;
  std::string_view text_;
  std::size_t replaced_ = 0;
};
// The reverse, for texts read back from a legacy file (undefined bytes become U+FFFD).
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace px2dspx
