// Conversion between UTF-8 text and the Windows-1252 single-byte text of the legacy file.
#include "legacy/ansi_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "vocabulary/windows_1252.h"

namespace px2dspx {
namespace {

// Decodes one UTF-8 character at pos and advances past it. A malformed sequence (its maximal
// well-formed prefix, at least one byte) yields kMalformed.
constexpr char32_t kMalformed = 0xFFFFFFFF;

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  std::size_t trail = 0;
  char32_t cp = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the first trail byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    cp = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    cp = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return kMalformed;
  }
  for (std::size_t i = 0; i < trail; ++i) {
    if (pos >= text.size()) return kMalformed;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < low || byte > high) return kMalformed;
    cp = (cp << 6) | (byte & 0x3Fu);
    ++pos;
    low = 0x80;
    high = 0xBF;
  }
  return cp;
}

char ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  if (cp >= 0x100 && cp != kMalformed) {
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
      if (kWindows1252High[i] == cp) return static_cast<char>(0x80 + i);
    }
  }
  return '?';
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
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
    const auto byte = static_cast<unsigned char>(ansi[pos++]);
    char32_t cp = byte;
    if (byte >= 0x80 && byte <= 0x9F) {
      cp = kWindows1252High[byte - 0x80];
      if (cp == 0) cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
    const std::size_t end = AsciiRunEnd(ansi, pos);
    out.append(ansi, pos, end - pos);
    pos = end;
  }
  return out;
}

}  // namespace px2dspx
