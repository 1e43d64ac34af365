// Links between the pages of a site run: the files a converted page's buttons open, and the
// outputs such a link can name.
#include "site/site_links.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "legacy/ansi_text.h"
#include "legacy/record_kinds.h"
#include "legacy/record_layout.h"
#include "legacy/record_templates.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

namespace cp = common_part;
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

// The fields of one record read from the file's bytes, without decoding the whole record: only
// the few a link needs, and only where the record holds them.
class RawRecord {
 public:
  RawRecord(const LegacyFileModel& model, const RecordPlace& place)
      : bytes_(model.bytes), start_(place.offset) {
    end_ = Fits(cp::kRecordLength, start_ + 2) ? start_ + Number(cp::kRecordLength) : start_;
    end_ = std::min(end_, bytes_.size());
  }
  bool Holds(const Field& field) const { return Fits(field, end_); }
  // A little-endian whole number field; 0 when the record does not hold it.
  std::uint32_t Number(const Field& field) const {
    if (!Fits(field, bytes_.size())) return 0;
    std::uint32_t value = 0;
    for (std::uint32_t k = field.width; k-- > 0;)
      value = value << 8 | bytes_[start_ + field.offset + k];
    return value;
  }
  // A single-byte text field up to its NUL, as UTF-8.
  std::string Text(const Field& field) const {
    if (!Holds(field)) return {};
    const char* text = reinterpret_cast<const char*>(bytes_.data()) + start_ + field.offset;
    return AnsiToUtf8(std::string_view(text, ::strnlen(text, field.width)));
  }

 private:
  bool Fits(const Field& field, std::size_t end) const {
    return start_ + field.offset + field.width <= end;
  }
  const std::vector<std::uint8_t>& bytes_;
  std::size_t start_;
  std::size_t end_ = 0;
};

// The fields of a link, by record kind.
struct LinkFields {
  const Field& folder1;
  const Field& folder2;
  const Field& number;
  const Field& kind;
};
constexpr LinkFields kButtonLink{nb::kFolder1, nb::kFolder2, nb::kTargetNumber, nb::kTargetKind};
constexpr LinkFields kOmniLink{om::kLinkFolder1, om::kLinkFolder2, om::kLinkTargetNumber,
                               om::kLinkTargetKind};

}  // namespace

std::vector<std::string> UnresolvedLinks(const LegacyFileModel& model,
                                         const std::unordered_set<std::string>& outputKeys) {
  static const std::string folder1Template(TemplateText(nb::kFolder1));
  static const std::string folder2Template(TemplateText(nb::kFolder2));
  std::vector<std::string> links;
  for (std::size_t i = 0; i < model.records.size(); ++i) {
    const RawRecord raw(model, model.records[i]);
    const auto code = static_cast<std::uint16_t>(raw.Number(cp::kObjectCode));
    const bool button = IsButtonCode(code);
    const bool linkedOmni = code == object_code::kOmniGraphic && raw.Holds(om::kLinkToFile) &&
                            raw.Number(om::kLinkToFile) == 1;
    if (!button && !linkedOmni) continue;
    const LinkFields& fields = button ? kButtonLink : kOmniLink;
    if (!raw.Holds(fields.number)) continue;
    const std::string folder1 = raw.Text(fields.folder1);
    const std::string folder2 = raw.Text(fields.folder2);
    const auto number = static_cast<std::int32_t>(raw.Number(fields.number));
    const std::uint32_t kind = raw.Number(fields.kind);
    if (outputKeys.count(Key(folder1, folder2, number, kind)) != 0) continue;
    if (button) {
      // Launch, top and previous buttons open no file; nor does one without a link.
      const auto style = static_cast<std::uint16_t>(raw.Number(cp::kStyle));
      if (code == button_action::kCodeLaunchButton) continue;
      if (code == button_action::kCodeGoToButton &&
          (style == button_action::kStyleTopButton ||
           style == button_action::kStylePreviousButton)) {
        continue;
      }
      if (folder1 == folder1Template && folder2 == folder2Template && number == 0) continue;
    }
    std::string text = folder1;
    text += '/';
    text += folder2;
    text += '/';
    text += std::to_string(number);
    if (kind < kKindSuffixes.size()) text += kKindSuffixes[kind];
    links.push_back(std::move(text));
  }
  return links;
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
    if (name.size() < suffix.size() ||
        LowerAscii(name.substr(name.size() - suffix.size())) != suffix) {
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
