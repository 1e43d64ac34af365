// Eight bytes at a time: word loads, the byte masks built on them, and runs of decimal digits.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace px2dspx {

static_assert(std::endian::native == std::endian::little, "byte i of a loaded word is text[i]");

// A word with every byte 0x01, and the high bit of every byte.
inline constexpr std::uint64_t kEachByte = 0x0101010101010101u;
inline constexpr std::uint64_t kHighBits = 0x80 * kEachByte;

// The eight bytes at p as one word, byte i in bits 8i..8i+7.
inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}
// The same for the four bytes at p.
inline std::uint32_t LoadHalfWord(const char* p) {
  std::uint32_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The byte masks give the high bit of each byte of the word that has the property, and no other
// bit. The high bit of each byte of 0x00..0x7F that lies from lo to hi (1 <= lo <= hi < 0x7F):
// sums of seven bits and a bias below 0x80 carry into no neighbour.
constexpr std::uint64_t BytesInRange(std::uint64_t word, unsigned char lo, unsigned char hi) {
  const std::uint64_t low7 = word & ~kHighBits;
  const std::uint64_t fromLo = low7 + (0x80 - lo) * kEachByte;
  const std::uint64_t pastHi = low7 + (0x80 - hi - 1) * kEachByte;
  return ~word & fromLo & ~pastHi & kHighBits;
}
// Bytes of 0x80 or more.
constexpr std::uint64_t NonAsciiBytes(std::uint64_t word) { return word & kHighBits; }
// Bytes equal to c: after the xor such a byte is zero, the only one whose low seven bits plus
// 0x7F leave bit 7 clear while its own bit 7 is clear.
constexpr std::uint64_t BytesEqualTo(std::uint64_t word, char c) {
  constexpr std::uint64_t kLow7 = 0x7F * kEachByte;
  const std::uint64_t other = word ^ (static_cast<unsigned char>(c) * kEachByte);
  return ~(((other & kLow7) + kLow7) | other | kLow7);
}
// Bytes that are A..Z.
constexpr std::uint64_t UpperBytes(std::uint64_t word) { return BytesInRange(word, 'A', 'Z'); }
// Bytes that are 0..9.
constexpr std::uint64_t DigitBytes(std::uint64_t word) { return BytesInRange(word, '0', '9'); }
// Bytes that are ASCII letters: with bit 5 set, a letter lies from a to z.
constexpr std::uint64_t LetterBytes(std::uint64_t word) {
  return BytesInRange(word | 0x20 * kEachByte, 'a', 'z') & ~NonAsciiBytes(word);
}
// The word with A..Z turned into a..z (bit 5 set), every other byte unchanged.
constexpr std::uint64_t LowerWord(std::uint64_t word) { return word | (UpperBytes(word) >> 2); }
// Index of the first byte a mask flags; 8 when it flags none.
constexpr std::size_t FirstFlagged(std::uint64_t mask) {
  return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
}

// Reads the decimal digits from p up to limit (at most limit - p of them) into value, which
// grows by each digit (wrapping past its range, which callers refuse by the count); returns
// where the digits end.
template <typename Value>
constexpr const char* ReadDigits(const char* p, const char* limit, Value& value) {
  for (; p != limit; ++p) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
    if (digit > 9) break;
    value = static_cast<Value>(value * 10 + digit);
  }
  return p;
}

}  // namespace px2dspx
