// Where a path's final component begins and how a path below a folder is written, by the folder
// separators of the system it names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace px2dspx {

// The separator rules of a path: POSIX ('/' alone; a backslash is a file-name character) or
// Windows ('/' and '\', and the colon after a drive letter: "C:page.px").
enum class PathStyle { Posix, Windows };

// The rules of the system the program is built for.
#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;
#endif

// The index at which the final component of path starts: just after the last separator, or 0
// without one. The part before it (drive, UNC server and share, folders) is the directory part.
std::size_t FileNameStart(std::string_view path, PathStyle style = kNativePathStyle);

// The path of relative ("/" between its parts) below the folder base, written as the base is:
// on POSIX with "/"; on Windows with the separator the base uses last, or a backslash when it has
// none.
// No separator is put after one that ends the base, nor after a bare drive ("C:").
std::string JoinedBelow(std::string_view base, std::string_view relative,
                        PathStyle style = kNativePathStyle);

// Whether a file or folder name is one that Windows keeps for a device (CON, PRN, AUX, NUL,
// COM1..COM9, LPT1..LPT9), whatever its letter case, extension and trailing dots and blanks, so
// that opening it reaches the device instead of a file. Never on POSIX, where these are
// ordinary names.
bool IsReservedName(std::string_view name, PathStyle style = kNativePathStyle);

// The long-path form of an absolute Windows path, which the system opens whatever its length:
// "\\?\" and the path with backslashes between its parts; "\\?\UNC\server\share\..." for
// a share "\\server\share\...". A path already in that form is kept.
std::string LongPathForm(std::string_view absolute);

}  // namespace px2dspx
