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
constexpr std::array<std::string_view, 9> kNames = {
    "ord", "", "Image", "image", "ORD", "point", "paint", "", "image1"};

TEST(NameIndex, FindsTheFirstEntryEqualIgnoringAsciiCase) {
  constexpr NameIndex<16> index(kNames);
  struct Case {
    std::string_view name;
    int position;
  };
  constexpr Case kCases[] = {
      {"ord", 0},   {"OrD", 0},   {"ORD", 0},   {"", 1},       {"image", 2}, {"IMAGE", 2},
      {"Image", 2}, {"point", 5},
      {"Paint", 6}, {"image1", 8}, {"image2", -1}, {"or", -1}, {"pint", -1}, {"\xC3\x84", -1},
  };
  for (const Case& c : kCases) EXPECT_EQ(index.Find(kNames, c.name), c.position) << c.name;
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

}  // namespace
}  // namespace px2dspx
