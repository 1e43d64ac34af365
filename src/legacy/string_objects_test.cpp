// Tests of the string objects and the omni item XML fragment.
#include "legacy/string_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "legacy/ansi_text.h"

namespace px2dspx {
namespace {

// Checks item fragments on two paths: as single tStringObj texts that are parsed and rewritten,
// and as entries serialised into a StringObjectList area and copied back out. Expected texts are
// mostly built with FormatOmniItemXml, so the exact layout is pinned once, in the first test, and
// the others rest on it. The area tests also compare raw bytes and use 0xAA filler to show where
// writing stops.
std::string WithNul(std::string text) {
  text.push_back('\0');
  return text;
}

// The text is passed on unchanged, so a caller that wants the stored form must wrap it in WithNul.
// Link is 0 because parsing does not use it.
tStringObj Item(std::string text) { return tStringObj(kStringOmniItem, 0, std::move(text)); }

TEST(StringObjectsTest, ItemFormat) {
  // The size counts the three two-byte placeholders, so a fragment with empty values has 129 - 6 =
  // 123 bytes. AddOmniItem reserves its room by the same sum.
  EXPECT_EQ(kOmniItemXml.size(), 129u);
  EXPECT_EQ(std::count(kOmniItemXml.begin(), kOmniItemXml.end(), '\n'), 5);
  EXPECT_EQ(kOmniItemXml.find('\r'), std::string_view::npos);
  EXPECT_EQ(kOmniItemXml.back(), '\n');
  // Values go in as they are, even when they look like placeholders or markup.
  EXPECT_EQ(FormatOmniItemXml("0,0,10,10", "%s<&\"", "u"),
            "<obj name=\"itemex_omnigraphic\">\n"
            "  <str name=\"geom\" val=\"0,0,10,10\"/>\n"
            "  <str name=\"label\" val=\"%s<&\"\"/>\n"
            "  <str name=\"url\" val=\"u\"/>\n"
            "</obj>\n");
}

TEST(StringObjectsTest, ReadsTheValuesOfAnItem) {
  const tStringObj pump = Item(WithNul(FormatOmniItemXml("", "Pump", "")));
  // 129 - 6 + 4 + 1 = 128: the placeholders go, "Pump" and the final NUL come in.
  EXPECT_EQ(pump.Size, kOmniItemXml.size() - 6 + 4 + 1);
  EXPECT_TRUE(pump.HasXml());
  EXPECT_EQ(pump.FindXml(xtagLabel), "Pump");
  EXPECT_EQ(pump.FindXml(xtagGeom), "");
  EXPECT_EQ(pump.FindXml(xTagUrl), "");

  struct Case {
    const char* what;
    std::string text;
    bool hasXml;
    std::array<std::string, 3> values;  // geom, label, url
  };
  // A value ends at the first quote after its opening one, so a"b reads back as a. A closing quote
  // must also lie before the last byte of the text, which in stored texts is the NUL; the case
  // without WithNul puts the quote on that last byte and gets an empty value. Without an equals
  // sign the search runs to the last byte, so the quoted v is not picked up.
  const Case cases[] = {
      {"all three",
       WithNul(FormatOmniItemXml("1,2", "Fan", "http://x")),
       true,
       {"1,2", "Fan", "http://x"}},
      {"all empty", WithNul(FormatOmniItemXml("", "", "")), true, {"", "", ""}},
      {"quote in a label", WithNul(FormatOmniItemXml("", "a\"b", "")), true, {"", "a", ""}},
      {"no fragment", WithNul("<item label=\"x\"/>"), false, {"", "", ""}},
      {"upper-case markup keeps the value's case",
       WithNul("<OBJ><str NAME=\"LABEL\" VAL=\"MiXed\"/>"),
       true,
       {"", "MiXed", ""}},
      {"single-byte text comes back as UTF-8",
       WithNul(FormatOmniItemXml("", "Caf\xE9", "")),
       true,
       {"", "Caf\xC3\xA9", ""}},
      {"closing quote is the last character", "<obj \"label\" val=\"abc\"", true, {"", "", ""}},
      {"no closing quote", WithNul("<obj \"label\" val=\"abc"), true, {"", "", ""}},
      {"no val after the key", WithNul("<obj val=\"g\" \"label\""), true, {"", "", ""}},
      {"no equals sign", WithNul("<obj \"url\" val \"v\" x"), true, {"", "", ""}},
  };
  for (const Case& c : cases) {
    const tStringObj item = Item(c.text);
    // HasXml looks only for the "<obj" marker, so it stays true for cases whose values are all
    // empty.
    EXPECT_EQ(item.HasXml(), c.hasXml) << c.what;
    EXPECT_EQ(item.FindXml(xtagGeom), c.values[0]) << c.what;
    EXPECT_EQ(item.FindXml(xtagLabel), c.values[1]) << c.what;
    EXPECT_EQ(item.FindXml(xTagUrl), c.values[2]) << c.what;
  }
}

TEST(StringObjectsTest, UpdateRebuildsTheFragment) {
  tStringObj pump = Item(WithNul(FormatOmniItemXml("", "Pump", "")));
  const std::uint32_t size = pump.Size;
  // The new letter replaces the trailing NUL in the byte count.
  EXPECT_EQ(pump.UpdateXml(xTagUrl, "u"), 0);
  EXPECT_EQ(pump.Text, FormatOmniItemXml("", "Pump", "u"));
  // Size is set by the constructor alone, so it keeps the 128 of the added text while Text is
  // rebuilt.
  EXPECT_EQ(pump.Size, size);
  EXPECT_EQ(pump.UpdateXml(xtagLabel, "Motor"), 1);
  EXPECT_EQ(pump.UpdateXml(xtagGeom, "\xE2\x82\xAC"), 1);  // one character, one byte
  EXPECT_EQ(pump.Text, FormatOmniItemXml("\x80", "Motor", "u"));
  EXPECT_EQ(pump.FindXml(xtagGeom), "\xE2\x82\xAC");

  tStringObj fan = Item(WithNul(FormatOmniItemXml("", "Fan", "")));
  // The label loses two bytes and the rebuilt text has no NUL: 127 bytes become 124.
  EXPECT_EQ(fan.UpdateXml(xtagLabel, "F"), -3);

  // A fragment with three empty values is treated like plain text: parsing reports no values, so
  // the update returns 0 and leaves even the NUL in place.
  for (const std::string& text : {WithNul(FormatOmniItemXml("", "", "")), WithNul("plain text")}) {
    tStringObj item = Item(text);
    EXPECT_EQ(item.UpdateXml(xtagLabel, "x"), 0);
    EXPECT_EQ(item.Text, text);
  }
}

TEST(StringObjectsTest, ItemEntryIsTheConvertedFragment) {
  // Written straight into the area, the entry is the fragment converted as a whole, plus a NUL:
  // also where a value ends or starts inside a broken character.
  struct Case {
    const char* geom;
    const char* label;
    const char* url;
  };
  // The third case splits the bytes C3 A9 between geom and label. The fixed text between them
  // keeps them from joining into one character, in the whole fragment as in the separate values.
  const Case cases[] = {
      {"M 5 5", "Pump", ""},
      {"", "Caf\xC3\xA9 \xE2\x82\xAC", "http://x/\xE4\xB8\xAD"},
      {"M 1 1\xC3", "\xA9x", "\xE2\x82"},
      {"\xF0\x9F\x98", "", "\x80"},
  };
  // One list serves all cases, so later entries start at a non-zero offset.
  StringObjectList list;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    list.AddOmniItem(static_cast<std::uint16_t>(i), c.geom, c.label, c.url);
    const tStringObj item = list[i];
    EXPECT_EQ(item.ObjType, kStringOmniItem);
    EXPECT_EQ(item.Link, i);
    EXPECT_EQ(item.Text, WithNul(ToAnsi(FormatOmniItemXml(c.geom, c.label, c.url)))) << i;
    EXPECT_EQ(item.Size, item.Text.size());
  }
  EXPECT_EQ(list.size(), std::size(cases));
  EXPECT_EQ(list.back().Link, std::size(cases) - 1);
}

TEST(StringObjectsTest, AreaLargerThanAFileKeepsEveryEntry) {
  // Past the room set aside at first the area moves to a larger one, entries and all.
  StringObjectList list;
  const std::array<char, 3> fills = {'a', 'b', 'c'};
  for (std::size_t i = 0; i < fills.size(); ++i) {
    // Each entry takes 8 + 400001 = 400009 bytes. Two fit into the initial 1048576; the third
    // needs 1200027 in total and makes BeginEntry copy the area into a buffer of twice the room.
    list.AddWithNul(kStringTrendUri, static_cast<std::uint16_t>(i), std::string(400000, fills[i]));
  }
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.Area().size(), 3 * (8 + 400001u));
  for (std::size_t i = 0; i < fills.size(); ++i) {
    const tStringObj item = list[i];
    EXPECT_EQ(item.Link, i);
    EXPECT_EQ(item.Text, WithNul(std::string(400000, fills[i]))) << i;
  }
  // The extra byte must keep its 0xAA, which shows that writing ends with the area.
  std::vector<std::uint8_t> buf(list.Area().size() + 1, 0xAA);
  RecordWriter w(buf.data(), buf.size());
  EXPECT_EQ(WriteStringObjects(list, w), list.Area().size());
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(buf.data()), list.Area().size()),
            list.Area());
  EXPECT_EQ(buf.back(), 0xAA);
}

