// Widget element names of the display object kinds and the lookup of a kind by name.
#include "vocabulary/display_kinds.h"

#include "vocabulary/name_index.h"

namespace px2dspx {

constexpr std::array<std::string_view, kDispObjTypeCount> WidgetNames = {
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

namespace {

constexpr NameIndex<64> kWidgetIndex(WidgetNames);

}  // namespace

btDispObjType KindOfWidget(std::string_view name) {
  const int found = kWidgetIndex.Find(WidgetNames, name);
  return found < 0 ? dotDisplay : static_cast<btDispObjType>(found);
}

}  // namespace px2dspx
