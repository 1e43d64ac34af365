// The record kinds, one row per object code: its name, display kind, field layout, own fields,
// named style bits and the values of the template a record of the kind starts from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "legacy/record_layout.h"
#include "legacy/template_runs.h"
#include "vocabulary/display_kinds.h"

namespace px2dspx {

// The field layouts that follow the common part of a record.
enum class RecordLayout : std::uint8_t {
  CommonOnly,  // trend log, date-time, unknown codes
  TextTail,    // text, group box, check box, launch button: text at 119
  Value,       // read-only and prompted values
  TwoState,    // two-state and animated pictures: folders and slots 1 to 4
  Analog,      // analog picture: folders, slots 1 to 8, range keys
  UserImage,   // user image: folders and slot 1
  Omni,        // omni graphic
  NavButton,   // every other push button: navigation fields, caption at 157
};

// How many layouts there are.
inline constexpr std::size_t kRecordLayoutCount =
    static_cast<std::size_t>(RecordLayout::NavButton) + 1;

// A named bit of the style word.
struct StyleBit {
  std::uint16_t mask;
  std::string_view name;
};

// The values in which one object template differs from the others (the bytes every template
// shares are the templates' own).
struct TemplateValues {
  std::uint16_t size;                        // bytes copied
  std::uint16_t length;                      // record length
  std::array<std::int16_t, 4> rect;          // left, top, width, height
  std::uint8_t priority;                     // command priority
  std::uint32_t device;                      // device instance of the point
  std::uint8_t menus;                        // context menus
  const char* face;                          // font face
  std::array<template_runs::Runs, 2> extra;  // further runs
};

// The fields a layout holds after the common part, from the record layout, in offset order. The
// omni graphic's limit blocks appear as their 28-byte Bytes fields.
constexpr std::span<const Field> OwnFieldsOf(RecordLayout layout);

// The values of no template, to which a kind without a template of its own points: the pointer
// is never null, since GCC cannot compare an inline constant's address with null in a constant
// expression when it builds with the sanitizers.
inline constexpr TemplateValues kNoTemplate{
    0, 0, {}, 0, 0, 0, "", {template_runs::Runs(), template_runs::Runs()}};

// One known object code.
struct RecordKind {
  std::uint16_t code;
  // Name used in listings and in the JSON "kind" member.
  std::string_view name;
  // The display object kind whose template carries the code (dotButton for every button).
  btDispObjType kind;
  RecordLayout layout;
  // The style bits that the kind's writers set, by name.
  std::span<const StyleBit> styleBits;
  // The template a new record of the kind starts from; none for the buttons that the button
  // encoder writes over the display button's template.
  const TemplateValues* templateValues = &kNoTemplate;
  // The launch button, whose template serves the buttons with a launch link.
  bool launch = false;

