// Conversions of Px property texts into colour values, numbers, flags and alignment codes.
#include "legacy/value_conversions.h"

#include <array>
#include <cmath>
#include <cstring>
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

// The colour of the hexadecimal digits of "RRGGBB" or "AARRGGBB" (Count 6 or 8): the last six,
// red in the low byte, read in one pass. False for a run with any other byte.
template <std::size_t Count>
bool HexRunColor(const char* digits, ColorValue& color) {
  int bad = 0;  // negative once any byte is no digit
  std::uint32_t run = 0;
  for (std::size_t i = 0; i < Count; ++i) {
    const int digit = HexDigit(digits[i]);
    bad |= digit;
    run = (run << 4) | static_cast<std::uint32_t>(digit & 0xF);
  }
  if (bad < 0) return false;
  color = ((run >> 16) & 0xFF) | (run & 0xFF00) | ((run & 0xFF) << 16);
  return true;
}

// The usual functional colours "rgb(R,G,B)" and "rgba(R,G,B,A)": three numbers of at most
// three digits each and, for the second, an opacity of plain digits with at most one ".". The
// colour and the opacity (1 when not given), as the general reading finds them; false for any
// other text, which the general reading then takes.
bool PlainFunctionalColor(std::string_view text, ColorValue& color, double& alpha) {
  constexpr std::string_view kRgb = "rgb(";
  constexpr std::string_view kRgba = "rgba(";
  std::size_t i = 0;
  if (text.starts_with(kRgb)) {
    i = kRgb.size();
  } else if (text.starts_with(kRgba)) {
    i = kRgba.size();
  } else {
    return false;
  }
  std::uint32_t components[3] = {};
  for (std::size_t part = 0; part < 3; ++part) {
    const std::size_t start = i;
    std::uint32_t value = 0;
    for (; i < text.size() && i - start < 3; ++i) {
      const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(text[i]) - '0');
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    if (i == start || i == text.size()) return false;
    components[part] = value & 0xFF;
    const char end = text[i++];
    if (part < 2 ? end != ',' : end != ',' && end != ')') return false;
  }
  if (text[i - 1] == ')') {
    if (i != text.size()) return false;
    alpha = 1.0;
  } else {
    // The opacity runs to the ")" that ends the text.
    if (text.back() != ')' || !PlainDecimalValue(text.substr(i, text.size() - 1 - i), alpha)) {
      return false;
    }
  }
  color = components[0] | (components[1] << 8) | (components[2] << 16);
  return true;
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

PxColorResult PxColorOfText(std::string_view text) {
  PxColorResult result;
  if (text[0] == '#') {
    // "#AARRGGBB" and "#RRGGBB" of hexadecimal digits only: the last six are the colour.
    if (text.size() == 9 ? HexRunColor<8>(text.data() + 1, result.color)
                         : text.size() == 7 && HexRunColor<6>(text.data() + 1, result.color)) {
      return result;
    }
  } else if (double alpha = 0.0; PlainFunctionalColor(text, result.color, alpha)) {
    result.ColorAlpha = AlphaPercent(alpha);
    return result;
  }
  return PxColorOfAnyText(text);
}

PxColorResult PxColorOfAnyText(std::string_view text) {
  PxColorResult result;
  result.ColorAlpha = 1;
  result.ColorTransparent = SameText(text, "transparent");
  if (result.ColorTransparent) {
    result.color = kWhite;
    return result;
  }
  if (text[0] == '#') {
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

// PxFloat of a text of more than fifteen kept digits: the general conversion of those digits,
// its sign and its point. Apart, as it needs a copy that the usual numbers do without.
[[gnu::noinline]] double LongFloat(std::string_view text) {
  double value = 0.0;
  return TextToFloat(NumberText(text, false), value) ? value : 0.0;
}

}  // namespace

double PxFloat(std::string_view text) {
  // One pass over the bytes, keeping what a number can hold: signs, digits and the first ".";
  // every other byte is skipped, and a second "." ends the number. A sign counts only before
  // anything but zeros (which it makes leading zeros, dropped); a sign anywhere else, or no
  // digit, makes the text no number (0.0).
  static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr std::size_t kNoPoint = std::string_view::npos;
  bool sign = false;
  bool negative = false;
  std::size_t digits = 0;
  std::size_t whole_digits = kNoPoint;  // digits before the ".", once one is read
  std::uint64_t mantissa = 0;           // the digits as an integer
  for (const char c : text) {
    const auto digit = static_cast<std::uint64_t>(static_cast<unsigned char>(c) - '0');
    if (digit <= 9) {
      ++digits;
      mantissa = mantissa * 10 + digit;
    } else if (c == '+' || c == '-') {
      // Past nineteen digits the integer has wrapped and no longer tells zeros from others.
      if (digits > 19) return LongFloat(text);
      if (sign || mantissa != 0 || whole_digits != kNoPoint) return 0.0;
      sign = true;
      negative = c == '-';
      digits = 0;
    } else if (c == '.') {
      if (whole_digits != kNoPoint) break;
      whole_digits = digits;
    }
  }
  if (digits == 0) return 0.0;
  // Up to fifteen digits are an integer a double holds exactly, and the value is that integer
  // over a power of ten, rounded once; longer numbers take the general conversion.
  if (digits < kPowers.size()) {
    const std::size_t fraction_digits = whole_digits == kNoPoint ? 0 : digits - whole_digits;
    const double magnitude = static_cast<double>(mantissa) / kPowers[fraction_digits];
    return negative ? -magnitude : magnitude;
  }
  return LongFloat(text);
}

std::int32_t PxInt(std::string_view text) {
  // One pass over the bytes, as PxFloat reads them, with the number ending at the first "." and
  // no value beyond the signed 32-bit range (0 for such a text).
  bool sign = false;
  bool negative = false;
  std::int64_t limit = (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    const auto digit = static_cast<std::int64_t>(static_cast<unsigned char>(c)) - '0';
    if (digit >= 0 && digit <= 9) {
      magnitude = magnitude * 10 + digit;
      if (magnitude > limit) return 0;
    } else if (c == '+' || c == '-') {
      if (sign || magnitude != 0) return 0;
      sign = true;
      negative = c == '-';
      if (negative) ++limit;
    } else if (c == '.') {
      break;
    }
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace px2dspx
