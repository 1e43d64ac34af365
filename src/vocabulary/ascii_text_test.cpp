// Tests of the ASCII-only case folding, search and replacement helpers.
#include "vocabulary/ascii_text.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

// Each pair that must stay unequal here probes one way a fold could reach too far, either past the
// letters or past the ASCII range.
TEST(AsciiText, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(LowerAscii("AbC-XyZ_09"), "abc-xyz_09");
  // The bytes of non-ASCII letters stay as they are.
  EXPECT_EQ(LowerAscii("\xC3\x84\xC3\xA4Z"), "\xC3\x84\xC3\xA4z");
  EXPECT_EQ(LowerAscii("@[`{"), "@[`{");  // neighbours of A..Z and a..z

  EXPECT_TRUE(SameText("PresentValue", "presentvalue"));
  // The trailing space makes the lengths differ, which decides the result before a byte is
  // compared.
  EXPECT_FALSE(SameText("presentValue", "presentValue "));
  // The second bytes, 0x84 and 0xA4, differ only in the bit 0x20, as an ASCII capital and its
  // small letter do. A fold that set this bit without checking the range would call the texts
  // equal.
  EXPECT_FALSE(SameText("\xC3\x84", "\xC3\xA4"));
  EXPECT_FALSE(SameText("@", "`"));
  EXPECT_TRUE(SameText("", ""));
}

TEST(AsciiText, PrefixAndContainmentIgnoreAsciiCase) {
  EXPECT_TRUE(StartsWithText("Station:|slot", "station:|"));
  // The text is shorter than the prefix, so the length check must answer before the prefix is cut
  // from the text.
  EXPECT_FALSE(StartsWithText("Stat", "station"));
  EXPECT_TRUE(StartsWithText("abc", ""));

  EXPECT_TRUE(ContainsText("units=PropertyList[3]", "propertylist["));
  EXPECT_TRUE(ContainsText("abc", "ABC"));
  EXPECT_FALSE(ContainsText("ab", "abc"));
  EXPECT_FALSE(ContainsText("a-b", "a b"));
  EXPECT_TRUE(ContainsText("abc", ""));
  EXPECT_TRUE(ContainsText("", ""));
}

TEST(AsciiText, ReplacesLeftToRightWithoutRescanning) {
  struct Case {
    // exact is the result expected of ReplaceAll and folded that of ReplaceAllText; they differ
    // only where a match depends on letter case.
    std::string_view text, from, to, exact, folded;
  };
  // In the row "aaa" with "aa" replaced by "a", the match at 0 writes "a" and the search goes on
  // at 2, where one "a" is left. The result is "aa", which is not searched again.
  constexpr Case kCases[] = {
      {"/displays/a/displays/b.px", "/displays", "", "/a/b.px", "/a/b.px"},
      {"/Displays/a", "/displays", "", "/Displays/a", "/a"},
      {"aaa", "aa", "a", "aa", "aa"},
      {"abab", "ab", "abab", "abababab", "abababab"},
      {"xyz", "", "q", "xyz", "xyz"},
      {"", "a", "b", "", ""},
      {"AxA", "a", "b", "AxA", "bxb"},
      {"aaaa", "aa", "", "", ""},
      {"aaa", "aa", "", "a", "a"},
      {"xAay", "a", "", "xAy", "xy"},
      {"bts:repjobfile:/bitmaps/a/bitmaps", "/bitmaps", "", "bts:repjobfile:/a",
       "bts:repjobfile:/a"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.exact) << c.text;
    EXPECT_EQ(ReplaceAllText(c.text, c.from, c.to), c.folded) << c.text;
    // EraseAll takes no replacement, so only the rows with an empty one apply to it, and its
    // result must be the exact one.
    if (c.to.empty()) {
      std::string erased(c.text);
      EraseAll(erased, c.from);
      EXPECT_EQ(erased, c.exact) << c.text;
    }
  }
}

