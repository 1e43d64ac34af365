// Image maps: the pictures of a map text and the keys at which each takes over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace px2dspx {

// The file scheme of a job file, which image references and links open with.
inline constexpr std::string_view kRepJobFileWord = "bts:repjobfile:";

// The image of an image map's entry: what is left with every "/bitmaps" and then every
// "bts:repjobfile:" removed. MapImage is the plain rule; MapImageInPlace gives the same as a view
// of the entry for the usual entry and for one holding neither word, none for any other.
std::string MapImage(std::string_view entry);
std::optional<std::string_view> MapImageInPlace(std::string_view entry);

}  // namespace px2dspx
