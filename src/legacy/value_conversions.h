// Conversions of Px property texts into colour values, numbers, flags and alignment codes.
#pragma once

#include <cstdint>
#include <string_view>

namespace px2dspx {

// 32-bit colour: red in the low byte, then green, then blue, top byte 0.
using ColorValue = std::uint32_t;

// Result of PxColor with its side results.
struct PxColorResult {
  ColorValue color = 0;
  // Opacity in percent (0..255 after the low byte is taken); 1 for hexadecimal colours.
  std::uint8_t ColorAlpha = 1;
  // The text was "transparent".
  bool ColorTransparent = false;
};

// Colour of six hexadecimal digits, optionally after "#"; 0xFFFFFF when malformed.
ColorValue HexColor(std::string_view text);
// Colour of any Px colour text: "#RRGGBB", "#AARRGGBB", functional notation, colour keywords,
// "transparent".
PxColorResult PxColor(std::string_view text);
// Real number contained in the text; 0.0 when there is none.
double PxFloat(std::string_view text);
// Integer contained in the text; 0 when there is none.
std::int32_t PxInt(std::string_view text);
// True when the first character is one of A, T, Y in either case.
bool PxBool(std::string_view text);
// Alignment code: 1 right, 2 centre, 0 otherwise.
int PxAlign(std::string_view text);

}  // namespace px2dspx
