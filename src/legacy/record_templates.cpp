// The fixed byte images that the display header and every object record start from.
#include "legacy/record_templates.h"

#include <array>
#include <span>
#include <stdexcept>

#include "legacy/record_kinds.h"
#include "legacy/record_layout.h"
#include "legacy/template_runs.h"

namespace px2dspx {
namespace {

namespace hr = header_record;
namespace cp = common_part;
namespace tr = template_runs;

// The display header: zero except these.
constexpr tr::Run kHeaderRuns[] = {
    tr::U16At(hr::kLength, hr::kSize),
    tr::U8At(hr::kFormat, 1),
    tr::U16At(hr::kHeaderSize374, hr::kSize),
    tr::U16At(hr::kConst376, 8),
    tr::U16At(hr::kViewWidth, 600),
    tr::U16At(hr::kViewHeight, 480),
    tr::U32At(hr::kBackgroundColor, tr::kWhite),
    tr::U16At(hr::kConst386, 1),
    tr::U32At(hr::kStringArea, hr::kSize),  // no records, no string objects
};

// Bytes shared by every object template.
constexpr tr::Run kCommonRuns[] = {
    tr::U16At(cp::kStyle, 0x0E00),
    tr::U32At(cp::kBackground, tr::kWhite),
    tr::U32At(cp::kConst24, 0xFF),
    tr::U16At(cp::kObjectType, cp::kTemplateObjectType),
    tr::U8At(cp::kPropertyId, 85),  // its present value
    tr::U16At(cp::kFontHeight, static_cast<std::uint16_t>(-12)),
    tr::U8At(cp::kConst96, 0x80),
};

constexpr const auto& kRows = record_kinds::kAll;

// Bytes of all object templates, one after the other in the order of the kinds' rows.
constexpr std::size_t kTemplateBytes = [] {
  std::size_t total = 0;
  for (const RecordKind& row : kRows) {
    if (row.HasTemplate()) total += row.templateValues->size;
  }
  return total;
}();

// A run written into an image at its offset from base; images are built when compiled, where a
// run out of range fails the build.
template <std::size_t N>
constexpr void Apply(std::array<std::uint8_t, N>& image, std::size_t base, std::size_t size,
                     const tr::Run& run) {
  if (run.offset + run.count > size) throw std::logic_error("template run out of range");
  for (std::size_t i = 0; i < run.count; ++i) image[base + run.offset + i] = run.bytes[i];
}

template <std::size_t N>
constexpr void Apply(std::array<std::uint8_t, N>& image, std::size_t base, std::size_t size,
                     tr::Runs runs) {
  for (const tr::Run& run : runs) Apply(image, base, size, run);
}

struct Templates {
  std::array<std::uint8_t, hr::kSize> header{};
  std::array<std::uint8_t, kTemplateBytes> records{};
  // Offset of each row's image in records (of the next image, for a row without one).
  std::array<std::size_t, kRows.size()> starts{};
};

// Every image with its runs applied. A named function rather than an initialising lambda, which
// cppcheck cannot parse.
constexpr Templates BuildTemplates() {
  Templates t;
  Apply(t.header, 0, hr::kSize, tr::Runs(kHeaderRuns));
  std::size_t base = 0;
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    t.starts[r] = base;
    if (!kRows[r].HasTemplate()) continue;
    const TemplateValues& row = *kRows[r].templateValues;
    const auto apply = [&](const tr::Run& run) { Apply(t.records, base, row.size, run); };
    apply(tr::U16At(cp::kRecordLength, row.length));
    const std::array<Field, 4> rect{cp::kLeft, cp::kTop, cp::kWidth, cp::kHeight};
    for (std::size_t i = 0; i < rect.size(); ++i) {
      apply(tr::U16At(rect[i], static_cast<std::uint16_t>(row.rect[i])));
    }
    apply(tr::U16At(cp::kObjectCode, kRows[r].code));
    apply(tr::U8At(cp::kCommandPriority, row.priority));
    apply(tr::U24At(cp::kDeviceInstance, row.device));
    apply(tr::U8At(cp::kContextMenus, row.menus));
    apply(tr::TextAt(cp::kFontFace, row.face));
    Apply(t.records, base, row.size, tr::Runs(kCommonRuns));
    for (const tr::Runs runs : row.extra) Apply(t.records, base, row.size, runs);
    base += row.size;
  }
  return t;
}

constexpr Templates kTemplates = BuildTemplates();

// Where the template of each converted kind lies among the record templates, and the launch
// button's; a converted kind without exactly one row with a template fails the build.
struct TemplatePlace {
  std::size_t start = 0;
  std::size_t size = 0;
};
struct TemplateRows {
  std::array<TemplatePlace, dotButton + 1> byKind{};
  TemplatePlace launchButton;
};

constexpr std::size_t TemplateRowOf(btDispObjType kind, bool launch) {
  std::size_t found = kRows.size();
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    const RecordKind& row = kRows[r];
    if (!row.HasTemplate() || row.kind != kind || row.launch != launch) continue;
    if (found != kRows.size()) throw std::logic_error("two templates for one kind");
    found = r;
  }
  if (found == kRows.size()) throw std::logic_error("a converted kind without a template");
  return found;
}

constexpr TemplatePlace TemplatePlaceOf(btDispObjType kind, bool launch) {
  const std::size_t row = TemplateRowOf(kind, launch);
  return TemplatePlace{kTemplates.starts[row], kRows[row].templateValues->size};
}

constexpr TemplateRows FindTemplateRows() {
  TemplateRows rows;
  for (int k = dotText; k <= dotButton; ++k) {
    rows.byKind[static_cast<std::size_t>(k)] =
        TemplatePlaceOf(static_cast<btDispObjType>(k), false);
  }
  rows.launchButton = TemplatePlaceOf(dotButton, true);
  return rows;
}

constexpr TemplateRows kTemplateRows = FindTemplateRows();

}  // namespace

std::span<const std::uint8_t> HeaderTemplate() { return kTemplates.header; }

std::span<const std::uint8_t> RecordTemplate(btDispObjType kind, bool launch) {
  if (!IsConvertedKind(kind)) return {};
  const TemplatePlace& place =
      kind == dotButton && launch ? kTemplateRows.launchButton : kTemplateRows.byKind[kind];
  return std::span<const std::uint8_t>(kTemplates.records.data() + place.start, place.size);
}

}  // namespace px2dspx
