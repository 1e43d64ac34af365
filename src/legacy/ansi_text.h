// Conversion of Unicode text to the single-byte code page of the legacy file (Windows-1252).
#pragma once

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
  explicit AnsiText(std::string_view utf8);
  AnsiText(const AnsiText&) = delete;
  AnsiText& operator=(const AnsiText&) = delete;
  operator std::string_view() const { return text_; }  // NOLINT(google-explicit-constructor)

 private:
  std::string copy_;
  std::string_view text_;
};
// The reverse, for texts read back from a legacy file (undefined bytes become U+FFFD).
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace px2dspx
