// The layout of the legacy display file: the header, every kind of object record, the limit
// block and the string-object entry, each field by name, offset, width and type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace px2dspx {

// Kinds of values a record field holds.
enum class FieldType : std::uint8_t { U8, U16, I16, U32, I32, F64, Text, Bytes };

// One field of a record layout: its name, offset from the record's first byte, width in bytes
// and value type.
struct Field {
  std::string_view name;
  std::uint32_t offset;
  std::uint32_t width;
  FieldType type;
};

// Offset and width of one fixed-width text field, as the text writer takes them.
struct TextField {
  std::uint32_t offset;
  std::uint32_t width;
};

// The text writer's view of a text field.
constexpr TextField AsTextField(const Field& field) { return TextField{field.offset, field.width}; }

// Where a record keeps its two folder names and the marker byte set when they are written.
struct FolderPairFields {
  std::uint32_t first;
  std::uint32_t second;
  std::uint32_t marker;
};

// Width of every folder name field.
inline constexpr std::uint32_t kFolderNameWidth = 16;

// The folder pair of a record from its three fields.
constexpr FolderPairFields FolderPairOf(const Field& first, const Field& second,
                                        const Field& marker) {
  return FolderPairFields{first.offset, second.offset, marker.offset};
}

// The display header record, the first record of the file.
namespace header_record {
inline constexpr std::uint32_t kSize = 394;
inline constexpr Field kLength{"length", 0, 2, FieldType::U16};
inline constexpr Field kDescription{"description", 2, 80, FieldType::Text};
inline constexpr Field kImageFolder1{"imageFolder1", 82, 16, FieldType::Text};
inline constexpr Field kImageFolder2{"imageFolder2", 98, 16, FieldType::Text};
inline constexpr Field kImageFile{"imageFile", 114, 209, FieldType::Text};
inline constexpr Field kReserved323{"reserved323", 323, 47, FieldType::Bytes};
// Constant kFormatWritten in written files (1 in the template).
inline constexpr Field kFormat{"format370", 370, 1, FieldType::U8};
inline constexpr std::uint8_t kFormatWritten = 2;
inline constexpr Field kBackgroundMode{"backgroundMode", 371, 1, FieldType::U8};
// Values of the background mode.
inline constexpr std::uint8_t kModeColorOnly = 0;
inline constexpr std::uint8_t kModeImageOnly = 1;
inline constexpr std::uint8_t kModeImageAndColor = 2;
inline constexpr std::uint8_t kModeNeither = 3;
inline constexpr Field kObjectCount{"objectCount", 372, 2, FieldType::U16};
// Constant 394.
inline constexpr Field kHeaderSize374{"headerSize374", 374, 2, FieldType::U16};
// Constant 8.
inline constexpr Field kConst376{"const376", 376, 2, FieldType::U16};
inline constexpr Field kViewWidth{"viewWidth", 378, 2, FieldType::U16};
inline constexpr Field kViewHeight{"viewHeight", 380, 2, FieldType::U16};
inline constexpr Field kBackgroundColor{"backgroundColor", 382, 4, FieldType::U32};
// Constant 1.
inline constexpr Field kConst386{"const386", 386, 2, FieldType::U16};
// File offset of the string-object area.
inline constexpr Field kStringArea{"stringAreaOffset", 388, 4, FieldType::U32};
inline constexpr Field kReserved392{"reserved392", 392, 2, FieldType::Bytes};

// Every field of the header, in file order.
inline constexpr std::array kAll{
    kLength,     kDescription,     kImageFolder1, kImageFolder2,  kImageFile,   kReserved323,
    kFormat,     kBackgroundMode,  kObjectCount,  kHeaderSize374, kConst376,    kViewWidth,
    kViewHeight, kBackgroundColor, kConst386,     kStringArea,    kReserved392,
};
}  // namespace header_record