// The word-at-a-time helpers against the byte-at-a-time definitions: every byte value, at
// every position of texts of the lengths around the word size and the sixteen-byte blocks.
TEST(AsciiText, LowersEveryByteAsFoldAsciiDoes) {
  // The lengths reach each path of LowerAsciiTo: single bytes below 8, words from 8 to 15, and
  // blocks from 16 on. Length 40 is two blocks and a rest of eight.
  for (std::size_t length = 0; length <= 40; ++length) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < length; ++at) {
        // The filler is a capital, so a position that a path leaves out shows up as a "Q" in the
        // result.
        std::string text(length, 'Q');
        text[at] = static_cast<char>(value);
        std::string expected = text;
        for (char& c : expected) c = FoldAscii(c);
        std::string lowered(length, '\0');
        LowerAsciiTo(text, lowered.data());
        ASSERT_EQ(lowered, expected) << length << " " << value << " " << at;
        // The old contents are 17 bytes long, so the assignment has to shrink the string for some
        // lengths and grow it for others.
        std::string assigned = "previous contents";
        AssignLowerAscii(assigned, text);
        ASSERT_EQ(assigned, expected);
        ASSERT_TRUE(SameTextAsLower(text, expected));
        // Held on the stack up to sixteen bytes, on the heap beyond.
        const LoweredAscii<16> held(text);
        ASSERT_EQ(held.View(), expected) << length;
        const std::string plain(length, 'q');
        // Against a text of "q" alone the answer is true only when the changed byte is "q" or "Q",
        // so both outcomes are compared with SameText.
        ASSERT_EQ(SameTextAsLower(text, plain), SameText(text, plain)) << length << " " << value;
      }
    }
  }
}

TEST(AsciiText, SameTextAsLowerComparesWholeTexts) {
  struct Case {
    std::string_view text, lower;
    bool same;
  };
  // At twelve bytes, the first word covers bytes 0 to 7 and the last one bytes 4 to 11.
  // "xresentValue" fails in the first, "presentValuf" only in the last.
  constexpr Case kCases[] = {
      {"PresentValue", "presentvalue", true},
      {"presentvalue", "presentvalue", true},
      {"presentValuf", "presentvalue", false},
      {"xresentValue", "presentvalue", false},
      {"presentValue ", "presentvalue", false},
      {"", "", true},
      {"INDEX", "index", true},
      {"Inde", "index", false},
      {"TMPLDEVICEID", "tmpldeviceid", true},
      {"tmplDeviceIe", "tmpldeviceid", false},
      {"STATION:|", "station:|", true},
      {"station;|", "station:|", false},
      {"\xc3\x84", "\xc3\xa4", false},
      {"@", "`", false},
      {"[", "{", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(SameTextAsLower(c.text, c.lower), c.same) << c.text;
}

TEST(AsciiText, FindByAnchorFindsWhatFindFinds) {
  struct Case {
    std::string_view text, part;
    std::size_t anchor, from;
  };
  // Anchor 7 of "/displays" is its "y". In "x/display" that letter stands at 8, so the match would
  // start at 1 with eight bytes left for a part of nine, and the search ends.
  constexpr Case kCases[] = {
      {"/displays/a/displays/b", "/displays", 7, 0},
      {"/displays/a/displays/b", "/displays", 7, 1},
      {"/displays/a/displays/b", "/displays", 0, 12},
      {"x/display", "/displays", 7, 0},
      {"yyy/displays", "/displays", 7, 0},
      {"/displays", "/displays", 8, 0},
      {"aaaa", "aa", 1, 0},
      {"aaaa", "aa", 0, 3},
      {"abc", "abc", 2, 4},
      {"", "a", 0, 0},
      {"abc", "", 0, 1},
      {"abcabd", "abd", 1, 0},
  };
  for (const auto& c : kCases) {
    // The library's own find supplies the expected value, so the rows without a match and those
    // with from past the end are checked too.
    EXPECT_EQ(FindByAnchor(c.text, c.part, c.anchor, c.from), c.text.find(c.part, c.from))
        << c.text << " " << c.part << " " << c.from;
  }
}

}  // namespace
}  // namespace px2dspx
