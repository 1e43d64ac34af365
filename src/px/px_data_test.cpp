// Tests of the property bag: first-entry lookups, removal, reuse of entries between widgets.
#include "px/px_data.h"

#include <gtest/gtest.h>

#include "px/bag_entries_testing.h"

namespace px2dspx {
namespace {

// Each test fills a bag of its own with name and value pairs, then checks what lookup,
// replacement, removal and reset give back. Names match whatever their case and the earliest match
// wins, while an index still reaches the entries that a name lookup hides. EntriesOf turns a bag
// into an ordered list of pairs, so one comparison covers names, values and order together.
TEST(PxDataTest, FirstEntryOfANameWinsWhateverItsCase) {
  tPxData bag;
  bag.NewObject(dotReadOnly);
  bag.AddPxData("point", "1234:AV-7");
  bag.AddPxData("Point", "99:AI-1");
  EXPECT_EQ(bag.Value(op_point), "1234:AV-7");
  EXPECT_EQ(bag.Value("POINT"), "1234:AV-7");
  EXPECT_EQ(bag.IndexOfAttr("pOiNt"), 0);
  // The later entry is hidden from lookups by name but still stored, and keeps its own spelling.
  EXPECT_EQ(bag.Count(), 2);
  EXPECT_EQ(bag.Keyname(1), "Point");
  EXPECT_EQ(bag.Value(1), "99:AI-1");
}

TEST(PxDataTest, ValuesComeBackWholeIncludingEqualsSignsAndEmptiness) {
  tPxData bag;
  bag.AddPxData("text", "a=b==c=");
  bag.AddPxData("units", "");
  EXPECT_EQ(bag.Value(op_text), "a=b==c=");
  EXPECT_EQ(bag.Count(), 2);
  // An empty value and a missing name both read as "", so only the index (1 against -1) tells them
  // apart.
  EXPECT_EQ(bag.IndexOfAttr("units"), 1);
  EXPECT_EQ(bag.Value(op_units), "");
  EXPECT_EQ(bag.Value(op_font), "");
  EXPECT_EQ(bag.IndexOfAttr("font"), -1);
}

TEST(PxDataTest, SetValueReplacesOrRemovesAndIgnoresIndexesOutOfRange) {
  tPxData bag;
  bag.AddPxData("a", "1");
  bag.AddPxData("b", "2");
  bag.AddPxData("c", "3");
  bag.SetValue(0, "one");
  // With three entries the valid indexes are 0 to 2, so 3 and -1 lie just outside on either side.
  bag.SetValue(3, "ignored");
  bag.SetValue(-1, "ignored");
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"a", "one"}, {"b", "2"}, {"c", "3"}}));
  // Setting an empty value removes the entry, whereas appending one stores it.
  bag.SetValue(1, "");
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"a", "one"}, {"c", "3"}}));
  EXPECT_EQ(bag.IndexOfAttr("b"), -1);
}

TEST(PxDataTest, DeleteRemovesOneEntryAndKeepsTheOrderOfTheRest) {
  tPxData bag;
  bag.AddPxData("a", "1");
  bag.AddPxData("b", "2");
  bag.AddPxData("A", "3");
  bag.AddPxData("d", "4");
  bag.Delete(4);
  // Only the first match goes, so the entry "A" survives although it matches "a" too.
  bag.DeleteAttr("a");
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"b", "2"}, {"A", "3"}, {"d", "4"}}));
  bag.DeleteAttr("missing");
  bag.Delete(1);
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"b", "2"}, {"d", "4"}}));
  // A removed slot is written again by the next append without leaking its old text.
  bag.AddPxData("e", "5");
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"b", "2"}, {"d", "4"}, {"e", "5"}}));
}

TEST(PxDataTest, EntriesNeverSurviveIntoTheNextWidget) {
  tPxData bag;
  bag.NewObject(dotText);
  bag.AddPxData("layout", "a rather long layout value that does not fit inline");
  bag.AddPxData("font", "bold 12pt Tahoma");
  bag.AddPxData("text", "x");
  bag.NewObject(dotButton);
  EXPECT_EQ(bag.Count(), 0);
  EXPECT_EQ(bag.Value(op_layout), "");
  bag.AddPxData("navLink", "top");
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"navLink", "top"}}));
  EXPECT_EQ(bag.Value(op_font), "");
  bag.ClearAll();
  EXPECT_EQ(bag.Count(), 0);
  EXPECT_EQ(bag.ElementPath(), "");
}

TEST(PxDataTest, AppendingAValueReadFromTheBagItselfIsSafe) {
  tPxData bag;
  bag.AddPxData("seed", "a value long enough to live outside any small-string buffer");
  // Enough appends to make the entry list grow several times while the source is one of them.
  for (int i = 0; i < 40; ++i) bag.AddPxData("copy", bag.Value(i));
  bag.SetValue(1, bag.Value(1).substr(2));
  // The seed plus 40 copies, each read from the entry appended just before it, so index 40 ends
  // the whole chain.
  ASSERT_EQ(bag.Count(), 41);
  EXPECT_EQ(bag.Value(40), "a value long enough to live outside any small-string buffer");
  EXPECT_EQ(bag.Value(1), "value long enough to live outside any small-string buffer");
}

}  // namespace
}  // namespace px2dspx
