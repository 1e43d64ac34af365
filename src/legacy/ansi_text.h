// Conversion of Unicode text to the single-byte code page of the legacy file (Windows-1252).
#pragma once

#include <string>
#include <string_view>

namespace px2dspx {

// One byte per character: Windows-1252 where the character has a byte there, "?" otherwise.
// The input is UTF-8; a malformed sequence counts as one character that becomes "?".
std::string ToAnsi(std::string_view utf8);
// The reverse, for texts read back from a legacy file (undefined bytes become U+FFFD).
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace px2dspx
