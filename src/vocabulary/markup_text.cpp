// Escapes for the markup the programs write.
#include "vocabulary/markup_text.h"

#include <array>
#include <cstddef>

namespace px2dspx {

namespace {

// Whether each byte stands for itself: all but the five special characters and the control
// characters other than tab, line feed and carriage return.
constexpr std::array<bool, 256> PlainBytes() {
  std::array<bool, 256> plain{};
  for (std::size_t byte = 0; byte < plain.size(); ++byte) {
    const char c = static_cast<char>(byte);
    plain[byte] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'' &&
                  (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r');
  }
  return plain;
}
constexpr std::array<bool, 256> kPlainBytes = PlainBytes();

}  // namespace

void AppendXmlEscaped(std::string& out, std::string_view utf8) {
  // Runs of characters that stand for themselves are copied whole.
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::size_t end = pos;
    while (end < utf8.size() && kPlainBytes[static_cast<unsigned char>(utf8[end])]) ++end;
    out.append(utf8, pos, end - pos);
    if (end == utf8.size()) break;
    pos = end + 1;
    switch (utf8[end]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // A control character that XML does not allow.
        out += "\xEF\xBF\xBD";
    }
  }
}

std::string XmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendXmlEscaped(out, utf8);
  return out;
}

}  // namespace px2dspx
