// Tests of the record field writers shared by the encoders.
#include "encoders/common_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "encoders/record_test_support.h"
#include "legacy/record_layout.h"

namespace px2dspx {
namespace {

namespace cp = common_part;

// Each layout goes into a fresh dotText record and is read back as signed 16-bit fields at 2, 4, 6
// and 8. Halves round away from zero (10.5 gives 11, -3.5 gives -4), and a piece that is missing
// or is a word such as "pref" gives 0 without disturbing its neighbours.
TEST(WriteLayout, ReadsFourRoundedNumbers) {
  struct Case {
    std::string_view layout;
    std::int16_t left, top, width, height;
  };
  // 70000 shows the narrowing: 70000 - 65536 = 4464 is what the 16-bit field keeps.
  const Case cases[] = {
      {"10,20,100,30", 10, 20, 100, 30},
      {"", 0, 0, 0, 0},
      {"27.0,10.5,-3.5,pref", 27, 11, -4, 0},
      {"10 ,20,100,30", 0, 20, 100, 30},             // a trailing blank spoils the number
      {"70000,-1,99999999999,30", 4464, -1, 0, 30},  // low 16 bits; out of 32-bit range gives 0
      {"5,6", 5, 6, 0, 0},
      // Tokens that hold a digit next to a byte just outside the digits (":" follows "9", "/"
      // precedes "0"): no such token is a number, so its coordinate is 0 and the others are read
      // as usual.
      {"1:,20,100,30", 0, 20, 100, 30},
      {"10,1:,100,30", 10, 0, 100, 30},
      {"10,20,1:,30", 10, 20, 0, 30},
      {"10,20,100,1:", 10, 20, 100, 0},
      {"1:5,20,100,30", 0, 20, 100, 30},
      {":1,20,100,30", 0, 20, 100, 30},
      {"1/,20,100,30", 0, 20, 100, 30},
      {"10,2/0,100,30", 10, 0, 100, 30},
      {"10.:,20,100,30", 0, 20, 100, 30},
      {"10.5:,20,100,30", 0, 20, 100, 30},
      {"10.5/,20,100,30", 0, 20, 100, 30},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Start(dotText, {{"layout", c.layout}});
    RecordWriter rec = f.Rec();
    WriteLayout(f.bag, rec);
    EXPECT_EQ(f.I16(2), c.left) << c.layout;
    EXPECT_EQ(f.I16(4), c.top) << c.layout;
    EXPECT_EQ(f.I16(6), c.width) << c.layout;
    EXPECT_EQ(f.I16(8), c.height) << c.layout;
  }
}

// Horizontal alignment uses the bits 0xC000 (center 0x4000, right 0x8000) and vertical alignment
// the bits 0x0030 (0x0010 and 0x0020). A new value must clear the old bits of its own pair first:
// 0x0E10 with "Right" becomes 0x0E20, not 0x0E30. Letter case does not matter.
TEST(WriteAppearance, AlignmentBitsOfTheStyleWord) {
  struct Case {
    std::string_view halign, valign;
    std::uint16_t before, after;
  };
  const Case cases[] = {
      {"center", "", 0x0E00, 0x4E00}, {"right", "", 0x0E00, 0x8E00},
      {"left", "", 0xCE00, 0x0E00},  // left clears both bits
      {"", "center", 0x0E00, 0x0E10}, {"", "Right", 0x0E10, 0x0E20},
      {"", "bottom", 0x0E30, 0x0E00},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Start(dotText, {{"halign", c.halign}, {"valign", c.valign}});
    RecordWriter rec = f.Rec();
    // Puts the old alignment bits in place so that clearing can be seen; the 0x0E00 part has to
    // come through unchanged in each case.
    rec.U16(12, c.before);
    WriteAppearance(f.bag, rec, false);
    EXPECT_EQ(f.U16(12), c.after) << c.halign << "/" << c.valign;
  }
}

// A transparent colour is stored as white with a zero fourth byte, so byte 98 is what tells a
// transparent background from a white one.
TEST(WriteAppearance, ColoursFontAndTransparency) {
  RecordFixture f;
  f.Start(dotText,
          {{"background", "Transparent"}, {"foreground", "#00FF00"}, {"font", "bold 12pt Tahoma"}});
  RecordWriter rec = f.Rec();
  WriteAppearance(f.bag, rec, false);
  EXPECT_EQ(f.Bytes(20, 4), Hex({0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(f.U8(98), 8);
  EXPECT_EQ(f.Bytes(16, 4), Hex({0x00, 0xFF, 0x00, 0x00}));
  // 12pt at 96 dots per inch is 12 * 96 / 72 = 16 pixels; the minus sign is the Windows convention
  // for a height measured on the characters rather than the cell.
  EXPECT_EQ(f.I16(45), -16);
  EXPECT_EQ(f.I16(49), 700);
  EXPECT_EQ(f.Text(55), "Tahoma");
}

TEST(WriteAppearance, TransparencyByteFollowsTheBackgroundOnly) {
  RecordFixture f;
  f.Start(dotText, {{"background", "#FF0000"}, {"foreground", "transparent"}});
  RecordWriter rec = f.Rec();
  // Starts the byte at its transparent value, so the test fails if an opaque background merely
  // leaves it alone instead of resetting it to 0.
  rec.U8(98, 8);
  WriteAppearance(f.bag, rec, false);
  EXPECT_EQ(f.Bytes(20, 4), Hex({0xFF, 0x00, 0x00, 0x00}));
  EXPECT_EQ(f.U8(98), 0);
  EXPECT_EQ(f.Bytes(16, 4), Hex({0xFF, 0xFF, 0xFF, 0x00}));
}

// The two scroll-bar properties together account for 0x0006 in the style word, and "yes" counts as
// well as "true". Without the flag both properties are ignored even though the bag holds them.
TEST(WriteAppearance, ScrollBarsOnlyWhenAsked) {
  for (const bool scrollBars : {false, true}) {
    RecordFixture f;
    f.Start(dotReadOnly, {{"vscroll", "true"}, {"hscroll", "yes"}});
    RecordWriter rec = f.Rec();
    WriteAppearance(f.bag, rec, scrollBars);
    EXPECT_EQ(f.U16(12), scrollBars ? 0x0E06 : 0x0E00);
  }
}

// Numbers are stored low byte first: device 1234 is 0x04D2, hence D2 04 00 at 29 to 31. The type
// follows at 33, the instance at 35, the property at 39, and an index flag and index at 40 and 41.
// A property too large for its byte, such as 512, puts FF at 39 and the number itself at 87.
TEST(WritePointRef, FieldsOfTheCommonPart) {
  struct Case {
    std::string_view point;
    std::vector<std::uint8_t> bytes28to41;
    std::uint16_t at87;
  };
  // Byte 28 starts as 0x33 and byte 41 as 0x77 to show what is left alone.
  const Case cases[] = {
      {"1234:AV-7-P87[8]",
       Hex({0x33, 0xD2, 0x04, 0x00, 0x00, 0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 87, 1, 8}), 0},
      {"AV-7", Hex({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 85, 0, 0x77}),
       0},
      {"AV-7-P512",
       Hex({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0xFF, 0, 0x77}), 512},
      {"sameobj-presentValue",
       Hex({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 85, 0, 0x77}), 0},
      {"100:T130-4",
       Hex({0x33, 0x64, 0x00, 0x00, 0x00, 0x82, 0x00, 0x04, 0x00, 0x00, 0x00, 85, 0, 0x77}), 0},
      // An unknown object part keeps type 2; the instance stays at its unparsed -248.
      {"err", Hex({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x08, 0xFF, 0xFF, 0xFF, 85, 0, 0x77}),
       0},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Start(dotText, {});
    RecordWriter rec = f.Rec();
    // The writer touches byte 28 only when the reference names no device, where it becomes 8; with
    // a device the 0x33 must survive.
    rec.U8(28, 0x33);
    // A stale index flag: a reference without an index has to reset it to 0, while the index byte
    // after it may keep its old value.
    rec.U8(40, 1);
    rec.U8(41, 0x77);
    // Must be overwritten with 0 whenever the property fits the byte at 39, or a reader could take
    // the old number for the property.
    rec.U16(87, 0x1234);
    // With 0x5555 here beforehand, the type 2 expected for "err" can only come from the parsed
    // reference, not from what the record held.
    rec.U16(33, 0x5555);
    WritePointRef(rec, ParsePointRef(c.point));
    EXPECT_EQ(f.Bytes(28, 14), c.bytes28to41) << c.point;
    EXPECT_EQ(f.U16(87), c.at87) << c.point;
  }
}

// A missing and an empty priority both mean 8, but text that is no number gives 0 instead of
// falling back to 8.
TEST(WritePointFields, CommandPriority) {
  struct Case {
    Props props;
    std::uint8_t priority;
  };
  const Case cases[] = {
      {{}, 8},
      {{{"commandPriority", ""}}, 8},
      {{{"commandPriority", "16"}}, 16},
      {{{"commandPriority", "abc"}}, 0},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Start(dotReadOnly, c.props);
    RecordWriter rec = f.Rec();
    WritePointFields(f.bag, rec, true);
    EXPECT_EQ(f.U8(28), c.priority);
  }
}

// A reference without a device writes 8 into byte 28 itself, so the command priority has to be
// stored after the point; in the opposite order the 16 would be lost.
TEST(WritePointFields, OwnDevicePointStillTakesThePriority) {
  RecordFixture f;
  f.Start(dotReadOnly, {{"point", "AV-7"}, {"commandPriority", "16"}});
  RecordWriter rec = f.Rec();
  WritePointFields(f.bag, rec, true);
  EXPECT_EQ(f.Bytes(28, 5), Hex({16, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// Confirmed entry is the bit 0x0100 of the style word. The device bytes are checked in both rounds
// because pointOnly leaves out the extras, never the point.
TEST(WritePointFields, ConfirmedEntryAndSecurityUnlessPointOnly) {
  for (const bool pointOnly : {false, true}) {
    RecordFixture f;
    f.Start(dotPrompted,
            {{"point", "1234:AV-7"}, {"confirmedDataEntry", "true"}, {"securityLevel", "261"}});
    RecordWriter rec = f.Rec();
    WritePointFields(f.bag, rec, pointOnly);
    EXPECT_EQ(f.U16(12), pointOnly ? 0x0E00 : 0x0F00);
    EXPECT_EQ(f.U8(14), pointOnly ? 0 : 5);  // the low byte of 261
    EXPECT_EQ(f.Bytes(29, 4), Hex({0xD2, 0x04, 0x00, 0x00}));
  }
}

// The record's length is the text offset plus the stored bytes plus one NUL: "ab\r\ncd" gives 119
// + 6 + 1 = 126. Text is cut at 127 bytes, or at 47 for dotButton, so the longest records are 119
// + 127 + 1 = 247 and 157 + 47 + 1 = 205. The cut is made after "%%LF%%" has become CR LF.
TEST(SetObjectText, TextTails) {
  struct Case {
    btDispObjType kind;
    std::string text;
    std::uint16_t length;
    std::string stored;
  };
  const std::string x200(200, 'x');
  const std::string x60(60, 'x');
  const std::string x126(126, 'x');
  const Case cases[] = {
      {dotText, "ab%%LF%%cd", 126, "ab\r\ncd"},
      {dotText, "", 120, ""},
      {dotText, x200, 247, x200.substr(0, 127)},
      {dotGroupbox, "a%%LF%%b%%LF%%", 126, "a\r\nb\r\n"},
      // The line break counts as two characters and is cut between them.
      {dotCheckbox, x126 + "%%LF%%", 247, x126 + "\r"},
      {dotBtnXapp, "Run", 123, "Run"},
      {dotButton, x60, 205, x60.substr(0, 47)},
      {dotText, "Caf\xC3\xA9", 124, "Caf\xE9"},  // one byte per character
  };
  for (const Case& c : cases) {
    RecordFixture f;
    // A dotBtnXapp case starts its record as dotButton with a "launch|x" link, yet SetObjectText
    // is still given dotBtnXapp, because the kind passed there decides where the text goes.
    const btDispObjType recordKind = c.kind == dotBtnXapp ? dotButton : c.kind;
    f.Start(recordKind, {{"navLink", c.kind == dotBtnXapp ? "launch|x" : "a/b/1_disp.px"}});
    RecordWriter rec = f.Rec();
    SetObjectText(rec, c.kind, c.text);
    const std::size_t offset = c.kind == dotButton ? 157 : 119;
    EXPECT_EQ(f.U16(0), c.length) << c.text;
    EXPECT_EQ(f.Text(offset), c.stored) << c.text;
    EXPECT_EQ(f.U8(c.length - 1u), 0) << c.text;  // the NUL is the record's last byte
  }
}

// Only the exact text "<?>" is the placeholder; with anything after it, as in "<?>x", it is an
// ordinary unit name and is kept.
TEST(UnitsMode, ClassifiesAndClears) {
  struct Case {
    std::string units;
    std::uint8_t mode;
    std::string after;
  };
  const Case cases[] = {{"<?>", 3, ""}, {"", 0, ""}, {"degF", 1, "degF"}, {"<?>x", 1, "<?>x"}};
  for (const Case& c : cases) {
    // The copy must be a non-const std::string: passing c.units itself would select the
    // string_view overload, which cannot clear the text, and the "<?>" case would fail.
    std::string units = c.units;
    EXPECT_EQ(UnitsMode(units), c.mode) << c.units;
    EXPECT_EQ(units, c.after) << c.units;
  }
}

// Only the first two "/" separate folders; later ones stay in the file name. The key runs from the
// first "|" to a "*", so "c|1|2*3" gives "1|2". Blanks and tabs are dropped in front of a piece
// but kept behind it, as "site " shows.
TEST(SplitImageRef, FourPieces) {
  struct Case {
    std::string_view value;
    // The rows fill this by position, so a change in the order of ImageRef's members changes what
    // they mean.
    ImageRef pieces;
  };
  const Case cases[] = {
      {"site/plant/pump.bmp|75*", {"site", "plant", "pump.bmp", "75", true}},
      {"site/plant/pump.bmp", {"site", "plant", "pump.bmp", "", true}},
      {"pump.bmp", {"pump.bmp", "", "", "", true}},
      {" site / plant/ pump.bmp| 10", {"site ", "plant", "pump.bmp", "10", true}},
      {"a/b/c|1|2*3", {"a", "b", "c", "1|2", true}},
      {"", {"", "", "", "", true}},
      // Both folder separators among the first eight bytes, as the collection leaves a value.
      {"/site/pumps/pump_on.bmp", {"", "site", "pumps/pump_on.bmp", "", true}},
      {"/s/tank/t0.bmp|50", {"", "s", "tank/t0.bmp", "50", true}},
      {"a/b/c.gi", {"a", "b", "c.gi", "", true}},
      {" a/\tb/ c", {"a", "b", "c", "", true}},
      {"//", {"", "", "", "", true}},
      {"a/bcdefgh/i", {"a", "bcdefgh", "i", "", true}},
      {"abcdefgh/i/j.bmp", {"abcdefgh", "i", "j.bmp", "", true}},
      {"/", {"", "", "", "", true}},
      {"x/y/", {"x", "y", "", "", true}},
      // Letters A..Z or bytes from 0x80 anywhere: the pieces still need converting.
      {"/Site/pumps/pump.bmp", {"", "Site", "pumps/pump.bmp", "", false}},
      {"/site/pumps/pump.bmP", {"", "site", "pumps/pump.bmP", "", false}},
      {"a/b/Z", {"a", "b", "Z", "", false}},
      {"a/b/caf\xC3\xA9.bmp", {"a", "b", "caf\xC3\xA9.bmp", "", false}},
      {"@[`{/\x7F/x", {"@[`{", "\x7F", "x", "", true}},
  };
  for (const Case& c : cases) {
    const ImageRef got = SplitImageRef(c.value);
    EXPECT_EQ(got.firstFolder, c.pieces.firstFolder) << c.value;
    EXPECT_EQ(got.secondFolder, c.pieces.secondFolder) << c.value;
    EXPECT_EQ(got.fileName, c.pieces.fileName) << c.value;
    EXPECT_EQ(got.key, c.pieces.key) << c.value;
    // The row with "@[`{" and 0x7F holds the neighbours of the letter ranges and the last ASCII
    // byte, which guards against range checks that are off by one.
    EXPECT_EQ(got.lowerAscii, c.pieces.lowerAscii) << c.value;
  }
}

// Both writers replace their bits rather than adding to them: the template's context byte 6 falls
// to 0 when no menu is asked for. In the style word readOnly is 0x2000 and scaleToFit 0x8000, so
// both turn 0x0E00 into 0xAE00.
TEST(WriteContextMenusAndPictureFlags, ReplaceTheirBits) {
  struct Case {
    Props props;
    std::uint8_t menus;
    std::uint16_t style;
  };
  const Case cases[] = {
      {{}, 0, 0x0E00},
      {{{"trendContextMenu", "true"}}, 2, 0x0E00},
      {{{"ptSchedContextMenu", "t"}, {"alarmContextMenu", "y"}, {"trendContextMenu", "a"}},
       7,
       0x0E00},
      {{{"readOnly", "true"}}, 0, 0x2E00},
      {{{"readOnly", "true"}, {"scaleToFit", "true"}}, 0, 0xAE00},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Start(dotAnalog, c.props);  // template context byte 6
    RecordWriter rec = f.Rec();
    WriteContextMenus(f.bag, rec);
    WritePictureFlags(f.bag, rec);
    EXPECT_EQ(f.U8(95), c.menus);
    EXPECT_EQ(f.U16(12), c.style);
  }
}

// Colours read as 32-bit numbers have red in the lowest byte, so #FF0000 appears as 0x0000FF; the
// absent null colour reads as 0.
TEST(ValueRecordWriters, FactorPrecisionColoursAndStateTexts) {
  RecordFixture f;
  f.Start(dotReadOnly, {{"displayFactor", "2.5"},
                        {"precision", "3"},
                        {"activeColor", "#FF0000"},
                        {"inactiveColor", "#0000FF"},
                        {"activeText", "On"},
                        {"nullText", "Unknown"}});
  RecordWriter rec = f.Rec();
  WriteFactorPrecision(f.bag, rec);
  WriteStateColors(f.bag, rec);
  WriteStateTexts(f.bag, rec);
  EXPECT_EQ(f.F64(119), 2.5);
  EXPECT_EQ(f.U8(127), 3);
  EXPECT_EQ(f.U32(247), 0x0000FFu);
  EXPECT_EQ(f.U32(251), 0xFF0000u);
  EXPECT_EQ(f.U32(255), 0u);
  // Fixed-width fields keep what follows their NUL.
  EXPECT_EQ(f.Bytes(137, 7), Hex({'O', 'n', 0, 'i', 'v', 'e', 0}));
  // No inactive text was given, yet the field is still written: an empty text puts its NUL over
  // the first letter of the template's word.
  EXPECT_EQ(f.Bytes(177, 9), Hex({0, 'n', 'a', 'c', 't', 'i', 'v', 'e', 0}));
  EXPECT_EQ(f.Text(217), "Unknown");
}

// A missing factor reads back as 0.0 and is not replaced by a neutral 1.
TEST(ValueRecordWriters, AbsentFactorAndPrecisionGiveZero) {
  RecordFixture f;
  f.Start(dotPrompted, {});
  RecordWriter rec = f.Rec();
  WriteFactorPrecision(f.bag, rec);
  EXPECT_EQ(f.F64(119), 0.0);
  EXPECT_EQ(f.U8(127), 0);
}

// The security level of a value record keeps its low byte; the byte after it stays as it was.
TEST(WritePointFields, SecurityLevelOfTwoHundredFiftySixOrMore) {
  struct Case {
    const char* level;
    std::uint8_t low;
  };
  const Case cases[] = {{"256", 0}, {"300", 44}, {"65535", 255}, {"-1", 255}};
  for (const Case& c : cases) {
    RecordFixture f;
    f.Start(dotPrompted, {{"point", "1234:AV-7"}, {"securityLevel", c.level}});
    RecordWriter rec = f.Rec();
    WritePointFields(f.bag, rec, false);
    EXPECT_EQ(f.U8(14), c.low) << c.level;
    // A 16-bit store at 14 would show up here: 300 is 0x012C, which would leave 1 in this byte
    // beside the 44.
    EXPECT_EQ(f.U8(15), 0) << c.level;
  }
}

// The result can differ from the reference given: a missing property comes back as P85, and device
// 16777217 (0x1000001) loses its top byte and becomes 1. 4194303 (0x3FFFFF) fits in three bytes,
// and P300 survives although it exceeds one byte.
TEST(StoredPointText, IsWhatTheRecordHolds) {
  const struct {
    std::string_view ref;
    std::string_view stored;
  } cases[] = {
      {"1234:AV-7", "1234:AV-7-P85"},
      {"1234:AV-7-P87[8]", "1234:AV-7-P87[8]"},
      {"4194303:BO-2-P300", "4194303:BO-2-P300"},
      // Only the device field's three bytes are kept.
      {"16777217:AI-1", "1:AI-1-P85"},
      // Pieces that name nothing leave the template's object type and zeros.
      {"station::slot:-Drivers", "0:AV-0-P85"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredPointText(ParsePointRef(c.ref)), c.stored) << c.ref;
  }
}

}  // namespace
}  // namespace px2dspx
