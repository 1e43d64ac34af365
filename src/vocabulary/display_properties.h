// Display property identifiers, their attribute names and the acceptance table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "vocabulary/ascii_text.h"
#include "vocabulary/display_kinds.h"
#include "vocabulary/name_index.h"

namespace px2dspx {

// The 82 property identifiers; the attribute name of each is also its key in the bag.
enum tDispObjProperty : std::uint8_t {
  op_activeColor,
  op_activeText,
  op_alarmColor,
  op_alarmContextMenu,
  op_alarmHigh,
  op_alarmLow,
  op_alarmOffImage,
  op_alarmOnImage,
  op_background,
  op_backgroundColor,
  op_backgroundImage,
  op_bindingType,
  op_colorBackgrnd,
  op_colorForegrnd,
  op_commandPriority,
  op_confirmedDataEntry,
  op_defaultColor,
  op_degradeBehavior,
  op_displayDescription,
  op_displayFactor,
  op_fill,
  op_font,
  op_foreground,
  op_geom,
  op_halign,
  op_highColor,
  op_hscroll,
  op_Image,
  op_inactiveColor,
  op_inactiveText,
  op_layout,
  op_lowColor,
  op_lowerExtent,
  op_lowerSetpoint,
  op_map,
  op_midColor,
  op_name,
  op_navLink,
  op_newWindow,
  op_noMenu,
  op_nullColor,
  op_nullText,
  op_offImage,
  op_onImage,
  op_ord,
  op_other,
  op_point,
  op_precision,
  op_ptSchedContextMenu,
  op_readOnly,
  op_scaleToFit,
  op_securityLevel,
  op_useValue,
  op_showPoint,
  op_showText,
  op_showTooltip,
  op_target,
  op_text,
  op_textToIconAlign,
  op_transparent,
  op_trendContextMenu,
  op_units,
  op_upperExtent,
  op_upperSetpoint,
  op_uri,
  op_valign,
  op_viewSize,
  op_vscroll,
  op_image1,
  op_image2,
  op_image3,
  op_image4,
  op_image5,
  op_NewFile,
  op_DisplayType,
  op_OverwriteFile,
  op_Create,
  op_StyleFile,
  op_TDMHeader,
  op_TDMData,
  op_CreateObject,
  op_unknown,
};

inline constexpr int kDispObjPropertyCount = 82;

// Attribute name (and bag key) of each property, indexed by identifier.
extern const std::array<std::string_view, kDispObjPropertyCount> AttrNames;

// The exact spellings of the attribute names, each in a slot of its own.
extern const SpellingTable<kDispObjPropertyCount, 10> kAttrSpellings;

// PropertyOfAttr for a name not spelled exactly as its property's name.
tDispObjProperty PropertyOfAttrFolded(std::string_view name);

// PropertyOfAttr of the name made of the first n bytes of text; the bytes after them may be read
// too (an attribute's value follows its name), so that a short name takes one load.
// Inline: asked for every attribute of every widget, nearly always spelled as the property's
// name, which one slot and one comparison confirm.
inline tDispObjProperty PropertyOfAttrIn(std::string_view text, std::size_t n) {
  const int found = kAttrSpellings.FindIn(text, n);
  if (found >= 0) return static_cast<tDispObjProperty>(found);
  return PropertyOfAttrFolded(text.substr(0, n));
}

// Property identifier of an attribute name (ASCII case ignored); op_unknown when unknown.
inline tDispObjProperty PropertyOfAttr(std::string_view name) {
  return PropertyOfAttrIn(name, name.size());
}

// Number of widget kinds the acceptance table has a column for.
inline constexpr int kAcceptanceKinds = 22;
// Acceptance pattern of each property that can be read from a document, one character per kind:
// "." never, "C" from the widget element itself, "S" from an element below it, "A" at any level.
// The properties after op_image5 are never taken.
inline constexpr std::array<std::string_view, op_image5 + 1> kAcceptance = {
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

// Where each property is taken: bit kind set when from the widget element of that kind, bit
// 32 + kind when from an element below it.
inline constexpr std::array<std::uint64_t, kDispObjPropertyCount> kAcceptMasks = [] {
  std::array<std::uint64_t, kDispObjPropertyCount> masks{};
  for (std::size_t property = 0; property != kAcceptance.size(); ++property) {
    for (std::size_t kind = 0; kind != kAcceptanceKinds; ++kind) {
      const char c = kAcceptance[property][kind];
      if (c == 'A' || c == 'C') masks[property] |= std::uint64_t{1} << kind;
      if (c == 'A' || c == 'S') masks[property] |= std::uint64_t{1} << (32 + kind);
    }
  }
  return masks;
}();

// The bit of kAcceptMasks for a kind at a level (nested: below the widget element); 0 for a kind
// without a column, which takes nothing.
constexpr std::uint64_t AcceptBit(btDispObjType kind, bool nested) {
  if (kind >= kAcceptanceKinds) return 0;
  return std::uint64_t{1} << (kind + (nested ? 32 : 0));
}

// Whether a property is taken for a kind, from the widget element (nested false) or below it.
inline bool PropertyAllowed(btDispObjType kind, tDispObjProperty property, bool nested) {
  if (property >= kDispObjPropertyCount) return false;
  return (kAcceptMasks[property] & AcceptBit(kind, nested)) != 0;
}

}  // namespace px2dspx