// The end of the file: two bytes FF after the string-object area.
namespace end_marker {
inline constexpr std::uint32_t kSize = 2;
inline constexpr std::uint8_t kByte = 0xFF;
// The two bytes read as one u16.
inline constexpr std::uint16_t kWord = 0xFFFF;
}  // namespace end_marker

// One entry of the string-object area: a head of three fields, then the text bytes.
namespace string_entry {
inline constexpr Field kType{"type", 0, 2, FieldType::U16};
// 0-based number of the object record the text belongs to.
inline constexpr Field kRecord{"record", 2, 2, FieldType::U16};
// Number of text bytes after the head.
inline constexpr Field kTextSize{"size", 4, 4, FieldType::U32};
inline constexpr std::uint32_t kHeadSize = 8;
}  // namespace string_entry

// The first 120 bytes, shared by every object record.
namespace common_part {
inline constexpr std::uint32_t kSize = 120;
inline constexpr Field kRecordLength{"recordLength", 0, 2, FieldType::U16};
inline constexpr Field kLeft{"left", 2, 2, FieldType::I16};
inline constexpr Field kTop{"top", 4, 2, FieldType::I16};
inline constexpr Field kWidth{"width", 6, 2, FieldType::I16};
inline constexpr Field kHeight{"height", 8, 2, FieldType::I16};
// Low byte the legacy object type, high byte its variant.
inline constexpr Field kObjectCode{"objectCode", 10, 2, FieldType::U16};
inline constexpr Field kStyle{"style", 12, 2, FieldType::U16};
inline constexpr Field kSecurityLevel{"securityLevel", 14, 1, FieldType::U8};
inline constexpr Field kForeground{"foreground", 16, 4, FieldType::U32};
// The fill colour on omni graphics.
inline constexpr Field kBackground{"background", 20, 4, FieldType::U32};
// Not written; the templates hold FF 00 00 00. Not listed.
inline constexpr Field kConst24{"const24", 24, 4, FieldType::U32};
inline constexpr Field kCommandPriority{"commandPriority", 28, 1, FieldType::U8};
// 24-bit device instance, low byte first.
inline constexpr Field kDeviceInstance{"deviceInstance", 29, 3, FieldType::Bytes};
// FF when the point is on the display's own device.
inline constexpr Field kOwnDevice{"ownDevice", 32, 1, FieldType::U8};
// FFFF when the point is on the display's own object.
inline constexpr Field kObjectType{"objectType", 33, 2, FieldType::U16};
inline constexpr Field kObjectInstance{"objectInstance", 35, 4, FieldType::U32};
// FF when the identifier needs the wide field at 87.
inline constexpr Field kPropertyId{"propertyId", 39, 1, FieldType::U8};
inline constexpr Field kHasIndex{"hasIndex", 40, 1, FieldType::U8};
inline constexpr Field kArrayIndex{"arrayIndex", 41, 1, FieldType::U8};
inline constexpr Field kFontBlock{"fontBlock", 43, 44, FieldType::Bytes};
inline constexpr Field kFontHeight{"fontHeight", 45, 2, FieldType::I16};
inline constexpr Field kFontWeight{"fontWeight", 49, 2, FieldType::I16};
inline constexpr Field kFontItalic{"fontItalic", 51, 1, FieldType::U8};
inline constexpr Field kFontCharset{"fontCharset", 54, 1, FieldType::U8};
inline constexpr Field kFontFace{"fontFace", 55, 32, FieldType::Text};
// The property identifier when it exceeds 255, else 0.
inline constexpr Field kPropertyIdHigh{"propertyIdHigh", 87, 2, FieldType::U16};
// Bit 0 point schedule, bit 1 trend, bit 2 alarm.
inline constexpr Field kContextMenus{"contextMenus", 95, 1, FieldType::U8};
// Not written; the templates hold 0x80. Not listed.
inline constexpr Field kConst96{"const96", 96, 1, FieldType::U8};
// Bit 0 no menu, bit 1 new window, bit 2 disabled when degraded.
inline constexpr Field kLinkFlags{"linkFlags", 97, 1, FieldType::U8};
// 8 when the background is transparent.
inline constexpr Field kTransparent{"transparent", 98, 1, FieldType::U8};
// First byte of the part that depends on the kind.
inline constexpr Field kKindArea{"kindArea", 119, 1, FieldType::Bytes};

// Every field of the layout that readers list, in offset order.
inline constexpr std::array kAll{
    kRecordLength,    kLeft,           kTop,           kWidth,      kHeight,
    kObjectCode,      kStyle,          kSecurityLevel, kForeground, kBackground,
    kCommandPriority, kDeviceInstance, kOwnDevice,     kObjectType, kObjectInstance,
    kPropertyId,      kHasIndex,       kArrayIndex,    kFontBlock,  kFontHeight,
    kFontWeight,      kFontItalic,     kFontCharset,   kFontFace,   kPropertyIdHigh,
    kContextMenus,    kLinkFlags,      kTransparent,   kKindArea,
};

// Bits of the style word.
inline constexpr std::uint16_t kStyleVScroll = 0x0002;
inline constexpr std::uint16_t kStyleHScroll = 0x0004;
inline constexpr std::uint16_t kStyleConfirmedEntry = 0x0100;
inline constexpr std::uint16_t kStyleReadOnly = 0x2000;
inline constexpr std::uint16_t kStyleScaleToFit = 0x8000;
inline constexpr std::uint16_t kStyleTextLeft = 0x8000;
inline constexpr std::uint16_t kStyleHAlignBits = 0xC000;
// The alignment bits one by one: centre (alignment code 2) and right or bottom (code 1).
inline constexpr std::uint16_t kStyleVAlignCenter = 0x0010;
inline constexpr std::uint16_t kStyleVAlignEnd = 0x0020;
inline constexpr std::uint16_t kStyleHAlignCenter = 0x4000;
inline constexpr std::uint16_t kStyleHAlignRight = 0x8000;
// The alignment bits cleared before new ones are set.
inline constexpr auto kStyleKeepHAlign =
    static_cast<std::uint16_t>(~(kStyleHAlignCenter | kStyleHAlignRight));
inline constexpr auto kStyleKeepVAlign =
    static_cast<std::uint16_t>(~(kStyleVAlignCenter | kStyleVAlignEnd));

// Bits of the context-menu byte.
inline constexpr std::uint8_t kMenuSchedule = 0x01;
inline constexpr std::uint8_t kMenuTrend = 0x02;
inline constexpr std::uint8_t kMenuAlarm = 0x04;
// Bits of the link behaviour byte.
inline constexpr std::uint8_t kLinkNoMenu = 0x01;
inline constexpr std::uint8_t kLinkNewWindow = 0x02;
inline constexpr std::uint8_t kLinkDisableDegraded = 0x04;
// The transparent byte's value for a transparent background.
inline constexpr std::uint8_t kTransparentMark = 8;

// Values of the point reference: the display's own device, the display's own object, and a
// property identifier that needs the wide field.
inline constexpr std::uint8_t kOwnDeviceMarker = 0xFF;
inline constexpr std::uint16_t kOwnObjectType = 0xFFFF;
inline constexpr std::uint32_t kOwnObjectInstance = 0xFFFFFFFF;
inline constexpr std::uint8_t kWidePropertyMarker = 0xFF;
// Identifiers above this one go into the wide field.
inline constexpr std::uint32_t kLargestNarrowProperty = 255;
// The object type the templates carry (an analog value), kept by a point whose object part
// names no known type.
inline constexpr std::uint16_t kTemplateObjectType = 2;
}  // namespace common_part

