// Omni graphic records: extent from the geometry, links, limits and the item XML string object.
#include "encoders/omni_graphic.h"

#include <gtest/gtest.h>

#include <string>

#include "encoders/record_test_support.h"
#include "geometry/path_error.h"

namespace px2dspx {
namespace {

struct ExtentCase {
  const char* geom;
  int left, top, width, height;
};

TEST(EncodeOmniGraphic, ExtentComesFromThePathBounds) {
  const ExtentCase cases[] = {
      {"M 10.5 20.25 L 110.5 70.25", 10, 20, 100, 50},
      {"M -3.5 -1 L 10 10", -4, -1, 13, 11},
      {"M 5 5", 5, 5, 0, 0},
      {"", 0, 0, 0, 0},
      // Extents far past 16 bits keep the low 16 bits of the exact difference.
      {"M -1024 0 L 4611686018427387904 10", -1024, 0, 1024, 10},
  };
  for (const auto& c : cases) {
    RecordFixture f;
    f.Encode(dotOmniGraphic, {{"geom", c.geom}, {"layout", "1,2,3,4"}});
    EXPECT_EQ(f.I16(2), c.left) << c.geom;
    EXPECT_EQ(f.I16(4), c.top) << c.geom;
    EXPECT_EQ(f.I16(6), c.width) << c.geom;
    EXPECT_EQ(f.I16(8), c.height) << c.geom;
    EXPECT_EQ(f.U16(0), 558) << c.geom;
  }
}

TEST(EncodeOmniGraphic, UnreadableGeometryEndsTheConversion) {
  RecordFixture f;
  f.Start(dotOmniGraphic, {{"geom", "M 1E5 2"}, {"text", "x"}});
  try {
    EncodeObject(f.bag, f.file, dotOmniGraphic);
    FAIL() << "no error";
  } catch (const PathError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid floating point value");  // the Y token stops at "E"
  }
}

TEST(EncodeOmniGraphic, PointColoursAndFlags) {
  RecordFixture f;
  f.Encode(dotOmniGraphic, {{"geom", "M 0 0 L 10 10"},
                            {"point", "1234:AV-7-P87[8]"},
                            {"commandPriority", "3"},
                            {"fill", "rgba(255,128,0,0.5)"},
                            {"foreground", "#FF0000"},
                            {"useValue", "true"},
                            {"showPoint", "yes"},
                            {"showText", "false"},
                            {"showTooltip", "true"},
                            {"degradeBehavior", "Disable"},
                            {"precision", "2"},
                            {"units", "degF"}});
  EXPECT_EQ(f.U8(28), 8);  // the command priority is not read
  EXPECT_EQ(f.Bytes(29, 4), Hex({0xD2, 0x04, 0x00, 0x00}));
  EXPECT_EQ(f.U16(33), 2);
  EXPECT_EQ(f.U32(35), 7u);
  EXPECT_EQ(f.U8(39), 87);
  EXPECT_EQ(f.U8(40), 1);
  EXPECT_EQ(f.U8(41), 8);
  EXPECT_EQ(f.U32(16), 0x0000FFu);
  EXPECT_EQ(f.U32(20), 0x0080FFu);
  EXPECT_EQ(f.U32(127), 0x0080FFu);
  EXPECT_EQ(f.U8(224), 50);
  EXPECT_EQ(f.U8(159), 1);
  EXPECT_EQ(f.U8(228), 1);
  EXPECT_EQ(f.U8(232), 0);
  EXPECT_EQ(f.U8(550), 1);
  EXPECT_EQ(f.U8(97), 4);
  EXPECT_EQ(f.U8(248), 2);
  EXPECT_EQ(f.U8(380), 1);
  EXPECT_EQ(f.Text(382), "degF");
  // Style word, context byte and transparency byte keep the template's values.
  EXPECT_EQ(f.U16(12), 0x0E00);
  EXPECT_EQ(f.U8(95), 6);
  EXPECT_EQ(f.U8(98), 0);
}

struct LinkCase {
  const char* navLink;
  int linkToFile;
  int targetKind;
  const char* folder1;
  const char* folder2;
  int number;
  std::uint32_t device;
  std::uint16_t objectType;
  std::uint32_t instance;
};

TEST(EncodeOmniGraphic, DisplayAndTemplateLinks) {
  const LinkCase cases[] = {
      {"site/plant/1234_disp.px", 1, 0, "site", "plant", 1234, 0xFFFFFF08, 0xFFFF, 0xFFFFFFFF},
      {"site/plant/1234_obj.px|100:AV-7", 1, 2, "site", "plant", 1234, 100, 2, 7},
      {"site/plant/9_obj.px|AI-3", 1, 2, "site", "plant", 9, 0xFFFFFFFF, 0, 3},
      {"site/plant/55_dev.px", 1, 1, "site", "plant", 55, 0xFFFFFF08, 0, 0},
      {"site/plant/55_dev.px|2001", 1, 1, "site", "plant", 55, 2001, 0, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    RecordFixture f;
    f.Encode(dotOmniGraphic, {{"geom", "M 0 0"}, {"navLink", c.navLink}});
    EXPECT_EQ(f.U8(167), c.linkToFile) << c.navLink;
    EXPECT_EQ(f.U8(171), c.targetKind) << c.navLink;
    EXPECT_EQ(f.Text(172), c.folder1) << c.navLink;
    EXPECT_EQ(f.Text(188), c.folder2) << c.navLink;
    EXPECT_EQ(f.U8(542), 1) << c.navLink;
    EXPECT_EQ(f.I32(204), c.number) << c.navLink;
    EXPECT_EQ(f.U32(208), c.device) << c.navLink;
    EXPECT_EQ(f.U16(212), c.objectType) << c.navLink;
    EXPECT_EQ(f.U32(214), c.instance) << c.navLink;
  }
}

TEST(EncodeOmniGraphic, LinksAreReadInLowerCaseAtAnyLength) {
  // The same link with a short and with a very long target reference: the letters are folded
  // either way and the display link ignores the reference.
  const std::string shortLink = "Site/PLANT/77_Disp.PX";
  const std::string longLink = shortLink + "|" + std::string(300, 'X');
  for (const std::string& link : {shortLink, longLink}) {
    RecordFixture f;
    f.Encode(dotOmniGraphic, {{"geom", "M 0 0"}, {"navLink", link}});
    EXPECT_EQ(f.U8(167), 1) << link.size();
    EXPECT_EQ(f.U8(171), 0) << link.size();
    EXPECT_EQ(f.Text(172), "site") << link.size();
    EXPECT_EQ(f.Text(188), "plant") << link.size();
    EXPECT_EQ(f.I32(204), 77) << link.size();
    EXPECT_EQ(f.U32(208), 0xFFFFFF08u) << link.size();
  }
}

std::string ItemXml(const RecordFixture& f) {
  EXPECT_EQ(f.file.StringObjList.size(), 1u);
  if (f.file.StringObjList.empty()) return "";
  const tStringObj& item = f.file.StringObjList.back();
  EXPECT_EQ(item.ObjType, 4);
  EXPECT_EQ(item.Size, item.Text.size());
  return item.Text;
}

TEST(EncodeOmniGraphic, ItemXmlCarriesGeometryLabelAndUrl) {
  RecordFixture f;
  f.Encode(dotOmniGraphic,
           {{"geom", "M 5 5"}, {"text", "Pump%%LF%%1"}, {"navLink", "LAUNCH|Notepad.EXE"}});
  EXPECT_EQ(f.U8(167), 0);
  EXPECT_EQ(ItemXml(f), std::string("<obj name=\"itemex_omnigraphic\">\n"
                                    "  <str name=\"geom\" val=\"M 5 5\"/>\n"
                                    "  <str name=\"label\" val=\"Pump%%LF%%1\"/>\n"
                                    "  <str name=\"url\" val=\"notepad.exe\"/>\n"
                                    "</obj>\n\0",
                                    129 - 6 + 5 + 11 + 11 + 1));
  // Without a link the template's link fields stay.
  RecordFixture plain;
  plain.Encode(dotOmniGraphic, {{"geom", "M 5 5"}, {"text", "x"}});
  EXPECT_EQ(plain.Bytes(171, 53), plain.TemplateBytes(dotOmniGraphic, false, 171, 53));
  EXPECT_EQ(plain.U8(542), 0);
}

TEST(EncodeOmniGraphic, LimitsOnlyWhenABindingSuppliedThem) {
  RecordFixture without;
  without.Encode(dotOmniGraphic, {{"geom", "M 0 0"}, {"upperSetpoint", "75.5"}});
  EXPECT_EQ(without.U8(123), 0);
  EXPECT_EQ(without.Bytes(131, 12), without.TemplateBytes(dotOmniGraphic, false, 131, 12));
  EXPECT_EQ(without.Bytes(225, 3), Hex({25 * 2, 25, 50}));
  EXPECT_EQ(without.Bytes(426, 112), without.TemplateBytes(dotOmniGraphic, false, 426, 112));

  RecordFixture with;
  with.bag.NewObject(dotOmniGraphic);
  with.bag.AddPxData("geom", "M 0 0");
  with.bag.AddPxData("upperSetpoint", "75.5");
  with.bag.AddPxData("upperExtent", "100:AV-3");
  with.bag.AddPxData("lowerSetpoint", "AV-9-P600[4]");
  with.bag.AddPxData("highColor", "#80FF0000");
  with.bag.AddPxData("midColor", "rgba(0,255,0,0.25)");
  with.bag.OmniLimitsSet = true;
  with.file.StartRecord(dotOmniGraphic, false);
  EncodeObject(with.bag, with.file, dotOmniGraphic);
  EXPECT_EQ(with.U8(123), 1);
  // Upper setpoint: a constant; the point half keeps the template's bytes.
  EXPECT_EQ(with.U8(426), 0);
  EXPECT_EQ(with.F64(446), 75.5);
  EXPECT_EQ(with.Bytes(427, 19), with.TemplateBytes(dotOmniGraphic, false, 427, 19));
  // Upper extent: a point reference on device 100.
  EXPECT_EQ(with.U8(454), 1);
  EXPECT_EQ(with.Bytes(458, 4), Hex({100, 0, 0, 0}));
  EXPECT_EQ(with.U16(462), 2);
  EXPECT_EQ(with.U32(464), 3u);
  EXPECT_EQ(with.U8(468), 85);
  EXPECT_EQ(with.U8(469), 0);
  EXPECT_EQ(with.U16(471), 0);
  EXPECT_EQ(with.F64(474), 4.0);  // the constant half keeps the template's value
  // Lower setpoint: own device, wide property, array index.
  EXPECT_EQ(with.U8(482), 1);
  EXPECT_EQ(with.Bytes(485, 4), Hex({0x00, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(with.U8(489), 0xFF);
  EXPECT_EQ(with.U32(492), 9u);
  EXPECT_EQ(with.U8(496), 0xFF);
  EXPECT_EQ(with.U8(497), 1);
  EXPECT_EQ(with.U8(498), 4);
  EXPECT_EQ(with.U16(499), 600);
  // Lower extent absent: a constant 0.
  EXPECT_EQ(with.U8(510), 0);
  EXPECT_EQ(with.F64(530), 0.0);
  // Limit colours and their opacities; the low colour is absent: black, opacity 0.
  EXPECT_EQ(with.U32(131), 0x0000FFu);
  EXPECT_EQ(with.U8(225), 1);
  EXPECT_EQ(with.U32(135), 0x00FF00u);
  EXPECT_EQ(with.U8(226), 25);
  EXPECT_EQ(with.U32(139), 0u);
  EXPECT_EQ(with.U8(227), 0);
}

}  // namespace
}  // namespace px2dspx
