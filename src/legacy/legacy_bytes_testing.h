// Test support: legacy files assembled byte by byte from the templates' values, the field
// writers' rules and the file framing, independent of the converter's own layout tables.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace px2dspx::legacy_bytes {

using Bytes = std::vector<std::uint8_t>;

// Little-endian stores into a record or a file.
inline void PutU8(Bytes& b, std::size_t at, std::uint8_t v) { b.at(at) = v; }
inline void PutU16(Bytes& b, std::size_t at, std::uint16_t v) {
  b.at(at) = static_cast<std::uint8_t>(v);
  b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
inline void PutI16(Bytes& b, std::size_t at, std::int16_t v) {
  PutU16(b, at, static_cast<std::uint16_t>(v));
}
inline void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutI32(Bytes& b, std::size_t at, std::int32_t v) {
  PutU32(b, at, static_cast<std::uint32_t>(v));
}
inline void PutF64(Bytes& b, std::size_t at, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (std::size_t i = 0; i < 8; ++i) b.at(at + i) = static_cast<std::uint8_t>(bits >> (8 * i));
}
inline void PutRun(Bytes& b, std::size_t at, std::initializer_list<std::uint8_t> run) {
  for (const std::uint8_t v : run) b.at(at++) = v;
}
// Text bytes without a NUL, as the templates hold them.
inline void PutChars(Bytes& b, std::size_t at, std::string_view text) {
  for (const char c : text) b.at(at++) = static_cast<std::uint8_t>(c);
}
// A fixed-width text field: the characters and one NUL; the bytes after the NUL stay as they were.
inline void PutField(Bytes& b, std::size_t at, std::string_view text) {
  PutChars(b, at, text);
  b.at(at + text.size()) = 0;
}
// A colour value: red in the low byte, then green, then blue, top byte zero.
constexpr std::uint32_t Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue) << 16;
}

// Named offsets of the display header.
namespace header {
inline constexpr std::size_t kLength = 0, kDescription = 2, kImageFolder1 = 82, kImageFolder2 = 98,
                             kImageFile = 114, kFormat = 370, kBackgroundMode = 371,
                             kObjectCount = 372, kHeaderSize = 374, kConst376 = 376,
                             kViewWidth = 378, kViewHeight = 380, kBackgroundColor = 382,
                             kConst386 = 386, kStringArea = 388, kSize = 394;
}

// Named offsets of the common part of every object record.
namespace common {
inline constexpr std::size_t kLength = 0, kLeft = 2, kTop = 4, kWidth = 6, kHeight = 8,
                             kObjectCode = 10, kStyle = 12, kSecurity = 14, kForeground = 16,
                             kBackground = 20, kUnwritten24 = 24, kPriority = 28, kDevice = 29,
                             kOwnDevice = 32, kObjectType = 33, kInstance = 35, kProperty = 39,
                             kHasIndex = 40, kIndex = 41, kFontHeight = 45, kFontWeight = 49,
                             kFontItalic = 51, kFontCharset = 54, kFontFace = 55,
                             kWideProperty = 87, kContextMenus = 95, kUnwritten96 = 96,
                             kLinkFlags = 97, kTransparent = 98, kTail = 119;
}

// Named offsets of the value records (read-only and prompted).
namespace value {
inline constexpr std::size_t kFactor = 119, kPrecision = 127, kActiveText = 137,
                             kInactiveText = 177, kNullText = 217, kActiveColor = 247,
                             kInactiveColor = 251, kNullColor = 255, kUnitsMode = 259, kUnits = 261;
}

// Named offsets of the picture records.
namespace picture {
inline constexpr std::size_t kFolderMarker = 119, kFolder1 = 120, kFolder2 = 136,
                             kRangeCount = 1112, kRangeKey1 = 1114;
// Image slot n, from 1.
constexpr std::size_t Slot(std::size_t n) { return 152 + 120 * (n - 1); }
}  // namespace picture

