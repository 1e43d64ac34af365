// Tests of the word loads, byte masks and digit runs.
#include "vocabulary/byte_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace px2dspx {
namespace {

// The mask a helper should give for eight bytes, built byte by byte.
template <typename Test>
std::uint64_t MaskOf(const char* bytes, Test test) {
  std::uint64_t mask = 0;
  for (int i = 0; i < 8; ++i) {
    // The flag of byte i is the top bit of lane i, so a match at byte 2 sets 0x800000. The cast to
    // unsigned char keeps bytes from 0x80 up positive where char is signed, so the range tests see
    // 128 to 255.
    if (test(static_cast<unsigned char>(bytes[i]))) mask |= std::uint64_t{0x80} << (8 * i);
  }
  return mask;
}

TEST(ByteWordsTest, LoadsPutTheFirstByteLowest) {
  // 'a' is 0x61 and ends up in the lowest eight bits, so a lower bit position means an earlier
  // byte in the text.
  EXPECT_EQ(LoadWord("abcdefgh"), 0x6867666564636261u);
  EXPECT_EQ(LoadHalfWord("abcd"), 0x64636261u);
}

TEST(ByteWordsTest, MasksMatchEachByteTestedAlone) {
  // Every byte value in every lane, next to neighbours that could carry into it.
  for (int value = 0; value < 256; ++value) {
    for (int lane = 0; lane < 8; ++lane) {
      // The fill bytes sit on range edges: '/' and '@' come just before '0' and 'A', '[' just
      // after 'Z', and 0x7F and 0x80 straddle the ASCII limit. The array is rebuilt on each pass,
      // so one lane at a time departs from it.
      char bytes[8] = {'/', 'Z', '@', '9', '\x7F', '\x80', '0', '['};
      bytes[lane] = static_cast<char>(value);
      const std::uint64_t word = LoadWord(bytes);
      EXPECT_EQ(BytesEqualTo(word, '/'), MaskOf(bytes, [](unsigned c) { return c == '/'; }));
      EXPECT_EQ(BytesEqualTo(word, '\x80'), MaskOf(bytes, [](unsigned c) { return c == 0x80; }));
      EXPECT_EQ(UpperBytes(word), MaskOf(bytes, [](unsigned c) { return c >= 'A' && c <= 'Z'; }));
      EXPECT_EQ(DigitBytes(word), MaskOf(bytes, [](unsigned c) { return c >= '0' && c <= '9'; }));
      EXPECT_EQ(LetterBytes(word), MaskOf(bytes, [](unsigned c) {
                  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                }));
      EXPECT_EQ(NonAsciiBytes(word), MaskOf(bytes, [](unsigned c) { return c >= 0x80; }));
      char lowered[8];
      for (int i = 0; i < 8; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Only A to Z move, as in 65 to 97; '@', '[' and bytes from 0x80 up must come through
        // unchanged.
        lowered[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      }
      EXPECT_EQ(LowerWord(word), LoadWord(lowered));
    }
  }
}

TEST(ByteWordsTest, FirstFlaggedCountsBytes) {
  EXPECT_EQ(FirstFlagged(0x80), 0u);
  // Bytes 5 and 7 are flagged and the lower one wins; with no flag at all the answer is 8, one
  // past the last byte.
  EXPECT_EQ(FirstFlagged(std::uint64_t{0x80} << 40 | std::uint64_t{0x80} << 56), 5u);
  EXPECT_EQ(FirstFlagged(0), 8u);
}

TEST(ByteWordsTest, ReadDigitsStopsAtANonDigitOrTheLimit) {
  const std::string text = "0129x5";
  std::uint32_t value = 0;
  EXPECT_EQ(ReadDigits(text.data(), text.data() + text.size(), value), text.data() + 4);
  EXPECT_EQ(value, 129u);
  value = 7;  // digits are added to what the value holds
  // The range holds only "12", so 7 becomes 71 and then 712; the limit ends the run.
  EXPECT_EQ(ReadDigits(text.data() + 1, text.data() + 3, value), text.data() + 3);
  EXPECT_EQ(value, 712u);
  value = 0;
  // With no digit at the start, the returned pointer equals the start and the value is left alone.
  EXPECT_EQ(ReadDigits(text.data() + 4, text.data() + 6, value), text.data() + 4);
  EXPECT_EQ(value, 0u);
}

}  // namespace
}  // namespace px2dspx
