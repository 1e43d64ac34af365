// Tests of the attribute name lookup and the acceptance table of display properties.
#include "vocabulary/display_properties.h"

#include <gtest/gtest.h>

#include <string_view>

namespace px2dspx {
namespace {

// Names spelled exactly as in AttrNames are answered by the spelling table; the others, such as
// "BACKGROUNDCOLOR", miss there and go through PropertyOfAttrFolded.
TEST(PropertyOfAttr, MatchesWholeNamesIgnoringAsciiCase) {
  struct Case {
    std::string_view name;
    tDispObjProperty property;
  };
  // "background" and "backgroundColor" check that a name which begins another is not confused with
  // it. "-err-" is the listed name of op_unknown, so finding it and finding nothing give the same
  // result.
  constexpr Case kCases[] = {
      {"backgroundColor", op_backgroundColor},
      {"BACKGROUNDCOLOR", op_backgroundColor},
      {"backgroundcolor", op_backgroundColor},
      {"background", op_background},
      {"activeColor", op_activeColor},
      {"URI", op_uri},
      {"uri", op_uri},
      {"Other", op_other},
      {"image", op_Image},
      {"image5", op_image5},
      {"CreateObject", op_CreateObject},
      {"-err-", op_unknown},
      {"-ERR-", op_unknown},
      {"noSuchAttribute", op_unknown},
      {"layout ", op_unknown},
      {"", op_unknown},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PropertyOfAttr(c.name), c.property) << '"' << c.name << '"';
  }
}

TEST(PropertyOfAttr, EveryAttributeNameFindsItsOwnIdentifier) {
  // Runs over identifiers 0 to 81, so a name placed out of step with the enum in AttrNames is
  // caught.
  for (int p = 0; p < kDispObjPropertyCount; ++p) {
    EXPECT_EQ(PropertyOfAttr(AttrNames[p]), p) << AttrNames[p];
  }
}

TEST(PropertyOfAttr, NameFollowedByItsValueIsTheNameAlone) {
  struct Case {
    // The text runs on past the name, and size says how many of its bytes are the name.
    std::string_view text;
    std::size_t size;
    tDispObjProperty property;
  };
  // The same text can give different answers by size: "textToIconAlignleft" is op_text at 4 bytes
  // and op_textToIconAlign at 15. With "layout1,2,3,4" cut at 5, only "layou" counts, and the "t"
  // that follows must not complete the name. "ORD" checks that the folded lookup is also limited
  // to the first 3 bytes.
  constexpr Case kCases[] = {
      {"ordstation:|bts:bacdev:1", 3, op_ord},
      {"ORDstation:|bts:bacdev:1", 3, op_ord},
      {"layoutlayout", 6, op_layout},
      {"layout1,2,3,4", 5, op_unknown},
      {"textToIconAlignleft", 4, op_text},
      {"textToIconAlignleft", 15, op_textToIconAlign},
      {"confirmedDataEntrytrue", 18, op_confirmedDataEntry},
      {"fonts", 4, op_font},
      {"x", 1, op_unknown},
      {"", 0, op_unknown},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(PropertyOfAttrIn(c.text, c.size), c.property) << c.text << " " << c.size;
  }
}

// Printed acceptance patterns: character k is the rule for the kind of value k.
TEST(PropertyAllowed, FollowsThePatternOfEachKindColumn) {
  struct Row {
    tDispObjProperty property;
    std::string_view pattern;
  };
  // The patterns repeat rows of kAcceptance by hand, so a deliberate change to one of those rows
  // has to be made here too. op_NewFile and op_unknown come after op_image5 and have no row there;
  // their masks stay zero, hence the all-dot patterns.
  constexpr Row kRows[] = {
      {op_alarmColor, ".CC.CSSS.............."},    {op_backgroundColor, "C....................."},
      {op_font, ".C.SCCCC...C.CCCCCCCC."},          {op_layout, ".CCCCCCCCCCCCCCCCCCCC."},
      {op_navLink, "...........C.A........"},       {op_ord, ".....SSSSSSS.SSSSSSSS."},
      {op_point, ".....SSSSSSS.SSSSSSSS."},         {op_text, ".C.S...C...C.CCCCCCCC."},
      {op_securityLevel, "......SSSSSS.SSSSSSS.."}, {op_image1, "..........A..........."},
      {op_image5, "..........A..........."},        {op_vscroll, ".....C................"},
      {op_NewFile, "......................"},       {op_unknown, "......................"},
  };
  for (const auto& row : kRows) {
    // The loop below indexes 0 to 21, so a pattern of another length has to stop the test first.
    ASSERT_EQ(row.pattern.size(), 22u) << AttrNames[row.property];
    for (int kind = 0; kind < 22; ++kind) {
      const char c = row.pattern[kind];
      const auto k = static_cast<btDispObjType>(kind);
      // 'A' counts at both levels: op_navLink has it in column 13, so dotButton takes that
      // property from the widget and from below it, while the 'C' in column 11 allows
      // dotOmniGraphic only the widget itself.
      EXPECT_EQ(PropertyAllowed(k, row.property, false), c == 'C' || c == 'A')
          << AttrNames[row.property] << " kind " << kind << " at level 0";
      EXPECT_EQ(PropertyAllowed(k, row.property, true), c == 'S' || c == 'A')
          << AttrNames[row.property] << " kind " << kind << " nested";
    }
  }
}

TEST(PropertyAllowed, DisplayTakesOnlyItsFourCanvasProperties) {
  for (int p = 0; p < kDispObjPropertyCount; ++p) {
    const auto property = static_cast<tDispObjProperty>(p);
    const bool canvasProperty = property == op_viewSize || property == op_backgroundColor ||
                                property == op_backgroundImage || property == op_displayDescription;
    EXPECT_EQ(PropertyAllowed(dotDisplay, property, false), canvasProperty) << AttrNames[p];
    EXPECT_FALSE(PropertyAllowed(dotDisplay, property, true)) << AttrNames[p];
  }
}

TEST(PropertyAllowed, TextIsTakenFromTheWidgetOrBelowDependingOnKind) {
  for (btDispObjType kind : {dotText, dotCheckbox, dotOmniGraphic, dotButton}) {
    EXPECT_TRUE(PropertyAllowed(kind, op_text, false)) << int{kind};
    EXPECT_FALSE(PropertyAllowed(kind, op_text, true)) << int{kind};
  }
  // For op_text, column 3 is 'S' and column 2 is '.', so a group box takes its text only from
  // below, and a trend log takes none.
  EXPECT_FALSE(PropertyAllowed(dotGroupbox, op_text, false));
  EXPECT_TRUE(PropertyAllowed(dotGroupbox, op_text, true));
  EXPECT_FALSE(PropertyAllowed(dotTrendLog, op_text, false));
  EXPECT_FALSE(PropertyAllowed(dotTrendLog, op_text, true));
}

TEST(PropertyAllowed, KindsWithoutAColumnTakeNothing) {
  // These kinds are numbered 22 to 25, just past the last column, 21. AcceptBit gives 0 for them,
  // so no mask can match at either level.
  for (btDispObjType kind : {dotParameter, dotOmniXML, dotTrendURL, dotUnknown}) {
    for (int p = 0; p < kDispObjPropertyCount; ++p) {
      EXPECT_FALSE(PropertyAllowed(kind, static_cast<tDispObjProperty>(p), false));
      EXPECT_FALSE(PropertyAllowed(kind, static_cast<tDispObjProperty>(p), true));
    }
  }
}

}  // namespace
}  // namespace px2dspx
