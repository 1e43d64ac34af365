// Test support: the bytes an omni graphic record holds around its limit blocks when no binding
// supplied a limit, written out from the template's byte runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace px2dspx {

// First offset and end of the area: the four 28-byte limit blocks from 426 to 537 and the flag
// bytes at 422, 538 and 546.
inline constexpr std::size_t kOmniLimitAreaBegin = 422;
inline constexpr std::size_t kOmniLimitAreaEnd = 554;

// The template's bytes from kOmniLimitAreaBegin to kOmniLimitAreaEnd.
inline std::vector<std::uint8_t> OmniTemplateLimitArea() {
  std::vector<std::uint8_t> area(kOmniLimitAreaEnd - kOmniLimitAreaBegin, 0);
  const auto run = [&](std::size_t at, std::initializer_list<int> bytes) {
    for (const int b : bytes) area[at++ - kOmniLimitAreaBegin] = static_cast<std::uint8_t>(b);
  };
  run(422, {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x6F, 0x00, 0x00, 0x00, 0x02, 0x00,
            0x63, 0x00, 0x00, 0x00, 0x55});
  run(452, {0x52, 0x40});
  run(458, {0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x5D, 0x00, 0x00, 0x00, 0x55});
  run(480, {0x10, 0x40, 0x01, 0x00, 0x00, 0x00, 0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x64, 0x00,
            0x00, 0x00, 0x55});
  run(508, {0x51, 0x40});
  run(514, {0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x5E, 0x00, 0x00, 0x00, 0x55});
  run(536, {0x10, 0x40, 0x01});
  run(546, {0x01});
  return area;
}

}  // namespace px2dspx
