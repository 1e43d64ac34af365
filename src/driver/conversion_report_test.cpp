// The virtual-point form of ords that the conversion report checks.
#include "driver/conversion_report.h"

#include <gtest/gtest.h>

namespace px2dspx {
namespace {

TEST(IsVirtualPointOrdTest, AcceptsOnlyTheBacnetVirtualPointForm) {
  const struct {
    const char* ord;
    bool expected;
  } cases[] = {
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/presentValue", true},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogValue_7/priorityArray;index=8", true},
      {"station: | bts:bacdev:1234 | slot:virtual|virtual:/analogInput_3/presentValue", true},
      {"station:|bts:bacdev:|slot:virtual|virtual:/analogInput_3/presentValue", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput3/presentValue", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/presentValue/x", false},
      {"station:|slot:/Drivers/BacnetNetwork/ahu1/points/SupplyTemp", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsVirtualPointOrd(c.ord), c.expected) << c.ord;
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

std::vector<std::string> WarningsOf(const char* widgetXml, btDispObjType kind) {
  const XmlDocument doc = XmlDocument::Parse(widgetXml);
  tPxData bag;
  bag.NewObject(kind);
  bag.RecurseNodes(kind, doc.DocumentElement(), 0);
  return WidgetWarnings(doc.DocumentElement(), kind, bag);
}

TEST(WidgetWarningsTest, OnlyOrdsThatBecomePointReferencesAreChecked) {
  // The omni binding's ord becomes a limit only under a limit binding type, and nothing after
  // an accepted binding type is looked at.
  const auto omni = WarningsOf(
      "<BtOmniItem geom=\"M 0 0\">"
      "<BtOmniBinding ord=\"foo:limit\" bindingType=\"upperSetpoint\"/>"
      "<BtOmniBinding bindingType=\"upperExtent\" ord=\"foo:after\"/>"
      "<BtOmniBinding ord=\"foo:other\" bindingType=\"somethingElse\"/>"
      "<BtUnitBinding ord=\"foo:units\"/>"
      "</BtOmniItem>",
      dotOmniGraphic);
  ASSERT_EQ(omni.size(), 1u);
  EXPECT_NE(omni[0].find("\"foo:limit\""), std::string::npos) << omni[0];

  // A button's security binding is a link, not a point.
  EXPECT_TRUE(WarningsOf("<BtPushButton text=\"x\"><BtSecurityBinding ord=\"calc.exe\"/>"
                         "</BtPushButton>",
                         dotButton)
                  .empty());
  // A binding that does not fit the widget's kind stores nothing and is not checked.
  EXPECT_TRUE(
      WarningsOf("<BtBoundLabel><BtUserItemBinding ord=\"foo\"/></BtBoundLabel>", dotReadOnly)
          .empty());
}

}  // namespace
}  // namespace px2dspx
