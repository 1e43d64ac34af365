// Tests of the header and object record templates.
#include "legacy/record_templates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace px2dspx {
namespace {

// Joins two bytes low byte first, so 8A 01 reads as 0x018A, 394. The span is indexed unchecked, so
// at + 1 must lie inside it.
std::uint16_t U16(std::span<const std::uint8_t> t, std::size_t at) {
  return static_cast<std::uint16_t>(t[at] | (t[at + 1] << 8));
}

// Copies the range into a vector because a span has no operator== for EXPECT_EQ to use. The caller
// keeps at + count within the span.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> t, std::size_t at,
                                std::size_t count) {
  return std::vector<std::uint8_t>(t.begin() + at, t.begin() + at + count);
}

// Takes the length from count rather than from a terminator, so NULs inside the range stay in the
// string and are compared too.
std::string Text(std::span<const std::uint8_t> t, std::size_t at, std::size_t count) {
  return std::string(t.begin() + at, t.begin() + at + count);
}

TEST(RecordTemplatesTest, Header) {
  const auto h = HeaderTemplate();
  // A fatal check, since the fixed offsets below are read without bounds checks.
  ASSERT_EQ(h.size(), 394u);
  // Offsets left out must be zero. A number takes one entry for each byte that isn't zero: 600 is
  // 0x0258 and fills 378 and 379, while the colour at 382 leaves out its zero top byte, 385.
  const std::set<std::size_t> nonZero = {0,   1,   370, 374, 375, 376, 378, 379,
                                         380, 381, 382, 383, 384, 386, 388, 389};
  for (std::size_t i = 0; i < h.size(); ++i) {
    if (!nonZero.count(i)) {
      EXPECT_EQ(h[i], 0) << "byte " << i;
    }
  }
  EXPECT_EQ(U16(h, 0), 394);
  EXPECT_EQ(h[370], 1);
  EXPECT_EQ(U16(h, 374), 394);
  EXPECT_EQ(U16(h, 376), 8);
  EXPECT_EQ(U16(h, 378), 600);
  EXPECT_EQ(U16(h, 380), 480);
  EXPECT_EQ(Bytes(h, 382, 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(U16(h, 386), 1);
  // The string area offset equals the header's own size, 394, here as four bytes.
  EXPECT_EQ(Bytes(h, 388, 4), (std::vector<std::uint8_t>{0x8A, 0x01, 0x00, 0x00}));
}

TEST(RecordTemplatesTest, TextTemplateIsZeroElsewhere) {
  const auto t = RecordTemplate(dotText, false);
  // Compared in both directions below: a listed byte that is zero fails just as an unlisted one
  // that is set.
  std::set<std::size_t> nonZero = {0,  2,  4,  6,  8,  10, 11, 13, 20, 21,
                                   22, 24, 28, 29, 33, 39, 45, 46, 95, 96};
  for (std::size_t i = 55; i < 55 + 13; ++i) nonZero.insert(i);
  for (std::size_t i = 0; i < t.size(); ++i)
    EXPECT_EQ(t[i] != 0, nonZero.count(i) == 1) << "offset " << i;
}

TEST(RecordTemplatesTest, FurtherRuns) {
  using B = std::vector<std::uint8_t>;
  const B dateTimeBlock = {0x01, 0x00, 0x00, 0x00, 0x57, 0x04, 0x00, 0x00,
                           0x02, 0x00, 0x63, 0x00, 0x00, 0x00, 0x55};
  for (const btDispObjType kind : {dotReadOnly, dotPrompted}) {
    const auto t = RecordTemplate(kind, false);
    EXPECT_EQ(Bytes(t, 125, 3), (B{0xF0, 0x3F, 0x01}));
    // The explicit length 7 keeps the trailing NUL in the expected string; built from the literal
    // alone it would stop at six characters and never match.
    EXPECT_EQ(Text(t, 137, 7), std::string("Active\0", 7));
    EXPECT_EQ(Text(t, 177, 9), std::string("Inactive\0", 9));
    EXPECT_EQ(Text(t, 217, 5), std::string("NULL\0", 5));
  }
  for (const btDispObjType kind : {dotBinary, dotAnimated, dotAnalog}) {
    EXPECT_EQ(Text(RecordTemplate(kind, false), 152, 13), std::string("CORV0003.BMP\0", 13));
  }
  const auto analog = RecordTemplate(dotAnalog, false);
  EXPECT_EQ(analog[1112], 1);
  // Offset 1146 is the last of the 1147 bytes copied, one past the 1146 that the record's length
  // word counts.
  EXPECT_EQ(analog[1146], 0);

  const auto dateTime = RecordTemplate(dotDateTime, false);
  const auto user = RecordTemplate(dotUserGraphic, false);
  EXPECT_EQ(Text(user, 152, 13), std::string("CORV0019.BMP\0", 13));
  // The run 57 04 00 00 02 00 recurs every 28 bytes, at 430, 458, 486 and 514; the byte after it
  // differs each time: 63, 5D, 64, 5E.
  for (const auto t : {dateTime, user}) {
    EXPECT_EQ(Bytes(t, 426, 15), dateTimeBlock);
    EXPECT_EQ(Bytes(t, 452, 2), (B{0x52, 0x40}));
    EXPECT_EQ(Bytes(t, 458, 11),
              (B{0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x5D, 0x00, 0x00, 0x00, 0x55}));
    EXPECT_EQ(Bytes(t, 480, 17), (B{0x10, 0x40, 0x01, 0x00, 0x00, 0x00, 0x57, 0x04, 0x00, 0x00,
                                    0x02, 0x00, 0x64, 0x00, 0x00, 0x00, 0x55}));
    EXPECT_EQ(Bytes(t, 508, 2), (B{0x51, 0x40}));
    EXPECT_EQ(Bytes(t, 514, 11),
              (B{0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x5E, 0x00, 0x00, 0x00, 0x55}));
    EXPECT_EQ(Bytes(t, 536, 3), (B{0x10, 0x40, 0x00}));
  }

  const auto omni = RecordTemplate(dotOmniGraphic, false);
  EXPECT_EQ(Bytes(omni, 123, 19), (B{0x01, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0xFF, 0x00,
                                     0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0xFF}));
  EXPECT_EQ(omni[159], 1);
  EXPECT_EQ(Bytes(omni, 224, 4), (B{0x32, 0x32, 0x19, 0x32}));
  EXPECT_EQ(omni[236], 1);
  EXPECT_EQ(Bytes(omni, 246, 3), (B{0xF0, 0x3F, 0x01}));
  EXPECT_EQ(Text(omni, 258, 7), std::string("Active\0", 7));
  EXPECT_EQ(Text(omni, 298, 9), std::string("Inactive\0", 9));
  // Lower case here, unlike the "NULL" of the read-only and prompted kinds; the comparison is
  // case-sensitive.
  EXPECT_EQ(Text(omni, 338, 5), std::string("null\0", 5));
  // Starts four bytes before the date-time block but ends at the same offset, 440, with 6F 00
  // where that one has 57 04 at 430.
  EXPECT_EQ(Bytes(omni, 422, 19), (B{0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x6F, 0x00,
                                     0x00, 0x00, 0x02, 0x00, 0x63, 0x00, 0x00, 0x00, 0x55}));
  EXPECT_EQ(Bytes(omni, 458, 11),
            (B{0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x5D, 0x00, 0x00, 0x00, 0x55}));
  // Byte 538 is 1 here and 0 in the date-time and user graphic images.
  EXPECT_EQ(Bytes(omni, 536, 3), (B{0x10, 0x40, 0x01}));
  EXPECT_EQ(omni[546], 1);
  EXPECT_EQ(omni[557], 0);

  const auto nav = RecordTemplate(dotButton, false);
  EXPECT_EQ(Text(nav, 121, 8), std::string("Corvane\0", 8));
  EXPECT_EQ(Text(nav, 137, 9), std::string("Standard\0", 9));
  // The expected string holds one NUL character, so this checks that byte 119 is zero.
  EXPECT_EQ(Text(RecordTemplate(dotButton, true), 119, 1), std::string(1, '\0'));
}

// These kinds are turned away before the kind is used as an index into a table that ends at
// dotButton. The pointer comparison at the end shows that both calls return the same stored image,
// not just equal bytes.
TEST(RecordTemplatesTest, OnlyConvertedKindsHaveTemplates) {
  EXPECT_TRUE(RecordTemplate(dotDisplay, false).empty());
  EXPECT_TRUE(RecordTemplate(dotBtnXapp, true).empty());
  EXPECT_TRUE(RecordTemplate(dotUnknown, false).empty());
  // Other kinds ignore the launch choice.
  EXPECT_EQ(RecordTemplate(dotText, true).data(), RecordTemplate(dotText, false).data());
}

}  // namespace
}  // namespace px2dspx
