// Tests of the read-only value, prompted value and check box encoders.
#include "encoders/value_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "encoders/record_test_support.h"

namespace px2dspx {
namespace {

// Mode 1 is the one that writes the units text. "<?>" selects mode 3 and absent units mode 0, and
// in both the text field stays empty.
TEST(EncodeReadOnly, UnitsMode) {
  struct Case {
    Props props;
    std::uint8_t mode;
    std::string units;
  };
  const std::string longUnit(50, 'u');
  const Case cases[] = {
      {{{"units", "<?>"}}, 3, ""},
      {{{"units", "degF"}}, 1, "degF"},
      {{}, 0, ""},
      {{{"units", longUnit}}, 1, longUnit.substr(0, 39)},
      {{{"units",
         "\xC2\xB0"
         "C"}},
       1,
       "\xB0"
       "C"},  // single-byte text
  };
  for (const btDispObjType kind : {dotReadOnly, dotPrompted}) {
    for (const Case& c : cases) {
      RecordFixture f;
      f.Encode(kind, c.props);
      EXPECT_EQ(f.U8(259), c.mode) << c.units;
      // Units are cut to 39 characters, which with the NUL fill offsets 261 to 300, up to the
      // record's end at 301.
      EXPECT_EQ(f.Text(261), c.units);
      // Units sit in a fixed field, so unlike a caption they never change the record length.
      EXPECT_EQ(f.U16(0), 301);
    }
  }
}

// Both kinds get the same properties, so the differences come from the readOnly flag alone: the
// scroll bars add 0x0006 to the style 0x0E00, confirmed entry adds 0x0100.
TEST(EncodeValue, ReadOnlyShowsWhilePromptedCommands) {
  const Props props = {
      {"point", "1234:AV-7"}, {"commandPriority", "10"}, {"confirmedDataEntry", "true"},
      {"securityLevel", "5"}, {"vscroll", "true"},       {"hscroll", "true"}};
  struct Case {
    btDispObjType kind;
    std::uint16_t style;
    std::uint8_t security;
  };
  const Case cases[] = {
      {dotReadOnly, 0x0E06, 0},  // scroll bars, no confirmed entry, no security level
      {dotPrompted, 0x0F00, 5},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Encode(c.kind, props);
    EXPECT_EQ(f.U16(12), c.style);
    EXPECT_EQ(f.U8(14), c.security);
    // The priority is written for the read-only kind too. Device 1234 is 0x04D2, low byte first.
    EXPECT_EQ(f.Bytes(28, 5), Hex({10, 0xD2, 0x04, 0x00, 0x00}));
    EXPECT_EQ(f.I32(35), 7);
  }
}

TEST(EncodeValue, FactorPrecisionAndStates) {
  RecordFixture f;
  f.Encode(dotPrompted, {{"precision", "2"}, {"activeText", "On"}, {"activeColor", "#00FF00"}});
  EXPECT_EQ(f.F64(119), 0.0);  // absent factor: not the template's 1.0
  EXPECT_EQ(f.U8(127), 2);
  // Writing "On" and its NUL replaces three bytes; the rest of the field is not cleared, so the
  // template's "ive" remains behind the terminator.
  EXPECT_EQ(f.Bytes(137, 6), Hex({'O', 'n', 0, 'i', 'v', 'e'}));
  EXPECT_EQ(f.U32(247), 0x00FF00u);

  RecordFixture g;
  g.Encode(dotReadOnly, {{"displayFactor", "0.5"}});
  EXPECT_EQ(g.F64(119), 0.5);
}

// The word must match as a whole but in any case: "Left" counts, "leftish" does not. The result
// equals that of right alignment, 0x8E00. The centre bit 0x4000 has to be cleared first, or "Left"
// with "center" would give 0xCE00.
TEST(EncodeCheckBox, TextToTheLeftReplacesTheHorizontalAlignment) {
  struct Case {
    std::string_view textToIconAlign, halign;
    std::uint16_t style;
  };
  const Case cases[] = {
      {"Left", "center", 0x8E00}, {"left", "", 0x8E00},          {"right", "center", 0x4E00},
      {"", "right", 0x8E00},      {"leftish", "center", 0x4E00},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Encode(dotCheckbox, {{"textToIconAlign", c.textToIconAlign}, {"halign", c.halign}});
    EXPECT_EQ(f.U16(12), c.style) << c.textToIconAlign << "/" << c.halign;
  }
}

// Without a commandPriority the priority byte is 8.
TEST(EncodeCheckBox, PointPriorityAndCaption) {
  struct Case {
    Props props;
    std::uint8_t priority;
  };
  const Case cases[] = {
      {{{"text", "Fan on"}, {"point", "1234:BV-3"}}, 8},
      {{{"text", "Fan on"}, {"point", "1234:BV-3"}, {"commandPriority", "16"}}, 16},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Encode(dotCheckbox, c.props);
    EXPECT_EQ(f.U8(28), c.priority);
    EXPECT_EQ(f.U16(33), 5);  // binary value
    EXPECT_EQ(f.I32(35), 3);
    EXPECT_EQ(f.Text(119), "Fan on");
    // The caption is a text tail as in a label: 119 + 6 + 1 = 126.
    EXPECT_EQ(f.U16(0), 126);
  }
}

}  // namespace
}  // namespace px2dspx