TEST(StringObjectsTest, AreaEntries) {
  StringObjectList list;
  std::vector<std::uint8_t> buf(64, 0xAA);
  RecordWriter w(buf.data(), buf.size());
  EXPECT_EQ(WriteStringObjects(list, w), 0u);
  EXPECT_EQ(buf[0], 0xAA);

  list.Add(kStringLaunchCommand, 0, WithNul("run.exe"));
  list.Add(kStringLaunchParams, 0, WithNul(""));
  // The two bytes of 0x0102 differ, so the expected 02 01 proves the low byte comes first.
  list.Add(kStringTrendUri, 0x0102, WithNul("u"));
  EXPECT_EQ(WriteStringObjects(list, w), 16u + 9u + 10u);
  const std::vector<std::uint8_t> expected = {
      0x02, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 'r',  'u',  'n',  '.',
      'e',  'x',  'e',  0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
      0x00, 0x05, 0x00, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00, 'u',  0x00,
  };
  EXPECT_EQ(std::vector<std::uint8_t>(buf.begin(), buf.begin() + 35), expected);
  EXPECT_EQ(buf[35], 0xAA);

  // 30 bytes hold the first two entries, 16 + 9 = 25, but not the third, which ends at 35.
  RecordWriter small(buf.data(), 30);
  EXPECT_THROW(WriteStringObjects(list, small), FileImageFullError);

  ClearStringObjects(list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace px2dspx
