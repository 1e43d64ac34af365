// Tests of the conversions of Px property texts into colours, numbers, flags and alignment.
#include "legacy/value_conversions.h"

#include <gtest/gtest.h>

#include <string>

#include "legacy/color_names.h"

namespace px2dspx {
namespace {

TEST(ValueConversionsTest, HexColor) {
  struct Case {
    const char* text;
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
      {"1#90FF", 0xFFFFFF},    // a "#" inside a digit pair
      {"#1E9#FF", 0xFFFFFF},
      {"", 0xFFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(HexColor(c.text), c.color) << c.text;
}

TEST(ValueConversionsTest, PxColor) {
  struct Case {
    const char* text;
    ColorValue color;
    int alpha;
    bool transparent;
  };
  const Case cases[] = {
      {"#FF0000", 0x0000FF, 1, false},
      {"#80FF0000", 0x0000FF, 1, false},  // alpha digits dropped
      // Lengths count characters, not UTF-8 bytes.
      {"#\xC3\xA9" "a123456", 0x563412, 1, false},  // nine characters: the first two dropped
      {"#\xC3\xA9" "123456", 0xFFFFFF, 1, false},   // eight characters: malformed
      {"#00000000", 0x000000, 1, false},
      {"#GG0000", 0xFFFFFF, 1, false},
      {"Transparent", 0xFFFFFF, 1, true},
      {"TRANSPARENT", 0xFFFFFF, 1, true},
      {"rgba(255,128,0,0.5)", 0x0080FF, 50, false},
      {"rgba(255, 128, 0, 0.5)", 0x0080FF, 50, false},
      {"rgba(0,0,0,0.125)", 0, 12, false},   // 12.5 rounds to the even neighbour
      {"rgba(0,0,0,0.375)", 0, 38, false},
      {"rgba(0,0,0,3)", 0, 44, false},       // low byte of 300
      {"rgba(300,0,0,1)", 0x00002C, 100, false},
      {"rgba(1,2,3,)", 0x030201, 0, false},
      {"rgb(10,20,30)", 0x1E140A, 100, false},  // three components: opaque
      {"rgb(10, 20, 30)", 0x1E140A, 100, false},
      {"rgb(10,20)", 0x00000A, 0, false},
      {"rgb(255,255,224)", 0xE0FFFF, 100, false},
      {"rgb(0,0,0)", 0x000000, 100, false},
      {"rgb(1000,0,0)", 0x0000E8, 100, false},  // low byte of each component
      {"RGB(1,2,3)", 0x030201, 100, false},
      {"rgb(1,2,3) ", 0x030201, 100, false},
      {"rgb(,2,3)", 0x030200, 100, false},
      {"rgb(1,2,3", 0x030201, 0, false},  // no ")": read as four components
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
    const PxColorResult r = PxColor(c.text);
    EXPECT_EQ(r.color, c.color) << c.text;
    EXPECT_EQ(r.ColorAlpha, c.alpha) << c.text;
    EXPECT_EQ(r.ColorTransparent, c.transparent) << c.text;
  }
}

// In "#AARRGGBB" every byte of the six colour digits counts: a hexadecimal digit of either case
// is read, any other byte makes the colour malformed (white).
TEST(ValueConversionsTest, EveryByteOfAnEightDigitColour) {
  const std::string usual = "#FF102040";
  for (std::size_t at = 3; at < usual.size(); ++at) {
    for (int b = 0; b < 256; ++b) {
      std::string text = usual;
      text[at] = static_cast<char>(b);
      const bool hex = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F');
      const ColorValue expected = hex ? HexColor(text.substr(3)) : 0xFFFFFF;
      EXPECT_EQ(PxColor(text).color, expected) << at << " " << b;
    }
  }
}

TEST(ValueConversionsTest, EveryColorKeywordMatchesItsHexForm) {
  static const char kDigits[] = "0123456789ABCDEF";
  EXPECT_EQ(NamedColors.size(), 147u);
  for (const NamedColor& named : NamedColors) {
    std::string hex = "#";
    for (const std::uint8_t part : {named.red, named.green, named.blue}) {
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
  const IntCase ints[] = {{"12.0pt", 12},    {"007", 7},        {"-05", -5},
                          {"1,234", 1234},    {"", 0},           {"abc", 0},
                          {"1-2", 0},         {"99999999999", 0}, {"10", 10},
                          {"123456789", 123456789},              {"1234567890", 1234567890},
                          {"2147483648", 0},  {"12a", 12}};
  for (const IntCase& c : ints) EXPECT_EQ(PxInt(c.text), c.value) << c.text;

  struct FloatCase {
    const char* text;
    double value;
  };
  const FloatCase floats[] = {{"0.5", 0.5},   {"2.25", 2.25},  {"1.2.3", 1.2}, {"12,5", 125.0},
                              {"", 0.0},      {"abc", 0.0},    {"-", 0.0},     {"1.0", 1.0},
                              {"50", 50.0},   {".5", 0.5},     {"5.", 5.0},    {"-2.5", -2.5},
                              {"0000000000000002.5", 2.5},     {"1e5", 15.0}};
  for (const FloatCase& c : floats) EXPECT_DOUBLE_EQ(PxFloat(c.text), c.value) << c.text;

  struct BoolCase {
    const char* text;
    bool value;
  };
  const BoolCase bools[] = {{"true", true},   {"Yes", true}, {"always", true}, {"T", true},
                            {"false", false}, {"1", false},  {"", false},      {"never", false},
                            {"y", true},      {"A", true},   {"@", false},     {"4", false},
                            {"!", false},     {"\xE1", false}};
  for (const BoolCase& c : bools) EXPECT_EQ(PxBool(c.text), c.value) << c.text;

  struct AlignCase {
    const char* text;
    int code;
  };
  const AlignCase aligns[] = {{"center", 2}, {"Center", 2}, {"Right", 1}, {"right", 1},
                              {"left", 0},   {"top", 0},    {"", 0}};
  for (const AlignCase& c : aligns) EXPECT_EQ(PxAlign(c.text), c.code) << c.text;
}

}  // namespace
}  // namespace px2dspx