// The word 08 FF FF FF. At the common part's command priority it is priority 8 over device
// FF FF FF (the display's own device, with the marker byte after it); as an omni link's target
// device it means no device.
inline constexpr std::uint32_t kNoDeviceWord = 0xFFFFFF08;

// The text that ends text, group box, check box and launch button records.
namespace text_record {
// The record without its text, which makes it grow.
inline constexpr std::uint32_t kSize = 120;
inline constexpr Field kText{"text", 119, 128, FieldType::Text};
// Every field of the layout, in offset order, for readers of written files.
inline constexpr std::array kAll{kText};
}  // namespace text_record

// Read-only and prompted value records (301 bytes).
namespace value_record {
inline constexpr std::uint32_t kSize = 301;
inline constexpr Field kDisplayFactor{"displayFactor", 119, 8, FieldType::F64};
inline constexpr Field kPrecision{"precision", 127, 1, FieldType::U8};
inline constexpr Field kActiveText{"activeText", 137, 40, FieldType::Text};
inline constexpr Field kInactiveText{"inactiveText", 177, 40, FieldType::Text};
inline constexpr Field kNullText{"nullText", 217, 30, FieldType::Text};
inline constexpr Field kActiveColor{"activeColor", 247, 4, FieldType::U32};
inline constexpr Field kInactiveColor{"inactiveColor", 251, 4, FieldType::U32};
inline constexpr Field kNullColor{"nullColor", 255, 4, FieldType::U32};
// 0 no units, 1 units text present, 3 units taken from the point.
inline constexpr Field kUnitsMode{"unitsMode", 259, 1, FieldType::U8};
inline constexpr Field kUnits{"units", 261, 40, FieldType::Text};

// Every field of the layout, in offset order, for readers of written files.
inline constexpr std::array kAll{kDisplayFactor, kPrecision,   kActiveText,    kInactiveText,
                                 kNullText,      kActiveColor, kInactiveColor, kNullColor,
                                 kUnitsMode,     kUnits};
}  // namespace value_record

