// Token cutting, the integer and real conversions, and the number filters built on them.
#include "vocabulary/text_helpers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace px2dspx {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Largest integer up to which every integer is a double, and the powers of ten that are doubles.
constexpr std::uint64_t kMaxExactMantissa = std::uint64_t{1} << 53;
constexpr std::int64_t kMaxExactPower = 22;
constexpr std::array<double, kMaxExactPower + 1> kExactPowers = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

std::int32_t IntOrZero(std::string_view token) {
  std::int32_t value = 0;
  return TextToInt(token, value) ? value : 0;
}

}  // namespace

bool TextToInt(std::string_view text, std::int32_t& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  std::int32_t read = 0;
  const char* const stop = ReadInt(p, end, read);
  if (stop == nullptr || stop != end) return false;
  value = read;
  return true;
}

bool TextToFloat(std::string_view text, double& value) {
  std::size_t i = SkipBlanks(text);
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t numberStart = i;
  // Decimal exponent of the first significant digit relative to the decimal point, for telling
  // overflow from underflow when the value does not fit.
  std::int64_t leadExponent = 0;
  bool significant = false;
  std::size_t digits = 0;
  // The digits as an integer, while it stays one a double holds exactly, and the power of ten
  // it stands for.
  std::uint64_t mantissa = 0;
  bool exact = true;
  std::int64_t scale = 0;
  const auto take = [&](char c) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (exact && mantissa <= (kMaxExactMantissa - digit) / 10) {
      mantissa = mantissa * 10 + digit;
    } else {
      exact = false;
    }
  };
  for (; i < n && IsDigit(text[i]); ++i, ++digits) {
    take(text[i]);
    if (significant) {
      ++leadExponent;
    } else if (text[i] != '0') {
      significant = true;
    }
  }
  if (i < n && text[i] == '.') {
    ++i;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) {
      take(text[i]);
      --scale;
      if (!significant) {
        --leadExponent;
        if (text[i] != '0') significant = true;
      }
    }
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    if (i == n) return false;
    std::int64_t exponent = 0;
    for (; i < n; ++i) {
      if (!IsDigit(text[i])) return false;
      if (exponent < 1'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    leadExponent += exponentNegative ? -exponent : exponent;
    scale += exponentNegative ? -exponent : exponent;
  }
  if (i != n) return false;

  // An exact integer times or over an exact power of ten is rounded once, to the value the
  // full conversion below gives; most numbers of a page are read this way.
  if (exact && scale >= -kMaxExactPower && scale <= kMaxExactPower) {
    const auto whole = static_cast<double>(mantissa);
    const double magnitude = scale < 0 ? whole / kExactPowers[static_cast<std::size_t>(-scale)]
                                       : whole * kExactPowers[static_cast<std::size_t>(scale)];
    value = negative ? -magnitude : magnitude;
    return true;
  }

  const char* first = text.data() + numberStart;
  const char* last = text.data() + n;
  double magnitude = 0.0;
  const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    if (!significant || leadExponent > 0) return false;
    magnitude = 0.0;  // too small for a double: reads as zero
  } else if (error != std::errc() || end != last) {
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

std::string FetchToken(std::string& source, char separator) {
  std::string_view rest(source);
  std::string token(FetchToken(rest, separator));
  source.erase(0, source.size() - rest.size());
  return token;
}

std::int32_t FetchInt(std::string_view& source, char separator) {
  return IntOrZero(FetchToken(source, separator));
}

double FetchFloat(std::string_view& source, char separator) {
  double value = 0.0;
  if (!TextToFloat(FetchToken(source, separator), value)) value = 0.0;
  return value;
}

std::int32_t FetchRoundedInt(std::string_view& source, char separator) {
  const std::string_view token = FetchToken(source, separator);
  std::int32_t result = 0;
  if (TextToInt(token, result)) return result;
  double real = 0.0;
  if (!TextToFloat(token, real)) return 0;
  const double rounded = std::round(real);  // halves away from zero
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
      rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return static_cast<std::int32_t>(rounded);
  }
  return 0;
}

void FetchRoundedIntsFrom(std::string_view rest, char separator, std::int32_t* out,
                          std::size_t done, std::size_t count) {
  for (; done < count; ++done) out[done] = FetchRoundedInt(rest, separator);
}

// The readers on an owned text cut it the same way and then drop what they read.
std::int32_t FetchInt(std::string& source, char separator) {
  std::string_view rest(source);
  const std::int32_t value = FetchInt(rest, separator);
  source.erase(0, source.size() - rest.size());
  return value;
}

std::uint16_t FetchWord(std::string& source, char separator) {
  return static_cast<std::uint16_t>(FetchInt(source, separator));
}

double FetchFloat(std::string& source, char separator) {
  std::string_view rest(source);
  const double value = FetchFloat(rest, separator);
  source.erase(0, source.size() - rest.size());
  return value;
}

std::int32_t FetchRoundedInt(std::string& source, char separator) {
  std::string_view rest(source);
  const std::int32_t value = FetchRoundedInt(rest, separator);
  source.erase(0, source.size() - rest.size());
  return value;
}

std::string NumberText(std::string_view text, bool integerMode) {
  std::string result;
  bool leadingZero = false;
  bool hasPoint = false;
  for (const char c : text) {
    if (c == '+' || c == '-' || (c >= '1' && c <= '9')) {
      result += c;
    } else if (c == '0') {
      if (result.empty()) {
        leadingZero = true;
      } else {
        result += c;
      }
    } else if (c == '.') {
      if (integerMode || hasPoint) break;
      result += c;
      hasPoint = true;
    }
  }
  // A number that was nothing but zeros before its end or its decimal point is "0".
  if (result.empty() && leadingZero) result.push_back('0');
  return result;
}

bool IsNumeric(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!(IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'E')) return false;
  }
  return true;
}

bool IsPrefixedNumber(std::string_view text, char letter) {
  return text.size() >= 2 && text[0] == letter && IsDigit(text[1]);
}

std::uint16_t PrefixedNumber(std::string_view text, std::uint16_t fallback) {
  std::int32_t value = 0;
  if (!TextToInt(NumberText(text, true), value)) return fallback;
  return static_cast<std::uint16_t>(value);
}

}  // namespace px2dspx
