// Token cutting and number reading shared by every parser of the converter.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "vocabulary/byte_words.h"

namespace px2dspx {

// The system's integer conversion: leading blanks, optional sign, then decimal digits or hex
// digits after "$", "x" or "0x" (x in either case; a sign goes before the prefix, as in "-$10");
// anything else (a trailing blank included) or a value outside the signed 32-bit range fails.
// Returns false on failure and leaves value untouched.
bool TextToInt(std::string_view text, std::int32_t& value);
// Value of c as a hexadecimal digit, -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// The integer TextToInt reads after its blanks, read from p on up to the first byte that is no
// part of it (end at the latest). Returns where it stopped, or nullptr when no digit was read
// or the value leaves the signed 32-bit range; value is set only when a number was read.
// Inline, as the readers of lists take their numbers with it.
inline const char* ReadInt(const char* p, const char* end, std::int32_t& value) {
  bool negative = false;
  bool hex = false;
  // A digit from 1 to 9 starts a decimal number; only another byte can be a sign or a prefix.
  if (p != end && static_cast<unsigned>(static_cast<unsigned char>(*p) - '1') > 8) {
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Setting bit 5 turns exactly "x" and "X" into "x".
    const auto isX = [](char c) { return (c | 0x20) == 'x'; };
    if (p != end && (*p == '$' || isX(*p))) {
      hex = true;
      ++p;
    } else if (end - p >= 2 && p[0] == '0' && isX(p[1])) {
      hex = true;
      p += 2;
    }
  }
  const char* const digits = p;
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  if (hex) {
    for (int digit = 0; p != end && (digit = HexDigitValue(*p)) >= 0; ++p) {
      magnitude = magnitude * 16 + digit;
      if (magnitude > limit) return nullptr;
    }
  } else {
    for (; p != end; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
      if (digit > 9) break;
      magnitude = magnitude * 10 + digit;
      if (magnitude > limit) return nullptr;
    }
  }
  if (p == digits) return nullptr;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return p;
}

// The system's real conversion: leading blanks, optional sign, digits with at most one "." (at
// least one digit, so ".5" and "5." are read), optional exponent e/E with optional sign and
// digits; "." is the decimal point whatever the locale; the whole text must be read. A value
// beyond the double range fails; one too small for it reads as zero. False on failure, value
// untouched.
bool TextToFloat(std::string_view text, double& value);

// Cuts the text before the first separator off source and returns it without its leading
// characters of code 32 or below (bytes of multi-byte characters are never trimmed); source keeps
// only the text after that separator, or becomes empty when there is none.
std::string FetchToken(std::string& source, char separator);
// Index of the first byte c in text, or npos: eight bytes at a time, as separators are looked
// for in every list a page holds.
inline std::size_t FindByte(std::string_view text, char c) {
  const auto firstEqual = [c](const char* at) {
    return FirstFlagged(BytesEqualTo(LoadWord(at), c));
  };
  const std::size_t n = text.size();
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) {
      if (text[i] == c) return i;
    }
    return std::string_view::npos;
  }
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    if (const std::size_t at = firstEqual(text.data() + i); at != 8) return i + at;
  }
  if (i == n) return std::string_view::npos;
  // The last eight bytes once more: those before i hold no c, so a flag is in the rest.
  const std::size_t at = firstEqual(text.data() + n - 8);
  return at == 8 ? std::string_view::npos : n - 8 + at;
}

