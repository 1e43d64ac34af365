// Tests of the bounds-checked little-endian record writer.
#include "legacy/record_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace px2dspx {
namespace {

// Runs a RecordWriter over small local arrays and compares the raw bytes it leaves, so byte order,
// range check and short copies are tested by their effect in memory. Where a refused write or a
// neighbouring byte matters, the array is first filled with 0xAA, so that a byte changed by
// mistake shows up. The last test pins the text of the error.
TEST(RecordWriterTest, NumbersAreLittleEndian) {
  std::array<std::uint8_t, 32> buf{};
  RecordWriter w(buf.data(), buf.size());
  w.U16(0, 0x1234);
  // -12 is stored as its two's complement 0xFFF4, low byte first: F4 FF.
  w.I16(2, -12);
  w.U32(4, 0x00FFFFFF);
  w.I32(8, -2);
  // 1.0 has the bit pattern 0x3FF0000000000000, so F0 and 3F land in bytes 18 and 19.
  w.F64(12, 1.0);
  w.U8(20, 0x80);
  const std::array<std::uint8_t, 21> expected = {0x34, 0x12, 0xF4, 0xFF, 0xFF, 0xFF, 0xFF,
                                                 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                                                 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0x80};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(buf[i], expected[i]) << "byte " << i;
  EXPECT_EQ(w.GetU16(0), 0x1234);
  EXPECT_EQ(w.GetU32(4), 0x00FFFFFFu);
  EXPECT_EQ(w.GetU8(20), 0x80);
}

TEST(RecordWriterTest, AccessPastTheRoomRaisesAndWritesNothing) {
  std::array<std::uint8_t, 8> buf{};
  buf.fill(0xAA);
  RecordWriter w(buf.data(), 6);  // the last two bytes lie beyond the image
  struct Case {
    const char* what;
    void (*write)(RecordWriter&);
  };
  // Check compares the width with room - offset and never adds the two: in the last case 1 + max
  // would wrap to 0 and look in range, while max > 6 - 1 is refused.
  const Case cases[] = {
      {"u16 across the end", [](RecordWriter& r) { r.U16(5, 0); }},
      {"u32 across the end", [](RecordWriter& r) { r.U32(3, 0); }},
      {"f64 longer than the room", [](RecordWriter& r) { r.F64(0, 0.0); }},
      {"bytes across the end", [](RecordWriter& r) { r.Bytes(4, "abc"); }},
      {"fill across the end", [](RecordWriter& r) { r.Fill(0, 7, 0); }},
      {"offset at the end", [](RecordWriter& r) { r.U8(6, 0); }},
      {"huge offset", [](RecordWriter& r) { r.U8(std::numeric_limits<std::size_t>::max(), 0); }},
      {"huge width",
       [](RecordWriter& r) { r.Fill(1, std::numeric_limits<std::size_t>::max(), 0); }},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(c.write(w), FileImageFullError) << c.what;
    for (const std::uint8_t b : buf) ASSERT_EQ(b, 0xAA) << c.what;
  }
  EXPECT_THROW(w.GetU16(5), FileImageFullError);
  // Exactly up to the end is fine.
  w.U16(4, 0x0102);
  // Offset 6 equals the room and the width is 0, so Check passes and nothing is copied.
  w.Bytes(6, "");
  EXPECT_EQ(buf[5], 0x01);
  EXPECT_EQ(buf[6], 0xAA);
}

TEST(RecordWriterTest, TextsOfEveryShortLength) {
  // Each length takes its own way of copying; every byte lands in place, none beside it moves.
  const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH";
  // Lengths 0 to 3 go byte by byte, 4 to 7 and 8 to 16 as two words, longer ones through memcpy.
  // At length 5 the words cover bytes 0-3 and 1-4.
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string_view text = std::string_view(source).substr(0, length);
    for (const bool nul : {false, true}) {
      std::array<std::uint8_t, 48> buf{};
      buf.fill(0xAA);
      RecordWriter w(buf.data(), buf.size());
      if (nul) {
        w.BytesAndNul(3, text);
      } else {
        w.Bytes(3, text);
      }
      for (std::size_t i = 0; i < buf.size(); ++i) {
        std::uint8_t expected = 0xAA;
        if (i >= 3 && i < 3 + length) expected = static_cast<std::uint8_t>(text[i - 3]);
        if (nul && i == 3 + length) expected = 0;
        ASSERT_EQ(buf[i], expected) << "length " << length << " nul " << nul << " byte " << i;
      }
    }
  }
}

TEST(RecordWriterTest, ErrorNamesTheLimit) {
  const FileImageFullError error;
  EXPECT_STREQ(error.what(), "the converted file would exceed 1048575 bytes");
}

}  // namespace
}  // namespace px2dspx
