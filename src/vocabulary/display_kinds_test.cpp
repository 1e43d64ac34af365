// Tests of the widget name lookup that classifies canvas children.
#include "vocabulary/display_kinds.h"

#include <gtest/gtest.h>

#include <string_view>

namespace px2dspx {
namespace {

// Pairs a name with the kind the lookup should return; both tables below are built from it.
struct KindCase {
  std::string_view name;
  btDispObjType kind;
};

TEST(KindOfWidget, EveryWidgetNameSelectsItsKind) {
  // Holds each of the 26 names once, written out here rather than read from WidgetNames, so a
  // changed or reordered entry there shows up as a failure.
  constexpr KindCase kCases[] = {
      {"Header", dotDisplay},
      {"BtLabel", dotText},
      {"BtWebUIViewItem", dotTrendLog},
      {"BtBorderPane", dotGroupbox},
      {"BtDateTime", dotDateTime},
      {"BtBoundLabel", dotReadOnly},
      {"BtSetPointFieldEditor", dotPrompted},
      {"BtCheckBox", dotCheckbox},
      {"BtUserBitmapItem", dotBinary},
      {"BtUserAnimatedItem", dotAnimated},
      {"BtUserAnalogItem", dotAnalog},
      {"BtOmniItem", dotOmniGraphic},
      {"BtUserImageItem", dotUserGraphic},
      {"BtPushButton", dotButton},
      {"Display", dotBtnDisp},
      {"SameDev", dotBtnDevSame},
      {"DiffDev", dotBtnDevDiff},
      {"Object", dotBtnObj},
      {"Edit", dotBtnEdit},
      {"Launch", dotBtnXapp},
      {"Invoke", dotBtnNVK},
      {"CommandLine", dotCmdLine},
      {"Parameter", dotParameter},
      {"OmniXML", dotOmniXML},
      {"TrendURL", dotTrendURL},
      {"Unknown", dotUnknown},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(KindOfWidget(c.name), c.kind) << c.name;
    // The lookup alone can't vouch for "Header": its kind is dotDisplay, which is also the answer
    // for a name that isn't found. Indexing the name array by kind settles that case and checks
    // the opposite direction for the others.
    EXPECT_EQ(WidgetNames[c.kind], c.name);
  }
}

TEST(KindOfWidget, FoldsAsciiCaseButMatchesWholeNamesOnly) {
  // A miss is expected as dotDisplay, not dotUnknown. The last row gives dotUnknown because
  // "unknown" is itself a listed name, matched with its case folded.
  constexpr KindCase kCases[] = {
      {"btlabel", dotText},
      {"BTLABEL", dotText},
      {"bTpUsHbUtToN", dotButton},
      {"BtLabel ", dotDisplay},    // trailing blank
      {" BtLabel", dotDisplay},    // leading blank
      {"px:BtLabel", dotDisplay},  // namespace prefix
      {"BtLabe", dotDisplay},      // prefix of a name
      {"BtLabelX", dotDisplay},    // name with more after it
      {"", dotDisplay},
      {"BtLab\xC3\xA9l", dotDisplay},  // non-ASCII letter never matches
                                       // an ASCII one
      {"launch", dotBtnXapp},
      {"COMMANDLINE", dotCmdLine},
      {"unknown", dotUnknown},
  };
  // The quotes in the message make leading and trailing blanks, and the empty name, visible.
  for (const auto& c : kCases) EXPECT_EQ(KindOfWidget(c.name), c.kind) << '"' << c.name << '"';
}

TEST(KindOfWidget, OnlyTextToButtonAreConverted) {
  for (int k = 0; k < kDispObjTypeCount; ++k) {
    // The bounds are plain numbers, so renumbering dotText or dotButton fails here even though
    // IsConvertedKind would follow the enum.
    EXPECT_EQ(IsConvertedKind(k), k >= 1 && k <= 13) << k;
  }
}

}  // namespace
}  // namespace px2dspx
