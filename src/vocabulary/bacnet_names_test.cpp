// Tests of the BACnet name lists and the lookups between names, abbreviations and numbers.
#include "vocabulary/bacnet_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {
namespace {

// The abbreviation list is one entry shorter than the name list: type 60, "staging", has a name
// but no abbreviation slot. Code that walks both lists together must stop at the abbreviation
// count.
TEST(BacnetNames, ListsHoldEveryLineOfTheirTexts) {
  EXPECT_EQ(ObjTypeNames().size(), 61u);
  EXPECT_EQ(ObjTypeAbbrevs().size(), 60u);
  EXPECT_EQ(PropertyIdNames().size(), 223u);

  EXPECT_EQ(ObjTypeNames()[0], "analogInput");
  EXPECT_EQ(ObjTypeNames()[20], "trendlog");
  EXPECT_EQ(ObjTypeNames()[60], "staging");
  EXPECT_EQ(PropertyIdNames()[0], "ackedTransitions");
  // The remark and its two spaces belong to the entry, so a lookup has to give the whole text to
  // reach 95.
  EXPECT_EQ(PropertyIdNames()[95], "protocolConformanceClass  (del in ver rev)");
  EXPECT_EQ(PropertyIdNames()[222], "stateDescription");
}

// An empty entry still takes up a position. If one were dropped, every later name would move down
// by one and get the wrong number.
TEST(BacnetNames, EmptyLinesAreEntriesOfTheirOwn) {
  std::vector<int> emptyProperties;
  for (std::size_t i = 0; i < PropertyIdNames().size(); ++i) {
    if (PropertyIdNames()[i].empty()) emptyProperties.push_back(static_cast<int>(i));
  }
  EXPECT_EQ(emptyProperties, (std::vector<int>{18, 194, 198, 199, 200, 201, 216, 217}));

  struct Abbrev {
    int type;
    std::string_view text;
  };
  constexpr Abbrev kAbbrevs[] = {
      {0, "AI"},   {1, "AO"},  {2, "AV"},  {3, "BI"},   {4, "BO"},   {5, "BV"},
      {13, "MI"},  {14, "MO"}, {19, "MV"}, {46, "LAV"}, {47, "OSV"}, {48, "PIV"},
      {49, "TPV"}, {50, "TV"}, {54, "LO"}, {55, "BLO"},
  };
  // Every slot starts as an empty view, so the comparison also proves that the types missing from
  // kAbbrevs, such as 6 to 12, have an empty abbreviation.
  std::vector<std::string_view> expected(60);
  for (const auto& a : kAbbrevs) expected[a.type] = a.text;
  for (int i = 0; i < 60; ++i) EXPECT_EQ(ObjTypeAbbrevs()[i], expected[i]) << i;
}

TEST(ObjTypeIndex, FindsAbbreviationsBeforeNames) {
  struct Case {
    std::string_view text;
    int index;
  };
  // Empty text gives 6 because types 0 to 5 all have abbreviations, making entry 6 the first empty
  // one. Matching takes the whole text: "AV " with its trailing space and the beginnings "analog"
  // and "a" find nothing. The last case is two bytes long like "AV", but they are not ASCII
  // letters.
  constexpr Case kCases[] = {
      {"AV", 2},       {"av", 2},       {"analogValue", 2}, {"ANALOGVALUE", 2}, {"trendLog", 20},
      {"calendar", 6}, {"staging", 60}, {"lift", 59},       {"BLO", 55},        {"device", 8},
      {"", 6},         {"xyz", -1},     {"AV ", -1},        {"analog", -1},     {"Lo", 54},
      {"tv", 50},      {"lav", 46},     {"a", -1},          {"\xc3\xa9", -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(ObjTypeIndex(c.text), c.index) << '"' << c.text << '"';
}

TEST(ObjTypeIndex, FindsEveryAbbreviationAsListed) {
  for (std::size_t type = 0; type < ObjTypeAbbrevs().size(); ++type) {
    const std::string& abbrev = ObjTypeAbbrevs()[type];
    // An empty abbreviation can't lead back to its own type, since empty text gives 6 whatever the
    // type. The other entries must each be unique, or a repeated one would return the same number
    // for two types and fail here.
    if (abbrev.empty()) continue;
    EXPECT_EQ(ObjTypeIndex(abbrev), static_cast<int>(type)) << abbrev;
  }
}

TEST(ObjTypeOfLetters, AgreesWithObjTypeIndexOnEveryPairOfLetters) {
  // Two-letter abbreviations in any letter case, and pairs that name no type.
  EXPECT_EQ(ObjTypeOfLetters('A', 'I'), 0);
  // Folded to lower case, 'm' is 12 and 'v' is 21, so this reads slot 12 * 26 + 21 = 333.
  EXPECT_EQ(ObjTypeOfLetters('m', 'v'), 19);
  EXPECT_EQ(ObjTypeOfLetters('T', 'v'), 50);
  EXPECT_EQ(ObjTypeOfLetters('X', 'Y'), -1);
  EXPECT_EQ(ObjTypeOfLetters('z', 'z'), -1);
  // Both cases of both letters are tried, so each of the 676 slots is read four times and must
  // agree with the general lookup each time.
  const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (const char first : letters) {
    for (const char second : letters) {
      const char pair[] = {first, second};
      // The pair has no terminating zero, so the view needs its length of 2 given explicitly.
      EXPECT_EQ(ObjTypeOfLetters(first, second), ObjTypeIndex(std::string_view(pair, 2)))
          << first << second;
    }
  }
}

// An ord's type is read back from its "_" on the understanding that no listed name holds one.
TEST(ObjTypeNames, HoldNoUnderscore) {
  for (const std::string& name : ObjTypeNames()) {
    EXPECT_EQ(name.find('_'), std::string::npos) << name;
  }
}

TEST(ObjTypeAbbrevOfName, LooksUpNamesOnly) {
  struct Case {
    std::string_view name;
    std::string_view abbrev;
  };
  // "AV" gives empty here although ObjTypeIndex finds type 2 for it. An empty result doesn't tell
  // a known type without an abbreviation ("calendar") from an unknown name ("xyz").
  constexpr Case kCases[] = {
      {"analogValue", "AV"},
      {"ANALOGINPUT", "AI"},
      {"binaryLightingOutput", "BLO"},
      {"calendar", ""},
      {"staging", ""},
      {"AV", ""},
      {"", ""},
      {"xyz", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ObjTypeAbbrevOfName(c.name), c.abbrev) << '"' << c.name << '"';
  }
}

// Names spelled as listed are found in one step; every other spelling takes the general lookup.
TEST(ObjTypeAbbrevOfName, FindsEveryListedSpellingAndOnlyThose) {
  // The bound is the abbreviation count, as ObjTypeAbbrevs has no entry to compare with name 60.
  for (std::size_t type = 0; type < ObjTypeAbbrevs().size(); ++type) {
    const std::string& name = ObjTypeNames()[type];
    EXPECT_EQ(ObjTypeAbbrevOfName(name), ObjTypeAbbrevs()[type]) << name;
  }
  struct Case {
    std::string_view name;
    std::string_view abbrev;
  };
  // Near misses of listed names: one letter short, one letter or space too long, and a name
  // written twice. A lookup that compared only part of the text could accept them.
  constexpr Case kCases[] = {
      {"multiStateValue", "MV"},       {"multistatevalue", "MV"}, {"multiStateValu", ""},
      {"multiStateValuee", ""},        {"multiStateValue ", ""},  {"analogValueanalogValue", ""},
      {"positiveIntegerValue", "PIV"}, {"timeValue", "TV"},       {"timeValu", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ObjTypeAbbrevOfName(c.name), c.abbrev) << '"' << c.name << '"';
  }
}

TEST(ObjTypeAbbrev, GivesTheEntryOrEmptyBeyondTheList) {
  EXPECT_EQ(ObjTypeAbbrev(0), "AI");
  EXPECT_EQ(ObjTypeAbbrev(55), "BLO");
  // 59 is the last entry and is itself empty, while 60 is the first number past the list; both
  // look the same to the caller.
  EXPECT_EQ(ObjTypeAbbrev(59), "");
  EXPECT_EQ(ObjTypeAbbrev(60), "");
  EXPECT_EQ(ObjTypeAbbrev(1000), "");
  EXPECT_EQ(ObjTypeAbbrev(-1), "");
}

TEST(ObjTypeAbbrevByNumber, ReadsTheNumberWithTheIntegerConversion) {
  struct Case {
    std::string_view text;
    std::string_view abbrev;
  };
  // A sign, a leading space, leading zeros and the prefixes $, x, 0x and 0X are accepted, but
  // anything after the digits, even a space, gives "err". A number past the list, such as 60 or
  // 99, gives empty instead, while "-1" gives "err" although ObjTypeAbbrev(-1) is empty.
  constexpr Case kCases[] = {
      {"2", "AV"},   {"6", ""},     {"60", ""},    {"99", ""},
      {"-1", "err"}, {"AV", "err"}, {"$2", "AV"},  {"x2", "AV"},
      {"0x2", "AV"}, {"0X2", "AV"}, {" 2", "AV"},  {"2 ", "err"},
      {"", "err"},   {"+0", "AI"},  {"-0", "AI"},  {"99999999999", "err"},
      {"19", "MV"},  {"02", "AV"},  {"2x", "err"}, {"x", "err"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ObjTypeAbbrevByNumber(c.text), c.abbrev) << '"' << c.text << '"';
  }
}

TEST(PropertyIdOf, FindsTheFirstEntryOfTheName) {
  struct Case {
    std::string_view text;
    int id;
  };
  // Empty text gives 18, the first of the eight empty entries. Letter case is ignored but spacing
  // is not: with one space instead of two before the remark, entry 95 isn't found.
  constexpr Case kCases[] = {
      {"presentValue", 85},
      {"PRESENTVALUE", 85},
      {"presentvalue", 85},
      {"priorityArray", 87},
      {"units", 117},
      {"protocolConformanceClass", -1},
      {"protocolConformanceClass  (del in ver rev)", 95},
      {"protocolconformanceclass  (DEL IN VER REV)", 95},
      {"protocolConformanceClass (del in ver rev)", -1},
      {"stateDescription", 222},
      {"", 18},
      {"xyz", -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(PropertyIdOf(c.text), c.id) << '"' << c.text << '"';
}

}  // namespace
}  // namespace px2dspx
