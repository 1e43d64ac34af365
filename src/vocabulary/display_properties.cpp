// Attribute names of the display properties, their lookup by name, checks on the acceptance table.
#include "vocabulary/display_properties.h"

#include "vocabulary/ascii_text.h"
#include "vocabulary/name_index.h"

namespace px2dspx {

constexpr std::array<std::string_view, kDispObjPropertyCount> AttrNames = {
    "activeColor",         // op_activeColor
    "activeText",          // op_activeText
    "alarmColor",          // op_alarmColor
    "alarmContextMenu",    // op_alarmContextMenu
    "alarmHigh",           // op_alarmHigh
    "alarmLow",            // op_alarmLow
    "alarmOffImage",       // op_alarmOffImage
    "alarmOnImage",        // op_alarmOnImage
    "background",          // op_background
    "backgroundColor",     // op_backgroundColor
    "backgroundImage",     // op_backgroundImage
    "bindingType",         // op_bindingType
    "colorBackgrnd",       // op_colorBackgrnd
    "colorForegrnd",       // op_colorForegrnd
    "commandPriority",     // op_commandPriority
    "confirmedDataEntry",  // op_confirmedDataEntry
    "defaultColor",        // op_defaultColor
    "degradeBehavior",     // op_degradeBehavior
    "displayDescription",  // op_displayDescription
    "displayFactor",       // op_displayFactor
    "fill",                // op_fill
    "font",                // op_font
    "foreground",          // op_foreground
    "geom",                // op_geom
    "halign",              // op_halign
    "highColor",           // op_highColor
    "hscroll",             // op_hscroll
    "Image",               // op_Image
    "inactiveColor",       // op_inactiveColor
    "inactiveText",        // op_inactiveText
    "layout",              // op_layout
    "lowColor",            // op_lowColor
    "lowerExtent",         // op_lowerExtent
    "lowerSetpoint",       // op_lowerSetpoint
    "map",                 // op_map
    "midColor",            // op_midColor
    "name",                // op_name
    "navLink",             // op_navLink
    "newWindow",           // op_newWindow
    "noMenu",              // op_noMenu
    "nullColor",           // op_nullColor
    "nullText",            // op_nullText
    "offImage",            // op_offImage
    "onImage",             // op_onImage
    "ord",                 // op_ord
    "Other",               // op_other
    "point",               // op_point
    "precision",           // op_precision
    "ptSchedContextMenu",  // op_ptSchedContextMenu
    "readOnly",            // op_readOnly
    "scaleToFit",          // op_scaleToFit
    "securityLevel",       // op_securityLevel
    "useValue",            // op_useValue
    "showPoint",           // op_showPoint
    "showText",            // op_showText
    "showTooltip",         // op_showTooltip
    "target",              // op_target
    "text",                // op_text
    "textToIconAlign",     // op_textToIconAlign
    "transparent",         // op_transparent
    "trendContextMenu",    // op_trendContextMenu
    "units",               // op_units
    "upperExtent",         // op_upperExtent
    "upperSetpoint",       // op_upperSetpoint
    "URI",                 // op_uri
    "valign",              // op_valign
    "viewSize",            // op_viewSize
    "vscroll",             // op_vscroll
    "image1",              // op_image1
    "image2",              // op_image2
    "image3",              // op_image3
    "image4",              // op_image4
    "image5",              // op_image5
    "NewFile",             // op_NewFile
    "DisplayType",         // op_DisplayType
    "OverwriteFile",       // op_OverwriteFile
    "Create",              // op_Create
    "StyleFile",           // op_StyleFile
    "TDMHeader",           // op_TDMHeader
    "TDMData",             // op_TDMData
    "CreateObject",        // op_CreateObject
    "-err-",               // op_unknown
};

namespace {

constexpr bool WellFormed(std::string_view pattern) {
  if (pattern.size() != static_cast<std::size_t>(kAcceptanceKinds)) return false;
  for (char c : pattern) {
    if (c != '.' && c != 'C' && c != 'S' && c != 'A') return false;
  }
  return true;
}

constexpr bool AllWellFormed() {
  for (std::string_view pattern : kAcceptance) {
    if (!WellFormed(pattern)) return false;
  }
  return true;
}

static_assert(AllWellFormed(), "every acceptance pattern has one of . C S A per kind column");

constexpr bool AllNamesDistinct() {
  for (std::size_t i = 0; i < AttrNames.size(); ++i) {
    for (std::size_t j = i + 1; j < AttrNames.size(); ++j) {
      if (SameText(AttrNames[i], AttrNames[j])) return false;
    }
  }
  return true;
}

// A bag entry's name and its property identifier stand for each other only while no two
// attribute names are equal ignoring case.
static_assert(AllNamesDistinct(), "attribute names differ ignoring case");
static_assert(op_unknown == kDispObjPropertyCount - 1);
static_assert(AttrNames[op_unknown] == "-err-");
static_assert(AttrNames[op_image5] == "image5");

}  // namespace

namespace {

constexpr NameIndex<256> kAttrIndex(AttrNames);

}  // namespace

constexpr SpellingTable<kDispObjPropertyCount, 10> kAttrSpellings(AttrNames);

namespace {

constexpr bool EveryNameFindsItself() {
  for (std::size_t i = 0; i != AttrNames.size(); ++i) {
    if (kAttrSpellings.Find(AttrNames[i]) != static_cast<int>(i)) return false;
  }
  return true;
}

// The exact spelling of a name answers as the folded lookup would only because no two names
// are equal ignoring case (checked above).
static_assert(EveryNameFindsItself(), "every attribute name has a slot of its own");

}  // namespace

tDispObjProperty PropertyOfAttrFolded(std::string_view name) {
  const int found = kAttrIndex.Find(AttrNames, name);
  return found < 0 ? op_unknown : static_cast<tDispObjProperty>(found);
}

}  // namespace px2dspx
