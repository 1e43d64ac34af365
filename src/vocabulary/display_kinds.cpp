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

// Each widget name found in one step, in any letter case.
constexpr LetterNameTable<kDispObjTypeCount, 7> kWidgetNameTable(WidgetNames);

}  // namespace

btDispObjType KindOfWidget(std::string_view name) {
  const int found = kWidgetNameTable.Find(name);
  return found < 0 ? dotDisplay : static_cast<btDispObjType>(found);
}

}  // namespace px2dspx
