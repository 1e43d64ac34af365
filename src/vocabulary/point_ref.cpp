// Parsing of textual point references into device, object, property and array index.
#include "vocabulary/point_ref.h"

#include <array>
#include <string>

#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

constexpr std::uint16_t kDeviceObjectType = 8;
constexpr std::uint16_t kPresentValue = 85;
constexpr std::uint16_t kPropertyNotFound = 65535;

std::int32_t IntOrZero(std::string_view token) {
  std::int32_t value = 0;
  return TextToInt(token, value) ? value : 0;
}

}  // namespace

PointRef ParsePointRef(std::string_view text) {
  PointRef ref;
  // References are short: lower-cased on the stack, on the heap only when they are not.
  std::array<char, 64> buffer;
  std::string spill;
  std::string_view s;
  if (text.size() <= buffer.size()) {
    for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = FoldAscii(text[i]);
    s = std::string_view(buffer.data(), text.size());
  } else {
    spill = LowerAscii(text);
    s = spill;
  }

  // A reference without a device part names the display's own device, unless it is a bare number.
  ref.ownDevice = s.starts_with("samedev") ||
                  (s.find(':') == std::string_view::npos && !IsNumeric(s));
  if (!ref.ownDevice) ref.device = IntOrZero(FetchToken(s, ':'));

  const std::string_view type_text = FetchToken(s, '-');
  if (IsPrefixedNumber(type_text, 't')) {
    ref.objectType = PrefixedNumber(type_text, 0);
  } else if (const int type = ObjTypeIndex(type_text); type != -1) {
    ref.objectType = static_cast<std::uint16_t>(type);
  } else if (type_text.find("sameobj") != std::string_view::npos ||
             type_text.find("tmplobjinstance") != std::string_view::npos) {
    ref.ownObject = true;
  }
  if (s.empty()) return ref;

  // A device object has no instance part; the display's own object takes its instance from the
  // display.
  if (ref.objectType != kDeviceObjectType && !ref.ownObject) {
    ref.instance = IntOrZero(FetchToken(s, '-'));
  }
  if (s.empty()) return ref;

  const std::string_view property_text = FetchToken(s, '[');
  if (IsPrefixedNumber(property_text, 'p')) {
    ref.property = PrefixedNumber(property_text, kPresentValue);
  } else {
    const int property = PropertyIdOf(property_text);
    ref.property = property == -1 ? kPropertyNotFound : static_cast<std::uint16_t>(property);
  }

  ref.hasIndex = s.find(']') != std::string_view::npos;
  if (ref.hasIndex) {
    ref.index = static_cast<std::uint8_t>(IntOrZero(FetchToken(s, ']')));
  }
  return ref;
}

}  // namespace px2dspx
