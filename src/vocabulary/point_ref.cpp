// Parsing of textual point references into device, object, property and array index.
#include "vocabulary/point_ref.h"

#include <limits>
#include <string>

#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

constexpr std::uint16_t kDeviceObjectType = 8;
constexpr std::uint16_t kPresentValue = 85;
constexpr std::uint16_t kPropertyNotFound = 65535;

// Reads a text of one to nine decimal digits, the usual number of a reference; false for any
// other text. Such a text is a number the integer conversion reads the same way, and it cannot
// overflow.
bool ReadShortDecimal(std::string_view text, std::int32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  std::int32_t result = 0;
  for (const char c : text) {
    const int digit = c - '0';
    if (digit < 0 || digit > 9) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

std::int32_t IntOrZero(std::string_view token) {
  std::int32_t value = 0;
  if (ReadShortDecimal(token, value)) return value;
  return TextToInt(token, value) ? value : 0;
}

// Length of the run of at most nine decimal digits that source opens with, and their value.
std::size_t LeadingDigits(std::string_view source, std::int32_t& value) {
  const std::size_t limit = source.size() < 9 ? source.size() : 9;
  std::size_t i = 0;
  std::int32_t result = 0;
  for (; i < limit; ++i) {
    const int digit = source[i] - '0';
    if (digit < 0 || digit > 9) break;
    result = result * 10 + digit;
  }
  value = result;
  return i;
}

// Whether source opens with a run of one to nine digits that the separator or the end of
// source follows; then the run is cut off source with the separator, as FetchToken would cut
// it, and its value is what the integer conversion reads from it.
bool CutShortDecimal(std::string_view& source, char separator, std::int32_t& value) {
  std::int32_t digits = 0;
  const std::size_t n = LeadingDigits(source, digits);
  if (n == 0) return false;
  if (n == source.size()) {
    source = {};
  } else if (source[n] == separator) {
    source.remove_prefix(n + 1);
  } else {
    return false;
  }
  value = digits;
  return true;
}

// The same for a run that follows the letter in either case; the letter and a digit open every
// prefixed number.
bool CutPrefixedShortDecimal(std::string_view& source, char letter, char separator,
                             std::int32_t& value) {
  if (source.size() < 2 || (source[0] | 0x20) != letter) return false;
  std::string_view rest = source.substr(1);
  if (!CutShortDecimal(rest, separator, value)) return false;
  source = rest;
  return true;
}

// FetchToken, then IntOrZero of the token; the usual token of a few digits is read as it is
// cut.
[[gnu::always_inline]] inline std::int32_t CutInt(std::string_view& source, char separator) {
  std::int32_t value = 0;
  if (CutShortDecimal(source, separator, value)) return value;
  return IntOrZero(FetchToken(source, separator));
}

// PrefixedNumber of a text that begins with its letter and a digit: the letter followed by
// nothing but a few digits is read directly (the digits are the whole number, leading zeros
// included), any other text by the number filter.
std::uint16_t PrefixedOrDefault(std::string_view text, std::uint16_t fallback) {
  std::int32_t value = 0;
  if (ReadShortDecimal(text.substr(1), value)) return static_cast<std::uint16_t>(value);
  return PrefixedNumber(text, fallback);
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// IsPrefixedNumber for the lower-case letter, which the text may hold in either case.
constexpr bool StartsWithLetterAndDigit(std::string_view text, char letter) {
  return text.size() >= 2 && (text[0] | 0x20) == letter && IsDigit(text[1]);
}

constexpr bool IsLetter(char c) { return static_cast<unsigned>((c | 0x20) - 'a') < 26; }

// IsNumeric of the text with its letters in lower case: nothing but digits, "+", "-" and ".".
constexpr bool IsNumericLowered(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!(IsDigit(c) || c == '+' || c == '-' || c == '.')) return false;
  }
  return true;
}

// Whether the text of an object part, in any letter case, names the display's own object.
bool NamesOwnObject(std::string_view typeText) {
  const LoweredAscii<64> lowered(typeText);
  const std::string_view s = lowered.View();
  return s.find("sameobj") != std::string_view::npos ||
         s.find("tmplobjinstance") != std::string_view::npos;
}

}  // namespace

