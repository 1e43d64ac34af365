// Conversion of Unicode text to the single-byte code page of the legacy file (Windows-1252).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace px2dspx {

// One byte per character: Windows-1252 where the character has a byte there, "?" otherwise.
// The input is UTF-8; a malformed sequence counts as one character that becomes "?".
std::string ToAnsi(std::string_view utf8);
// A text in the legacy code page for as long as the full expression that makes it: the UTF-8
// text itself when it is ASCII, as nearly every text of a page is, else its ToAnsi copy.
class AnsiText {
 public:
  explicit AnsiText(std::string_view utf8) : text_(utf8) {
    if (!IsAscii(utf8)) Convert();
  }
  AnsiText(const AnsiText&) = delete;
  AnsiText& operator=(const AnsiText&) = delete;
  operator std::string_view() const { return text_; }  // NOLINT(google-explicit-constructor)

 private:
  // Whether every byte is below 0x80, eight at a time.
  static bool IsAscii(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, sizeof word);
      if ((word & kHighBits) != 0) return false;
    }
    for (; i < text.size(); ++i) {
      if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    }
    return true;
  }
  // Makes the text the ToAnsi copy.
  void Convert();

  std::string copy_;
  std::string_view text_;
};
// The reverse, for texts read back from a legacy file (undefined bytes become U+FFFD).
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace px2dspx
