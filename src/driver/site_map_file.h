// The site map file: its size limit, the limits its rows must fit, the reading of its CSV text
// and of the file itself, and of the point list files read the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "px/point_list.h"
#include "px/site_map.h"

namespace px2dspx {

// Largest site map, in bytes, that is read at all; a point list file has the same limit.
inline constexpr std::size_t kMaxMapBytes = std::size_t{64} << 20;

// The largest numbers and longest names of the written file's fields that a map row's to goes
// into: a point reference's device, object type, instance, property and index, a folder name
// and a picture's file name.
MapLimits FileMapLimits();

// The site map of a map file's CSV text, its rows held to FileMapLimits. Raises ConversionError
// "MapError" with the message "FILE:LINE: what is wrong" for a malformed map, FILE being the name
// given; control characters of the map's values are escaped as in printed names.
SiteMap ParseSiteMapFile(std::string_view csv, const std::string& fileName);
// The site map in the file at path. Raises ConversionError "MapError" ("FILE: no such file",
// "FILE: a folder, not a file", "FILE: not a regular file", "FILE:LINE: what is wrong") before
// any page is read.
SiteMap ReadSiteMap(const std::string& path);
// The text of a point list file, read as the map file is; a fault raises ConversionError
// "PointListError" with the same messages.
std::string ReadPointListText(const std::string& path);
// The objects of the point list files at the paths, in order. Raises ConversionError
// "PointListError" as ReadPointListText does, and "FILE:LINE: what is wrong" for a malformed
// list, before any page is read.
PointList ReadPointLists(const std::vector<std::string>& paths);

}  // namespace px2dspx
