// What a site run's preview marks over the picture, taken from the page's conversion report.
#include "site/preview_marks.h"

#include <string_view>

namespace px2dspx {

namespace {

// Whether the widget stores a placeholder or "err" in place of a point a map could supply.
bool StoresPlaceholderPoint(const WidgetReport& widget) {
  for (const MapNeed& need : widget.needs) {
    if (need.kind != MapKind::Point) continue;
    const std::string_view stored = need.stored;
    if (stored.starts_with("stored placeholder") || stored == "stored err") return true;
  }
  return false;
}

}  // namespace

PreviewMarks MarksOfPage(const std::vector<WidgetReport>& widgets) {
  PreviewMarks marks;
  for (const WidgetReport& widget : widgets) {
    if (widget.record >= 0) {
      const bool placeholder = StoresPlaceholderPoint(widget);
      if (widget.warnings.empty() && !placeholder) continue;
      marks.records.push_back({.record = static_cast<std::size_t>(widget.record),
                               .canvasIndex = widget.index,
                               .warnings = widget.warnings,
                               .placeholderPoint = placeholder});
    } else if (widget.place) {
      marks.dropped.push_back({.canvasIndex = widget.index,
                               .element = widget.name,
                               .reason = widget.reason,
                               .left = widget.place->left,
                               .top = widget.place->top,
                               .width = widget.place->width,
                               .height = widget.place->height});
    }
  }
  return marks;
}

}  // namespace px2dspx
