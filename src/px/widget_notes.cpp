// The notes of one widget's conversion, emptied between widgets.
#include "px/widget_notes.h"

namespace px2dspx {

void WidgetNotes::NoteCutName(CutNameNote::Kind kind, std::string_view name, std::size_t kept) {
  cutNames.push_back(CutNameNote{.kind = kind, .name = std::string(name), .kept = kept});
}

void WidgetNotes::Clear() { *this = WidgetNotes(); }

}  // namespace px2dspx
