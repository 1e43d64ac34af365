// The fixed byte images that the display header and every object record start from.
#include "legacy/record_templates.h"

#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "legacy/record_layout.h"

namespace px2dspx {
namespace {

// One run of template bytes from an offset: raw bytes, or a text written without its NUL.
struct Run {
  constexpr Run() : offset(0) {}
  constexpr Run(std::uint16_t at, std::initializer_list<std::uint8_t> values) : offset(at) {
    for (const std::uint8_t value : values) bytes[count++] = value;
  }
  constexpr Run(std::uint16_t at, const char* text) : offset(at) {
    while (*text != '\0') bytes[count++] = static_cast<std::uint8_t>(*text++);
  }
  std::uint16_t offset;
  std::array<std::uint8_t, 24> bytes{};
  std::size_t count = 0;
};
// A list of runs: a whole constant array of them, or none.
struct Runs {
  constexpr Runs() : first(nullptr), count(0) {}
  template <std::size_t N>
  constexpr Runs(const Run (&runs)[N])
      : first(runs), count(N) {}  // NOLINT(google-explicit-constructor)
  template <std::size_t N>
  constexpr Runs(const std::array<Run, N>& runs)
      : first(runs.data()), count(N) {}  // NOLINT(google-explicit-constructor)
  constexpr const Run* begin() const { return first; }
  constexpr const Run* end() const { return first + count; }
  const Run* first;
  std::size_t count;
};

// Runs that hold one value in one field of the layout; a value that does not suit its field
// fails the build.
constexpr Run U8At(const Field& field, std::uint8_t value) {
  if (field.width != 1) throw std::logic_error("not a one-byte field");
  return Run(static_cast<std::uint16_t>(field.offset), {value});
}

constexpr Run U16At(const Field& field, std::uint16_t value) {
  if (field.width != 2) throw std::logic_error("not a two-byte field");
  return Run(static_cast<std::uint16_t>(field.offset),
             {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

constexpr Run U24At(const Field& field, std::uint32_t value) {
  if (field.width != 3) throw std::logic_error("not a three-byte field");
  return Run(static_cast<std::uint16_t>(field.offset),
             {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
              static_cast<std::uint8_t>(value >> 16)});
}

constexpr Run U32At(const Field& field, std::uint32_t value) {
  if (field.width != 4) throw std::logic_error("not a four-byte field");
  return Run(static_cast<std::uint16_t>(field.offset),
             {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
              static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

constexpr Run F64At(const Field& field, double value) {
  if (field.width != 8) throw std::logic_error("not an eight-byte field");
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Run run(static_cast<std::uint16_t>(field.offset), {});
  for (std::size_t i = 0; i < 8; ++i)
    run.bytes[run.count++] = static_cast<std::uint8_t>(bits >> (8 * i));
  return run;
}

// A text without its NUL; the NUL must fit the field too.
constexpr Run TextAt(const Field& field, const char* text) {
  const Run run(static_cast<std::uint16_t>(field.offset), text);
  if (run.count >= field.width) throw std::logic_error("text too long for its field");
  return run;
}

namespace hr = header_record;
namespace cp = common_part;
namespace vr = value_record;
namespace pr = picture_record;
namespace om = omni_record;
namespace lb = limit_block;
namespace oc = object_code;

// Colour values of the templates: red in the low byte.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

// The display header: zero except these.
constexpr Run kHeaderRuns[] = {
    U16At(hr::kLength, hr::kSize),        U8At(hr::kFormat, 1),
    U16At(hr::kHeaderSize374, hr::kSize), U16At(hr::kConst376, 8),
    U16At(hr::kViewWidth, 600),           U16At(hr::kViewHeight, 480),
    U32At(hr::kBackgroundColor, kWhite),  U16At(hr::kConst386, 1),
    U32At(hr::kStringArea, hr::kSize),  // no records, no string objects
};

// Bytes shared by every object template.
constexpr Run kCommonRuns[] = {
    U16At(cp::kStyle, 0x0E00),
    U32At(cp::kBackground, kWhite),
    U32At(cp::kConst24, 0xFF),
    U16At(cp::kObjectType, cp::kTemplateObjectType),
    U8At(cp::kPropertyId, 85),  // its present value
    U16At(cp::kFontHeight, static_cast<std::uint16_t>(-12)),
    U8At(cp::kConst96, 0x80),
};

// Further bytes of single templates.

constexpr Run kValueRuns[] = {
    // dotReadOnly, dotPrompted
    F64At(vr::kDisplayFactor, 1.0),    U8At(vr::kPrecision, 1),
    TextAt(vr::kActiveText, "Active"), TextAt(vr::kInactiveText, "Inactive"),
    TextAt(vr::kNullText, "NULL"),
};

constexpr Run kPictureRuns[] = {
    // dotBinary, dotAnimated
    TextAt(pr::kImageSlots[0], "CORV0003.BMP"),
};

constexpr Run kAnalogRuns[] = {
    TextAt(pr::kImageSlots[0], "CORV0003.BMP"),
    U16At(pr::kRangeCount, 1),
};

// One limit block as the templates hold it: a point on the given device, the templates' object
// type, property 85, and a constant.
constexpr std::array<Run, 6> LimitBlockRuns(const Field& block, bool holdsPoint,
                                            std::uint32_t device, std::uint32_t instance,
                                            double constant) {
  return {U8At(InBlock(block, lb::kHoldsPoint), holdsPoint ? 1 : 0),
          U24At(InBlock(block, lb::kDeviceInstance), device),
          U16At(InBlock(block, lb::kObjectType), cp::kTemplateObjectType),
          U32At(InBlock(block, lb::kObjectInstance), instance),
          U8At(InBlock(block, lb::kPropertyId), 85),
          F64At(InBlock(block, lb::kConstant), constant)};
}

// The four limit blocks of the templates that have them, on the given device.
constexpr std::array<Run, 24> LimitRuns(std::uint32_t device) {
  const std::array<std::array<Run, 6>, 4> blocks{
      LimitBlockRuns(om::kUpperSetpoint, true, device, 99, 72.0),
      LimitBlockRuns(om::kUpperExtent, false, device, 93, 4.0),
      LimitBlockRuns(om::kLowerSetpoint, true, device, 100, 68.0),
      LimitBlockRuns(om::kLowerExtent, false, device, 94, 4.0),
  };
  std::array<Run, 24> runs{};
  std::size_t n = 0;
  for (const auto& block : blocks) {
    for (const Run& run : block) runs[n++] = run;
  }
  return runs;
}

// The date-time template's limit blocks, also held by the user image template.
constexpr std::array<Run, 24> kDateTimeRuns = LimitRuns(1111);

constexpr Run kUserGraphicRuns[] = {
    // followed by the runs of dotDateTime
    TextAt(pr::kImageSlots[0], "CORV0019.BMP"),
};

constexpr Run kOmniRuns[] = {
    U8At(om::kLimitsPresent, 1),
    U32At(om::kFillColorCopy, kSilver),
    U32At(om::kHighColor, kRed),
    U32At(om::kMidColor, kSilver),
    U32At(om::kLowColor, kBlue),
    U8At(om::kUseValue, 1),
    U8At(om::kFillOpacity, 50),
    U8At(om::kHighOpacity, 50),
    U8At(om::kMidOpacity, 25),
    U8At(om::kLowOpacity, 50),
    U8At(om::kConst236, 1),
    F64At(om::kDisplayFactor, 1.0),
    U8At(om::kPrecision, 1),
    TextAt(om::kActiveText, "Active"),
    TextAt(om::kInactiveText, "Inactive"),
    TextAt(om::kNullText, "null"),
    U8At(om::kConst422, 1),
    U8At(om::kConst538, 1),
    U8At(om::kConst546, 1),
};
// The omni template's limit blocks.
constexpr std::array<Run, 24> kOmniLimitRuns = LimitRuns(111);

constexpr Run kNavButtonRuns[] = {
    TextAt(nav_button::kFolder1, "Corvane"),
    TextAt(nav_button::kFolder2, "Standard"),
};

constexpr Runs kNoRuns{};

// The fields in which the object templates differ.
struct TemplateRow {
  std::uint16_t size;                // bytes copied
  std::uint16_t length;              // record length
  std::array<std::int16_t, 4> rect;  // left, top, width, height
  std::uint16_t code;                // object code
  std::uint8_t priority;             // command priority
  std::uint32_t device;              // device instance of the point
  std::uint8_t menus;                // context menus
  const char* face;                  // font face
  std::array<Runs, 2> extra;         // further runs
};

constexpr std::uint16_t kTextSize = text_record::kSize;
constexpr std::uint16_t kTrendSize = trend_log_record::kSize;
constexpr std::uint16_t kDateSize = date_time_record::kSize;
constexpr std::uint16_t kValueSize = vr::kSize;
constexpr std::uint16_t kPictureSize = pr::kSize;
constexpr std::uint16_t kAnalogSize = pr::kAnalogSize;
constexpr std::uint16_t kOmniSize = om::kSize;
constexpr std::uint16_t kNavSize = nav_button::kSize;

// One row per template: kinds dotText..dotUserGraphic, then dotButton with a launch link and
// dotButton with any other link. The analog template is copied with one byte more than its
// record, a zero that whatever follows overwrites.
constexpr std::array<TemplateRow, 14> kRows = {{
    // size, length, {left, top, width, height}, code, priority, device, menus, face, runs
    {kTextSize, kTextSize, {4, 6, 72, 14}, oc::kText, 8, 1, 6, "ms sans serif", {kNoRuns, kNoRuns}},
    {kTrendSize,
     kTrendSize,
     {161, 158, 400, 250},
     oc::kTrendLog,
     0,
     111,
     6,
     "ms sans serif",
     {kNoRuns, kNoRuns}},
    {kTextSize,
     kTextSize,
     {134, 129, 128, 128},
     oc::kGroupBox,
     8,
     101101,
     6,
     "ms sans serif",
     {kNoRuns, kNoRuns}},
    {kDateSize,
     kDateSize,
     {147, 141, 72, 14},
     oc::kDateTime,
     0,
     1111,
     6,
     "Arial",
     {kDateTimeRuns, kNoRuns}},
    {kValueSize,
     kValueSize,
     {6, 6, 72, 14},
     oc::kReadOnlyValue,
     0,
     1,
     6,
     "ms sans serif",
     {kValueRuns, kNoRuns}},
    {kValueSize,
     kValueSize,
     {8, 10, 80, 20},
     oc::kPromptedValue,
     0,
     1,
     2,
     "ms sans serif",
     {kValueRuns, kNoRuns}},
    {kTextSize,
     kTextSize,
     {12, 8, 128, 16},
     oc::kCheckBox,
     8,
     1,
     2,
     "ms sans serif",
     {kNoRuns, kNoRuns}},
    {kPictureSize,
     kPictureSize,
     {226, 213, 32, 32},
     oc::kTwoStatePicture,
     0,
     255,
     2,
     "ms sans serif",
     {kPictureRuns, kNoRuns}},
    {kPictureSize,
     kPictureSize,
     {226, 213, 32, 32},
     oc::kAnimatedPicture,
     0,
     255,
     2,
     "ms sans serif",
     {kPictureRuns, kNoRuns}},
    {kAnalogSize + 1,
     kAnalogSize,
     {243, 164, 32, 48},
     oc::kAnalogPicture,
     0,
     255,
     6,
     "ms sans serif",
     {kAnalogRuns, kNoRuns}},
    {kOmniSize,
     kOmniSize,
     {113, 103, 220, 149},
     oc::kOmniGraphic,
     0,
     111,
     6,
     "Arial",
     {kOmniRuns, kOmniLimitRuns}},
    {kPictureSize,
     kPictureSize,
     {200, 177, 32, 32},
     oc::kUserImage,
     0,
     1111,
     6,
     "Arial",
     {kUserGraphicRuns, kDateTimeRuns}},
    {kTextSize,
     kTextSize,
     {127, 61, 72, 20},
     button_action::kCodeLaunchButton,
     8,
     111,
     6,
     "Arial",
     {kNoRuns, kNoRuns}},
    {kNavSize,
     kNavSize,
     {126, 132, 72, 20},
     button_action::kCodeDisplayButton,
     8,
     101101,
     6,
     "ms sans serif",
     {kNavButtonRuns, kNoRuns}},
}};

constexpr std::size_t kLaunchButtonRow = 12;
constexpr std::size_t kOtherButtonRow = 13;

// Bytes of all object templates, one after the other in the order of kRows.
constexpr std::size_t kTemplateBytes = [] {
  std::size_t total = 0;
  for (const TemplateRow& row : kRows) total += row.size;
  return total;
}();

// A run written into an image at its offset from base; images are built when compiled, where a
// run out of range fails the build.
template <std::size_t N>
constexpr void Apply(std::array<std::uint8_t, N>& image, std::size_t base, std::size_t size,
                     const Run& run) {
  if (run.offset + run.count > size) throw std::logic_error("template run out of range");
  for (std::size_t i = 0; i < run.count; ++i) image[base + run.offset + i] = run.bytes[i];
}

template <std::size_t N>
constexpr void Apply(std::array<std::uint8_t, N>& image, std::size_t base, std::size_t size,
                     Runs runs) {
  for (const Run& run : runs) Apply(image, base, size, run);
}

struct Templates {
  std::array<std::uint8_t, hr::kSize> header{};
  std::array<std::uint8_t, kTemplateBytes> records{};
  std::array<std::size_t, kRows.size()> starts{};  // offset of each row's image in records
};

// Every image with its runs applied. A named function rather than an initialising lambda, which
// cppcheck cannot parse.
constexpr Templates BuildTemplates() {
  Templates t;
  Apply(t.header, 0, hr::kSize, Runs(kHeaderRuns));
  std::size_t base = 0;
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    const TemplateRow& row = kRows[r];
    t.starts[r] = base;
    const auto apply = [&](const Run& run) { Apply(t.records, base, row.size, run); };
    apply(U16At(cp::kRecordLength, row.length));
    const std::array<Field, 4> rect{cp::kLeft, cp::kTop, cp::kWidth, cp::kHeight};
    for (std::size_t i = 0; i < rect.size(); ++i) {
      apply(U16At(rect[i], static_cast<std::uint16_t>(row.rect[i])));
    }
    apply(U16At(cp::kObjectCode, row.code));
    apply(U8At(cp::kCommandPriority, row.priority));
    apply(U24At(cp::kDeviceInstance, row.device));
    apply(U8At(cp::kContextMenus, row.menus));
    apply(TextAt(cp::kFontFace, row.face));
    Apply(t.records, base, row.size, Runs(kCommonRuns));
    for (const Runs runs : row.extra) Apply(t.records, base, row.size, runs);
    base += row.size;
  }
  return t;
}

constexpr Templates kTemplates = BuildTemplates();

}  // namespace

std::span<const std::uint8_t> HeaderTemplate() { return kTemplates.header; }

std::span<const std::uint8_t> RecordTemplate(btDispObjType kind, bool launch) {
  if (!IsConvertedKind(kind)) return {};
  std::size_t row = static_cast<std::size_t>(kind) - dotText;
  if (kind == dotButton) row = launch ? kLaunchButtonRow : kOtherButtonRow;
  return std::span<const std::uint8_t>(kTemplates.records.data() + kTemplates.starts[row],
                                       kRows[row].size);
}

}  // namespace px2dspx
