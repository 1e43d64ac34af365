// The colour keywords a Px colour text may name, with their colours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace px2dspx {

// One colour keyword and its red, green and blue components.
struct NamedColor {
  std::string_view name;
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

inline constexpr std::size_t kNamedColorCount = 147;

// The keywords in lower case, sorted by name for binary search; both spellings "gray" and "grey"
// are listed where a keyword has them.
extern const std::array<NamedColor, kNamedColorCount> kNamedColors;

// Colour value (red in the low byte, then green, then blue) of a keyword, ASCII case ignored;
// nothing when the text is no keyword.
std::optional<std::uint32_t> ColorOfName(std::string_view name);

}  // namespace px2dspx
