// Conversion between UTF-8 text and the Windows-1252 single-byte text of the legacy file.
#include "legacy/ansi_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "vocabulary/utf8_code_points.h"
#include "vocabulary/windows_1252.h"

namespace px2dspx {
namespace {

char ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  if (cp >= 0x100 && cp != kMalformedUtf8) {
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
      if (kWindows1252High[i] == cp) return static_cast<char>(0x80 + i);
    }
  }
  return '?';
}

}  // namespace

std::string ToAnsi(std::string_view utf8, std::size_t* replaced) {
  // ASCII stands for itself: runs of it are copied whole, and only the other characters are
  // decoded one by one.
  std::size_t pos = AsciiRunEnd(utf8, 0);
  std::string out(utf8.substr(0, pos));
  if (pos == utf8.size()) return out;
  out.reserve(utf8.size());
  while (pos < utf8.size()) {
    // Only a character outside ASCII is read here, so a "?" stands for one that has no byte.
    const char byte = ByteOf(NextCodePoint(utf8, pos));
    if (byte == '?' && replaced != nullptr) ++*replaced;
    out += byte;
    const std::size_t end = AsciiRunEnd(utf8, pos);
    out.append(utf8, pos, end - pos);
    pos = end;
  }
  return out;
}

char* WriteAnsi(char* out, std::string_view utf8) {
  std::size_t pos = AsciiRunEnd(utf8, 0);
  if (pos != 0) std::memcpy(out, utf8.data(), pos);
  out += pos;
  while (pos < utf8.size()) {
    *out++ = ByteOf(NextCodePoint(utf8, pos));
    const std::size_t end = AsciiRunEnd(utf8, pos);
    if (end != pos) std::memcpy(out, utf8.data() + pos, end - pos);
    out += end - pos;
    pos = end;
  }
  return out;
}

void AnsiText::Convert() {
  copy_ = ToAnsi(text_, &replaced_);
  text_ = copy_;
}

std::string AnsiToUtf8(std::string_view ansi) {
  // As in ToAnsi, runs of ASCII are copied whole and only the other bytes are converted one by
  // one.
  std::size_t pos = AsciiRunEnd(ansi, 0);
  std::string out(ansi.substr(0, pos));
  if (pos == ansi.size()) return out;
  out.reserve(ansi.size() + ansi.size() / 2);
  while (pos < ansi.size()) {
    AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(ansi[pos++])));
    const std::size_t end = AsciiRunEnd(ansi, pos);
    out.append(ansi, pos, end - pos);
    pos = end;
  }
  return out;
}

}  // namespace px2dspx