// The same cut on a view: token and rest stay views into the original text, so walking a long
// list token by token copies nothing. Inline, as every parser cuts its texts with it.
inline std::string_view FetchToken(std::string_view& source, char separator) {
  if (source.empty()) return {};
  // Tokens are short: a word-at-a-time search finds the separator sooner than a library search
  // would start; long texts are left to the library.
  constexpr std::size_t kShort = 64;
  const std::size_t pos =
      source.size() <= kShort ? FindByte(source, separator) : source.find(separator);
  std::string_view token = source.substr(0, pos);
  source = pos == std::string_view::npos ? std::string_view() : source.substr(pos + 1);
  std::size_t start = 0;
  while (start < token.size() && static_cast<unsigned char>(token[start]) <= 32) ++start;
  return token.substr(start);
}
// FetchToken, then the token as a 32-bit integer; 0 when empty or not an integer.
std::int32_t FetchInt(std::string& source, char separator);
// FetchInt with the low 16 bits of the result.
std::uint16_t FetchWord(std::string& source, char separator);
// FetchToken, then the token as a real number; 0.0 when empty or not a number.
double FetchFloat(std::string& source, char separator);
// FetchToken, then the token as a whole number for layouts and view sizes: an integer text as
// is, a real text rounded to the nearest integer with halves away from zero; 0 when the token
// is no number or the result lies outside the signed 32-bit range.
std::int32_t FetchRoundedInt(std::string& source, char separator);
// Whether the separator can be neither part of a number nor a blank that FetchToken trims.
constexpr bool IsPlainSeparator(char separator) {
  return static_cast<unsigned char>(separator) > 32 && !(separator >= '0' && separator <= '9') &&
         separator != '.' && separator != '-' && separator != '+';
}
// The usual list of FetchRoundedInts read in one pass (the separator must be a plain one):
// numbers of at most nine digits, optionally followed by "." and at most six more, each ended
// by the separator or the end of the text; these are the tokens FetchRoundedInt reads as
// plain numbers without blanks or a sign, rounded the same way. Stops before the first number of
// any other shape, leaving it in rest; returns how many numbers it stored. Inline, so that the
// reader of layouts gets it for its separator and count.
inline std::size_t FetchUnsignedPlainInts(std::string_view& rest, char separator, std::int32_t* out,
                                          std::size_t count) {
  constexpr std::ptrdiff_t kMaxWholeDigits = 9;
  constexpr std::ptrdiff_t kMaxFractionDigits = 6;
  const auto digitOf = [](char c) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
  };
  const char* p = rest.data();
  const char* const end = p + rest.size();
  std::size_t done = 0;
  while (done < count && p != end) {
    const char* const start = p;
    std::uint32_t whole = digitOf(*p);
    if (whole > 9) break;               // no digit first: not a plain number
    p = ReadDigits(p + 1, end, whole);  // wraps only past nine digits, which are refused below
    if (p - start > kMaxWholeDigits) {
      p = start;
      break;
    }
    if (p != end && *p == separator) {
      ++p;  // the usual whole number
    } else if (p != end) {
      if (*p != '.') {
        p = start;
        break;
      }
      const char* const fractionStart = ++p;
      while (p != end && digitOf(*p) <= 9) ++p;
      if (p - fractionStart > kMaxFractionDigits || (p != end && *p != separator)) {
        p = start;
        break;
      }
      if (p != fractionStart && *fractionStart >= '5') ++whole;  // halves away from zero
      if (p != end) ++p;
    }
    out[done++] = static_cast<std::int32_t>(whole);
  }
  rest = std::string_view(p, static_cast<std::size_t>(end - p));
  return done;
}
// FetchRoundedInts from out[done] on, on the text left after the first done numbers.
void FetchRoundedIntsFrom(std::string_view rest, char separator, std::int32_t* out,
                          std::size_t done, std::size_t count);
// FetchRoundedInt applied count times to the text, the results in out: a list of plain numbers
// (such as a layout "16.0,8.0,420.0,28.0") is read in one pass, anything else token by token.
inline void FetchRoundedInts(std::string_view text, char separator, std::int32_t* out,
                             std::size_t count) {
  std::size_t done = 0;
  if (IsPlainSeparator(separator)) done = FetchUnsignedPlainInts(text, separator, out, count);
  if (done < count) FetchRoundedIntsFrom(text, separator, out, done, count);
}
// The same three readers on a view, which then keeps only the text after the separator.
std::int32_t FetchInt(std::string_view& source, char separator);
double FetchFloat(std::string_view& source, char separator);
std::int32_t FetchRoundedInt(std::string_view& source, char separator);

// The characters of the number contained in the text (integer or real mode).
std::string NumberText(std::string_view text, bool integerMode);
// Non-empty, and each character is "+", "-", ".", a digit or "E".
bool IsNumeric(std::string_view text);
// At least two characters, the first is letter (exact) and the second a digit.
bool IsPrefixedNumber(std::string_view text, char letter);
// Integer of NumberText(text, integer mode), or fallback when that is no integer.
std::uint16_t PrefixedNumber(std::string_view text, std::uint16_t fallback);
// a when flag, else b.
inline std::string_view IfThenStr(bool flag, std::string_view a, std::string_view b) {
  return flag ? a : b;
}

}  // namespace px2dspx