// Two-state, animated, analog and user picture records.
namespace picture_record {
inline constexpr std::uint32_t kSize = 752;
// The analog picture's record, with its range keys.
inline constexpr std::uint32_t kAnalogSize = 1146;
// 1 once the folder pair has been written.
inline constexpr Field kFolderMarker{"folderMarker", 119, 1, FieldType::U8};
inline constexpr Field kFolder1{"folder1", 120, 16, FieldType::Text};
inline constexpr Field kFolder2{"folder2", 136, 16, FieldType::Text};
// Picture file names, slot n at 152 + 120 * (n - 1).
inline constexpr std::array kImageSlots{
    Field{"imageSlot1", 152, 120, FieldType::Text}, Field{"imageSlot2", 272, 120, FieldType::Text},
    Field{"imageSlot3", 392, 120, FieldType::Text}, Field{"imageSlot4", 512, 120, FieldType::Text},
    Field{"imageSlot5", 632, 120, FieldType::Text}, Field{"imageSlot6", 752, 120, FieldType::Text},
    Field{"imageSlot7", 872, 120, FieldType::Text}, Field{"imageSlot8", 992, 120, FieldType::Text},
};
// The folder pair, as the folder writer takes it.
inline constexpr FolderPairFields kFolders = FolderPairOf(kFolder1, kFolder2, kFolderMarker);
// Image slot n (1 to 8), whose slots follow each other without a gap.
constexpr TextField ImageSlot(int n) {
  constexpr std::uint32_t kWidth = kImageSlots[0].width;
  // Where a slot 0 would begin.
  constexpr std::uint32_t kBeforeFirst = kImageSlots[0].offset - kWidth;
  return TextField{kBeforeFirst + kWidth * static_cast<std::uint32_t>(n), kWidth};
}
// Analog pictures only: how many range pictures have a stored key, and the keys.
inline constexpr Field kRangeCount{"rangeCount", 1112, 2, FieldType::U16};
inline constexpr std::array kRangeKeys{
    Field{"rangeKey1", 1114, 8, FieldType::F64},
    Field{"rangeKey2", 1122, 8, FieldType::F64},
    Field{"rangeKey3", 1130, 8, FieldType::F64},
    Field{"rangeKey4", 1138, 8, FieldType::F64},
};

// Every field of the layout, in offset order, for readers of written files.
inline constexpr std::array kAll{
    kFolderMarker,  kFolder1,       kFolder2,       kImageSlots[0], kImageSlots[1], kImageSlots[2],
    kImageSlots[3], kImageSlots[4], kImageSlots[5], kImageSlots[6], kImageSlots[7], kRangeCount,
    kRangeKeys[0],  kRangeKeys[1],  kRangeKeys[2],  kRangeKeys[3],
};
}  // namespace picture_record