  // Whether the kind has a template of its own.
  constexpr bool HasTemplate() const { return templateValues->size != 0; }
  // The fields of the kind's layout after the common part.
  constexpr std::span<const Field> OwnFields() const { return OwnFieldsOf(layout); }
};

// The rows and the values they are made of.
namespace record_kinds {

namespace cp = common_part;
namespace pr = picture_record;
namespace om = omni_record;
namespace lb = limit_block;
namespace tr = template_runs;

inline constexpr StyleBit kTextStyleBits[] = {
    {cp::kStyleVScroll, "vscroll"},
    {cp::kStyleHScroll, "hscroll"},
    {cp::kStyleVAlignCenter, "valignCenter"},
    {cp::kStyleVAlignEnd, "valignEnd"},
    {cp::kStyleConfirmedEntry, "confirmedEntry"},
    {cp::kStyleHAlignCenter, "halignCenter"},
    {cp::kStyleHAlignRight, "halignRight"},
};

// The check box replaces the right-alignment bit by "text left of the box".
inline constexpr StyleBit kCheckBoxStyleBits[] = {
    {cp::kStyleVAlignCenter, "valignCenter"},
    {cp::kStyleVAlignEnd, "valignEnd"},
    {cp::kStyleConfirmedEntry, "confirmedEntry"},
    {cp::kStyleHAlignCenter, "halignCenter"},
    {cp::kStyleTextLeft, "textLeft"},
};

inline constexpr StyleBit kPictureStyleBits[] = {
    {cp::kStyleConfirmedEntry, "confirmedEntry"},
    {cp::kStyleReadOnly, "readOnly"},
    {cp::kStyleScaleToFit, "scaleToFit"},
};

// Kinds whose writers leave the style word alone, or replace it whole (push buttons).
inline constexpr std::span<const StyleBit> kNoStyleBits{};

inline constexpr Field kTextTailFields[] = {text_record::kText};
inline constexpr Field kTwoStateFields[] = {
    pr::kFolderMarker,  pr::kFolder1,       pr::kFolder2,      pr::kImageSlots[0],
    pr::kImageSlots[1], pr::kImageSlots[2], pr::kImageSlots[3]};
inline constexpr Field kUserImageFields[] = {pr::kFolderMarker, pr::kFolder1, pr::kFolder2,
                                             pr::kImageSlots[0]};

// Own fields by layout, in the order of RecordLayout.
inline constexpr std::array<std::span<const Field>, kRecordLayoutCount> kOwnFields{
    std::span<const Field>{},  // CommonOnly
    kTextTailFields,           // TextTail
    value_record::kAll,        // Value
    kTwoStateFields,           // TwoState
    pr::kAll,                  // Analog
    kUserImageFields,          // UserImage
    om::kAll,                  // Omni
    nav_button::kAll,          // NavButton
};

// Further bytes of single templates.

inline constexpr tr::Run kValueRuns[] = {
    // dotReadOnly, dotPrompted
    tr::F64At(value_record::kDisplayFactor, 1.0),
    tr::U8At(value_record::kPrecision, 1),
    tr::TextAt(value_record::kActiveText, "Active"),
    tr::TextAt(value_record::kInactiveText, "Inactive"),
    tr::TextAt(value_record::kNullText, "NULL"),
};

inline constexpr tr::Run kPictureRuns[] = {
    // dotBinary, dotAnimated
    tr::TextAt(pr::kImageSlots[0], "CORV0003.BMP"),
};

inline constexpr tr::Run kAnalogRuns[] = {
    tr::TextAt(pr::kImageSlots[0], "CORV0003.BMP"),
    tr::U16At(pr::kRangeCount, 1),
};

// One limit block as the templates hold it: a point on the given device, the templates' object
// type, property 85, and a constant.
constexpr std::array<tr::Run, 6> LimitBlockRuns(const Field& block, bool holdsPoint,
                                                std::uint32_t device, std::uint32_t instance,
                                                double constant) {
  return {tr::U8At(InBlock(block, lb::kHoldsPoint), holdsPoint ? 1 : 0),
          tr::U24At(InBlock(block, lb::kDeviceInstance), device),
          tr::U16At(InBlock(block, lb::kObjectType), cp::kTemplateObjectType),
          tr::U32At(InBlock(block, lb::kObjectInstance), instance),
          tr::U8At(InBlock(block, lb::kPropertyId), 85),
          tr::F64At(InBlock(block, lb::kConstant), constant)};
}

// The four limit blocks of the templates that have them, on the given device.
constexpr std::array<tr::Run, 24> LimitRuns(std::uint32_t device) {
  const std::array<std::array<tr::Run, 6>, 4> blocks{
      LimitBlockRuns(om::kUpperSetpoint, true, device, 99, 72.0),
      LimitBlockRuns(om::kUpperExtent, false, device, 93, 4.0),
      LimitBlockRuns(om::kLowerSetpoint, true, device, 100, 68.0),
      LimitBlockRuns(om::kLowerExtent, false, device, 94, 4.0),
  };
  std::array<tr::Run, 24> runs{};
  std::size_t n = 0;
  for (const auto& block : blocks) {
    for (const tr::Run& run : block) runs[n++] = run;
  }
  return runs;
}

// The date-time template's limit blocks, also held by the user image template.
inline constexpr std::array<tr::Run, 24> kDateTimeRuns = LimitRuns(1111);

inline constexpr tr::Run kUserGraphicRuns[] = {
    // followed by the runs of dotDateTime
    tr::TextAt(pr::kImageSlots[0], "CORV0019.BMP"),
};

inline constexpr tr::Run kOmniRuns[] = {
    tr::U8At(om::kLimitsPresent, 1),
    tr::U32At(om::kFillColorCopy, tr::kSilver),
    tr::U32At(om::kHighColor, tr::kRed),
    tr::U32At(om::kMidColor, tr::kSilver),
    tr::U32At(om::kLowColor, tr::kBlue),
    tr::U8At(om::kUseValue, 1),
    tr::U8At(om::kFillOpacity, 50),
    tr::U8At(om::kHighOpacity, 50),
    tr::U8At(om::kMidOpacity, 25),
    tr::U8At(om::kLowOpacity, 50),
    tr::U8At(om::kConst236, 1),
    tr::F64At(om::kDisplayFactor, 1.0),
    tr::U8At(om::kPrecision, 1),
    tr::TextAt(om::kActiveText, "Active"),
    tr::TextAt(om::kInactiveText, "Inactive"),
    tr::TextAt(om::kNullText, "null"),
    tr::U8At(om::kConst422, 1),
    tr::U8At(om::kConst538, 1),
    tr::U8At(om::kConst546, 1),
};
// The omni template's limit blocks.
inline constexpr std::array<tr::Run, 24> kOmniLimitRuns = LimitRuns(111);

inline constexpr tr::Run kNavButtonRuns[] = {
    tr::TextAt(nav_button::kFolder1, "Corvane"),
    tr::TextAt(nav_button::kFolder2, "Standard"),
};

inline constexpr tr::Runs kNoRuns{};

inline constexpr std::uint16_t kTextSize = text_record::kSize;
inline constexpr std::uint16_t kTrendSize = trend_log_record::kSize;
inline constexpr std::uint16_t kDateSize = date_time_record::kSize;
inline constexpr std::uint16_t kValueSize = value_record::kSize;
inline constexpr std::uint16_t kPictureSize = pr::kSize;
inline constexpr std::uint16_t kAnalogSize = pr::kAnalogSize;
inline constexpr std::uint16_t kOmniSize = om::kSize;
inline constexpr std::uint16_t kNavSize = nav_button::kSize;

// The values of each template. The analog template is copied with one byte more than its
// record, a zero that whatever follows overwrites.
// Each holds: size, length, {left, top, width, height}, priority, device, menus, face, and
// further runs.
// clang-format off
inline constexpr TemplateValues kTextTemplate{
    kTextSize, kTextSize, {4, 6, 72, 14}, 8, 1, 6, "ms sans serif",
    {kNoRuns, kNoRuns}};
inline constexpr TemplateValues kTrendLogTemplate{
    kTrendSize, kTrendSize, {161, 158, 400, 250}, 0, 111, 6, "ms sans serif",
    {kNoRuns, kNoRuns}};
inline constexpr TemplateValues kGroupBoxTemplate{
    kTextSize, kTextSize, {134, 129, 128, 128}, 8, 101101, 6, "ms sans serif",
    {kNoRuns, kNoRuns}};
inline constexpr TemplateValues kDateTimeTemplate{
    kDateSize, kDateSize, {147, 141, 72, 14}, 0, 1111, 6, "Arial",
    {kDateTimeRuns, kNoRuns}};
inline constexpr TemplateValues kReadOnlyTemplate{
    kValueSize, kValueSize, {6, 6, 72, 14}, 0, 1, 6, "ms sans serif",
    {kValueRuns, kNoRuns}};
inline constexpr TemplateValues kPromptedTemplate{
    kValueSize, kValueSize, {8, 10, 80, 20}, 0, 1, 2, "ms sans serif",
    {kValueRuns, kNoRuns}};
inline constexpr TemplateValues kCheckBoxTemplate{
    kTextSize, kTextSize, {12, 8, 128, 16}, 8, 1, 2, "ms sans serif",
    {kNoRuns, kNoRuns}};
inline constexpr TemplateValues kTwoStateTemplate{
    kPictureSize, kPictureSize, {226, 213, 32, 32}, 0, 255, 2, "ms sans serif",
    {kPictureRuns, kNoRuns}};
inline constexpr TemplateValues kAnimatedTemplate{
    kPictureSize, kPictureSize, {226, 213, 32, 32}, 0, 255, 2, "ms sans serif",
    {kPictureRuns, kNoRuns}};
inline constexpr TemplateValues kAnalogTemplate{
    kAnalogSize + 1, kAnalogSize, {243, 164, 32, 48}, 0, 255, 6, "ms sans serif",
    {kAnalogRuns, kNoRuns}};
inline constexpr TemplateValues kOmniTemplate{
    kOmniSize, kOmniSize, {113, 103, 220, 149}, 0, 111, 6, "Arial",
    {kOmniRuns, kOmniLimitRuns}};
inline constexpr TemplateValues kUserImageTemplate{
    kPictureSize, kPictureSize, {200, 177, 32, 32}, 0, 1111, 6, "Arial",
    {kUserGraphicRuns, kDateTimeRuns}};
inline constexpr TemplateValues kLaunchButtonTemplate{
    kTextSize, kTextSize, {127, 61, 72, 20}, 8, 111, 6, "Arial",
    {kNoRuns, kNoRuns}};
inline constexpr TemplateValues kDisplayButtonTemplate{
    kNavSize, kNavSize, {126, 132, 72, 20}, 8, 101101, 6, "ms sans serif",
    {kNavButtonRuns, kNoRuns}};
// clang-format on

namespace oc = object_code;
namespace ba = button_action;

// Every known object code, with the template of its kind where it has one.
inline constexpr std::array kAll{
    RecordKind{oc::kText, "text", dotText, RecordLayout::TextTail, kTextStyleBits, &kTextTemplate},
    RecordKind{oc::kTrendLog, "trendLog", dotTrendLog, RecordLayout::CommonOnly, kNoStyleBits,
               &kTrendLogTemplate},
    RecordKind{oc::kGroupBox, "groupBox", dotGroupbox, RecordLayout::TextTail, kTextStyleBits,
               &kGroupBoxTemplate},
    RecordKind{oc::kDateTime, "dateTime", dotDateTime, RecordLayout::CommonOnly, kTextStyleBits,
               &kDateTimeTemplate},
    RecordKind{oc::kReadOnlyValue, "readOnlyValue", dotReadOnly, RecordLayout::Value,
               kTextStyleBits, &kReadOnlyTemplate},
    RecordKind{oc::kPromptedValue, "promptedValue", dotPrompted, RecordLayout::Value,
               kTextStyleBits, &kPromptedTemplate},
    RecordKind{oc::kCheckBox, "checkBox", dotCheckbox, RecordLayout::TextTail, kCheckBoxStyleBits,
               &kCheckBoxTemplate},
    RecordKind{oc::kTwoStatePicture, "twoStatePicture", dotBinary, RecordLayout::TwoState,
               kPictureStyleBits, &kTwoStateTemplate},
    RecordKind{oc::kAnimatedPicture, "animatedPicture", dotAnimated, RecordLayout::TwoState,
               kPictureStyleBits, &kAnimatedTemplate},
    RecordKind{oc::kAnalogPicture, "analogPicture", dotAnalog, RecordLayout::Analog,
               kPictureStyleBits, &kAnalogTemplate},
    RecordKind{oc::kOmniGraphic, "omniGraphic", dotOmniGraphic, RecordLayout::Omni, kNoStyleBits,
               &kOmniTemplate},
    RecordKind{oc::kUserImage, "userImage", dotUserGraphic, RecordLayout::UserImage,
               kPictureStyleBits, &kUserImageTemplate},
    RecordKind{ba::kCodeLaunchButton, "launchButton", dotButton, RecordLayout::TextTail,
               kNoStyleBits, &kLaunchButtonTemplate, true},
    RecordKind{ba::kCodeDisplayButton, "displayButton", dotButton, RecordLayout::NavButton,
               kNoStyleBits, &kDisplayButtonTemplate},
    RecordKind{ba::kCodeDeviceTemplateButton, "deviceTemplateButton", dotButton,
               RecordLayout::NavButton, kNoStyleBits},
    RecordKind{ba::kCodeObjectTemplateButton, "objectTemplateButton", dotButton,
               RecordLayout::NavButton, kNoStyleBits},
    RecordKind{ba::kCodeGoToButton, "goToButton", dotButton, RecordLayout::NavButton, kNoStyleBits},
};

}  // namespace record_kinds

constexpr std::span<const Field> OwnFieldsOf(RecordLayout layout) {
  return record_kinds::kOwnFields[static_cast<std::size_t>(layout)];
}

// Whether a code is a push button (low byte 04).
constexpr bool IsButtonCode(std::uint16_t code) {
  return (code & 0xFF) == object_code::kButtonType;
}

// Name and layout of an object code. Codes with low byte 04 that are not listed are push
// buttons of the navigation layout ("button"); any other unlisted code is "unknown" with the
// common part only.
RecordKind KindOfCode(std::uint16_t code);

}  // namespace px2dspx
