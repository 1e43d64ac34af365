// Escapes for the control characters of a file name.
#include "platform/printed_name.h"

namespace px2dspx {

// Builds the printed form in one pass over the bytes, copying or escaping each.
std::string PrintedName(std::string_view name) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string printed;
  printed.reserve(name.size());
  for (const char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and wrongly escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      printed += c;
    } else if (c == '\n') {
      printed += "\\n";
    } else if (c == '\r') {
      printed += "\\r";
    } else if (c == '\t') {
      printed += "\\t";
    } else {
      printed += "\\x";
      // High half first: 0x1B gives "1", then "B".
      printed += kHex[byte >> 4];
      printed += kHex[byte & 0x0F];
    }
  }
  return printed;
}

}  // namespace px2dspx
