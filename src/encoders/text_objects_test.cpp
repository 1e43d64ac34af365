// Tests of the text, group box, date-time and trend-log encoders.
#include "encoders/text_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "encoders/record_test_support.h"
#include "legacy/string_objects.h"

namespace px2dspx {
namespace {

// The expected lengths are the text's offset 119, plus the characters kept, plus one NUL: "Pump"
// gives 119 + 4 + 1 = 124 and an empty text 120. At most 127 characters are kept, so 150 give 119
// + 127 + 1 = 247.
TEST(EncodeText, LabelAndGroupBoxCarryTheirText) {
  struct Case {
    btDispObjType kind;
    std::string text;
    std::uint16_t length;
  };
  const Case cases[] = {
      {dotText, "Pump", 124},
      {dotText, "", 120},
      {dotGroupbox, std::string(150, 'g'), 247},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.Encode(c.kind, {{"layout", "10,20,100,30"}, {"text", c.text}, {"halign", "center"}});
    EXPECT_EQ(f.U16(0), c.length);
    EXPECT_EQ(f.Text(119), c.text.substr(0, 127));
    EXPECT_EQ(f.I16(2), 10);
    EXPECT_EQ(f.I16(8), 30);
    EXPECT_EQ(f.U16(12), 0x4E00);
  }
}

TEST(EncodeDateTime, WritesNothingAfterTheCommonPart) {
  RecordFixture f;
  // Text, point and precision are given on purpose: EncodeDateTime runs only the layout and
  // appearance writers, so these must leave the template bytes as they were.
  f.Encode(dotDateTime, {{"layout", "1,2,3,4"},
                         {"text", "ignored"},
                         {"point", "1234:AV-7"},
                         {"precision", "3"},
                         {"background", "transparent"},
                         {"foreground", "#123456"}});
  EXPECT_EQ(f.U16(0), 1189);
  EXPECT_EQ(f.I16(2), 1);
  EXPECT_EQ(f.I16(8), 4);
  EXPECT_EQ(f.U8(98), 8);
  EXPECT_EQ(f.Bytes(28, 15), f.TemplateBytes(dotDateTime, false, 28, 15));  // no point
  EXPECT_EQ(f.Bytes(120, 1189 - 120), f.TemplateBytes(dotDateTime, false, 120, 1189 - 120));
  // The first limit block: point form, device 1111, constant 72.0.
  EXPECT_EQ(f.U8(426), 1);
  // Little-endian 0x0457 is 1111. Literals pin the template's own content, which the comparison
  // with TemplateBytes above cannot do.
  EXPECT_EQ(f.Bytes(430, 3), Hex({0x57, 0x04, 0x00}));
  EXPECT_EQ(f.F64(446), 72.0);
}

TEST(EncodeTrendLog, UriBecomesAStringObject) {
  struct Case {
    Props props;
    std::string text;
  };
  const std::string longUri(300, 'u');
  const Case cases[] = {
      {{{"layout", "1,2,3,4"}}, std::string(1, '\0')},
      {{{"layout", "1,2,3,4"}, {"URI", "abcd"}}, std::string("abcd\0", 5)},
      {{{"layout", "1,2,3,4"}, {"uri", longUri}}, longUri + '\0'},
  };
  for (const Case& c : cases) {
    // A fresh file per case makes the trend log its first record, hence the Link of 0 below.
    RecordFixture f;
    f.Encode(dotTrendLog, c.props);
    ASSERT_EQ(f.file.stringObjList.size(), 1u);
    const tStringObj& obj = f.file.stringObjList[0];
    EXPECT_EQ(obj.ObjType, 5);
    EXPECT_EQ(obj.Link, 0);
    // Size counts the closing NUL, so "abcd" gives 5, and a missing URI still yields an object of
    // size 1.
    EXPECT_EQ(obj.Size, c.text.size());
    EXPECT_EQ(obj.Text, c.text);
    // Only the position and size are written into the record.
    EXPECT_EQ(f.I16(2), 1);
    EXPECT_EQ(f.I16(8), 4);
    EXPECT_EQ(f.Bytes(0, 2), f.TemplateBytes(dotTrendLog, false, 0, 2));
    EXPECT_EQ(f.Bytes(10, 127 - 10), f.TemplateBytes(dotTrendLog, false, 10, 127 - 10));
  }
}

TEST(EncodeTrendLog, StringObjectsLinkToTheirOwnRecords) {
  RecordFixture f;
  // Three text records come first and add no string objects, so record indexes (3 and 4) differ
  // from list positions (0 and 1) and a mix-up would show.
  for (int i = 0; i < 3; ++i) f.Encode(dotText, {{"text", "x"}});
  f.Encode(dotTrendLog, {{"layout", "1,2,3,4"}, {"URI", "first"}});
  f.Encode(dotTrendLog, {{"layout", "1,2,3,4"}, {"URI", "second"}});
  ASSERT_EQ(f.file.stringObjList.size(), 2u);
  EXPECT_EQ(f.file.stringObjList[0].Link, 3);
  // The explicit count of 6 keeps the NUL, at which a plain C-string constructor would stop.
  EXPECT_EQ(f.file.stringObjList[0].Text, std::string("first\0", 6));
  EXPECT_EQ(f.file.stringObjList[1].Link, 4);
  EXPECT_EQ(f.file.stringObjList[1].Text, std::string("second\0", 7));
}

}  // namespace
}  // namespace px2dspx
