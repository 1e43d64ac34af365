// Text forms of decoded values shared by the listing, the JSON document and the preview.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "legacy/value_conversions.h"

namespace px2dspx {

// Shortest text that reads back as the same double; "nan", "inf" or "-inf" when not finite.
std::string RealText(double value);
// The same text appended to out; whole numbers of up to five digits are written through the
// integer conversion, which gives the same text.
void AppendRealText(std::string& out, double value);
// The text between double quotes, with backslash escapes for quotes, backslashes and control
// characters, so that it stays on one line.
std::string QuotedText(std::string_view text);
// Bytes as two-digit hexadecimal numbers separated by blanks.
std::string HexBytes(std::string_view bytes);
// "0x" and four hexadecimal digits.
std::string Hex16(std::uint16_t value);

// Moves a listing's pending text to the stream once it has grown past a few pages, so that a
// listing never holds more than that of itself in memory.
inline void Flush(std::string& pending, std::ostream& os) {
  constexpr std::size_t kPendingMost = 64 * 1024;
  if (pending.size() < kPendingMost) return;
  os << pending;
  pending.clear();
}

}  // namespace px2dspx
