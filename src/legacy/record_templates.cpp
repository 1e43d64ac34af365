// The fixed byte images that the display header and every object record start from.
#include "legacy/record_templates.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <span>
#include <stdexcept>

namespace px2dspx {
namespace {

// One run of template bytes from an offset: raw bytes, or a text written without its NUL.
struct Run {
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
  constexpr Runs(const Run (&runs)[N]) : first(runs), count(N) {}  // NOLINT(google-explicit-constructor)
  constexpr const Run* begin() const { return first; }
  constexpr const Run* end() const { return first + count; }
  const Run* first;
  std::size_t count;
};

constexpr Run U16At(std::uint16_t at, std::uint16_t value) {
  return Run(at, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

constexpr Run U32At(std::uint16_t at, std::uint32_t value) {
  return Run(at, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

// The display header: zero except these.
constexpr Run kHeaderRuns[] = {
    U16At(0, 394),                 // record length
    {370, {0x01}},
    U16At(374, 394),
    U16At(376, 8),
    U16At(378, 600),               // view width
    U16At(380, 480),               // view height
    {382, {0xFF, 0xFF, 0xFF, 0x00}},  // background colour: white
    U16At(386, 1),
    U32At(388, 394),               // offset of the string-object area
};

// Bytes shared by every object template.
constexpr Run kCommonRuns[] = {
    {12, {0x00, 0x0E}},              // style word 0x0E00
    {20, {0xFF, 0xFF, 0xFF, 0x00}},  // background colour: white
    {24, {0xFF}},
    {33, {0x02, 0x00}},              // object type of the point
    {39, {0x55}},                    // property identifier 85
    {45, {0xF4, 0xFF}},              // character height -12
    {96, {0x80}},
};

// Further bytes of single templates.

constexpr Run kValueRuns[] = {  // dotReadOnly, dotPrompted
    {125, {0xF0, 0x3F, 0x01}},
    {137, "Active"},
    {177, "Inactive"},
    {217, "NULL"},
};

constexpr Run kPictureRuns[] = {  // dotBinary, dotAnimated
    {152, "CORV0003.BMP"},
};

constexpr Run kAnalogRuns[] = {
    {152, "CORV0003.BMP"},
    {1112, {0x01}},
};

constexpr Run kDateTimeRuns[] = {
    {426, {0x01, 0x00, 0x00, 0x00, 0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x63, 0x00, 0x00, 0x00, 0x55}},
    {452, {0x52, 0x40}},
    {458, {0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x5D, 0x00, 0x00, 0x00, 0x55}},
    {480, {0x10, 0x40, 0x01, 0x00, 0x00, 0x00, 0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x64, 0x00, 0x00, 0x00,
           0x55}},
    {508, {0x51, 0x40}},
    {514, {0x57, 0x04, 0x00, 0x00, 0x02, 0x00, 0x5E, 0x00, 0x00, 0x00, 0x55}},
    {536, {0x10, 0x40}},
};

constexpr Run kUserGraphicRuns[] = {  // followed by the runs of dotDateTime
    {152, "CORV0019.BMP"},
};

constexpr Run kOmniRuns[] = {
    {123, {0x01, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00,
           0x00, 0x00, 0xFF}},
    {159, {0x01}},
    {224, {0x32, 0x32, 0x19, 0x32}},
    {236, {0x01}},
    {246, {0xF0, 0x3F, 0x01}},
    {258, "Active"},
    {298, "Inactive"},
    {338, "null"},
    {422, {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x63, 0x00,
           0x00, 0x00, 0x55}},
    {452, {0x52, 0x40}},
    {458, {0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x5D, 0x00, 0x00, 0x00, 0x55}},
    {480, {0x10, 0x40, 0x01, 0x00, 0x00, 0x00, 0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x64, 0x00, 0x00, 0x00,
           0x55}},
    {508, {0x51, 0x40}},
    {514, {0x6F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x5E, 0x00, 0x00, 0x00, 0x55}},
    {536, {0x10, 0x40, 0x01}},
    {546, {0x01}},
};

constexpr Run kNavButtonRuns[] = {
    {121, "Corvane"},
    {137, "Standard"},
};

constexpr Runs kNoRuns{};

// The fields in which the object templates differ.
struct TemplateRow {
  std::uint16_t size;                    // bytes copied
  std::uint16_t length;                  // length word at 0
  std::array<std::int16_t, 4> rect;      // left, top, width, height at 2, 4, 6, 8
  std::array<std::uint8_t, 2> code;      // object code at 10, 11
  std::uint8_t priority;                 // command priority at 28
  std::array<std::uint8_t, 3> device;    // device instance at 29..31
  std::uint8_t menus;                    // context menus at 95
  const char* face;                      // font face at 55
  std::array<Runs, 2> extra;             // further runs
};

// One row per template: kinds dotText..dotUserGraphic, then dotButton with a launch link and
// dotButton with any other link.
constexpr std::array<TemplateRow, 14> kRows = {{
    // size length  left top width height  code        prio  device              menus face
    {120, 120, {4, 6, 72, 14}, {0x01, 0x06}, 0x08, {0x01, 0x00, 0x00}, 0x06, "ms sans serif", {kNoRuns, kNoRuns}},
    {127, 127, {161, 158, 400, 250}, {0x13, 0x20}, 0x00, {0x6F, 0x00, 0x00}, 0x06, "ms sans serif", {kNoRuns, kNoRuns}},
    {120, 120, {134, 129, 128, 128}, {0x0C, 0x06}, 0x08, {0xED, 0x8A, 0x01}, 0x06, "ms sans serif", {kNoRuns, kNoRuns}},
    {1189, 1189, {147, 141, 72, 14}, {0x01, 0x13}, 0x00, {0x57, 0x04, 0x00}, 0x06, "Arial", {kDateTimeRuns, kNoRuns}},
    {301, 301, {6, 6, 72, 14}, {0x01, 0x01}, 0x00, {0x01, 0x00, 0x00}, 0x06, "ms sans serif", {kValueRuns, kNoRuns}},
    {301, 301, {8, 10, 80, 20}, {0x05, 0x01}, 0x00, {0x01, 0x00, 0x00}, 0x02, "ms sans serif", {kValueRuns, kNoRuns}},
    {120, 120, {12, 8, 128, 16}, {0x03, 0x01}, 0x08, {0x01, 0x00, 0x00}, 0x02, "ms sans serif", {kNoRuns, kNoRuns}},
    {752, 752, {226, 213, 32, 32}, {0x08, 0x01}, 0x00, {0xFF, 0x00, 0x00}, 0x02, "ms sans serif", {kPictureRuns, kNoRuns}},
    {752, 752, {226, 213, 32, 32}, {0x09, 0x01}, 0x00, {0xFF, 0x00, 0x00}, 0x02, "ms sans serif", {kPictureRuns, kNoRuns}},
    {1147, 1146, {243, 164, 32, 48}, {0x0A, 0x01}, 0x00, {0xFF, 0x00, 0x00}, 0x06, "ms sans serif", {kAnalogRuns, kNoRuns}},
    {558, 558, {113, 103, 220, 149}, {0x12, 0x01}, 0x00, {0x6F, 0x00, 0x00}, 0x06, "Arial", {kOmniRuns, kNoRuns}},
    {752, 752, {200, 177, 32, 32}, {0x14, 0x01}, 0x00, {0x57, 0x04, 0x00}, 0x06, "Arial", {kUserGraphicRuns, kDateTimeRuns}},
    {120, 120, {127, 61, 72, 20}, {0x04, 0x1D}, 0x08, {0x6F, 0x00, 0x00}, 0x06, "Arial", {kNoRuns, kNoRuns}},
    {158, 158, {126, 132, 72, 20}, {0x04, 0x1F}, 0x08, {0xED, 0x8A, 0x01}, 0x06, "ms sans serif", {kNavButtonRuns, kNoRuns}},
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
constexpr void Apply(std::array<std::uint8_t, N>& image, std::size_t base, std::size_t size, const Run& run) {
  if (run.offset + run.count > size) throw std::logic_error("template run out of range");
  for (std::size_t i = 0; i < run.count; ++i) image[base + run.offset + i] = run.bytes[i];
}

template <std::size_t N>
constexpr void Apply(std::array<std::uint8_t, N>& image, std::size_t base, std::size_t size, Runs runs) {
  for (const Run& run : runs) Apply(image, base, size, run);
}

struct Templates {
  std::array<std::uint8_t, kHeaderSize> header{};
  std::array<std::uint8_t, kTemplateBytes> records{};
  std::array<std::size_t, kRows.size()> starts{};  // offset of each row's image in records
};

// Every image with its runs applied. A named function rather than an initialising lambda, which
// cppcheck cannot parse.
constexpr Templates BuildTemplates() {
  Templates t;
  Apply(t.header, 0, kHeaderSize, Runs(kHeaderRuns));
  std::size_t base = 0;
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    const TemplateRow& row = kRows[r];
    t.starts[r] = base;
    const auto apply = [&](const Run& run) { Apply(t.records, base, row.size, run); };
    apply(U16At(0, row.length));
    for (std::size_t i = 0; i < row.rect.size(); ++i) {
      apply(U16At(static_cast<std::uint16_t>(2 + 2 * i), static_cast<std::uint16_t>(row.rect[i])));
    }
    apply(Run(10, {row.code[0], row.code[1]}));
    apply(Run(28, {row.priority}));
    apply(Run(29, {row.device[0], row.device[1], row.device[2]}));
    apply(Run(95, {row.menus}));
    apply(Run(55, row.face));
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
  return std::span<const std::uint8_t>(kTemplates.records.data() + kTemplates.starts[row], kRows[row].size);
}

}  // namespace px2dspx
