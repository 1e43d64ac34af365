// Link targets: the file a button or an omni graphic opens, the target kinds with the names of
// their pages and files, and the page number a file's name carries.
#include "legacy/link_target.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "legacy/record_layout.h"
#include "legacy/record_templates.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

// The navigation button template's folders and number.
LinkTarget ButtonTemplateTarget() {
  const std::span<const std::uint8_t> bytes = RecordTemplate(dotButton, false);
  // The read stops at the first NUL or at the field's width, so a folder that fills its field
  // without a NUL never runs into the next field.
  const auto text = [&bytes](const Field& field) {
    const char* start = reinterpret_cast<const char*>(bytes.data()) + field.offset;
    return std::string(start, ::strnlen(start, field.width));
  };
  LinkTarget target;
  target.folder1 = text(nav_button::kFolder1);
  target.folder2 = text(nav_button::kFolder2);
  const std::uint32_t at = nav_button::kTargetNumber.offset;
  // The number is stored low byte first: 07 01 00 00 reads as 263. The top byte is made unsigned
  // before its shift, as a byte of 128 or more would not fit a signed int there.
  target.number = static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                            static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  return target;
}

}  // namespace

std::optional<std::uint8_t> TargetKindOfSuffix(std::string_view fileName) {
  for (const TargetKindNames& names : kTargetKinds) {
    // The length test comes first because the subtraction would wrap for a name shorter than the
    // suffix, such as "dspx".
    if (fileName.size() >= names.suffix.size() &&
        SameText(fileName.substr(fileName.size() - names.suffix.size()), names.suffix)) {
      return names.kind;
    }
  }
  return std::nullopt;
}

std::string_view TargetSuffix(std::int64_t kind) {
  // Compared at full width: narrowed to a byte, 256 would pass for kind 0.
  const auto* found = std::find_if(kTargetKinds.begin(), kTargetKinds.end(),
                                   [kind](const TargetKindNames& n) { return n.kind == kind; });
  return found == kTargetKinds.end() ? std::string_view() : found->suffix;
}

std::int32_t PageNumber(std::string_view fileName) {
  std::int32_t number = 0;
  // The result is dropped, so "0.dspx" and "overview.dspx" both give 0; ReadPageNumber tells them
  // apart.
  ReadPageNumber(fileName, number);
  return number;
}

std::string TargetFileName(const LinkTarget& target) {
  std::string text = target.folder1;
  text += '/';
  text += target.folder2;
  text += '/';
  text += std::to_string(target.number);
  text += TargetSuffix(target.kind);
  return text;
}

std::optional<LinkTarget> TargetOfFile(std::string_view path) {
  std::string_view rest = path;
  const std::size_t first = rest.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view folder1 = rest.substr(0, first);
  rest.remove_prefix(first + 1);
  const std::size_t second = rest.find('/');
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view folder2 = rest.substr(0, second);
  const std::string_view name = rest.substr(second + 1);
  if (name.find('/') != std::string_view::npos) return std::nullopt;
  const std::optional<std::uint8_t> kind = TargetKindOfSuffix(name);
  if (!kind) return std::nullopt;
  // Only the number survives from the name: "a/b/30_x.DVTX" gives 30, which TargetFileName writes
  // as "a/b/30.dvtx".
  return LinkTarget{std::string(folder1), std::string(folder2), PageNumber(name), *kind};
}

bool IsButtonTemplateTarget(const LinkTarget& target) {
  // Built from the template on the first call and kept for later ones.
  static const LinkTarget kTemplate = ButtonTemplateTarget();
  // The kind is left out, since the template's target keeps the default -1. Folders must match in
  // case too.
  return target.folder1 == kTemplate.folder1 && target.folder2 == kTemplate.folder2 &&
         target.number == kTemplate.number;
}

}  // namespace px2dspx
