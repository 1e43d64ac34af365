// UTF-8 a character at a time: the code point at a position, and the bytes of a code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace px2dspx {

// What NextCodePoint gives for a sequence that is no UTF-8.
inline constexpr char32_t kMalformedUtf8 = 0xFFFFFFFF;

// Decodes the UTF-8 character at pos (below the text's size) and advances past it. A malformed
// sequence (its maximal well-formed prefix, at least one byte) yields kMalformedUtf8: overlong
// forms, surrogates and code points above U+10FFFF are malformed. Inline, as texts are converted
// a character at a time with it.
inline char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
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
    return kMalformedUtf8;
  }
  for (std::size_t i = 0; i < trail; ++i) {
    if (pos >= text.size()) return kMalformedUtf8;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < low || byte > high) return kMalformedUtf8;
    cp = (cp << 6) | (byte & 0x3Fu);
    ++pos;
    low = 0x80;
    high = 0xBF;
  }
  return cp;
}

// Appends the UTF-8 bytes of a code point (at most U+10FFFF and no surrogate).
inline void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Most characters of a page's value that a report line shows (a warning after its label, a
// mapped value): a value of any length leaves reports of bounded size.
inline constexpr std::size_t kReportValueCharacters = 1024;

// The text cut to its first characters characters (each malformed sequence counting as one),
// followed by "…" when anything was cut off: how a report shows a page's text that may be of any
// length.
inline std::string CutText(std::string_view text, std::size_t characters) {
  // No more bytes than characters allowed: nothing to cut.
  if (text.size() <= characters) return std::string(text);
  std::size_t pos = 0;
  for (std::size_t n = 0; n < characters && pos < text.size(); ++n) NextCodePoint(text, pos);
  if (pos >= text.size()) return std::string(text);
  return std::string(text.substr(0, pos)) + "\u2026";
}

}  // namespace px2dspx