// Navigation push button record (158 bytes plus its caption).
namespace nav_button {
// The record without its caption, which makes it grow.
inline constexpr std::uint32_t kSize = 158;
inline constexpr Field kFolderMarker{"folderMarker", 119, 1, FieldType::U8};
// 0 display, 1 device template, 2 object template.
inline constexpr Field kTargetKind{"targetKind", 120, 1, FieldType::U8};
inline constexpr Field kFolder1{"folder1", 121, 16, FieldType::Text};
inline constexpr Field kFolder2{"folder2", 137, 16, FieldType::Text};
inline constexpr Field kTargetNumber{"targetNumber", 153, 4, FieldType::I32};
inline constexpr Field kCaption{"caption", 157, 48, FieldType::Text};
// The folder pair, as the folder writer takes it.
inline constexpr FolderPairFields kFolders = FolderPairOf(kFolder1, kFolder2, kFolderMarker);

// Every field of the layout, in offset order, for readers of written files.
inline constexpr std::array kAll{kFolderMarker, kTargetKind,   kFolder1,
                                 kFolder2,      kTargetNumber, kCaption};
}  // namespace nav_button

// Target kinds of a navigation button or an omni link.
namespace target_kind {
inline constexpr std::uint8_t kDisplay = 0;
inline constexpr std::uint8_t kDeviceTemplate = 1;
inline constexpr std::uint8_t kObjectTemplate = 2;
}  // namespace target_kind

// Object codes of the kinds other than push buttons: low byte the legacy object type, high byte
// its variant.
namespace object_code {
inline constexpr std::uint16_t kText = 0x0601;
inline constexpr std::uint16_t kTrendLog = 0x2013;
inline constexpr std::uint16_t kGroupBox = 0x060C;
inline constexpr std::uint16_t kDateTime = 0x1301;
inline constexpr std::uint16_t kReadOnlyValue = 0x0101;
inline constexpr std::uint16_t kPromptedValue = 0x0105;
inline constexpr std::uint16_t kCheckBox = 0x0103;
inline constexpr std::uint16_t kTwoStatePicture = 0x0108;
inline constexpr std::uint16_t kAnimatedPicture = 0x0109;
inline constexpr std::uint16_t kAnalogPicture = 0x010A;
inline constexpr std::uint16_t kOmniGraphic = 0x0112;
inline constexpr std::uint16_t kUserImage = 0x0114;
// The low byte of every push button's code.
inline constexpr std::uint16_t kButtonType = 0x04;
}  // namespace object_code

// Object codes of the push-button actions (low byte 04, the action in the high byte) and the
// style words that tell the two go-to buttons apart.
namespace button_action {
inline constexpr std::uint16_t kCodeLaunchButton = 0x1D04;
inline constexpr std::uint16_t kCodeDisplayButton = 0x1F04;
inline constexpr std::uint16_t kCodeDeviceTemplateButton = 0x1904;
inline constexpr std::uint16_t kCodeObjectTemplateButton = 0x1B04;
// Top, previous, or a template without a target.
inline constexpr std::uint16_t kCodeGoToButton = 0x0504;
inline constexpr std::uint16_t kStyleTopButton = 0x0E02;
inline constexpr std::uint16_t kStylePreviousButton = 0x0001;
// The style word of every other button.
inline constexpr std::uint16_t kStyleButton = 0x0E00;
}  // namespace button_action

