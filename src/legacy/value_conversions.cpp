// Conversions of Px property texts into colour values, numbers, flags and alignment codes.
#include "legacy/value_conversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "legacy/color_names.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {
namespace {

constexpr ColorValue kWhite = 0xFFFFFF;

// Value of each byte as a hexadecimal digit, -1 for any other byte.
constexpr std::array<std::int8_t, 256> kHexDigits = [] {
  std::array<std::int8_t, 256> digits{};
  digits.fill(-1);
  for (int c = '0'; c <= '9'; ++c) digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
  return digits;
}();

int HexDigit(char c) { return kHexDigits[static_cast<unsigned char>(c)]; }

// Low byte of an opacity given as a fraction: the percentage rounded half to even, taken
// modulo 256 like the low byte of any integer; 0 for a value that is no finite number.
std::uint8_t AlphaPercent(double alpha) {
  const double percent = std::nearbyint(alpha * 100.0);  // default rounding: half to even
  if (!std::isfinite(percent)) return 0;
  double low = std::fmod(percent, 256.0);
  if (low < 0) low += 256.0;
  return static_cast<std::uint8_t>(static_cast<int>(low) & 0xFF);
}

bool IsHexRun(std::string_view text) {
  for (const char c : text) {
    if (HexDigit(c) < 0) return false;
  }
  return true;
}

// The colour of six hexadecimal digits RRGGBB, red in the low byte.
ColorValue RgbOfHex(std::string_view digits) {
  ColorValue color = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    const int value = HexDigit(digits[2 * part]) * 16 + HexDigit(digits[2 * part + 1]);
    color |= static_cast<ColorValue>(value) << (8 * part);
  }
  return color;
}

}  // namespace

ColorValue HexColor(std::string_view text) {
  if (text.size() < 6 || text.size() > 7) return kWhite;
  for (const char c : text) {
    if (c != '#' && HexDigit(c) < 0) return kWhite;
  }
  const std::size_t skip = text[0] == '#' ? 1 : 0;
  ColorValue color = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    // Two digits per component, fewer when the text ends; a "#" among them makes the colour
    // malformed.
    const std::string_view pair = text.substr(skip + 2 * part, 2);
    int value = 0;
    for (const char c : pair) {
      const int digit = HexDigit(c);
      if (digit < 0) return kWhite;
      value = value * 16 + digit;
    }
    color |= static_cast<ColorValue>(value) << (8 * part);
  }
  return color;
}

namespace {

// For a text of exactly nine characters (a UTF-8 sequence counts as one), the byte offset of
// its fourth character; npos for any other length.
std::size_t NinthCharacterRest(std::string_view text) {
  std::size_t characters = 0;
  std::size_t fourth = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (characters == 3) fourth = i;
    ++characters;
  }
  return characters == 9 ? fourth : std::string_view::npos;
}

}  // namespace

PxColorResult PxColor(std::string_view text) {
  PxColorResult result;
  if (text.empty()) {
    // What the functional notation makes of no text at all: black, opacity 0. Most colours a
    // record has room for are not given.
    result.ColorAlpha = 0;
    return result;
  }
  result.ColorAlpha = 1;
  result.ColorTransparent = SameText(text, "transparent");
  if (result.ColorTransparent) {
    result.color = kWhite;
    return result;
  }
  if (!text.empty() && text[0] == '#') {
    // The usual "#AARRGGBB" and "#RRGGBB" of hexadecimal digits only: the last six are the
    // colour, as the general reading below finds.
    if ((text.size() == 9 || text.size() == 7) && IsHexRun(text.substr(1))) {
      result.color = RgbOfHex(text.substr(text.size() - 6));
      return result;
    }
    if (const std::size_t rest = NinthCharacterRest(text); rest != std::string_view::npos) {
      // "#AARRGGBB": the alpha digits (characters 2 and 3) are dropped. Six kept bytes are six
      // characters; any other count holds a character that is no hexadecimal digit.
      const std::string_view kept = text.substr(rest);
      std::array<char, 7> rgb{'#'};
      kept.copy(rgb.data() + 1, 6);
      result.color = kept.size() == 6 ? HexColor(std::string_view(rgb.data(), rgb.size()))
                                      : HexColor(kept);
    } else {
      result.color = HexColor(text);
    }
    return result;
  }
  if (text.find('(') == std::string_view::npos) {
    if (const auto named = ColorOfName(text)) {
      result.color = *named;
      return result;
    }
  }
  // Functional notation: a name, "(", red, green, blue and an optional alpha, ")".
  std::string_view rest = text;
  FetchToken(rest, '(');
  const std::int32_t red = FetchInt(rest, ',');
  const std::int32_t green = FetchInt(rest, ',');
  std::int32_t blue = 0;
  double alpha = 0.0;
  if (rest.find(',') == std::string_view::npos && rest.find(')') != std::string_view::npos) {
    // Three components: the blue one ends at the ")" and the colour is opaque.
    blue = FetchInt(rest, ')');
    alpha = 1.0;
  } else {
    blue = FetchInt(rest, ',');
    alpha = FetchFloat(rest, ')');
  }
  result.ColorAlpha = AlphaPercent(alpha);
  result.color = (static_cast<ColorValue>(red) & 0xFF) | ((static_cast<ColorValue>(green) & 0xFF) << 8) |
                 ((static_cast<ColorValue>(blue) & 0xFF) << 16);
  return result;
}

namespace {

// Whether the text is nothing but digits with at most one ".", and at least one digit: the
// usual factor or number, which NumberText would only rid of its leading zeros.
bool IsPlainDecimal(std::string_view text) {
  bool point = false;
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

double PxFloat(std::string_view text) {
  double value = 0.0;
  if (IsPlainDecimal(text)) return TextToFloat(text, value) ? value : 0.0;
  if (!TextToFloat(NumberText(text, false), value)) return 0.0;
  return value;
}

std::int32_t PxInt(std::string_view text) {
  // A plain number of up to nine digits is its own value (leading zeros add nothing).
  if (!text.empty() && text.size() <= 9 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::int32_t plain = 0;
    for (const char c : text) plain = plain * 10 + (c - '0');
    return plain;
  }
  const std::string digits = NumberText(text, true);
  std::int32_t value = 0;
  if (digits.empty() || !TextToInt(digits, value)) return 0;
  return value;
}

bool PxBool(std::string_view text) {
  constexpr std::string_view kTrueLetters = "ATYaty";
  return !text.empty() && kTrueLetters.find(text[0]) != std::string_view::npos;
}

int PxAlign(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == 'R' || text[0] == 'r') return 1;
  if (text[0] == 'C' || text[0] == 'c') return 2;
  return 0;
}

}  // namespace px2dspx
