// Links between the pages of a site run: the files a converted page's buttons open, and the
// outputs such a link can name.
#include "site/site_links.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "inspect/record_kinds.h"
#include "legacy/record_layout.h"
#include "legacy/record_templates.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

namespace nb = nav_button;
namespace om = omni_record;

// The suffix of the file a link opens, by its target kind.
constexpr std::array<std::string_view, 3> kKindSuffixes{".dspx", ".dvtx", ".obtx"};

std::string Key(std::string_view folder1, std::string_view folder2, std::int64_t number,
                std::int64_t kind) {
  return LowerAscii(folder1) + "/" + LowerAscii(folder2) + "/" + std::to_string(number) + "/" +
         std::to_string(kind);
}

// A text field of the navigation button's template, up to its NUL.
std::string_view TemplateText(const Field& field) {
  const std::span<const std::uint8_t> bytes = RecordTemplate(dotButton, false);
  const char* start = reinterpret_cast<const char*>(bytes.data()) + field.offset;
  return std::string_view(start, ::strnlen(start, field.width));
}

}  // namespace

std::vector<LinkTarget> LinkTargets(const LegacyFileModel& model) {
  std::vector<LinkTarget> targets;
  static const std::string folder1Template(TemplateText(nb::kFolder1));
  static const std::string folder2Template(TemplateText(nb::kFolder2));
  for (std::size_t i = 0; i < model.records.size(); ++i) {
    const LegacyRecord record = model.Record(i);
    const FieldValues& f = record.fields;
    if (IsButtonCode(record.objectCode)) {
      const std::string_view action = f.TextOr("action");
      if (action == "launch" || action == "top" || action == "previous") continue;
      const std::string_view folder1 = f.TextOr(nb::kFolder1.name);
      const std::string_view folder2 = f.TextOr(nb::kFolder2.name);
      const std::int64_t number = f.IntOr(nb::kTargetNumber.name, 0);
      if (folder1 == folder1Template && folder2 == folder2Template && number == 0) continue;
      targets.push_back(
          {Key(folder1, folder2, number, f.IntOr(nb::kTargetKind.name, -1)),
           std::string(f.TextOr("target"))});
    } else if (record.objectCode == object_code::kOmniGraphic &&
               f.IntOr(om::kLinkToFile.name, 0) == 1) {
      targets.push_back({Key(f.TextOr(om::kLinkFolder1.name), f.TextOr(om::kLinkFolder2.name),
                             f.IntOr(om::kLinkTargetNumber.name, 0),
                             f.IntOr(om::kLinkTargetKind.name, -1)),
                         std::string(f.TextOr("target"))});
    }
  }
  return targets;
}

std::string OutputLinkKey(std::string_view output) {
  std::string_view rest = output;
  const std::size_t first = rest.find('/');
  if (first == std::string_view::npos) return {};
  const std::string_view folder1 = rest.substr(0, first);
  rest.remove_prefix(first + 1);
  const std::size_t second = rest.find('/');
  if (second == std::string_view::npos) return {};
  const std::string_view folder2 = rest.substr(0, second);
  const std::string_view name = rest.substr(second + 1);
  if (name.find('/') != std::string_view::npos) return {};
  for (std::size_t kind = 0; kind < kKindSuffixes.size(); ++kind) {
    const std::string_view suffix = kKindSuffixes[kind];
    if (name.size() < suffix.size() || LowerAscii(name.substr(name.size() - suffix.size())) != suffix) {
      continue;
    }
    std::string_view stem = name;
    stem = FetchToken(stem, '.');
    const std::int32_t number = FetchInt(stem, '_');
    return Key(folder1, folder2, number, static_cast<std::int64_t>(kind));
  }
  return {};
}

}  // namespace px2dspx