// Named offsets of the omni graphic record, and of a limit block relative to its start.
namespace omni {
inline constexpr std::size_t kLimitsPresent = 123, kFillCopy = 127, kHighColor = 131,
                             kMidColor = 135, kLowColor = 139, kUseValue = 159, kLinkToFile = 167,
                             kTargetKind = 171, kLinkFolder1 = 172, kLinkFolder2 = 188,
                             kTargetNumber = 204, kTargetDevice = 208, kTargetType = 212,
                             kTargetInstance = 214, kReserved1 = 218, kReserved2 = 221,
                             kFillOpacity = 224, kHighOpacity = 225, kMidOpacity = 226,
                             kLowOpacity = 227, kShowPoint = 228, kShowText = 232, kPrecision = 248,
                             kUnitsMode = 380, kUnits = 382, kUpperSetpoint = 426,
                             kUpperExtent = 454, kLowerSetpoint = 482, kLowerExtent = 510,
                             kLinkFolderMarker = 542, kShowTooltip = 550;
namespace block {
inline constexpr std::size_t kHoldsPoint = 0, kOwnDeviceLow = 3, kDevice = 4, kOwnDevice = 7,
                             kObjectType = 8, kInstance = 10, kProperty = 14, kHasIndex = 15,
                             kWideProperty = 17, kConstant = 20;
}
}  // namespace omni

// Named offsets of the navigation button record.
namespace button {
inline constexpr std::size_t kFolderMarker = 119, kTargetKind = 120, kFolder1 = 121, kFolder2 = 137,
                             kTargetNumber = 153, kCaption = 157;
}

// The header template: zero except the length 394, 1 at 370, 394 at 374, 8 at 376, the view
// 600 by 480, white background, 1 at 386 and the string area right after the header.
inline Bytes HeaderTemplate() {
  Bytes h(header::kSize, 0);
  PutU16(h, header::kLength, 394);
  PutU8(h, header::kFormat, 1);
  PutU16(h, header::kHeaderSize, 394);
  PutU16(h, header::kConst376, 8);
  PutU16(h, header::kViewWidth, 600);
  PutU16(h, header::kViewHeight, 480);
  PutU32(h, header::kBackgroundColor, Rgb(0xFF, 0xFF, 0xFF));
  PutU16(h, header::kConst386, 1);
  PutU32(h, header::kStringArea, 394);
  return h;
}

// The header of a converted page: the template with 2 at 370 and mode 0 (colour only).
inline Bytes ConvertedHeader() {
  Bytes h = HeaderTemplate();
  PutU8(h, header::kFormat, 2);
  return h;
}

// The fourteen object templates.
enum class Template {
  Text,
  TrendLog,
  GroupBox,
  DateTime,
  ReadOnly,
  Prompted,
  CheckBox,
  TwoState,
  Animated,
  Analog,
  Omni,
  UserImage,
  LaunchButton,
  NavButton,
};

