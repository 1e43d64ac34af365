// Conversions of Px property texts into colour values, numbers, flags and alignment codes.
#include "legacy/value_conversions.h"

#include <algorithm>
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
  for (int c = '0'; c <= '9'; ++c)
    digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c)
    digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c)
    digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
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

// The colour of the hexadecimal digits "RRGGBB" (Count 6), or of "RRGGB" (Count 5, blue of one
// digit), red in the low byte, read in one pass. False for a run with any other byte.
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
  constexpr unsigned kBlueBits = 4 * (Count - 4);
  color = (run >> (kBlueBits + 8)) | (((run >> kBlueBits) & 0xFF) << 8) |
          ((run & ((1U << kBlueBits) - 1)) << 16);
  return true;
}

// The colour of a text that begins with "#": "#RRGGBB"; "#RRGGB"; "#" and two characters of
// any kind (the alpha digits) followed by "RRGGBB", nine characters in all, a UTF-8 sequence
// counting as one. White for any other text.
ColorValue HashColor(std::string_view text) {
  ColorValue color = kWhite;
  const std::size_t n = text.size();
  if (n == 7) {
    HexRunColor<6>(text.data() + 1, color);
  } else if (n == 6) {
    HexRunColor<5>(text.data() + 1, color);
  } else if (n >= 8) {
    // The six digits end the text; the bytes between them and the "#" must start exactly two
    // characters (a UTF-8 sequence is one character, its continuation bytes start none).
    std::size_t starts = 0;
    for (std::size_t i = 1; i + 6 < n; ++i) {
      starts += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    if (starts == 2) HexRunColor<6>(text.data() + n - 6, color);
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

// FetchInt (rest, separator) for a separator that is no part of any integer ("," and ")"), in
// one pass: past the blanks, the integer is read up to the first byte it cannot take, and it
// counts when that byte is the separator or the end of the text; 0 otherwise.
std::int32_t FetchComponent(std::string_view& rest, char separator) {
  const char* p = rest.data();
  const char* const end = p + rest.size();
  while (p != end && static_cast<unsigned char>(*p) <= 32) ++p;
  std::int32_t value = 0;
  const char* stop = ReadInt(p, end, value);
  if (stop == nullptr || (stop != end && *stop != separator)) {
    value = 0;
    const std::size_t at =
        FindByte(std::string_view(p, static_cast<std::size_t>(end - p)), separator);
    stop = at == std::string_view::npos ? end : p + at;
  }
  rest = stop == end ? std::string_view()
                     : std::string_view(stop + 1, static_cast<std::size_t>(end - stop - 1));
  return value;
}

// The colour of a text that does not begin with "#": "transparent", a colour keyword or the
// functional notation. Apart from the hexadecimal colours, which need none of its calls.
[[gnu::noinline]] PxColorResult WordColor(std::string_view text) {
  PxColorResult result;
  if (SameText(text, "transparent")) {
    result.color = kWhite;
    result.colorTransparent = true;
    return result;
  }
  const std::size_t open = FindByte(text, '(');
  if (open == std::string_view::npos) {
    if (const auto named = ColorOfName(text)) {
      result.color = *named;
    } else {
      result.colorAlpha = 0;  // neither a name nor a functional colour: black, opacity 0
    }
    return result;
  }
  // Functional notation: a name, "(", red, green, blue and an optional alpha, ")".
  std::string_view rest = text.substr(open + 1);
  const std::int32_t red = FetchComponent(rest, ',');
  const std::int32_t green = FetchComponent(rest, ',');
  std::int32_t blue = 0;
  if (FindByte(rest, ',') == std::string_view::npos) {
    // Three components: the blue one ends at the ")", and the colour is opaque (100 %) when one
    // follows.
    result.colorAlpha = FindByte(rest, ')') == std::string_view::npos ? 0 : 100;
    blue = FetchComponent(rest, ')');
  } else {
    blue = FetchComponent(rest, ',');
    result.colorAlpha = AlphaPercent(FetchFloat(rest, ')'));
  }
  result.color = (static_cast<ColorValue>(red) & 0xFF) |
                 ((static_cast<ColorValue>(green) & 0xFF) << 8) |
                 ((static_cast<ColorValue>(blue) & 0xFF) << 16);
  return result;
}

}  // namespace

PxColorResult PxColorOfText(std::string_view text) {
  if (text[0] == '#') return PxColorResult{HashColor(text), 1, false};
  return WordColor(text);
}

std::string ColorText(std::int64_t color) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const auto value = static_cast<std::uint32_t>(color);
  std::string text = "#";
  for (int shift = 0; shift <= 16; shift += 8) {
    text += kDigits[(value >> (shift + 4)) & 0xF];
    text += kDigits[(value >> shift) & 0xF];
  }
  return text;
}

bool IsPlainColor(std::string_view text) {
  if (text.starts_with('#')) {
    const std::string_view digits = text.substr(1);
    return (digits.size() == 6 || digits.size() == 8) &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; });
  }
  return StartsWithText(text, "rgb(") || StartsWithText(text, "rgba(") ||
         ColorOfName(text).has_value();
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
  std::size_t wholeDigits = kNoPoint;  // digits before the ".", once one is read
  std::uint64_t mantissa = 0;          // the digits as an integer
  for (const char c : text) {
    const auto digit = static_cast<std::uint64_t>(static_cast<unsigned char>(c) - '0');
    if (digit <= 9) {
      ++digits;
      mantissa = mantissa * 10 + digit;
    } else if (c == '+' || c == '-') {
      // Past nineteen digits the integer has wrapped and no longer tells zeros from others.
      if (digits > 19) return LongFloat(text);
      if (sign || mantissa != 0 || wholeDigits != kNoPoint) return 0.0;
      sign = true;
      negative = c == '-';
      digits = 0;
    } else if (c == '.') {
      if (wholeDigits != kNoPoint) break;
      wholeDigits = digits;
    }
  }
  if (digits == 0) return 0.0;
  // Up to fifteen digits are an integer a double holds exactly, and the value is that integer
  // over a power of ten, rounded once; longer numbers take the general conversion.
  if (digits < kPowers.size()) {
    const std::size_t fractionDigits = wholeDigits == kNoPoint ? 0 : digits - wholeDigits;
    const double magnitude = static_cast<double>(mantissa) / kPowers[fractionDigits];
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
