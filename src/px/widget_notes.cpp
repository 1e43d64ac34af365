// The notes of one widget's conversion, emptied between widgets.
#include "px/widget_notes.h"

namespace px2dspx {

void WidgetNotes::NoteCutName(CutNameNote::Kind kind, std::string_view name, std::size_t kept) {
  cutNames.push_back(CutNameNote{.kind = kind, .name = std::string(name), .kept = kept});
}

void WidgetNotes::Clear() {
  // Emptied in place, so that the texts and lists keep their room from widget to widget.
  values.clear();
  button = ButtonTargetNote::Stored;
  link.clear();
  buttonLink.source = LinkSourceNote::None;
  buttonLink.value.clear();
  labelLink.clear();
  cutNames.clear();
  text = TextFit();
  shownText.clear();
  colours = ColourNote();
  noLayout = false;
  layout.clear();
}

}  // namespace px2dspx
