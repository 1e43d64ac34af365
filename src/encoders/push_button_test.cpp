// Tests of the push button encoder: every action a navigation link can select.
#include "encoders/push_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoders/record_test_support.h"

namespace px2dspx {
namespace {

// Point fields of the navigation template: priority 8, device 101101, type 2, instance 0.
const std::vector<std::uint8_t> kTemplatePoint =
    Hex({0x08, 0xED, 0x8A, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00});
// The device bytes and the own-device byte are FF, while object type 2 and instance 0 stay as in
// the template.
const std::vector<std::uint8_t> kOwnDevice =
    Hex({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00});
// Here the object type and instance are all ones as well.
const std::vector<std::uint8_t> kOwnDeviceAndObject =
    Hex({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});

TEST(EncodeButton, NavigationActions) {
  struct Case {
    std::string_view navLink;
    std::uint16_t objectCode;
    std::uint16_t style;
    std::vector<std::uint8_t> point28to38;
    std::uint8_t targetKind;
    bool navigates;  // security level, link flags and target fields written
    std::string folder1, folder2;
    std::int32_t number;
  };
  const Case cases[] = {
      {"Top", 0x0504, 0x0E02, kOwnDevice, 0, false, "Corvane", "Standard", 0},
      {"PREVIOUS", 0x0504, 0x0001, kOwnDevice, 0, false, "Corvane", "Standard", 0},
      {"site/plant/120_disp.px", 0x1F04, 0x0E00, kOwnDeviceAndObject, 0, true, "site", "plant",
       120},
      {"site/plant/77_dev.px|2001", 0x1904, 0x0E00,
       Hex({0x08, 0xD1, 0x07, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}), 1, true, "site",
       "plant", 77},
      {"site/plant/55_dev.px", 0x0504, 0x0E00, kOwnDevice, 1, true, "site", "plant", 55},
      {"site/plant/9_obj.px|100:AV-7", 0x1B04, 0x0E00,
       Hex({0x08, 0x64, 0x00, 0x00, 0x00, 0x02, 0x00, 0x07, 0x00, 0x00, 0x00}), 2, true, "site",
       "plant", 9},
      {"site/plant/9_obj.px", 0x0504, 0x0E00, kOwnDeviceAndObject, 2, true, "site", "plant", 9},
      {"site/plant/12_other.px", 0x1F04, 0x0E00, kTemplatePoint, 0, true, "site", "plant", 12},
      // The file kind is matched in the letter case of the link.
      {"site/plant/5_Disp.px", 0x1F04, 0x0E00, kTemplatePoint, 0, true, "site", "plant", 5},
      {"//x_disp.px", 0x1F04, 0x0E00, kOwnDeviceAndObject, 0, true, "Corvane", "Standard", 0},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Encode(dotButton, {{"navLink", c.navLink},
                         {"text", "Go"},
                         {"layout", "1,2,3,4"},
                         {"font", "bold 10pt Tahoma"},
                         {"securityLevel", "5"},
                         {"commandPriority", "3"},
                         {"noMenu", "true"},
                         {"newWindow", "true"},
                         {"degradeBehavior", "Disable"}});
    EXPECT_EQ(f.U16(10), c.objectCode) << c.navLink;
    EXPECT_EQ(f.U16(12), c.style) << c.navLink;
    EXPECT_EQ(f.Bytes(28, 11), c.point28to38) << c.navLink;
    EXPECT_EQ(f.U8(120), c.targetKind) << c.navLink;
    EXPECT_EQ(f.U8(14), c.navigates ? 5 : 0) << c.navLink;
    EXPECT_EQ(f.U8(97), c.navigates ? 7 : 0) << c.navLink;
    EXPECT_EQ(f.U8(119), c.navigates ? 1 : 0) << c.navLink;
    EXPECT_EQ(f.Text(121), c.folder1) << c.navLink;
    EXPECT_EQ(f.Text(137), c.folder2) << c.navLink;
    EXPECT_EQ(f.I32(153), c.number) << c.navLink;
    // Every button has its position, font and caption; none has a string object.
    EXPECT_EQ(f.I16(2), 1);
    EXPECT_EQ(f.I16(49), 700);
    EXPECT_EQ(f.Text(157), "Go");
    EXPECT_EQ(f.U16(0), 160);
    EXPECT_TRUE(f.file.stringObjList.empty());
  }
}

TEST(EncodeButton, LaunchAddsCommandLineAndParameters) {
  struct Case {
    std::string_view navLink;
    std::string commandLine;
  };
  const Case cases[] = {
      {"launch|C:\\Tools\\Calc.exe", std::string("C:\\Tools\\Calc.exe\0", 18)},
      {"Launch|a|b", std::string("a|b\0", 4)},
      {"launcher.exe", std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Encode(dotText, {{"text", "before"}});
    f.Encode(
        dotButton,
        {{"navLink", c.navLink}, {"text", "Run"}, {"securityLevel", "2"}, {"newWindow", "true"}});
    EXPECT_EQ(f.U16(0), 123) << c.navLink;  // the launch record: 120 plus the caption
    EXPECT_EQ(f.Text(119), "Run");
    EXPECT_EQ(f.U16(10), 0x1D04);
    EXPECT_EQ(f.U16(12), 0x0E00);
    EXPECT_EQ(f.U8(14), 2);
    EXPECT_EQ(f.U8(97), 2);
    // The point fields keep the launch template: priority 8, device 111.
    EXPECT_EQ(f.Bytes(28, 5), Hex({0x08, 0x6F, 0x00, 0x00, 0x00}));
    ASSERT_EQ(f.file.stringObjList.size(), 2u) << c.navLink;
    const tStringObj& command = f.file.stringObjList[0];
    EXPECT_EQ(command.ObjType, 2);
    EXPECT_EQ(command.Link, 1);
    EXPECT_EQ(command.Text, c.commandLine) << c.navLink;
    EXPECT_EQ(command.Size, c.commandLine.size());
    const tStringObj& params = f.file.stringObjList[1];
    EXPECT_EQ(params.ObjType, 3);
    EXPECT_EQ(params.Link, 1);
    EXPECT_EQ(params.Text, std::string(1, '\0'));
    EXPECT_EQ(params.Size, 1u);
  }
}

TEST(EncodeButton, LongCaptions) {
  RecordFixture nav;
  nav.Encode(dotButton, {{"navLink", "a/b/1_disp.px"}, {"text", std::string(60, 'c')}});
  // A caption that is too long is cut to its field with room kept for the closing zero: 47
  // characters and a zero fill 48 bytes, and 157 + 48 = 205.
  EXPECT_EQ(nav.U16(0), 205);
  EXPECT_EQ(nav.Text(157), std::string(47, 'c'));

  RecordFixture launch;
  launch.Encode(dotButton, {{"navLink", "launch|x"}, {"text", std::string(200, 'c')}});
  // The launch caption has a 128-byte field at 119, so 127 characters remain and the length is 119
  // + 128 = 247.
  EXPECT_EQ(launch.U16(0), 247);
  EXPECT_EQ(launch.Text(119), std::string(127, 'c'));
}

TEST(EncodeButton, SecurityLevelKeepsItsLowByteOnly) {
  struct Case {
    const char* level;
    std::uint8_t low;
  };
  // The expected byte is the level modulo 256: 300 - 256 = 44, 70000 is 0x11170 and leaves 0x70,
  // and -1 is all ones.
  const Case cases[] = {{"256", 0},      {"300", 44}, {"511", 255}, {"65535", 255},
                        {"70000", 0x70}, {"-1", 255}, {"255", 255}};
  // Both kinds of button are tried because the level is written before the launch branch returns.
  for (const char* navLink : {"site/plant/1_disp.px", "launch|x.exe"}) {
    for (const Case& c : cases) {
      RecordFixture f;
      f.Encode(dotButton, {{"navLink", navLink}, {"securityLevel", c.level}});
      EXPECT_EQ(f.U8(14), c.low) << navLink << " " << c.level;
      EXPECT_EQ(f.U8(15), 0) << navLink << " " << c.level;  // the byte after it is never written
      // The style word sits just below the level byte and must not change either.
      EXPECT_EQ(f.U16(12), 0x0E00) << navLink << " " << c.level;
    }
  }
}

}  // namespace
}  // namespace px2dspx
