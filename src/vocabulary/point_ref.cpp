// Parsing of textual point references into device, object, property and array index.
#include "vocabulary/point_ref.h"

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

// The same for a run that follows the letter; the letter and a digit open every prefixed
// number.
bool CutPrefixedShortDecimal(std::string_view& source, char letter, char separator,
                             std::int32_t& value) {
  if (source.size() < 2 || source[0] != letter) return false;
  std::string_view rest = source.substr(1);
  if (!CutShortDecimal(rest, separator, value)) return false;
  source = rest;
  return true;
}

// FetchToken, then IntOrZero of the token; the usual token of a few digits is read as it is
// cut.
std::int32_t CutInt(std::string_view& source, char separator) {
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

// IsPrefixedNumber, inline for the two tests of every reference.
constexpr bool StartsWithLetterAndDigit(std::string_view text, char letter) {
  return text.size() >= 2 && text[0] == letter && IsDigit(text[1]);
}

constexpr bool IsLetter(char c) { return static_cast<unsigned>((c | 0x20) - 'a') < 26; }

// Reads a reference of the shape the ord translation writes, DEVICE:ABBREV-INSTANCE with an
// optional -P<property> and [index] (1234:AV-7-P87[8]), in one pass: numbers of one to nine
// digits and an abbreviation of up to three letters that names a type other than the device.
// False for a text of any other shape, which the general reading takes. In this shape the
// general reading finds a device, no own object, the instance after the type, the property
// after "p" and the index between "[" and "]", as read here.
[[gnu::always_inline]] inline bool ReadUsualRefInline(std::string_view text, PointRef& ref) {
  std::int32_t device = 0;
  std::size_t at = LeadingDigits(text, device);
  if (at == 0 || at == text.size() || text[at] != ':') return false;
  const std::size_t typeStart = ++at;
  int type = -1;
  if (text.size() - typeStart >= 3 && IsLetter(text[typeStart]) &&
      IsLetter(text[typeStart + 1]) && text[typeStart + 2] == '-') {
    // The usual type, two letters, is looked up in one step.
    type = ObjTypeOfLetters(text[typeStart], text[typeStart + 1]);
    at += 2;
  } else {
    while (at < text.size() && at - typeStart < 4 && IsLetter(text[at])) ++at;
    if (at == typeStart || at - typeStart > 3 || at == text.size() || text[at] != '-') {
      return false;
    }
    type = ObjTypeIndex(text.substr(typeStart, at - typeStart));
  }
  if (type < 0 || type == kDeviceObjectType) return false;
  std::int32_t instance = 0;
  const std::size_t instanceDigits = LeadingDigits(text.substr(++at), instance);
  if (instanceDigits == 0) return false;
  at += instanceDigits;
  std::int32_t property = kPresentValue;
  bool hasIndex = false;
  std::int32_t index = 0;
  if (at != text.size()) {
    if (text.size() - at < 3 || text[at] != '-' || (text[at + 1] | 0x20) != 'p') return false;
    at += 2;
    const std::size_t propertyDigits = LeadingDigits(text.substr(at), property);
    if (propertyDigits == 0) return false;
    at += propertyDigits;
    if (at != text.size()) {
      if (text[at] != '[') return false;
      const std::size_t indexDigits = LeadingDigits(text.substr(++at), index);
      at += indexDigits;
      if (indexDigits == 0 || at + 1 != text.size() || text[at] != ']') return false;
      hasIndex = true;
    }
  }
  ref.device = device;
  ref.ownDevice = false;
  ref.objectType = static_cast<std::uint16_t>(type);
  ref.instance = instance;
  ref.property = static_cast<std::uint16_t>(property);
  ref.hasIndex = hasIndex;
  ref.index = static_cast<std::uint8_t>(index);
  return true;
}

}  // namespace

bool ReadUsualRef(std::string_view text, PointRef& ref) { return ReadUsualRefInline(text, ref); }

// The general reading of a reference of any shape.
[[gnu::noinline]] PointRef ParseAnyPointRef(std::string_view text) {
  PointRef ref;
  // References are short: lower-cased on the stack, on the heap only when they are not.
  const LoweredAscii<64> lowered(text);
  std::string_view s = lowered.View();

  // A reference without a device part names the display's own device, unless it is a bare number.
  const std::size_t colon = s.find(':');
  ref.ownDevice = s.starts_with("samedev") || (colon == std::string_view::npos && !IsNumeric(s));
  if (!ref.ownDevice) {
    // The device part is what FetchToken cuts at the colon.
    std::string_view device = s;
    if (colon == std::string_view::npos) {
      s = {};
    } else {
      device = s.substr(0, colon);
      s.remove_prefix(colon + 1);
    }
    std::int32_t value = 0;
    if (!ReadShortDecimal(device, value)) value = IntOrZero(FetchToken(device, ':'));
    ref.device = value;
  }

  const std::string_view type_text = FetchToken(s, '-');
  if (StartsWithLetterAndDigit(type_text, 't')) {
    ref.objectType = PrefixedOrDefault(type_text, 0);
  } else if (const int type = ObjTypeIndex(type_text); type != -1) {
    ref.objectType = static_cast<std::uint16_t>(type);
  } else if (type_text.find("sameobj") != std::string_view::npos ||
             type_text.find("tmplobjinstance") != std::string_view::npos) {
    ref.ownObject = true;
  }
  if (s.empty()) return ref;

  // A device object has no instance part; the display's own object takes its instance from the
  // display.
  if (ref.objectType != kDeviceObjectType && !ref.ownObject) ref.instance = CutInt(s, '-');
  if (s.empty()) return ref;

  // The usual property, "p" and its number, is read as it is cut.
  if (std::int32_t number = 0; CutPrefixedShortDecimal(s, 'p', '[', number)) {
    ref.property = static_cast<std::uint16_t>(number);
  } else {
    const std::string_view property_text = FetchToken(s, '[');
    if (StartsWithLetterAndDigit(property_text, 'p')) {
      ref.property = PrefixedOrDefault(property_text, kPresentValue);
    } else {
      const int property = PropertyIdOf(property_text);
      ref.property = property == -1 ? kPropertyNotFound : static_cast<std::uint16_t>(property);
    }
  }

  ref.hasIndex = s.find(']') != std::string_view::npos;
  if (ref.hasIndex) ref.index = static_cast<std::uint8_t>(CutInt(s, ']'));
  return ref;
}

PointRef ParsePointRef(std::string_view text) {
  // Read where the caller receives it.
  PointRef ref;
  if (!ReadUsualRefInline(text, ref)) ref = ParseAnyPointRef(text);
  return ref;
}

}  // namespace px2dspx