// One 28-byte limit block of an omni graphic (offsets from the block's first byte).
namespace limit_block {
// 1 when the block holds a point reference, 0 when it holds a constant.
inline constexpr Field kHoldsPoint{"holdsPoint", 0, 1, FieldType::U8};
// First byte of the device word; 0 in the own-device form.
inline constexpr Field kDevicePrefix{"devicePrefix", 3, 1, FieldType::U8};
inline constexpr Field kDeviceInstance{"deviceInstance", 4, 3, FieldType::Bytes};
inline constexpr Field kOwnDevice{"ownDevice", 7, 1, FieldType::U8};
inline constexpr Field kObjectType{"objectType", 8, 2, FieldType::U16};
inline constexpr Field kObjectInstance{"objectInstance", 10, 4, FieldType::U32};
inline constexpr Field kPropertyId{"propertyId", 14, 1, FieldType::U8};
inline constexpr Field kHasIndex{"hasIndex", 15, 1, FieldType::U8};
inline constexpr Field kArrayIndex{"arrayIndex", 16, 1, FieldType::U8};
inline constexpr Field kPropertyIdHigh{"propertyIdHigh", 17, 2, FieldType::U16};
inline constexpr Field kConstant{"constant", 20, 8, FieldType::F64};
inline constexpr std::uint32_t kSize = 28;

// Every field of the layout, in offset order, for readers of written files.
inline constexpr std::array kAll{kHoldsPoint, kDevicePrefix,   kDeviceInstance, kOwnDevice,
                                 kObjectType, kObjectInstance, kPropertyId,     kHasIndex,
                                 kArrayIndex, kPropertyIdHigh, kConstant};
}  // namespace limit_block

