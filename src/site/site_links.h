// Links between the pages of a site run: the files a converted page's buttons open, and the
// outputs such a link can name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "inspect/legacy_file_reader.h"

namespace px2dspx {

// The key of the links that open the output at this path relative to the output folder: the path
// is FOLDER1/FOLDER2/NAME with a display, device-template or object-template suffix, and the
// number is what a button stores for a link to a page of that name, the part of NAME before
// its first "." and "_" read as an integer. The folders' ASCII letters are lower-cased, since
// links are stored in lower case. Empty when no link can name the output.
std::string OutputLinkKey(std::string_view output);

// Whether a link can open the output at this path relative to the output folder: it is
// FOLDER1/FOLDER2/NAME, each folder of at most kLinkFolderChars characters, and NAME is a whole
// number followed by a display, device-template or object-template suffix.
bool LinkCanOpen(std::string_view output);

// The files that the navigation buttons and the linked omni graphics of a decoded file open
// (their two folders, number and kind, as the records store them) and whose key is none of the
// outputs' keys, as FOLDER1/FOLDER2/NUMBER and the suffix of the kind ("area/north/99.dspx"),
// in record order. A button that keeps the template's folders and number 0, as one
// without a link does, opens none.
std::vector<std::string> UnresolvedLinks(const LegacyFileModel& model,
                                         const std::unordered_set<std::string>& outputKeys);

}  // namespace px2dspx