// A template's common part: the bytes every template shares (style 0E00, white background, FF
// at 24, object type 2, property 85, font height -12, 0x80 at 96) and the template's own
// length, rectangle, code, priority, device, context menus and face. The analog template's
// 1147th byte is zero and lies under whatever follows its 1146-byte record, so it is left out.
inline Bytes CommonTemplate(Template t) {
  struct Values {
    std::size_t size;
    std::int16_t left, top, width, height;
    std::uint8_t code[2];
    std::uint8_t priority;
    std::uint8_t device[3];
    std::uint8_t menus;
    std::string_view face;
  };
  static constexpr Values kValues[] = {
      {120, 4, 6, 72, 14, {0x01, 0x06}, 8, {0x01, 0x00, 0x00}, 6, "ms sans serif"},
      {127, 161, 158, 400, 250, {0x13, 0x20}, 0, {0x6F, 0x00, 0x00}, 6, "ms sans serif"},
      {120, 134, 129, 128, 128, {0x0C, 0x06}, 8, {0xED, 0x8A, 0x01}, 6, "ms sans serif"},
      {1189, 147, 141, 72, 14, {0x01, 0x13}, 0, {0x57, 0x04, 0x00}, 6, "Arial"},
      {301, 6, 6, 72, 14, {0x01, 0x01}, 0, {0x01, 0x00, 0x00}, 6, "ms sans serif"},
      {301, 8, 10, 80, 20, {0x05, 0x01}, 0, {0x01, 0x00, 0x00}, 2, "ms sans serif"},
      {120, 12, 8, 128, 16, {0x03, 0x01}, 8, {0x01, 0x00, 0x00}, 2, "ms sans serif"},
      {752, 226, 213, 32, 32, {0x08, 0x01}, 0, {0xFF, 0x00, 0x00}, 2, "ms sans serif"},
      {752, 226, 213, 32, 32, {0x09, 0x01}, 0, {0xFF, 0x00, 0x00}, 2, "ms sans serif"},
      {1146, 243, 164, 32, 48, {0x0A, 0x01}, 0, {0xFF, 0x00, 0x00}, 6, "ms sans serif"},
      {558, 113, 103, 220, 149, {0x12, 0x01}, 0, {0x6F, 0x00, 0x00}, 6, "Arial"},
      {752, 200, 177, 32, 32, {0x14, 0x01}, 0, {0x57, 0x04, 0x00}, 6, "Arial"},
      {120, 127, 61, 72, 20, {0x04, 0x1D}, 8, {0x6F, 0x00, 0x00}, 6, "Arial"},
      {158, 126, 132, 72, 20, {0x04, 0x1F}, 8, {0xED, 0x8A, 0x01}, 6, "ms sans serif"},
  };
  const Values& v = kValues[static_cast<std::size_t>(t)];
  Bytes r(v.size, 0);
  PutU16(r, common::kLength, static_cast<std::uint16_t>(v.size));
  PutI16(r, common::kLeft, v.left);
  PutI16(r, common::kTop, v.top);
  PutI16(r, common::kWidth, v.width);
  PutI16(r, common::kHeight, v.height);
  PutRun(r, common::kObjectCode, {v.code[0], v.code[1]});
  PutU16(r, common::kStyle, 0x0E00);
  PutU32(r, common::kBackground, Rgb(0xFF, 0xFF, 0xFF));
  PutU8(r, common::kUnwritten24, 0xFF);
  PutU8(r, common::kPriority, v.priority);
  PutRun(r, common::kDevice, {v.device[0], v.device[1], v.device[2]});
  PutU16(r, common::kObjectType, 2);
  PutU8(r, common::kProperty, 85);
  PutI16(r, common::kFontHeight, -12);
  PutChars(r, common::kFontFace, v.face);
  PutU8(r, common::kContextMenus, v.menus);
  PutU8(r, common::kUnwritten96, 0x80);
  return r;
}

// The four 28-byte blocks the date-time and user image templates carry at 426 to 537.
inline void DateTimeBlocks(Bytes& r) {
  PutRun(
      r, 426,
      {0x01, 0x00, 0x00, 0x00, 0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x63, 0x00, 0x00, 0x00, 0x55});
  PutRun(r, 452, {0x52, 0x40});
  PutRun(r, 458, {0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x5D, 0x00, 0x00, 0x00, 0x55});
  PutRun(r, 480,
         {0x10, 0x40, 0x01, 0x00, 0x00, 0x00, 0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x64, 0x00, 0x00,
          0x00, 0x55});
  PutRun(r, 508, {0x51, 0x40});
  PutRun(r, 514, {0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x5E, 0x00, 0x00, 0x00, 0x55});
  PutRun(r, 536, {0x10, 0x40});
}

