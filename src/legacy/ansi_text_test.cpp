// Tests of the conversion between UTF-8 and the single-byte text of the legacy file.
#include "legacy/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

TEST(AnsiTextTest, ToAnsiGivesOneBytePerCharacter) {
  struct Case {
    std::string utf8;
    std::string ansi;
  };
  const Case cases[] = {
      {"", ""},
      {"Pump 1", "Pump 1"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"Caf\xC3\xA9", "Caf\xE9"},  // é
      {"\xC3\xBF", "\xFF"},        // ÿ
      {"\xC2\xA0", "\xA0"},        // no-break space
      {"\xE2\x82\xAC", "\x80"},    // €
      {"\xE2\x80\x9E", "\x84"},    // „
      {"\xC5\xB8", "\x9F"},        // Ÿ
      {"\xC5\xBD", "\x8E"},        // Ž
      {"\xC2\x81", "?"},           // U+0081 has no byte
      {"\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "????"},
      {"\xC2\x80", "?"},                   // C1 control, not the euro sign
      {"\xC4\x80", "?"},                   // Ā
      {"\xE4\xB8\xAD\xE6\x96\x87", "??"},  // CJK
      {"\xF0\x9F\x98\x80", "?"},           // emoji: one character, one "?"
      {"x\xF0\x9F\x98\x80y", "x?y"},
      // Malformed input: each broken sequence is one character.
      {"\x80", "?"},
      {"a\xE2\x82", "a?"},
      {"\xE2\x82z", "?z"},
      {"\xC0\xAF", "??"},
      {"\xED\xA0\x80", "???"},       // an encoded surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(ToAnsi(c.utf8), c.ansi) << c.utf8;
}

TEST(AnsiTextTest, AsciiRunsOfEveryLengthAndEnd) {
  // ASCII texts of every length up to past two long steps, each with one "é" at every place:
  // the run ends there, and the character becomes its byte where it stood.
  for (std::size_t length = 0; length <= 70; ++length) {
    const std::string ascii(length, 'a');
    EXPECT_EQ(AsciiRunEnd(ascii, 0), length) << length;
    EXPECT_EQ(ToAnsi(ascii), ascii) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string utf8 = ascii;
      utf8.replace(at, 1, "\xC3\xA9");
      std::string ansi = ascii;
      ansi[at] = '\xE9';
      EXPECT_EQ(AsciiRunEnd(utf8, 0), at) << length << " " << at;
      EXPECT_EQ(ToAnsi(utf8), ansi) << length << " " << at;
      std::string written(utf8.size() + 1, '#');
      char* const end = WriteAnsi(written.data() + 1, utf8);
      EXPECT_EQ(std::string_view(written.data() + 1, end), ansi) << length << " " << at;
      const AnsiText text(utf8);
      EXPECT_EQ(std::string_view(text), ansi) << length << " " << at;
    }
  }
}

TEST(AnsiTextTest, AnsiToUtf8ReversesEveryDefinedByte) {
  EXPECT_EQ(AnsiToUtf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(AnsiToUtf8("\x81\x8D\x8F\x90\x9D"),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  for (int b = 0; b < 256; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(ToAnsi(AnsiToUtf8(byte)), byte) << "byte " << b;
  }
}

}  // namespace
}  // namespace px2dspx
