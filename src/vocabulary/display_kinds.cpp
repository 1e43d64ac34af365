// Widget element names of the display object kinds and the lookup of a kind by name.
#include "vocabulary/display_kinds.h"

#include "vocabulary/ascii_text.h"

namespace px2dspx {

const std::array<std::string_view, kDispObjTypeCount> WidgetNames = {
    "Header",                 // dotDisplay
    "BtLabel",                // dotText
    "BtWebUIViewItem",        // dotTrendLog
    "BtBorderPane",           // dotGroupbox
    "BtDateTime",             // dotDateTime
    "BtBoundLabel",           // dotReadOnly
    "BtSetPointFieldEditor",  // dotPrompted
    "BtCheckBox",             // dotCheckbox
    "BtUserBitmapItem",       // dotBinary
    "BtUserAnimatedItem",     // dotAnimated
    "BtUserAnalogItem",       // dotAnalog
    "BtOmniItem",             // dotOmniGraphic
    "BtUserImageItem",        // dotUserGraphic
    "BtPushButton",           // dotButton
    "Display",                // dotBtnDisp
    "SameDev",                // dotBtnDevSame
    "DiffDev",                // dotBtnDevDiff
    "Object",                 // dotBtnObj
    "Edit",                   // dotBtnEdit
    "Launch",                 // dotBtnXapp
    "Invoke",                 // dotBtnNVK
    "CommandLine",            // dotCmdLine
    "Parameter",              // dotParameter
    "OmniXML",                // dotOmniXML
    "TrendURL",               // dotTrendURL
    "Unknown",                // dotUnknown
};

btDispObjType KindOfWidget(std::string_view name) {
  for (int k = 0; k < kDispObjTypeCount; ++k) {
    if (SameText(name, WidgetNames[k])) return static_cast<btDispObjType>(k);
  }
  return dotDisplay;
}

}  // namespace px2dspx
