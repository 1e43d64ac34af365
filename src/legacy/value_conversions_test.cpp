// Tests of the conversions of Px property texts into colours, numbers, flags and alignment.
#include "legacy/value_conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "legacy/color_names.h"

namespace px2dspx {
namespace {

// The rows pin down length first: texts of six or seven characters are read with or without "#",
// while five or eight are refused. In "#1E90FF" red 1E becomes the low byte, green 90 stays in the
// middle and blue FF moves to the top, giving 0xFF901E.
TEST(ValueConversionsTest, HexColor) {
  struct Case {
    const char* text;
    // A malformed text gives 0xFFFFFF, the same value as real white, so a caller of HexColor
    // cannot tell the two apart from the result.
    ColorValue color;
  };
  const Case cases[] = {
      {"#1E90FF", 0xFF901E},
      {"1E90FF", 0xFF901E},
      {"#ff0000", 0x0000FF},
      {"1E90FF7", 0xFF901E},   // 7 characters without "#": the last one is ignored
      {"#1E90F", 0x0F901E},    // 6 characters with "#": blue from one digit
      {"#FFFF", 0xFFFFFF},     // too short
      {"#1E90FF0", 0xFFFFFF},  // too long
      {"12G456", 0xFFFFFF},
      {"#12 456", 0xFFFFFF},
      {"1#90FF", 0xFFFFFF},  // a "#" inside a digit pair
      {"#1E9#FF", 0xFFFFFF},
      {"", 0xFFFFFF},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed text names the row, so one
  // run reports every row that differs.
  for (const Case& c : cases) EXPECT_EQ(HexColor(c.text), c.color) << c.text;
}

// The opacity tells the kinds of text apart: hexadecimal colours, keywords and "transparent" give
// 1, the functional notation gives a percentage, and an unknown word gives black with opacity 0. A
// malformed "#" text is different from an unknown word: it gives white with opacity 1.
TEST(ValueConversionsTest, PxColor) {
  struct Case {
    const char* text;
    ColorValue color;
    // The percentage after its low byte is taken: an opacity of 3 is 300 percent, and 300 - 256
    // leaves 44.
    int alpha;
    // Set by the word "transparent" alone, not by an opacity of 0: "rgba(1,2,3,)" has opacity 0
    // and leaves the flag false.
    bool transparent;
  };
  // The literals with \xC3\xA9 are split because a hexadecimal escape takes in every hexadecimal
  // digit after it, so a following "a" or "1" would become part of the escape. Components wrap to
  // their low byte: 300 - 256 is 44 or 0x2C, and 1000 - 768 is 232 or 0xE8. The opacities 12.5 and
  // 37.5 are exact halves that go to 12 and 38, which together show rounding to even rather than
  // always up or down.
  const Case cases[] = {
      {"#FF0000", 0x0000FF, 1, false},
      {"#80FF0000", 0x0000FF, 1, false},  // alpha digits dropped
      // Lengths count characters, not UTF-8 bytes.
      {"#\xC3\xA9"
       "a123456",
       0x563412, 1, false},  // nine characters: the first two dropped
      {"#\xC3\xA9"
       "123456",
       0xFFFFFF, 1, false},  // eight characters: malformed
      {"#\xC3\xA9\xC3\xA9"
       "123456",
       0x563412, 1, false},               // two characters, four bytes
      {"#zz102040", 0x402010, 1, false},  // the alpha characters may be anything
      {"#1020304", 0xFFFFFF, 1, false},   // eight characters
      {"#ABCDE", 0x0ECDAB, 1, false},     // five digits: blue of one
      {"#00000000", 0x000000, 1, false},
      {"#GG0000", 0xFFFFFF, 1, false},
      {"Transparent", 0xFFFFFF, 1, true},
      {"TRANSPARENT", 0xFFFFFF, 1, true},
      {"rgba(255,128,0,0.5)", 0x0080FF, 50, false},
      {"rgba(255, 128, 0, 0.5)", 0x0080FF, 50, false},
      {"rgba(0,0,0,0.125)", 0, 12, false},  // 12.5 rounds to the even neighbour
      {"rgba(0,0,0,0.375)", 0, 38, false},
      {"rgba(0,0,0,3)", 0, 44, false},  // low byte of 300
      {"rgba(300,0,0,1)", 0x00002C, 100, false},
      {"rgba(1,2,3,)", 0x030201, 0, false},
      {"rgba(1,2,3,1e307)", 0x030201, 0, false},  // 1e309 percent is no finite number
      {"rgb(10,20,30)", 0x1E140A, 100, false},    // three components: opaque
      {"rgb(10, 20, 30)", 0x1E140A, 100, false},
      {"rgb(10,20)", 0x00000A, 0, false},
      {"rgb(255,255,224)", 0xE0FFFF, 100, false},
      {"rgb(0,0,0)", 0x000000, 100, false},
      {"rgb(1000,0,0)", 0x0000E8, 100, false},  // low byte of each component
      {"RGB(1,2,3)", 0x030201, 100, false},
      {"rgb(1,2,3) ", 0x030201, 100, false},
      {"rgb(,2,3)", 0x030200, 100, false},
      {"rgb(1 ,2,3)", 0x030200, 100, false},             // a blank after a number makes it none
      {"rgb($FF,0x10,-1)", 0xFF10FF, 100, false},        // any integer, its low byte taken
      {"rgba(2147483648,2,3,1)", 0x030200, 100, false},  // beyond the integer range: 0
      {"rgb(1,2,3", 0x030201, 0, false},                 // no ")": read as four components
      {"rgba(255,255,224,0.85)", 0xE0FFFF, 85, false},
      {"rgba(1,2,3,1)", 0x030201, 100, false},
      {"rgba(1,2,3,.5)", 0x030201, 50, false},
      {"rgba(1,2,3,0.5)x", 0x030201, 50, false},  // what follows the ")" is not read
      {"rgba(1,2,3, 0.5)", 0x030201, 50, false},
      {"rgba(1,2,3,0.5,9)", 0x030201, 0, false},  // "0.5,9" is no number
      {"rgb(1,2,3,0.25)", 0x030201, 25, false},
      {"rgba(1,2,3)", 0x030201, 100, false},
      {"#FF102040", 0x402010, 1, false},
      {"#ff10a0b0", 0xB0A010, 1, false},
      {"#102040", 0x402010, 1, false},
      {"#FF10204G", 0xFFFFFF, 1, false},
      {"#FF1020 4", 0xFFFFFF, 1, false},
      {"white", 0xFFFFFF, 1, false},
      {"Black", 0x000000, 1, false},
      {"NAVY", 0x800000, 1, false},
      {"gray", 0x808080, 1, false},
      {"grey", 0x808080, 1, false},
      {"DarkSlateGrey", 0x4F4F2F, 1, false},
      {"LightGoldenRodYellow", 0xD2FAFA, 1, false},
      {"yellowgreen", 0x32CD9A, 1, false},
      {"aliceblue", 0xFFF8F0, 1, false},
      {"rebeccapurple", 0, 0, false},  // not a keyword of this list
      {"bluish", 0, 0, false},
      {"white ", 0, 0, false},
      {"", 0, 0, false},
  };
  for (const Case& c : cases) {
    // The empty row is answered by the inline part of PxColor; the other rows go on to
    // PxColorOfText.
    const PxColorResult r = PxColor(c.text);
    // The colour alone would not separate "#00000000" from "bluish", as both give 0; the opacity,
    // 1 against 0, does.
    EXPECT_EQ(r.color, c.color) << c.text;
    EXPECT_EQ(r.colorAlpha, c.alpha) << c.text;
    EXPECT_EQ(r.colorTransparent, c.transparent) << c.text;
  }
}

// In "#AARRGGBB" every byte of the six colour digits counts: a hexadecimal digit of either case
// is read, any other byte makes the colour malformed (white).
TEST(ValueConversionsTest, PlainColours) {
  // IsPlainColor is stricter than PxColor, so a text that yields a colour there need not be plain
  // here.
  struct Case {
    std::string_view text;
    bool plain;
  };
  // Five digits after "#" show the difference: PxColor reads "#ABCDE" with blue from one digit,
  // while "#e8ebf" is not plain. A blank before the parenthesis also rules out the functional
  // notation.
  const Case cases[] = {
      {"#e8ebf0", true},
      {"#E8EBF0", true},
      {"#80e8ebf0", true},
      {"#e8ebf", false},     // five digits
      {"#e8ebf0a", false},   // seven digits
      {"#zz102040", false},  // the parser takes it, but its alpha is no digit pair
      {"e8ebf0", false},     // no "#"
      {"LightSteelBlue", true},
      {"grey", true},
      {"notacolour", false},
      {"rgb(1,2,3)", true},
      {"RGBA(1,2,3,0.5)", true},
      {"rgb (1,2,3)", false},
      {"transparent", false},
      {"", false},
      {"linear-gradient(#000000,#ffffff)", false},
      {"image(bts:repjobfile:/a/b.png)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainColor(c.text), c.plain) << c.text;
}

// Puts each of the 256 byte values at each of the six colour digits, 1536 texts in all, and
// compares the nine-character form with HexColor of its last six characters.
TEST(ValueConversionsTest, EveryByteOfAnEightDigitColour) {
  const std::string usual = "#FF102040";
  // Index 0 is "#" and 1 and 2 are the alpha characters, which may be anything, so the colour
  // digits start at 3.
  for (std::size_t at = 3; at < usual.size(); ++at) {
    // The counter is an int because an eight-bit one could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
      // A fresh copy each round keeps exactly one byte different from the usual text. As a
      // std::string it also carries the zero byte without being cut short there.
      std::string text = usual;
      text[at] = static_cast<char>(b);
      const bool hex = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F');
      // With "A" at index 3 the text is "#FFA02040", the part from 3 on is "A02040", and the
      // expected colour is 0x4020A0.
      const ColorValue expected = hex ? HexColor(text.substr(3)) : 0xFFFFFF;
      // The byte is printed as a number, since many of the values have no visible character.
      EXPECT_EQ(PxColor(text).color, expected) << at << " " << b;
    }
  }
}

// The hexadecimal form is built from the components in kNamedColors, so this compares the keyword
// path with the "#" path, byte order included. The numbers themselves are held against the
// published list further down.
TEST(ValueConversionsTest, EveryColorKeywordMatchesItsHexForm) {
  static const char kDigits[] = "0123456789ABCDEF";
  EXPECT_EQ(kNamedColors.size(), 147u);
  for (const NamedColor& named : kNamedColors) {
    std::string hex = "#";
    // Text order is red, green, blue, the reverse of the stored value, where red is the low byte.
    for (const std::uint8_t part : {named.red, named.green, named.blue}) {
      // The high half comes first: 0x1E gives index 1, then 14, and so "1E".
      hex += kDigits[part >> 4];
      hex += kDigits[part & 15];
    }
    EXPECT_EQ(PxColor(named.name).color, PxColor(hex).color) << named.name;
  }
}

TEST(ValueConversionsTest, NumbersFlagsAndAlignment) {
  struct IntCase {
    const char* text;
    std::int32_t value;
  };
  // Commas are skipped, so "1,234" is 1234, and letters before the number are passed over. A value
  // out of range gives 0, not the nearest limit: 2147483648 is one past the greatest, while
  // -2147483648 still fits. A minus after a digit other than a leading zero spoils the number, as
  // in "1-2".
  const IntCase ints[] = {{"12.0pt", 12},
                          {"007", 7},
                          {"-05", -5},
                          {"1,234", 1234},
                          {"", 0},
                          {"abc", 0},
                          {"1-2", 0},
                          {"99999999999", 0},
                          {"10", 10},
                          {"123456789", 123456789},
                          {"1234567890", 1234567890},
                          {"2147483648", 0},
                          {"12a", 12},
                          // A sign counts after leading zeros only; the range is the signed one.
                          {"0-5", -5},
                          {"+-5", 0},
                          {"-2147483648", INT32_MIN},
                          {"-2147483649", 0},
                          {"x-3", -3},
                          {"-0-", 0}};
  for (const IntCase& c : ints) EXPECT_EQ(PxInt(c.text), c.value) << c.text;

  struct FloatCase {
    const char* text;
    double value;
  };
  // There is no exponent notation: the "e" in "1e5" is dropped and the digits join to 15. A comma
  // is dropped likewise, so "12,5" is 125, and a second point ends the number, so "1.2.3" is 1.2.
  const FloatCase floats[] = {{"0.5", 0.5},
                              {"2.25", 2.25},
                              {"1.2.3", 1.2},
                              {"12,5", 125.0},
                              {"", 0.0},
                              {"abc", 0.0},
                              {"-", 0.0},
                              {"1.0", 1.0},
                              {"50", 50.0},
                              {".5", 0.5},
                              {"5.", 5.0},
                              {"-2.5", -2.5},
                              {"0000000000000002.5", 2.5},
                              {"1e5", 15.0},
                              {"00-1.5", -1.5},
                              {"1.-5", 0.0},
                              {".+5", 0.0},
                              {"5-", 0.0},
                              {"12345678901234567890", 12345678901234567890.0},
                              {"0.00000000000000000000000005", 5e-26}};
  // EXPECT_DOUBLE_EQ allows a few units in the last place, which scales with the value and so
  // still means something at 5e-26. It treats 0.0 and -0.0 as equal, hence the separate sign
  // checks below.
  for (const FloatCase& c : floats) EXPECT_DOUBLE_EQ(PxFloat(c.text), c.value) << c.text;
  // A sign before a zero keeps it; one after leading zeros stands alone and reads as no number.
  EXPECT_TRUE(std::signbit(PxFloat("-0")));
  EXPECT_FALSE(std::signbit(PxFloat("0-")));
  EXPECT_TRUE(std::signbit(PxFloat("-0.")));

  struct BoolCase {
    const char* text;
    bool value;
  };
  // The odd characters probe the folding with bit 5: "@" (0x40) becomes 0x60, one below "a"; "4"
  // and "!" differ from "t" and "a" only in bit 6; 0xE1 is "a" with the top bit set.
  const BoolCase bools[] = {{"true", true},   {"Yes", true},  {"always", true}, {"T", true},
                            {"false", false}, {"1", false},   {"", false},      {"never", false},
                            {"y", true},      {"A", true},    {"@", false},     {"4", false},
                            {"!", false},     {"\xE1", false}};
  for (const BoolCase& c : bools) EXPECT_EQ(PxBool(c.text), c.value) << c.text;

  struct AlignCase {
    const char* text;
    int code;
  };
  // Only the first letter decides, so any other word, such as "top", falls to 0 just like "left".
  const AlignCase aligns[] = {{"center", 2}, {"Center", 2}, {"Right", 1}, {"right", 1},
                              {"left", 0},   {"top", 0},    {"", 0}};
  for (const AlignCase& c : aligns) EXPECT_EQ(PxAlign(c.text), c.code) << c.text;
}

// The extended colour keywords of the CSS colour module as published, with their #RRGGBB values.
struct PublishedColor {
  // Kept in lower case; the tests derive the upper-case form and compare names exactly.
  std::string_view keyword;
  std::uint32_t rgb;  // 0xRRGGBB
};
// Some colours appear under two keywords, such as aqua and cyan or gray and grey, and each
// spelling has its own row because each must be recognised.
constexpr PublishedColor kPublishedColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

// In a colour value red is the low byte, then green, then blue.
constexpr ColorValue ColorValueOf(std::uint32_t rgb) {
  // For 0x1E90FF the three terms are 0x1E, 0x9000 and 0xFF0000, together 0xFF901E; green is the
  // middle byte in both orders and needs no shift.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Changes the letters a to z only and copies other bytes as they are, independent of the locale.
std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Checks both directions: each published keyword must give its colour in lower and upper case, and
// each name in kNamedColors must be a published one.
TEST(ValueConversionsTest, ColourKeywordsGiveThePublishedColours) {
  // ASSERT_EQ ends the test here if a row is missing or added, before the loops compare against an
  // incomplete list.
  ASSERT_EQ(std::size(kPublishedColors), 147u);
  for (const PublishedColor& published : kPublishedColors) {
    const ColorValue expected = ColorValueOf(published.rgb);
    const PxColorResult lower = PxColor(published.keyword);
    EXPECT_EQ(lower.color, expected) << published.keyword;
    // "transparent" also gives 0xFFFFFF, so for "white" only this flag shows that the keyword was
    // read as a colour.
    EXPECT_FALSE(lower.colorTransparent) << published.keyword;
    EXPECT_EQ(PxColor(UpperAscii(published.keyword)).color, expected) << published.keyword;
  }
  // The converter knows no keyword beyond the published ones.
  for (const NamedColor& named : kNamedColors) {
    // The comparison is case-sensitive, so a name added to kNamedColors must be in lower case to
    // be found here.
    const auto it = std::find_if(std::begin(kPublishedColors), std::end(kPublishedColors),
                                 [&](const PublishedColor& p) { return p.keyword == named.name; });
    EXPECT_NE(it, std::end(kPublishedColors)) << named.name;
  }
}

}  // namespace
}  // namespace px2dspx