// A copy of a template as the record start places it: its common part and the bytes of its
// kind.
inline Bytes RecordTemplate(Template t) {
  Bytes r = CommonTemplate(t);
  switch (t) {
    case Template::ReadOnly:
    case Template::Prompted:
      PutRun(r, 125, {0xF0, 0x3F, 0x01});  // display factor 1.0 and precision 1
      PutChars(r, value::kActiveText, "Active");
      PutChars(r, value::kInactiveText, "Inactive");
      PutChars(r, value::kNullText, "NULL");
      break;
    case Template::TwoState:
    case Template::Animated:
      PutChars(r, picture::Slot(1), "CORV0003.BMP");
      break;
    case Template::Analog:
      PutChars(r, picture::Slot(1), "CORV0003.BMP");
      PutU8(r, picture::kRangeCount, 1);
      break;
    case Template::UserImage:
      PutChars(r, picture::Slot(1), "CORV0019.BMP");
      DateTimeBlocks(r);
      break;
    case Template::DateTime:
      DateTimeBlocks(r);
      break;
    case Template::Omni:
      PutRun(r, 123,
             {0x01, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xC0, 0xC0,
              0xC0, 0x00, 0x00, 0x00, 0xFF});
      PutU8(r, 159, 0x01);
      PutRun(r, 224, {0x32, 0x32, 0x19, 0x32});
      PutU8(r, 236, 0x01);
      PutRun(r, 246, {0xF0, 0x3F, 0x01});
      PutChars(r, 258, "Active");
      PutChars(r, 298, "Inactive");
      PutChars(r, 338, "null");
      PutRun(r, 422,
             {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x6F, 0x00, 0x00, 0x00, 0x02, 0x00,
              0x63, 0x00, 0x00, 0x00, 0x55});
      PutRun(r, 452, {0x52, 0x40});
      PutRun(r, 458, {0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x5D, 0x00, 0x00, 0x00, 0x55});
      PutRun(r, 480,
             {0x10, 0x40, 0x01, 0x00, 0x00, 0x00, 0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x64, 0x00,
              0x00, 0x00, 0x55});
      PutRun(r, 508, {0x51, 0x40});
      PutRun(r, 514, {0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x5E, 0x00, 0x00, 0x00, 0x55});
      PutRun(r, 536, {0x10, 0x40, 0x01});
      PutU8(r, 546, 0x01);
      break;
    case Template::NavButton:
      PutChars(r, button::kFolder1, "Corvane");
      PutChars(r, button::kFolder2, "Standard");
      break;
    default:
      break;
  }
  return r;
}

// Position and size from the layout, or from the shape's bounds.
inline void Layout(Bytes& r, std::int16_t left, std::int16_t top, std::int16_t width,
                   std::int16_t height) {
  PutI16(r, common::kLeft, left);
  PutI16(r, common::kTop, top);
  PutI16(r, common::kWidth, width);
  PutI16(r, common::kHeight, height);
}

// The font block: the height (minus points times 96 over 72), 700 when bold, the italic flag
// when italic, character set 0 and the face name.
inline void Font(Bytes& r, std::int16_t height, std::string_view face, bool bold = false,
                 bool italic = false) {
  PutI16(r, common::kFontHeight, height);
  if (bold) PutI16(r, common::kFontWeight, 700);
  if (italic) PutU8(r, common::kFontItalic, 1);
  PutU8(r, common::kFontCharset, 0);
  PutField(r, common::kFontFace, face);
}

// A point on a named device: the device's 24 bits with the own-device marker 0, the object
// type and instance, the property (FF and the wide field above 255) and the array index.
inline void Point(Bytes& r, std::uint32_t device, std::uint16_t type, std::int32_t instance,
                  std::uint16_t property = 85, int index = -1) {
  PutU8(r, common::kOwnDevice, 0);
  PutRun(r, common::kDevice,
         {static_cast<std::uint8_t>(device), static_cast<std::uint8_t>(device >> 8),
          static_cast<std::uint8_t>(device >> 16)});
  PutU16(r, common::kObjectType, type);
  PutI32(r, common::kInstance, instance);
  PutU8(r, common::kProperty, property > 255 ? 0xFF : static_cast<std::uint8_t>(property));
  PutU8(r, common::kHasIndex, index >= 0 ? 1 : 0);
  if (index >= 0) PutU8(r, common::kIndex, static_cast<std::uint8_t>(index));
  PutU16(r, common::kWideProperty, property > 255 ? property : 0);
}

