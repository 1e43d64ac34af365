// Tests of the hashed name lookup: it must answer as a walk from the start of the list would.
#include "vocabulary/name_index.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {
namespace {

// Duplicates that differ only in case, empty entries, and names of equal length sharing their
// first, middle and last letters, so that some of them share a slot.
constexpr std::array<std::string_view, 9> kNames = {"ord",   "",      "Image", "image", "ORD",
                                                    "point", "paint", "",      "image1"};

TEST(NameIndex, FindsTheFirstEntryEqualIgnoringAsciiCase) {
  constexpr NameIndex<16> kIndex(kNames);
  struct Case {
    std::string_view name;
    int position;
  };
  constexpr Case kCases[] = {
      {"ord", 0},     {"OrD", 0},   {"ORD", 0},   {"", 1},          {"image", 2},
      {"IMAGE", 2},   {"Image", 2}, {"point", 5}, {"Paint", 6},     {"image1", 8},
      {"image2", -1}, {"or", -1},   {"pint", -1}, {"\xC3\x84", -1},
  };
  for (const Case& c : kCases) EXPECT_EQ(kIndex.Find(kNames, c.name), c.position) << c.name;
}

TEST(NameIndex, ServesListsBuiltAtRunTime) {
  const std::vector<std::string> names = {"analogInput", "analogOutput", "AnalogInput", ""};
  const NameIndex<8> index(names);
  EXPECT_EQ(index.Find(names, "ANALOGINPUT"), 0);
  EXPECT_EQ(index.Find(names, "AnalogInput"), 0);
  EXPECT_EQ(index.Find(names, "analogoutput"), 1);
  EXPECT_EQ(index.Find(names, ""), 3);
  EXPECT_EQ(index.Find(names, "analogValue"), -1);
}

TEST(NameIndex, RefusesAListThatFillsEverySlot) {
  const std::vector<std::string> names = {"a", "b", "c", "d"};
  EXPECT_THROW(NameIndex<4>{names}, std::length_error);
}

// Names that share their first eight bytes, their last eight, or their length, around the word
// boundaries 8, 16 and 24, and a later duplicate.
constexpr std::array<std::string_view, 12> kSpellings = {"ord",
                                                         "Ord",
                                                         "backgrou",
                                                         "background",
                                                         "backgroundColor",
                                                         "backgroundImage",
                                                         "",
                                                         "abcdefgh12345678X",
                                                         "abcdefgh22345678X",
                                                         "abcdefghijklmnopqrstuvwx",
                                                         "name",
                                                         "ord"};

TEST(SpellingTable, FindsTheFirstEntrySpelledExactlySo) {
  constexpr SpellingTable<kSpellings.size(), 6> kTable(kSpellings);
  struct Case {
    std::string_view name;
    int position;
  };
  constexpr Case kCases[] = {
      {"ord", 0},
      {"Ord", 1},
      {"ORD", -1},
      {"or", -1},
      {"backgrou", 2},
      {"backgroun", -1},
      {"background", 3},
      {"backgroundColor", 4},
      {"backgroundImage", 5},
      {"backgroundImagf", -1},
      {"Backgroundimage", -1},
      {"", 6},
      {"abcdefgh12345678X", 7},
      {"abcdefgh22345678X", 8},
      {"abcdefgh32345678X", -1},
      {"abcdefgh12345678Y", -1},
      {"abcdefghIjklmnopqrstuvwx", -1},
      {"abcdefghijklmnopqrstuvwx", 9},
      {"abcdefghijklmnopqrstuvwxy", -1},
      {"name", 10},
      {"nam", -1},
      {std::string_view("ord\0", 4), -1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(kTable.Find(c.name), c.position) << c.name;
    // The same name followed by other text, which the lookup may read but never takes in.
    const std::string followed = std::string(c.name) + "=\"value\" ord";
    EXPECT_EQ(kTable.FindIn(followed, c.name.size()), c.position) << c.name;
    EXPECT_EQ(kTable.FindIn(c.name, c.name.size()), c.position) << c.name;
  }
}

TEST(SpellingTable, SpellsOnlyTheNamesBytes) {
  // A short name read with the text after it spells as the name alone.
  EXPECT_EQ(SpellName("ord=\"x\" name", 3), SpellName("ord", 3));
  EXPECT_EQ(SpellName("layoutlayout", 6), SpellName("layout", 6));
  EXPECT_FALSE(SpellName("ord", 3) == SpellName("ord ", 4));
  EXPECT_FALSE(SpellName("abcdefghX", 9) == SpellName("abcdefghXX", 10));
}

// Names of every length a spelling has words for: up to 8, 9 to 16 and 17 to 24 bytes.
constexpr std::array<std::string_view, 5> kLetterNames = {"Edit", "BtLabel", "BtCheckBox",
                                                          "BtSetPointFieldEditor", "analogValue"};

TEST(LetterNameTable, FindsANameInAnyLetterCaseAndNothingElse) {
  constexpr LetterNameTable<5, 5> kTable(kLetterNames);
  const struct {
    std::string_view text;
    int position;
  } cases[] = {
      {"Edit", 0},
      {"EDIT", 0},
      {"eDiT", 0},
      {"btlabel", 1},
      {"BTCHECKBOX", 2},
      {"btsetpointfieldeditor", 3},
      {"AnalogVALUE", 4},
      // Bytes a bit other than bit 5 away from a letter of the name, in each word of a spelling.
      {"Edi\xF4", -1},
      {"BtLabe\x4D", -1},
      {"BtCheckBo\xF8", -1},
      {"btsetpointfield\xC5"
       "ditor",
       -1},
      {"BtSetPointFieldEditoR", 3},
      {"BtSetPointFieldEdito\x12", -1},
      // A letter more or less, the text beyond the longest spelling, the empty text.
      {"Edi", -1},
      {"Edits", -1},
      {"BtSetPointFieldEditorXYZW", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(kTable.Find(c.text), c.position) << c.text;
}

}  // namespace
}  // namespace px2dspx
