// Tests of UTF-8 a character at a time: each length, the malformed forms and how far they reach.
#include "vocabulary/utf8_code_points.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

TEST(NextCodePoint, DecodesOneCharacterOrItsMalformedPrefix) {
  const struct {
    std::string_view text;
    char32_t cp;
    std::size_t end;
  } cases[] = {
      {"Ab", 'A', 1},
      {"\xC3\xA9!", 0xE9, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\x80", kMalformedUtf8, 1},                  // a trail byte first
      {"\xC0\xAF", kMalformedUtf8, 1},              // overlong lead
      {"\xE0\x80\x80", kMalformedUtf8, 1},          // overlong three bytes
      {"\xED\xA0\x80", kMalformedUtf8, 1},          // surrogate
      {"\xF4\x90\x80\x80", kMalformedUtf8, 1},      // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", kMalformedUtf8, 1},  // five-byte lead
      {"\xE2\x82", kMalformedUtf8, 2},              // cut short by the end
      {"\xE2\x82x", kMalformedUtf8, 2},             // cut short by ASCII
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(NextCodePoint(c.text, pos), c.cp) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

TEST(AppendUtf8, WritesTheShortestFormOfEachLength) {
  const struct {
    char32_t cp;
    std::string_view bytes;
  } cases[] = {
      {'A', "A"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x20AC, "\xE2\x82\xAC"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.cp);
    EXPECT_EQ(out, "x" + std::string(c.bytes)) << static_cast<unsigned>(c.cp);
  }
}

}  // namespace
}  // namespace px2dspx