// The text tail: the text and its NUL at the tail's offset, the record ending with the NUL.
inline void TailText(Bytes& r, std::size_t at, std::string_view text) {
  r.resize(at + text.size() + 1, 0);
  PutField(r, at, text);
  PutU16(r, common::kLength, static_cast<std::uint16_t>(r.size()));
}

// A label: the text template with the text and its NUL from 119; the record grows with it.
inline Bytes TextRecord(std::string_view text) {
  Bytes r = RecordTemplate(Template::Text);
  TailText(r, common::kTail, text);
  return r;
}

// A navigation button with its caption; the template keeps "Corvane" and "Standard".
inline Bytes NavButtonRecord(std::string_view caption) {
  Bytes r = RecordTemplate(Template::NavButton);
  TailText(r, button::kCaption, caption);
  return r;
}

// One string-object entry: type, record number and the text, which the file ends with a NUL.
struct StringEntry {
  std::uint16_t type;
  std::uint16_t record;
  std::string text;  // without the NUL
};

// The whole file: the header, the records, the string area, the end marker FF FF, the record
// count at 372 and the string area's offset at 388.
inline Bytes File(Bytes header, const std::vector<Bytes>& records,
                  const std::vector<StringEntry>& strings) {
  Bytes file = std::move(header);
  for (const Bytes& r : records) file.insert(file.end(), r.begin(), r.end());
  PutU32(file, header::kStringArea, static_cast<std::uint32_t>(file.size()));
  PutU16(file, header::kObjectCount, static_cast<std::uint16_t>(records.size()));
  for (const StringEntry& s : strings) {
    const std::size_t at = file.size();
    file.resize(at + 8 + s.text.size() + 1, 0);
    PutU16(file, at, s.type);
    PutU16(file, at + 2, s.record);
    PutU32(file, at + 4, static_cast<std::uint32_t>(s.text.size() + 1));
    PutChars(file, at + 8, s.text);
  }
  file.push_back(0xFF);
  file.push_back(0xFF);
  return file;
}

// The same file under the header of a converted page.
inline Bytes File(const std::vector<Bytes>& records, const std::vector<StringEntry>& strings = {}) {
  return File(ConvertedHeader(), records, strings);
}

// The header of a converted page, the records' bytes as they are, the string-object area and
// the end marker, with the given count at 372 and the string area's offset at 388: for files
// whose records need not be whole or counted right.
inline Bytes Framed(std::uint16_t count, const Bytes& records, const Bytes& strings = {}) {
  Bytes file = ConvertedHeader();
  file.insert(file.end(), records.begin(), records.end());
  const auto area = static_cast<std::uint32_t>(file.size());
  file.insert(file.end(), strings.begin(), strings.end());
  file.push_back(0xFF);
  file.push_back(0xFF);
  PutU16(file, header::kObjectCount, count);
  PutU32(file, header::kStringArea, area);
  return file;
}

// The bytes of unit, count times over.
inline Bytes Repeated(const Bytes& unit, std::size_t count) {
  Bytes bytes;
  bytes.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), unit.begin(), unit.end());
  return bytes;
}

// The trend-log page: one 127-byte record and the entry type 5, record 0, "abcd" and NUL.
inline Bytes TrendLogFile() { return File({CommonTemplate(Template::TrendLog)}, {{5, 0, "abcd"}}); }

}  // namespace px2dspx::legacy_bytes
