// Token cutting and number reading shared by every parser of the converter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace px2dspx {

// The system's integer conversion: leading blanks, optional sign, then decimal digits or hex
// digits after "$", "x" or "0x" (x in either case; a sign goes before the prefix, as in "-$10");
// anything else (a trailing blank included) or a value outside the signed 32-bit range fails.
// Returns false on failure and leaves value untouched.
bool TextToInt(std::string_view text, std::int32_t& value);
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
// The same cut on a view: token and rest stay views into the original text, so walking a long
// list token by token copies nothing. Inline, as every parser cuts its texts with it.
inline std::string_view FetchToken(std::string_view& source, char separator) {
  if (source.empty()) return {};
  // Tokens are short: a plain loop finds the separator sooner than a library search would
  // start; long texts are left to the library.
  std::size_t pos = 0;
  constexpr std::size_t kShort = 32;
  if (source.size() <= kShort) {
    while (pos < source.size() && source[pos] != separator) ++pos;
    if (pos == source.size()) pos = std::string_view::npos;
  } else {
    pos = source.find(separator);
  }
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
// FetchRoundedInt applied count times to the text, the results in out: a list of plain numbers
// (such as a layout "16.0,8.0,420.0,28.0") is read in one pass, anything else token by token.
void FetchRoundedInts(std::string_view text, char separator, std::int32_t* out, std::size_t count);
// The same three readers on a view, which then keeps only the text after the separator.
std::int32_t FetchInt(std::string_view& source, char separator);
double FetchFloat(std::string_view& source, char separator);
std::int32_t FetchRoundedInt(std::string_view& source, char separator);

// The characters of the number contained in the text (integer or real mode).
std::string NumberText(std::string_view text, bool integer_mode);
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