// Omni graphic record (558 bytes).
namespace omni_record {
inline constexpr std::uint32_t kSize = 558;
// 1 when the four limit blocks and the limit colours are set.
inline constexpr Field kLimitsPresent{"limitsPresent", 123, 1, FieldType::U8};
inline constexpr Field kFillColorCopy{"fillColorCopy", 127, 4, FieldType::U32};
inline constexpr Field kHighColor{"highColor", 131, 4, FieldType::U32};
inline constexpr Field kMidColor{"midColor", 135, 4, FieldType::U32};
inline constexpr Field kLowColor{"lowColor", 139, 4, FieldType::U32};
inline constexpr Field kUseValue{"useValue", 159, 1, FieldType::U8};
// 1 when the link names a display file.
inline constexpr Field kLinkToFile{"linkToFile", 167, 1, FieldType::U8};
// 0 display, 1 device template, 2 object template.
inline constexpr Field kLinkTargetKind{"linkTargetKind", 171, 1, FieldType::U8};
inline constexpr Field kLinkFolder1{"linkFolder1", 172, 16, FieldType::Text};
inline constexpr Field kLinkFolder2{"linkFolder2", 188, 16, FieldType::Text};
inline constexpr Field kLinkTargetNumber{"linkTargetNumber", 204, 4, FieldType::I32};
inline constexpr Field kLinkTargetDevice{"linkTargetDevice", 208, 4, FieldType::I32};
inline constexpr Field kLinkTargetObjectType{"linkTargetObjectType", 212, 2, FieldType::U16};
inline constexpr Field kLinkTargetInstance{"linkTargetInstance", 214, 4, FieldType::U32};
// Cleared for object-template targets.
inline constexpr Field kLinkObjectReserved1{"linkObjectReserved1", 218, 3, FieldType::Bytes};
inline constexpr Field kLinkObjectReserved2{"linkObjectReserved2", 221, 2, FieldType::U16};
inline constexpr Field kFillOpacity{"fillOpacity", 224, 1, FieldType::U8};
inline constexpr Field kHighOpacity{"highOpacity", 225, 1, FieldType::U8};
inline constexpr Field kMidOpacity{"midOpacity", 226, 1, FieldType::U8};
inline constexpr Field kLowOpacity{"lowOpacity", 227, 1, FieldType::U8};
inline constexpr Field kShowPoint{"showPoint", 228, 1, FieldType::U8};
inline constexpr Field kShowText{"showText", 232, 1, FieldType::U8};
inline constexpr Field kPrecision{"precision", 248, 1, FieldType::U8};
// Not written and not listed: only the template sets them.
inline constexpr Field kConst236{"const236", 236, 1, FieldType::U8};
inline constexpr Field kDisplayFactor{"displayFactor", 240, 8, FieldType::F64};
inline constexpr Field kActiveText{"activeText", 258, 40, FieldType::Text};
inline constexpr Field kInactiveText{"inactiveText", 298, 40, FieldType::Text};
inline constexpr Field kNullText{"nullText", 338, 40, FieldType::Text};
inline constexpr Field kConst422{"const422", 422, 1, FieldType::U8};
inline constexpr Field kConst538{"const538", 538, 1, FieldType::U8};
inline constexpr Field kConst546{"const546", 546, 1, FieldType::U8};
inline constexpr Field kUnitsMode{"unitsMode", 380, 1, FieldType::U8};
inline constexpr Field kUnits{"units", 382, 40, FieldType::Text};
inline constexpr Field kUpperSetpoint{"upperSetpoint", 426, limit_block::kSize, FieldType::Bytes};
inline constexpr Field kUpperExtent{"upperExtent", 454, limit_block::kSize, FieldType::Bytes};
inline constexpr Field kLowerSetpoint{"lowerSetpoint", 482, limit_block::kSize, FieldType::Bytes};
inline constexpr Field kLowerExtent{"lowerExtent", 510, limit_block::kSize, FieldType::Bytes};
// 1 once the link's folder pair has been written.
inline constexpr Field kLinkFolderMarker{"linkFolderMarker", 542, 1, FieldType::U8};
inline constexpr Field kShowTooltip{"showTooltip", 550, 1, FieldType::U8};
// The link's folder pair, as the folder writer takes it.
inline constexpr FolderPairFields kLinkFolders =
    FolderPairOf(kLinkFolder1, kLinkFolder2, kLinkFolderMarker);

// Every field of the layout, in offset order, for readers of written files.
inline constexpr std::array kAll{
    kLimitsPresent,
    kFillColorCopy,
    kHighColor,
    kMidColor,
    kLowColor,
    kUseValue,
    kLinkToFile,
    kLinkTargetKind,
    kLinkFolder1,
    kLinkFolder2,
    kLinkTargetNumber,
    kLinkTargetDevice,
    kLinkTargetObjectType,
    kLinkTargetInstance,
    kLinkObjectReserved1,
    kLinkObjectReserved2,
    kFillOpacity,
    kHighOpacity,
    kMidOpacity,
    kLowOpacity,
    kShowPoint,
    kShowText,
    kPrecision,
    kUnitsMode,
    kUnits,
    kUpperSetpoint,
    kUpperExtent,
    kLowerSetpoint,
    kLowerExtent,
    kLinkFolderMarker,
    kShowTooltip,
};
}  // namespace omni_record

// A field of a limit block placed in the record.
constexpr Field InBlock(const Field& block, const Field& field) {
  return Field{field.name, block.offset + field.offset, field.width, field.type};
}

// The trend-log record (its URI is a string object).
namespace trend_log_record {
inline constexpr std::uint32_t kSize = 127;
}  // namespace trend_log_record

// The date-time record. Its template, and the user image's, hold limit blocks at the places of
// the omni record's.
namespace date_time_record {
inline constexpr std::uint32_t kSize = 1189;
}  // namespace date_time_record

}  // namespace px2dspx
