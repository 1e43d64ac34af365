// Links between the pages of a site run: the files a converted page's buttons open, and the
// outputs such a link can name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inspect/legacy_file_reader.h"

namespace px2dspx {

// One file a record of a page opens when pressed.
struct LinkTarget {
  // What identifies the file: its two folders (ASCII letters lower-cased), its number and the
  // kind of file, as OutputLinkKey gives them for an output.
  std::string key;
  // The target as dspx-inspect shows it ("site/plant/120.dspx", a device or object after "|").
  std::string text;
};

// The files the navigation buttons and linked omni graphics of a decoded file open, in record
// order. A button that keeps the template's folders and number 0, as one without a link does,
// opens none.
std::vector<LinkTarget> LinkTargets(const LegacyFileModel& model);

// The key of the links that open the output at this path relative to the output folder: the path
// is FOLDER1/FOLDER2/NAME with a display, device-template or object-template suffix, and the
// number is what a button stores for a link to a page of that name, the part of NAME before
// its first "." and "_" read as an integer. Empty when no link can name the output.
std::string OutputLinkKey(std::string_view output);

}  // namespace px2dspx
