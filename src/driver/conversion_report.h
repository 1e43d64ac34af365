// The conversion report: what became of each canvas child, the warnings an integrator can act
// on, and what a site map replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/file_image.h"
#include "px/site_map.h"
#include "px/widget_notes.h"
#include "vocabulary/display_kinds.h"
#include "vocabulary/utf8_code_points.h"
#include "xml/xml_document.h"

namespace px2dspx {

// A value of the page that a map row of its kind could supply and none did: the integrator's
// next row to write.
struct MapNeed {
  MapKind kind = MapKind::Point;
  // What the row's "from" would be: a point's slot path when it has one that begins with "/",
  // else the whole ord; the picture reference as the page gives it.
  std::string from;
  // What was stored instead ("stored placeholder 0:AV-0-P85", "stored err", "stored empty").
  std::string stored;
};

// Where a canvas child sits on the page, in pixels of the view.
struct WidgetPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// What a warning is about, for a filter over many pages; the kinds of a widget's or a canvas's
// warnings are kept as a set of bits (WarningKindBit).
enum class WarningKind : std::uint8_t {
  PlaceholderPoint,
  ErrPoint,
  EmptyPicture,
  DefaultTarget,
  NoPageNumber,
  PlainTextLink,
  NameCut,
  TextCut,
  TextReplaced,
  InvisibleText,
  NoLayout,
  LostWidgets,
  NoViewSize,
  BackgroundImage,
  ColourAsBackground,
};
// How many kinds of warning there are.
inline constexpr std::size_t kWarningKindCount = 15;
// A set of kinds of warning, one bit each.
using WarningKinds = std::uint32_t;
// The bit of a kind in a set of kinds.
constexpr WarningKinds WarningKindBit(WarningKind kind) {
  return WarningKinds{1} << static_cast<unsigned>(kind);
}
// What a kind of warning is called where a user picks it ("placeholder point").
std::string_view WarningKindName(WarningKind kind);

// What became of one canvas child.
struct WidgetReport {
  std::size_t index = 0;
  std::string name;
  btDispObjType kind = dotDisplay;
  // 0-based record number when the child was converted, -1 otherwise.
  int record = -1;
  // Why the child left no trace (empty when converted).
  std::string reason;
  // Where the result is likely not what the page meant: one line each, which names the widget
  // (see WidgetLabel) and says what was stored.
  std::vector<std::string> warnings;
  // What a site map replaced in the widget, one short text each ("point ORD -> 1234:AV-7").
  std::vector<std::string> mapped;
  // 1-based line of the page where the child starts.
  std::uint32_t line = 0;
  // The values a map row could have supplied and none did, in the order they were met.
  std::vector<MapNeed> needs;
  // What the page calls the child: its "name" attribute, else its "text"; empty when neither.
  std::string title;
  // The value a link row of a site map could match for a navigation that found no page: a push
  // button's that kept the template's default target (its navLink, its security binding's ord or
  // its first binding ord or hyperlink), a label's hyperlink that left it a text. Empty when the
  // child has none, so a map's draft can offer a row for each.
  std::string unresolvedLink;
  // Where a child that left no record sat: its "layout", else (for a shape such as Rect) its
  // "geom", as left, top, width and height; none when neither gives a width and a height, and
  // none for a converted child, whose record holds its place.
  std::optional<WidgetPlace> place;
  // The kinds of its warnings.
  WarningKinds warningKinds = 0;
};

// What the page as a whole gives the report: warnings on the canvas itself, what a site map
// replaced there, and the map's rows that the conversion used.
struct PageReport {
  std::vector<std::string> warnings;
  std::vector<std::string> mapped;
  // Indices of the map's rows, ascending; a run over many pages unites them to find the rows
  // no page used.
  std::vector<std::size_t> usedMapRows;
  // The kinds of its warnings.
  WarningKinds warningKinds = 0;
};

// Most characters of a widget's element and name that a report shows; a longer one is cut, with
// "…" (the page itself is not touched).
inline constexpr std::size_t kNameCharacters = 64;
// Most characters of a warning after its label: a page's value in it of any length is cut so.
inline constexpr std::size_t kWarningCharacters = kReportValueCharacters;

// How a warning names a canvas child converted as kind: its index, element, "name" attribute
// when it has one (a push button's caption, its "text", when it has none), and line
// (12 BtBoundLabel "SAT" (line 48), 7 BtPushButton "GreenMAX 8" (line 31)).
std::string WidgetLabel(std::size_t index, XmlNode widget, btDispObjType kind);
// How a warning names the canvas (canvas BtCanvasPane (line 5)).
std::string CanvasLabel(XmlNode canvas);

// Warnings for a converted widget, each without its label, from what its conversion noted:
// point ords that are neither of the virtual-point form nor mapped, or whose reference came out
// as "err"; pictures stored empty; a navigation button with the template's default target or
// without a page number, with what it is bound to; a label that navigates stored as plain
// text; folder and file names cut to their fields; text cut to its field or stored with "?"; a
// text drawn in the colour behind it (its own opaque background, else pageColour, the stored
// page colour: none when the page has none or a background image); no usable layout. The kinds
// of the warnings are added to kinds when it is given.
std::vector<std::string> WidgetWarnings(const WidgetNotes& notes,
                                        std::optional<std::uint32_t> pageColour = std::nullopt,
                                        WarningKinds* kinds = nullptr);
// The values of a converted widget that a map row could have supplied and none did, from what its
// conversion noted: point ords stored as a placeholder or as "err", pictures stored empty, and the
// link of a navigation that found no page (UnresolvedLink).
std::vector<MapNeed> WidgetNeeds(const WidgetNotes& notes);
// The value a link row could match for a converted widget's navigation that found no page (see
// WidgetReport::unresolvedLink), from what its conversion noted.
std::string UnresolvedLink(const WidgetNotes& notes);
// Warnings for a canvas child that left no record: the widgets nested in it, which are lost
// with it; their kind is added to kinds when it is given.
std::vector<std::string> LostWidgetWarnings(XmlNode child, WarningKinds* kinds = nullptr);
// Warnings for the canvas, each without its label, from what the header's reading noted and the
// header values: no view size, a background image dropped, a colour given as "background" alone;
// their kinds are added to kinds when it is given.
std::vector<std::string> CanvasWarnings(const CanvasNotes& notes, const DisplayHeader& header,
                                        WarningKinds* kinds = nullptr);

// The enumerator name of a kind, as the report shows it ("dotText").
std::string_view KindName(btDispObjType kind);
// The text with each line break turned into a blank: a report line never breaks, whatever the
// page's texts hold.
std::string OneLine(std::string text);
// A child's own line, without its end: index, element, kind, then "converted as record N" or why
// it left no trace.
std::string WidgetLine(const WidgetReport& report);
// The line of one warning, and of one mapped value, without indent or end.
std::string WarningLine(const std::string& warning);
std::string MappedLine(const std::string& mapped);
// The report's lines for one child: its own line, then one line per warning and per mapped
// value, each indented by two blanks.
std::string ReportLines(const WidgetReport& report);
// The report's lines for the page as a whole, which precede those of the children: one per
// warning and per mapped value of the canvas.
std::string PageReportLines(const PageReport& page);

// Every warning of a conversion in page order: the canvas's, then each child's.
std::vector<std::string> AllWarnings(const PageReport& page,
                                     const std::vector<WidgetReport>& widgets);
// The message of a strict run's failure for a page with warnings: the first warning and the
// number of the others ("FIRST (and 3 more warnings)"); empty for a page without warnings.
std::string StrictFailure(const PageReport& page, const std::vector<WidgetReport>& widgets);

}  // namespace px2dspx
