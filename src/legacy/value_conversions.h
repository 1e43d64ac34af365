// Conversions of Px property texts into colour values, numbers, flags and alignment codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace px2dspx {

// 32-bit colour: red in the low byte, then green, then blue, top byte 0.
using ColorValue = std::uint32_t;

// Result of PxColor with its side results.
struct PxColorResult {
  ColorValue color = 0;
  // Opacity in percent (0..255 after the low byte is taken); 1 for hexadecimal colours.
  std::uint8_t colorAlpha = 1;
  // The text was "transparent".
  bool colorTransparent = false;
};

// "#RRGGBB" of a colour value (red in the low byte, then green, then blue), as listings and
// pictures write a stored colour.
std::string ColorText(std::int64_t color);
// Colour of six hexadecimal digits, optionally after "#"; 0xFFFFFF when malformed.
ColorValue HexColor(std::string_view text);
// PxColor of a text that is not empty.
PxColorResult PxColorOfText(std::string_view text);
// Colour of any Px colour text: "#RRGGBB", "#AARRGGBB", functional notation, colour keywords,
// "transparent". No text at all is what the functional notation makes of it, black with
// opacity 0; inline, as most colours a record has room for are not given.
inline PxColorResult PxColor(std::string_view text) {
  if (text.empty()) return PxColorResult{0, 0, false};
  return PxColorOfText(text);
}
// Whether a text is a plain colour, one the parser reads as a colour of its own: "#" and six or
// eight hexadecimal digits, a colour keyword, or the functional notation "rgb(" or "rgba(" (ASCII
// case ignored). "transparent", an empty text and any other brush are not.
bool IsPlainColor(std::string_view text);
// Real number contained in the text; 0.0 when there is none.
double PxFloat(std::string_view text);
// Integer contained in the text; 0 when there is none.
std::int32_t PxInt(std::string_view text);
// True when the first character is one of A, T, Y in either case. Inline: every encoder tests
// several flags of each widget.
inline bool PxBool(std::string_view text) {
  if (text.empty()) return false;
  // Setting bit 5 turns exactly A, T, Y into a, t, y and leaves no other byte on those.
  const char folded = static_cast<char>(text[0] | 0x20);
  return folded == 'a' || folded == 't' || folded == 'y';
}
// Alignment code: 1 right, 2 centre, 0 otherwise.
inline int PxAlign(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == 'R' || text[0] == 'r') return 1;
  if (text[0] == 'C' || text[0] == 'c') return 2;
  return 0;
}

}  // namespace px2dspx
