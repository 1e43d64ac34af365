// Attribute names of the display properties and the table of which kinds take them where.
#include "vocabulary/display_properties.h"

#include "vocabulary/ascii_text.h"
#include "vocabulary/name_index.h"

namespace px2dspx {

constexpr std::array<std::string_view, kDispObjPropertyCount> AttrNames = {
    "activeColor",       // op_activeColor
    "activeText",        // op_activeText
    "alarmColor",        // op_alarmColor
    "alarmContextMenu",  // op_alarmContextMenu
    "alarmHigh",         // op_alarmHigh
    "alarmLow",          // op_alarmLow
    "alarmOffImage",     // op_alarmOffImage
    "alarmOnImage",      // op_alarmOnImage
    "background",        // op_background
    "backgroundColor",   // op_backgroundColor
    "backgroundImage",   // op_backgroundImage
    "bindingType",       // op_bindingType
    "colorBackgrnd",     // op_colorBackgrnd
    "colorForegrnd",     // op_colorForegrnd
    "commandPriority",   // op_commandPriority
    "confirmedDataEntry",// op_confirmedDataEntry
    "defaultColor",      // op_defaultColor
    "degradeBehavior",   // op_degradeBehavior
    "displayDescription",// op_displayDescription
    "displayFactor",     // op_displayFactor
    "fill",              // op_fill
    "font",              // op_font
    "foreground",        // op_foreground
    "geom",              // op_geom
    "halign",            // op_halign
    "highColor",         // op_highColor
    "hscroll",           // op_hscroll
    "Image",             // op_Image
    "inactiveColor",     // op_inactiveColor
    "inactiveText",      // op_inactiveText
    "layout",            // op_layout
    "lowColor",          // op_lowColor
    "lowerExtent",       // op_lowerExtent
    "lowerSetpoint",     // op_lowerSetpoint
    "map",               // op_map
    "midColor",          // op_midColor
    "name",              // op_name
    "navLink",           // op_navLink
    "newWindow",         // op_newWindow
    "noMenu",            // op_noMenu
    "nullColor",         // op_nullColor
    "nullText",          // op_nullText
    "offImage",          // op_offImage
    "onImage",           // op_onImage
    "ord",               // op_ord
    "Other",             // op_other
    "point",             // op_point
    "precision",         // op_precision
    "ptSchedContextMenu",// op_ptSchedContextMenu
    "readOnly",          // op_readOnly
    "scaleToFit",        // op_scaleToFit
    "securityLevel",     // op_securityLevel
    "useValue",          // op_useValue
    "showPoint",         // op_showPoint
    "showText",          // op_showText
    "showTooltip",       // op_showTooltip
    "target",            // op_target
    "text",              // op_text
    "textToIconAlign",   // op_textToIconAlign
    "transparent",       // op_transparent
    "trendContextMenu",  // op_trendContextMenu
    "units",             // op_units
    "upperExtent",       // op_upperExtent
    "upperSetpoint",     // op_upperSetpoint
    "URI",               // op_uri
    "valign",            // op_valign
    "viewSize",          // op_viewSize
    "vscroll",           // op_vscroll
    "image1",            // op_image1
    "image2",            // op_image2
    "image3",            // op_image3
    "image4",            // op_image4
    "image5",            // op_image5
    "NewFile",           // op_NewFile
    "DisplayType",       // op_DisplayType
    "OverwriteFile",     // op_OverwriteFile
    "Create",            // op_Create
    "StyleFile",         // op_StyleFile
    "TDMHeader",         // op_TDMHeader
    "TDMData",           // op_TDMData
    "CreateObject",      // op_CreateObject
    "-err-",             // op_unknown
};

namespace {

// Number of kinds that have a column in the acceptance table (dotDisplay..dotCmdLine).
constexpr int kPatternColumns = kAcceptanceKinds;

// Acceptance pattern of each property that can be read from a document, one character per kind:
// "." never, "C" from the widget element itself, "S" from an element below it, "A" at any level.
// The properties after op_image5 are never taken.
constexpr std::array<std::string_view, op_image5 + 1> kAcceptance = {
    "..C..SS...............",  // op_activeColor
    ".....SS...............",  // op_activeText
    ".CC.CSSS..............",  // op_alarmColor
    ".....SS.SSS...........",  // op_alarmContextMenu
    "..........S...........",  // op_alarmHigh
    "..........S...........",  // op_alarmLow
    "........SS............",  // op_alarmOffImage
    "........SS............",  // op_alarmOnImage
    ".C.SCCCC..............",  // op_background
    "C.....................",  // op_backgroundColor
    "C.....................",  // op_backgroundImage
    "...........S..........",  // op_bindingType
    ".CC.CCCC..............",  // op_colorBackgrnd
    ".CC.CCCC..............",  // op_colorForegrnd
    "......SSSSS...........",  // op_commandPriority
    "......SSSSS...........",  // op_confirmedDataEntry
    ".....SSS..............",  // op_defaultColor
    "...........S.SSSSSSS..",  // op_degradeBehavior
    "C.....................",  // op_displayDescription
    ".....SS....S..........",  // op_displayFactor
    "...........C..........",  // op_fill
    ".C.SCCCC...C.CCCCCCCC.",  // op_font
    ".C.SCCCC...C..........",  // op_foreground
    "...........C..........",  // op_geom
    ".CC.CCC...............",  // op_halign
    "...........S..........",  // op_highColor
    ".....C................",  // op_hscroll
    "............C.........",  // op_Image
    "..C..SS...............",  // op_inactiveColor
    ".....SS...............",  // op_inactiveText
    ".CCCCCCCCCCCCCCCCCCCC.",  // op_layout
    "...........S..........",  // op_lowColor
    "...........S..........",  // op_lowerExtent
    "...........S..........",  // op_lowerSetpoint
    "..........S...........",  // op_map
    "...........S..........",  // op_midColor
    "...........S..........",  // op_name
    "...........C.A........",  // op_navLink
    ".............CCCCCCC..",  // op_newWindow
    ".............CCCCCCC..",  // op_noMenu
    "..C..SS...............",  // op_nullColor
    ".....SS...............",  // op_nullText
    "........SS............",  // op_offImage
    "........SS............",  // op_onImage
    ".....SSSSSSS.SSSSSSSS.",  // op_ord
    "..........S...........",  // op_other
    ".....SSSSSSS.SSSSSSSS.",  // op_point
    ".....SS....S..........",  // op_precision
    ".....SS.SSS...........",  // op_ptSchedContextMenu
    "........CC..C.........",  // op_readOnly
    "........CCC.C.........",  // op_scaleToFit
    "......SSSSSS.SSSSSSS..",  // op_securityLevel
    "...........C..........",  // op_useValue
    "...........C..........",  // op_showPoint
    "...........C..........",  // op_showText
    "...........C..........",  // op_showTooltip
    ".............CCCCC....",  // op_target
    ".C.S...C...C.CCCCCCCC.",  // op_text
    ".......C..............",  // op_textToIconAlign
    ".CC.CCCC.....CCCCCCCC.",  // op_transparent
    ".....SS.SSS...........",  // op_trendContextMenu
    ".....SS....S..........",  // op_units
    "...........S..........",  // op_upperExtent
    "...........S..........",  // op_upperSetpoint
    "..C...................",  // op_uri
    ".CC..CC...............",  // op_valign
    "C.....................",  // op_viewSize
    ".....C................",  // op_vscroll
    "..........A...........",  // op_image1
    "..........A...........",  // op_image2
    "..........A...........",  // op_image3
    "..........A...........",  // op_image4
    "..........A...........",  // op_image5
};

constexpr bool WellFormed(std::string_view pattern) {
  if (pattern.size() != kPatternColumns) return false;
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

namespace {

using AcceptFlags = std::array<std::array<std::uint8_t, kAcceptanceKinds>, kDispObjPropertyCount>;

constexpr AcceptFlags MakeAcceptFlags() {
  AcceptFlags flags{};
  const std::size_t patterns = kAcceptance.size();
  for (std::size_t property = 0; property != patterns; ++property) {
    for (std::size_t kind = 0; kind != kAcceptanceKinds; ++kind) {
      const char c = kAcceptance[property][kind];
      flags[property][kind] =
          static_cast<std::uint8_t>((c == 'A' || c == 'C' ? 1 : 0) | (c == 'A' || c == 'S' ? 2 : 0));
    }
  }
  return flags;
}

}  // namespace

constexpr AcceptFlags kAcceptFlags = MakeAcceptFlags();

namespace {

// The first seed with which every attribute name has a slot of its own.
constexpr std::uint64_t FindSpellingSeed() {
  for (std::uint64_t seed = 0;; ++seed) {
    std::array<bool, kAttrSpellingSlots> used{};
    bool shared = false;
    for (const std::string_view name : AttrNames) {
      const std::size_t slot = RawNameHash(name, seed) % kAttrSpellingSlots;
      shared = shared || used[slot];
      used[slot] = true;
    }
    if (!shared) return seed;
  }
}

}  // namespace

constexpr std::uint64_t kAttrSpellingSeed = FindSpellingSeed();

constexpr std::array<std::uint8_t, kAttrSpellingSlots> kAttrBySpelling = [] {
  std::array<std::uint8_t, kAttrSpellingSlots> slots{};
  for (std::size_t i = 0; i != AttrNames.size(); ++i) {
    slots[RawNameHash(AttrNames[i], kAttrSpellingSeed) % kAttrSpellingSlots] =
        static_cast<std::uint8_t>(i + 1);
  }
  return slots;
}();

tDispObjProperty PropertyOfAttrFolded(std::string_view name) {
  const int found = kAttrIndex.Find(AttrNames, name);
  return found < 0 ? op_unknown : static_cast<tDispObjProperty>(found);
}

}  // namespace px2dspx
