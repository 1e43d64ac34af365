// Where a path's final component begins and how a path below a folder is written, by the folder
// separators of the system it names.
#include "platform/path_parts.h"

namespace px2dspx {

std::size_t FileNameStart(std::string_view path, PathStyle style) {
  if (style == PathStyle::Posix) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
  }
  const std::size_t separator = path.find_last_of("/\\");
  if (separator != std::string_view::npos) return separator + 1;
  // A drive's own current folder: "C:page.px".
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive ? 2 : 0;
}

std::string JoinedBelow(std::string_view base, std::string_view relative, PathStyle style) {
  std::string text(base);
  if (relative.empty()) return text;
  char separator = '/';
  if (style == PathStyle::Windows) {
    const std::size_t last = base.find_last_of("/\\");
    separator = last == std::string_view::npos ? '\\' : base[last];
  }
  if (!text.empty() && FileNameStart(text, style) != text.size()) text += separator;
  for (const char c : relative) text += c == '/' ? separator : c;
  return text;
}

bool IsReservedName(std::string_view name, PathStyle style) {
  if (style == PathStyle::Posix) return false;
  // The part before the first dot, without the blanks and dots that end it.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  std::string folded;
  for (const char c : base) folded += upper(c);
  if (folded == "CON" || folded == "PRN" || folded == "AUX" || folded == "NUL") return true;
  return folded.size() == 4 && (folded.starts_with("COM") || folded.starts_with("LPT")) &&
         folded[3] >= '1' && folded[3] <= '9';
}

std::string LongPathForm(std::string_view absolute) {
  std::string form;
  std::string_view rest = absolute;
  if (rest.starts_with("\\\\?\\")) return std::string(absolute);
  if (rest.size() > 2 && (rest[0] == '\\' || rest[0] == '/') &&
      (rest[1] == '\\' || rest[1] == '/')) {
    form = "\\\\?\\UNC\\";
    rest.remove_prefix(2);
  } else {
    form = "\\\\?\\";
  }
  form.reserve(form.size() + rest.size());
  for (const char c : rest) form += c == '/' ? '\\' : c;
  return form;
}

}  // namespace px2dspx
