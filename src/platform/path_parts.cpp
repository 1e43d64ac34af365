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

}  // namespace px2dspx
