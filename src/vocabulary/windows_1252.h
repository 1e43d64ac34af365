// The Windows-1252 code page: the characters of its bytes 0x80..0x9F, the rest being Latin-1.
#pragma once

#include <array>

namespace px2dspx {

// The characters of the bytes 0x80..0x9F, indexed by byte - 0x80; 0 marks the five bytes the code
// page leaves undefined. Every other byte stands for the code point of its own value.
// clang-format off
inline constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88..8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98..9F
};
// clang-format on

// The character of a Windows-1252 byte; U+FFFD for the five bytes the code page leaves undefined.
constexpr char32_t Windows1252CodePoint(unsigned char byte) {
  if (byte < 0x80 || byte > 0x9F) return byte;
  const char32_t cp = kWindows1252High[byte - 0x80];
  return cp == 0 ? 0xFFFD : cp;
}

}  // namespace px2dspx