// The reference is read where it stands, its letters in any case. Each part is cut at its
// separator as FetchToken cuts it; the parts of the usual reference (a few digits before the
// colon, two letters before the first "-", a few digits before the next "-", "[" or "]") are
// read on the way to their separator.
PointRef ParsePointRef(std::string_view text) {
  PointRef ref;

  // A reference without a device part names the display's own device, unless it is a bare number.
  std::int32_t deviceNumber = 0;
  const std::size_t digits = LeadingDigits(text, deviceNumber);
  const std::size_t colon = digits < text.size() && text[digits] == ':' ? digits : text.find(':');
  ref.ownDevice = colon == std::string_view::npos ? !IsNumericLowered(text)
                                                  : SameTextAsLower(text.substr(0, 7), "samedev");
  std::string_view s = text;
  if (!ref.ownDevice) {
    std::string_view device = text;
    s = {};
    if (colon != std::string_view::npos) {
      device = text.substr(0, colon);
      s = text.substr(colon + 1);
    }
    ref.device = digits == device.size() ? deviceNumber : IntOrZero(FetchToken(device, ':'));
  }

  // The object part; the usual one, two letters, is looked up in one step.
  int type = -1;
  if (s.size() >= 3 && IsLetter(s[0]) && IsLetter(s[1]) && s[2] == '-') {
    type = ObjTypeOfLetters(s[0], s[1]);
    s.remove_prefix(3);
  } else {
    const std::string_view typeText = FetchToken(s, '-');
    if (StartsWithLetterAndDigit(typeText, 't')) {
      type = PrefixedOrDefault(typeText, 0);
    } else {
      type = ObjTypeIndex(typeText);
      if (type == -1) ref.ownObject = NamesOwnObject(typeText);
    }
  }
  if (type != -1) ref.objectType = static_cast<std::uint16_t>(type);
  if (s.empty()) return ref;

  // A device object has no instance part; the display's own object takes its instance from the
  // display.
  if (ref.objectType != kDeviceObjectType && !ref.ownObject) ref.instance = CutInt(s, '-');
  if (s.empty()) return ref;

  // The usual property, "p" and its number, is read as it is cut.
  if (std::int32_t number = 0; CutPrefixedShortDecimal(s, 'p', '[', number)) {
    ref.property = static_cast<std::uint16_t>(number);
  } else {
    const std::string_view propertyText = FetchToken(s, '[');
    if (StartsWithLetterAndDigit(propertyText, 'p')) {
      ref.property = PrefixedOrDefault(propertyText, kPresentValue);
    } else {
      const int property = PropertyIdOf(propertyText);
      ref.property = property == -1 ? kPropertyNotFound : static_cast<std::uint16_t>(property);
    }
  }

  // The index is the token before the first "]", when there is one.
  std::int32_t index = 0;
  const std::size_t indexDigits = LeadingDigits(s, index);
  if (indexDigits != 0 && indexDigits < s.size() && s[indexDigits] == ']') {
    ref.hasIndex = true;
  } else {
    ref.hasIndex = s.find(']') != std::string_view::npos;
    if (ref.hasIndex) index = CutInt(s, ']');
  }
  if (ref.hasIndex) ref.index = static_cast<std::uint8_t>(index);
  return ref;
}

namespace {

// Cuts a run of one or more decimal digits off the front of text and reads it, the value
// staying at the largest whole number when the digits go beyond it; none when the text opens
// with no digit.
std::optional<std::uint64_t> CutDigits(std::string_view& text) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  std::size_t n = 0;
  std::uint64_t value = 0;
  for (; n < text.size() && text[n] >= '0' && text[n] <= '9'; ++n) {
    const auto digit = static_cast<std::uint64_t>(text[n] - '0');
    value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
  }
  text.remove_prefix(n);
  if (n == 0) return std::nullopt;
  return value;
}

// Cuts a leading character off text when it is c; false otherwise.
bool CutChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<PointRefNumbers> FullPointRefNumbers(std::string_view text) {
  PointRefNumbers numbers;
  std::string_view rest = text;
  const std::optional<std::uint64_t> device = CutDigits(rest);
  if (!device || !CutChar(rest, ':')) return std::nullopt;
  numbers.device = *device;
  std::size_t letters = 0;
  while (letters < rest.size() && FoldAscii(rest[letters]) >= 'a' &&
         FoldAscii(rest[letters]) <= 'z') {
    ++letters;
  }
  if (letters == 0) return std::nullopt;
  rest.remove_prefix(letters);
  // A type may also be written by its number, such as t130.
  numbers.objectType = CutDigits(rest);
  if (!CutChar(rest, '-')) return std::nullopt;
  const std::optional<std::uint64_t> instance = CutDigits(rest);
  if (!instance) return std::nullopt;
  numbers.instance = *instance;
  if (CutChar(rest, '-')) {
    if (!(CutChar(rest, 'P') || CutChar(rest, 'p'))) return std::nullopt;
    numbers.property = CutDigits(rest);
    if (!numbers.property) return std::nullopt;
  }
  if (CutChar(rest, '[')) {
    numbers.index = CutDigits(rest);
    if (!numbers.index || !CutChar(rest, ']')) return std::nullopt;
  }
  if (!rest.empty()) return std::nullopt;
  return numbers;
}

bool IsPointRefText(std::string_view text) {
  return FullPointRefNumbers(text).has_value() && ParsePointRef(text).objectType.has_value();
}

}  // namespace px2dspx
