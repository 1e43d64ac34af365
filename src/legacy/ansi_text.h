// Conversion of Unicode text to the single-byte code page of the legacy file (Windows-1252).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace px2dspx {

// End of the run of ASCII bytes (below 0x80) that starts at pos, eight bytes at a time where it
// can: ASCII stands for itself in the code page.
inline std::size_t AsciiRunEnd(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  while (pos + 8 <= text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + pos, sizeof word);
    if ((word & kHighBits) != 0) break;
    pos += 8;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

// One byte per character: Windows-1252 where the character has a byte there, "?" otherwise.
// The input is UTF-8; a malformed sequence counts as one character that becomes "?".
std::string ToAnsi(std::string_view utf8);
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

 private:
  // Makes the text the ToAnsi copy.
  void Convert();

  std::string copy_;
  std::string_view text_;
};
// The reverse, for texts read back from a legacy file (undefined bytes become U+FFFD).
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace px2dspx
