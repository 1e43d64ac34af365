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
// The usual spellings, each in a slot of its own.
constexpr SpellingTable<kDispObjTypeCount, 7> kWidgetSpellings(WidgetNames);

constexpr bool EveryNameAnswersItself() {
  for (std::size_t i = 0; i != WidgetNames.size(); ++i) {
    const int position = static_cast<int>(i);
    if (kWidgetSpellings.Find(WidgetNames[i]) != position) return false;
    if (kWidgetIndex.Find(WidgetNames, WidgetNames[i]) != position) return false;
  }
  return true;
}

// An exact spelling answers as the folded lookup would only while no earlier name is equal to
// a later one ignoring case.
static_assert(EveryNameAnswersItself(), "widget names differ ignoring case");

}  // namespace

int WidgetPositionAsSpelled(std::string_view name) { return kWidgetSpellings.FindIn(name, name.size()); }

int WidgetPosition(std::string_view name) { return kWidgetIndex.Find(WidgetNames, name); }

btDispObjType KindOfWidget(std::string_view name) {
  int found = WidgetPositionAsSpelled(name);
  if (found < 0) found = WidgetPosition(name);
  return found < 0 ? dotDisplay : static_cast<btDispObjType>(found);
}

}  // namespace px2dspx
