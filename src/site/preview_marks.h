// What a site run's preview marks over the picture, taken from the page's conversion report.
#pragma once

#include <vector>

#include "driver/conversion_report.h"
#include "inspect/svg_preview.h"

namespace px2dspx {

// The marks of a page's preview: each record whose widget has a warning or stores a placeholder
// point, and each dropped element that has a place.
PreviewMarks MarksOfPage(const std::vector<WidgetReport>& widgets);

}  // namespace px2dspx
