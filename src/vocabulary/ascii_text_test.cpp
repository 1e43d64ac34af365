// Tests of the ASCII-only case folding, search and replacement helpers.
#include "vocabulary/ascii_text.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

TEST(AsciiText, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(LowerAscii("AbC-XyZ_09"), "abc-xyz_09");
  // The bytes of non-ASCII letters stay as they are.
  EXPECT_EQ(LowerAscii("\xC3\x84\xC3\xA4Z"), "\xC3\x84\xC3\xA4z");
  EXPECT_EQ(LowerAscii("@[`{"), "@[`{");                            // neighbours of A..Z and a..z

  EXPECT_TRUE(SameText("PresentValue", "presentvalue"));
  EXPECT_FALSE(SameText("presentValue", "presentValue "));
  EXPECT_FALSE(SameText("\xC3\x84", "\xC3\xA4"));
  EXPECT_FALSE(SameText("@", "`"));
  EXPECT_TRUE(SameText("", ""));
}

TEST(AsciiText, PrefixAndContainmentIgnoreAsciiCase) {
  EXPECT_TRUE(StartsWithText("Station:|slot", "station:|"));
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
    std::string_view text, from, to, exact, folded;
  };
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
      {"bts:repjobfile:/bitmaps/a/bitmaps", "/bitmaps", "", "bts:repjobfile:/a", "bts:repjobfile:/a"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.exact) << c.text;
    EXPECT_EQ(ReplaceAllText(c.text, c.from, c.to), c.folded) << c.text;
    if (c.to.empty()) {
      std::string erased(c.text);
      EraseAll(erased, c.from);
      EXPECT_EQ(erased, c.exact) << c.text;
    }
  }
}

}  // namespace
}  // namespace px2dspx
