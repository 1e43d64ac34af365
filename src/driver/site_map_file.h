// The site map file: its size limit, the reading of its CSV text and of the file itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "px/site_map.h"

namespace px2dspx {

// Largest site map, in bytes, that is read at all.
inline constexpr std::size_t kMaxMapBytes = std::size_t{64} << 20;

// The site map of a map file's CSV text. Raises ConversionError "MapError" with the message
// "FILE:LINE: what is wrong" for a malformed map, FILE being the name given.
SiteMap ParseSiteMapFile(std::string_view csv, const std::string& fileName);
// The site map in the file at path. Raises ConversionError "MapError" ("FILE: no such file",
// "FILE:LINE: what is wrong") before any page is read.
SiteMap ReadSiteMap(const std::string& path);

}  // namespace px2dspx
