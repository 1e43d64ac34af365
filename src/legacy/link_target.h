// Link targets: the file a button or an omni graphic opens, the target kinds with the names of
// their pages and files, and the page number a file's name carries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "legacy/record_layout.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

// A target kind with its names: the mark in the name of a page of that kind and the suffix of
// the file the page becomes.
struct TargetKindNames {
  // The kind as the records store it.
  std::uint8_t kind;
  std::string_view pageMark;
  std::string_view suffix;
};

// Most characters a folder of a link holds: the field's width less its NUL.
inline constexpr std::size_t kLinkFolderChars = nav_button::kFolder1.width - 1;

// The three target kinds: display ("_disp", ".dspx"), device template ("_dev", ".dvtx") and
// object template ("_obj", ".obtx"), in the order their page marks are tried.
inline constexpr std::array kTargetKinds{
    TargetKindNames{target_kind::kDisplay, "_disp", ".dspx"},
    TargetKindNames{target_kind::kDeviceTemplate, "_dev", ".dvtx"},
    TargetKindNames{target_kind::kObjectTemplate, "_obj", ".obtx"},
};
inline std::span<const TargetKindNames> TargetKinds() { return kTargetKinds; }

// The kind of the page a link names, by the first page mark its file name holds; none without
// one. Inline: every navigation button asks.
inline std::optional<std::uint8_t> TargetKindOfPage(std::string_view pageName) {
  for (const TargetKindNames& names : kTargetKinds) {
    if (pageName.find(names.pageMark) != std::string_view::npos) return names.kind;
  }
  return std::nullopt;
}

// The kind whose suffix ends a file's name, ignoring the case of ASCII letters; none for other
// names.
std::optional<std::uint8_t> TargetKindOfSuffix(std::string_view fileName);

// The suffix of the files of a target kind; empty for a value that is no target kind.
std::string_view TargetSuffix(std::int64_t kind);

// The page number's text in a file's name: the name before its first "." and then before its
// first "_", without leading blanks.
inline std::string_view PageNumberText(std::string_view fileName) {
  std::string_view stem = fileName;
  stem = FetchToken(stem, '.');
  return FetchToken(stem, '_');
}

// The page number a file's name carries: its text read as an integer, 0 when it is no whole
// number.
std::int32_t PageNumber(std::string_view fileName);
// The same, and whether the name carries one at all (false: the number is 0).
inline bool ReadPageNumber(std::string_view fileName, std::int32_t& number) {
  number = 0;
  return TextToInt(PageNumberText(fileName), number);
}

// A link's target as a record stores it.
struct LinkTarget {
  std::string folder1;
  std::string folder2;
  std::int64_t number = 0;
  // A target kind; any other value names a file without a suffix.
  std::int64_t kind = -1;
};

// The file a target names: its folders, its number and the suffix of its kind, as in
// "area/north/99.dspx".
std::string TargetFileName(const LinkTarget& target);

// The target that names the file at a path "FOLDER1/FOLDER2/NAME" where NAME ends with a
// target suffix, with the page number of NAME; none for any other path.
std::optional<LinkTarget> TargetOfFile(std::string_view path);

// Whether a target is the one the navigation button's template holds, its two folders and its
// number: the target of a button without a link.
bool IsButtonTemplateTarget(const LinkTarget& target);

}  // namespace px2dspx
