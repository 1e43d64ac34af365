// Tests of units texts.
#include "px/units_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "px/bag_entries_testing.h"
#include "px/px_data.h"

namespace px2dspx {
namespace {

// One bag's history: calls go to AddUnits in order, and expected is the whole list of entries left
// afterwards, so a stray or missing entry fails too.
struct UnitsCase {
  const char* what;
  std::vector<std::string> calls;
  BagEntries expected;
};

TEST(UnitsTextTest, AddUnits) {
  // Property-list units count as empty text, with two outcomes: a bag without units gains an entry
  // with an empty value, while one holding "degC" loses its entry.
  const UnitsCase cases[] = {
      {"literal units", {"degC"}, {{"units", "degC"}}},
      {"placeholder after literal units replaces them", {"degC", "<?>"}, {{"units", "<?>"}}},
      {"literal units after the placeholder leave it", {"<?>", "degF"}, {{"units", "<?>"}}},
      {"later literal units replace earlier ones", {"degC", "degF"}, {{"units", "degF"}}},
      {"property-list units store an empty value", {"x PropertyList[3]"}, {{"units", ""}}},
      {"property-list units remove literal units", {"degC", "PROPERTYLIST[1]"}, {}},
      {"property-list units leave the placeholder", {"<?>", "propertylist[1]"}, {{"units", "<?>"}}},
      {"a list without its bracket is literal", {"propertylist 1"}, {{"units", "propertylist 1"}}},
      {"another bracket is literal", {"list[2] [x]"}, {{"units", "list[2] [x]"}}},
  };
  for (const UnitsCase& c : cases) {
    // A fresh bag per case, since AddUnits depends on what earlier calls stored.
    tPxData bag;
    bag.NewObject(dotReadOnly);
    for (const std::string& units : c.calls) bag.AddUnits(units);
    EXPECT_EQ(EntriesOf(bag), c.expected) << c.what;
  }
}

// A lookup that minded letter case would miss "UNITS" and append a second entry, "units" with
// "degC".
TEST(UnitsTextTest, AddUnitsLooksUpTheEntryIgnoringCase) {
  tPxData bag;
  bag.AddPxData("UNITS", "<?>");
  bag.AddUnits("degC");
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"UNITS", "<?>"}}));
}

}  // namespace
}  // namespace px2dspx
