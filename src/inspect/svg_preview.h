// A preview of the page as the older system lays it out: an SVG picture of the view with one
// group per record.
#pragma once

#include <string>
#include <string_view>

#include "inspect/legacy_file_reader.h"
#include "vocabulary/markup_text.h"

namespace px2dspx {

// The SVG document: the view at its size and background colour, then one <g> per record, in
// record order, at its position and size.
std::string RenderSvg(const LegacyFileModel& model);

}  // namespace px2dspx
