// The notes of one widget's conversion, emptied between widgets.
#include "px/widget_notes.h"

namespace px2dspx {

void WidgetNotes::Clear() { *this = WidgetNotes(); }

}  // namespace px2dspx
