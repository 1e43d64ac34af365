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
  op_activeColor, op_activeText, op_alarmColor, op_alarmContextMenu, op_alarmHigh,
  op_alarmLow, op_alarmOffImage, op_alarmOnImage, op_background, op_backgroundColor,
  op_backgroundImage, op_bindingType, op_colorBackgrnd, op_colorForegrnd, op_commandPriority,
  op_confirmedDataEntry, op_defaultColor, op_degradeBehavior, op_displayDescription,
  op_displayFactor, op_fill, op_font, op_foreground, op_geom, op_halign, op_highColor,
  op_hscroll, op_Image, op_inactiveColor, op_inactiveText, op_layout, op_lowColor,
  op_lowerExtent, op_lowerSetpoint, op_map, op_midColor, op_name, op_navLink, op_newWindow,
  op_noMenu, op_nullColor, op_nullText, op_offImage, op_onImage, op_ord, op_other, op_point,
  op_precision, op_ptSchedContextMenu, op_readOnly, op_scaleToFit, op_securityLevel,
  op_useValue, op_showPoint, op_showText, op_showTooltip, op_target, op_text,
  op_textToIconAlign, op_transparent, op_trendContextMenu, op_units, op_upperExtent,
  op_upperSetpoint, op_uri, op_valign, op_viewSize, op_vscroll, op_image1, op_image2,
  op_image3, op_image4, op_image5, op_NewFile, op_DisplayType, op_OverwriteFile, op_Create,
  op_StyleFile, op_TDMHeader, op_TDMData, op_CreateObject, op_unknown,
};

inline constexpr int kDispObjPropertyCount = 82;

// Attribute name (and bag key) of each property, indexed by identifier.
extern const std::array<std::string_view, kDispObjPropertyCount> AttrNames;

// Slots of the attribute names by a hash of their exact spelling (seeded so that no two names
// share a slot): identifier + 1, or 0 for a free slot.
inline constexpr std::size_t kAttrSpellingSlots = 2048;
extern const std::array<std::uint8_t, kAttrSpellingSlots> kAttrBySpelling;
extern const std::uint64_t kAttrSpellingSeed;

// PropertyOfAttr for a name not spelled exactly as its property's name.
tDispObjProperty PropertyOfAttrFolded(std::string_view name);

// Property identifier of an attribute name (ASCII case ignored); op_unknown when unknown.
// Inline: asked for every attribute of every widget, nearly always spelled as the property's
// name, which one slot and one comparison confirm.
inline tDispObjProperty PropertyOfAttr(std::string_view name) {
  const std::uint8_t entry =
      kAttrBySpelling[RawNameHash(name, kAttrSpellingSeed) % kAttrSpellingSlots];
  if (entry != 0 && SameBytes(AttrNames[entry - 1u], name)) {
    return static_cast<tDispObjProperty>(entry - 1);
  }
  return PropertyOfAttrFolded(name);
}

// Number of widget kinds the acceptance table has a column for.
inline constexpr int kAcceptanceKinds = 22;
// Where each property is taken for each kind: bit 0 set when from the widget element, bit 1
// when from an element below it.
extern const std::array<std::array<std::uint8_t, kAcceptanceKinds>, kDispObjPropertyCount>
    kAcceptFlags;

// Whether a property is taken for a kind, from the widget element (nested false) or below it.
// Inline: asked for every attribute of every widget.
inline bool PropertyAllowed(btDispObjType kind, tDispObjProperty property, bool nested) {
  if (property >= kDispObjPropertyCount || kind >= kAcceptanceKinds) return false;
  return (kAcceptFlags[property][kind] & (nested ? 2 : 1)) != 0;
}

}  // namespace px2dspx
