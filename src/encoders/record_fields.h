// Field layouts of the object records: every offset the encoders write, named, one table per
// layout.
#pragma once

#include <array>
#include <cstdint>

#include "legacy/field_writers.h"
#include "legacy/record_writer.h"

namespace px2dspx {

// The first 120 bytes, shared by every object record.
namespace common_part {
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
// Bit 0 no menu, bit 1 new window, bit 2 disabled when degraded.
inline constexpr Field kLinkFlags{"linkFlags", 97, 1, FieldType::U8};
// 8 when the background is transparent.
inline constexpr Field kTransparent{"transparent", 98, 1, FieldType::U8};
// First byte of the part that depends on the kind.
inline constexpr Field kKindArea{"kindArea", 119, 1, FieldType::Bytes};

// Every field of the layout, in offset order, for readers of written files.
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
}  // namespace common_part

// The text that ends text, group box, check box and launch button records.
namespace text_record {
inline constexpr Field kText{"text", 119, 128, FieldType::Text};
// Every field of the layout, in offset order, for readers of written files.
inline constexpr std::array kAll{kText};
}  // namespace text_record

// Read-only and prompted value records (301 bytes).
namespace value_record {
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
inline constexpr Field kFolderMarker{"folderMarker", 119, 1, FieldType::U8};
// 0 display, 1 device template, 2 object template.
inline constexpr Field kTargetKind{"targetKind", 120, 1, FieldType::U8};
inline constexpr Field kFolder1{"folder1", 121, 16, FieldType::Text};
inline constexpr Field kFolder2{"folder2", 137, 16, FieldType::Text};
inline constexpr Field kTargetNumber{"targetNumber", 153, 4, FieldType::I32};
inline constexpr Field kCaption{"caption", 157, 48, FieldType::Text};

// Every field of the layout, in offset order, for readers of written files.
inline constexpr std::array kAll{kFolderMarker, kTargetKind,   kFolder1,
                                 kFolder2,      kTargetNumber, kCaption};
}  // namespace nav_button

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
inline constexpr Field kUnitsMode{"unitsMode", 380, 1, FieldType::U8};
inline constexpr Field kUnits{"units", 382, 40, FieldType::Text};
inline constexpr Field kUpperSetpoint{"upperSetpoint", 426, limit_block::kSize, FieldType::Bytes};
inline constexpr Field kUpperExtent{"upperExtent", 454, limit_block::kSize, FieldType::Bytes};
inline constexpr Field kLowerSetpoint{"lowerSetpoint", 482, limit_block::kSize, FieldType::Bytes};
inline constexpr Field kLowerExtent{"lowerExtent", 510, limit_block::kSize, FieldType::Bytes};
// 1 once the link's folder pair has been written.
inline constexpr Field kLinkFolderMarker{"linkFolderMarker", 542, 1, FieldType::U8};
inline constexpr Field kShowTooltip{"showTooltip", 550, 1, FieldType::U8};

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

// The text field writer's view of a text field.
constexpr TextField AsTextField(const Field& field) { return TextField{field.offset, field.width}; }

// Stores the low bytes of value, little-endian, in an integer field of up to four bytes.
inline void Put(RecordWriter& rec, const Field& field, std::uint32_t value) {
  switch (field.width) {
    case 0:
      break;
    case 1:
      rec.U8(field.offset, static_cast<std::uint8_t>(value));
      break;
    case 2:
      rec.U16(field.offset, static_cast<std::uint16_t>(value));
      break;
    case 3:
      for (std::uint32_t i = 0; i < 3; ++i) {
        rec.U8(field.offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
      }
      break;
    default:
      // Wider fields get the value in their first four bytes.
      rec.U32(field.offset, value);
      break;
  }
}

// Stores a real number in an f64 field.
inline void PutF64(RecordWriter& rec, const Field& field, double value) {
  rec.F64(field.offset, value);
}

// The primitive writers' fixed offsets are the ones named here.
static_assert(AsTextField(text_record::kText).offset == kObjectText.offset &&
              AsTextField(text_record::kText).width == kObjectText.width);
static_assert(nav_button::kCaption.offset == kNavButtonText.offset &&
              nav_button::kCaption.width == kNavButtonText.width);
static_assert(value_record::kActiveText.offset == kActiveText.offset &&
              value_record::kActiveText.width == kActiveText.width);
static_assert(value_record::kInactiveText.offset == kInactiveText.offset &&
              value_record::kInactiveText.width == kInactiveText.width);
static_assert(value_record::kNullText.offset == kNullText.offset &&
              value_record::kNullText.width == kNullText.width);
static_assert(value_record::kUnits.offset == kValueUnits.offset &&
              value_record::kUnits.width == kValueUnits.width);
static_assert(omni_record::kUnits.offset == kOmniUnits.offset &&
              omni_record::kUnits.width == kOmniUnits.width);
static_assert(picture_record::kFolder1.offset == kPictureFolders.first &&
              picture_record::kFolder2.offset == kPictureFolders.second &&
              picture_record::kFolderMarker.offset == kPictureFolders.marker);
static_assert(nav_button::kFolder1.offset == kNavButtonFolders.first &&
              nav_button::kFolder2.offset == kNavButtonFolders.second &&
              nav_button::kFolderMarker.offset == kNavButtonFolders.marker);
static_assert(omni_record::kLinkFolder1.offset == kOmniFolders.first &&
              omni_record::kLinkFolder2.offset == kOmniFolders.second &&
              omni_record::kLinkFolderMarker.offset == kOmniFolders.marker);

}  // namespace px2dspx
