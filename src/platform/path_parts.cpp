// Where a path's final component begins, by the folder separators of the system it names.
#include "platform/path_parts.h"

namespace px2dspx {

std::size_t FileNameStart(std::string_view path, PathStyle style) {
  if (style == PathStyle::kPosix) {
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

}  // namespace px2dspx
