// The files a conversion reads from disk: a page's bytes, the site map, and the check that a
// page's output spares it.
#pragma once

#include <string>

#include "px/site_map.h"

namespace px2dspx {

// The bytes of the page at path. Raises ConversionError "FileNotFoundError" when nothing is
// there, "LoadError" for a folder, for a page larger than kMaxPageBytes (refused unread) and
// when it cannot be read.
std::string ReadPxPage(const std::string& path);
// Raises ConversionError "OutputNameError" when writing output would replace the page at input.
void RefuseReplacingInput(const std::string& input, const std::string& output);
// The site map in the file at path. Raises ConversionError "MapError" ("FILE: no such file",
// "FILE:LINE: what is wrong") before any page is read.
SiteMap ReadSiteMap(const std::string& path);

}  // namespace px2dspx
