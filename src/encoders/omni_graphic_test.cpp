// Omni graphic records: extent from the geometry, links, limits and the item XML string object.
#include "encoders/omni_graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoders/omni_limits_testing.h"
#include "encoders/record_test_support.h"
#include "geometry/path_error.h"

namespace px2dspx {
namespace {

// Expected values are signed because the test reads the 16-bit fields back with I16, so a shape
// that starts left of or above the origin shows as a negative number.
struct ExtentCase {
  const char* geom;
  int left, top, width, height;
};

TEST(EncodeOmniGraphic, ExtentComesFromThePathBounds) {
  // Left and top round down, and the size is the rounded-down difference of the exact bounds, not
  // of the rounded ones: from -3.5 to 10 is 13.5, so 13, where 10 minus -4 would give 14. The last
  // width is 2^62 + 1024, which a double holds exactly, and its low 16 bits are 1024.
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
    // The layout is there to be ignored: if it were used, the record would show 1, 2, 3, 4 instead
    // of the path's bounds.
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
  // The record is started outside the try block, so only an error raised by the encoder itself can
  // satisfy the test.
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
  // The point text carries every optional part: device 1234 is 0x04D2, stored low byte first, AV
  // is object type 2, then instance 7, property 87 and array index 8. Mixed spellings such as
  // "yes" and "Disable" are used to show that they count as well.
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
  // The fill colour is stored twice, here and at 20, and both copies must agree. The opacity is
  // kept apart from them in percent, so 0.5 reads 50.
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

// A link and the fields expected from it. Device, object type and instance depend on the target
// kind, and some kinds leave part of them untouched, so an expected 0 can be the template's value.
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
  // A display link has no target object and gets the three "none" values. A device link without a
  // reference writes the device word only, so type and instance stay at the template's 0; with
  // "2001" it also sets the instance to 0xFFFFFFFF. An object link without a device, as in "AI-3",
  // stores 0xFFFFFFFF for its own device.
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
    // Expected to be 1 for these links with folders; the test of the item XML expects 0 at the
    // same byte when there is no link.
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
  // The encoder folds a link in a buffer of 256 characters when it fits. This one has 21 + 1 + 300
  // = 322, so it takes the other way.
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

// Returns the text of the single string object of the record. An empty list fails the first check
// and returns early, since back() on an empty vector is undefined.
std::string ItemXml(const RecordFixture& f) {
  EXPECT_EQ(f.file.stringObjList.size(), 1u);
  if (f.file.stringObjList.empty()) return "";
  const tStringObj& item = f.file.stringObjList.back();
  EXPECT_EQ(item.ObjType, 4);
  // The size counts the whole text, including the NUL that closes the item XML.
  EXPECT_EQ(item.Size, item.Text.size());
  return item.Text;
}

TEST(EncodeOmniGraphic, ItemXmlCarriesGeometryLabelAndUrl) {
  RecordFixture f;
  f.Encode(dotOmniGraphic,
           {{"geom", "M 5 5"}, {"text", "Pump%%LF%%1"}, {"navLink", "LAUNCH|Notepad.EXE"}});
  // The link holds no ".px", so it is a URL and not a file link. It is put in lower case first and
  // then loses its "launch|", which leaves "notepad.exe" in the XML. The expected text needs its
  // explicit length of 151 because the last character is a NUL.
  EXPECT_EQ(f.U8(167), 0);
  EXPECT_EQ(ItemXml(f), std::string("<obj name=\"itemex_omnigraphic\">\n"
                                    "  <str name=\"geom\" val=\"M 5 5\"/>\n"
                                    "  <str name=\"label\" val=\"Pump%%LF%%1\"/>\n"
                                    "  <str name=\"url\" val=\"notepad.exe\"/>\n"
                                    "</obj>\n\0",
                                    129 - 6 + 5 + 11 + 11 + 1));
  // Without a link the template's link fields stay.
  RecordFixture plain;
  // An empty link returns right after the file flag is cleared, so bytes 171 to 223 must equal the
  // template's.
  plain.Encode(dotOmniGraphic, {{"geom", "M 5 5"}, {"text", "x"}});
  EXPECT_EQ(plain.Bytes(171, 53), plain.TemplateBytes(dotOmniGraphic, false, 171, 53));
  EXPECT_EQ(plain.U8(542), 0);
}

TEST(EncodeOmniGraphic, LimitsOnlyWhenABindingSuppliedThem) {
  RecordFixture without;
  // The setpoint is in the bag but omniLimitsSet is not, and the encoder looks at that flag alone.
  without.Encode(dotOmniGraphic, {{"geom", "M 0 0"}, {"upperSetpoint", "75.5"}});
  EXPECT_EQ(without.U8(123), 0);
  EXPECT_EQ(without.Bytes(131, 12), without.TemplateBytes(dotOmniGraphic, false, 131, 12));
  EXPECT_EQ(without.Bytes(225, 3), Hex({25 * 2, 25, 50}));
  EXPECT_EQ(without.Bytes(426, 112), without.TemplateBytes(dotOmniGraphic, false, 426, 112));

  RecordFixture with;
  // The steps that Encode takes elsewhere are written out here, because the flag must be set after
  // the bag is filled and before the encoder runs.
  with.bag.NewObject(dotOmniGraphic);
  with.bag.AddPxData("geom", "M 0 0");
  with.bag.AddPxData("upperSetpoint", "75.5");
  with.bag.AddPxData("upperExtent", "100:AV-3");
  with.bag.AddPxData("lowerSetpoint", "AV-9-P600[4]");
  with.bag.AddPxData("highColor", "#80FF0000");
  with.bag.AddPxData("midColor", "rgba(0,255,0,0.25)");
  with.bag.omniLimitsSet = true;
  with.file.StartRecord(dotOmniGraphic, false);
  EncodeObject(with.bag, with.file, dotOmniGraphic);
  EXPECT_EQ(with.U8(123), 1);
  // Upper setpoint: a constant; the point half keeps the template's bytes.
  EXPECT_EQ(with.U8(426), 0);
  // In a limit block the kind byte comes first and the constant 20 bytes after it: 426 + 20 = 446.
  // The bytes between belong mainly to the point reference, which a constant does not write.
  EXPECT_EQ(with.F64(446), 75.5);
  EXPECT_EQ(with.Bytes(427, 19), with.TemplateBytes(dotOmniGraphic, false, 427, 19));
  // Upper extent: a point reference on device 100.
  EXPECT_EQ(with.U8(454), 1);
  EXPECT_EQ(with.Bytes(458, 4), Hex({100, 0, 0, 0}));
  EXPECT_EQ(with.U16(462), 2);
  EXPECT_EQ(with.U32(464), 3u);
  // The reference names no property, so 85 is expected, with no index and a zero in the word for
  // wide properties.
  EXPECT_EQ(with.U8(468), 85);
  EXPECT_EQ(with.U8(469), 0);
  EXPECT_EQ(with.U16(471), 0);
  EXPECT_EQ(with.F64(474), 4.0);  // the constant half keeps the template's value
  // Lower setpoint: own device, wide property, array index.
  EXPECT_EQ(with.U8(482), 1);
  // No device is given, so the prefix 0xFFFFFF00 is written low byte first, and the marker 0xFF
  // follows at 489. Bytes 486 to 489 then read together as device 0xFFFFFFFF.
  EXPECT_EQ(with.Bytes(485, 4), Hex({0x00, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(with.U8(489), 0xFF);
  EXPECT_EQ(with.U32(492), 9u);
  // Property 600 does not fit in a byte. The narrow field holds the marker 0xFF, and the full
  // number stands in the word at 499; a reader must look there when it meets the marker.
  EXPECT_EQ(with.U8(496), 0xFF);
  EXPECT_EQ(with.U8(497), 1);
  EXPECT_EQ(with.U8(498), 4);
  EXPECT_EQ(with.U16(499), 600);
  // Lower extent absent: a constant 0.
  EXPECT_EQ(with.U8(510), 0);
  // An absent limit has neither "-" nor ":" in its text, so it is taken as a constant, and the
  // empty text reads as 0.
  EXPECT_EQ(with.F64(530), 0.0);
  // Limit colours and their opacities; the low colour is absent: black, opacity 0.
  EXPECT_EQ(with.U32(131), 0x0000FFu);
  EXPECT_EQ(with.U8(225), 1);
  EXPECT_EQ(with.U32(135), 0x00FF00u);
  EXPECT_EQ(with.U8(226), 25);
  EXPECT_EQ(with.U32(139), 0u);
  EXPECT_EQ(with.U8(227), 0);
}

// One limit block as the template holds it.
struct TemplateBlock {
  // Position of the block's kind byte in the record. Blocks follow one another every 28 bytes, and
  // the other checks add their distance to this: device from 4, object type 8, instance 10,
  // property 14, constant 20.
  std::size_t offset;
  std::uint8_t holdsPoint;
  std::uint32_t instance;
  // The template fills both halves whatever its kind byte says: the first block is marked as a
  // point yet also holds 72.0. That is what lets a test see which half the encoder left alone.
  double constant;
};
// Upper setpoint, upper extent, lower setpoint, lower extent: all on device 111, object type 2,
// property 85.
constexpr TemplateBlock kTemplateBlocks[] = {
    {426, 1, 99, 72.0}, {454, 0, 93, 4.0}, {482, 1, 100, 68.0}, {510, 0, 94, 4.0}};

// Checks the point half only. The kind byte and the constant are left to the caller, because they
// differ between a block that was rewritten as a constant and one that was not touched.
void ExpectTemplatePointHalf(const RecordFixture& f, const TemplateBlock& b) {
  SCOPED_TRACE(b.offset);
  EXPECT_EQ(f.Bytes(b.offset + 3, 5), Hex({0x00, 0x6F, 0x00, 0x00, 0x00}));  // device 111
  EXPECT_EQ(f.U16(b.offset + 8), 2);
  EXPECT_EQ(f.U32(b.offset + 10), b.instance);
  // In order: property 85, no index, index 0, and a zero word for the wide property number.
  EXPECT_EQ(f.Bytes(b.offset + 14, 5), Hex({85, 0, 0, 0, 0}));
}

TEST(EncodeOmniGraphic, WithoutLimitBindingsTheTemplateLimitsStay) {
  // Limit properties in the bag count for nothing while no binding supplied a limit.
  RecordFixture f;
  // Both forms of limit, constants and point references, and the three colours are supplied, so
  // that a write by any of these branches would change the template's bytes.
  f.Encode(dotOmniGraphic, {{"geom", "M 0 0"},
                            {"upperSetpoint", "1"},
                            {"upperExtent", "2"},
                            {"lowerSetpoint", "100:AV-3"},
                            {"lowerExtent", "AV-4"},
                            {"highColor", "#010203"},
                            {"midColor", "#040506"},
                            {"lowColor", "#070809"}});
  EXPECT_EQ(f.U8(123), 0);
  EXPECT_EQ(f.Bytes(kOmniLimitAreaBegin, kOmniLimitAreaEnd - kOmniLimitAreaBegin),
            OmniTemplateLimitArea());
  // The comparison above takes its expected bytes from a helper; this loop checks the blocks again
  // against values written out in this test.
  for (const TemplateBlock& b : kTemplateBlocks) {
    EXPECT_EQ(f.U8(b.offset), b.holdsPoint) << b.offset;
    ExpectTemplatePointHalf(f, b);
    EXPECT_EQ(f.F64(b.offset + 20), b.constant) << b.offset;
  }
  // High, mid and low colours and their opacities.
  EXPECT_EQ(f.Bytes(131, 12), Hex({0xFF, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0, 0, 0xFF, 0}));
  EXPECT_EQ(f.Bytes(225, 3), Hex({50, 25, 50}));
}

TEST(EncodeOmniGraphic, EachLimitBlockKeepsTheHalfItsKindByteDoesNotSelect) {
  struct Case {
    const char* what;
    Props limits;
    bool points;  // every block holds a point reference
  };
  // In "4.5,9" the number ends at the comma, so the fourth constant is 4.5 and fits the series 1.5
  // + i used below. The point references differ in device, type, property and index, so that a
  // block written in the wrong place shows up.
  const Case cases[] = {
      {"four constants",
       {{"upperSetpoint", "1.5"},
        {"upperExtent", "2.5"},
        {"lowerSetpoint", "3.5"},
        {"lowerExtent", "4.5,9"}},
       false},
      {"four point references",
       {{"upperSetpoint", "7:AV-1"},
        {"upperExtent", "8:AI-2-P87[3]"},
        {"lowerSetpoint", "9:BV-3"},
        {"lowerExtent", "10:AV-4-P600"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordFixture f;
    f.bag.NewObject(dotOmniGraphic);
    f.bag.AddPxData("geom", "M 0 0");
    f.bag.AddPxData("font", "8pt Arial");
    for (const auto& [name, value] : c.limits) f.bag.AddPxData(name, value);
    // Without this flag the encoder would store 0 at 123 and skip the four blocks.
    f.bag.omniLimitsSet = true;
    f.file.StartRecord(dotOmniGraphic, false);
    EncodeObject(f.bag, f.file, dotOmniGraphic);
    EXPECT_EQ(f.U8(123), 1);
    for (std::size_t i = 0; i < 4; ++i) {
      const TemplateBlock& b = kTemplateBlocks[i];
      EXPECT_EQ(f.U8(b.offset), c.points ? 1 : 0) << b.offset;
      if (c.points) {
        // A point reference must leave the constant of its block as the template has it, for
        // example 72.0 in the first.
        EXPECT_EQ(f.F64(b.offset + 20), b.constant) << b.offset;
      } else {
        ExpectTemplatePointHalf(f, b);
        EXPECT_EQ(f.F64(b.offset + 20), 1.5 + static_cast<double>(i)) << b.offset;
      }
    }
    if (c.points) {
      // Devices 7 to 10, instances 1 to 4; the second block has an index, the fourth a wide
      // property.
      for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = kTemplateBlocks[i].offset;
        EXPECT_EQ(f.Bytes(at + 3, 5), Hex({0x00, static_cast<int>(7 + i), 0, 0, 0x00})) << at;
        EXPECT_EQ(f.U32(at + 10), 1 + i) << at;
      }
      EXPECT_EQ(f.U16(462), 0);  // analog input
      // Second block, 454 + 14: property 87, index flag 1, index 3, and no wide property.
      EXPECT_EQ(f.Bytes(468, 5), Hex({87, 1, 3, 0, 0}));
      EXPECT_EQ(f.U16(490), 5);  // binary value
      // Fourth block, 510 + 14: the marker 0xFF, no index, then 600 as 0x0258 with the low byte
      // first.
      EXPECT_EQ(f.Bytes(524, 5), Hex({0xFF, 0, 0, 0x58, 0x02}));
    }
    // The bytes between and after the blocks are the template's.
    const std::vector<std::uint8_t> area = OmniTemplateLimitArea();
    // The compared area starts at 422, four bytes before the first block. The last block ends at
    // 538, where the second check takes over, so a write past either end is caught.
    EXPECT_EQ(f.Bytes(422, 4), std::vector<std::uint8_t>(area.begin(), area.begin() + 4));
    EXPECT_EQ(f.Bytes(538, 16), std::vector<std::uint8_t>(area.end() - 16, area.end()));
  }
}

TEST(EncodeOmniGraphic, FontBlock) {
  struct Case {
    const char* font;
    // The height is stored as a negative pixel count at 96 pixels to 72 points: 12pt gives -16 and
    // 9pt gives -12. Bold is weight 700, and 0 stands for no weight given.
    std::int16_t height, weight;
    std::uint8_t italic;
    std::vector<std::uint8_t> face;  // the 8 bytes from 55 on
  };
  // The last case names no face, so only the terminator is written: the field reads as empty while
  // "rial" still stands behind it.
  const Case cases[] = {
      // The template's face "Arial" is overwritten up to the new name's NUL only.
      {"bold italic 12pt Ab", -16, 700, 1, Hex({'A', 'b', 0, 'a', 'l', 0, 0, 0})},
      {"10.5pt Courier New", -13, 0, 0, Hex({'C', 'o', 'u', 'r', 'i', 'e', 'r', ' '})},
      {"italic 9pt", -12, 0, 1, Hex({0, 'r', 'i', 'a', 'l', 0, 0, 0})},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Encode(dotOmniGraphic, {{"geom", "M 0 0"}, {"font", c.font}});
    EXPECT_EQ(f.I16(45), c.height) << c.font;
    EXPECT_EQ(f.I16(49), c.weight) << c.font;
    EXPECT_EQ(f.U8(51), c.italic) << c.font;
    EXPECT_EQ(f.U8(54), 0) << c.font;
    EXPECT_EQ(f.Bytes(55, 8), c.face) << c.font;
    // The rest of the block keeps the template's zeros.
    EXPECT_EQ(f.Bytes(43, 2), Hex({0, 0})) << c.font;
    EXPECT_EQ(f.Bytes(47, 2), Hex({0, 0})) << c.font;
    EXPECT_EQ(f.Bytes(52, 2), Hex({0, 0})) << c.font;
  }
}

TEST(EncodeOmniGraphic, UnitsModes) {
  struct Case {
    const char* units;
    std::uint8_t mode;
    const char* text;
  };
  // Only mode 1 writes text; with modes 0 and 3 the text field must stay empty.
  const Case cases[] = {
      {"<?>", 3, ""},  // the placeholder of a unit binding: no text
      {"degF", 1, "degF"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Encode(dotOmniGraphic, {{"geom", "M 0 0"}, {"units", c.units}});
    EXPECT_EQ(f.U8(380), c.mode) << c.units;
    EXPECT_EQ(f.Text(382), c.text) << c.units;
    // "degF" and its NUL fill 5 bytes, so the remaining 35, up to the limit area at 422, must be
    // zero in the three cases.
    EXPECT_EQ(f.Bytes(382 + 5, 35), std::vector<std::uint8_t>(35, 0)) << c.units;
  }
}

}  // namespace
}  // namespace px2dspx
