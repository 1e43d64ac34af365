// Report lines, and the warnings' texts made from what the conversion noted.
#include "driver/conversion_report.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "encoders/common_fields.h"
#include "legacy/value_conversions.h"
#include "vocabulary/point_ref.h"
#include "vocabulary/utf8_code_points.h"

namespace px2dspx {

namespace {

// Enumerator names of the kinds, as the report shows them.
constexpr std::array<std::string_view, kDispObjTypeCount> kKindNames{
    "dotDisplay",    "dotText",        "dotTrendLog",    "dotGroupbox", "dotDateTime",
    "dotReadOnly",   "dotPrompted",    "dotCheckbox",    "dotBinary",   "dotAnimated",
    "dotAnalog",     "dotOmniGraphic", "dotUserGraphic", "dotButton",   "dotBtnDisp",
    "dotBtnDevSame", "dotBtnDevDiff",  "dotBtnObj",      "dotBtnEdit",  "dotBtnXapp",
    "dotBtnNVK",     "dotCmdLine",     "dotParameter",   "dotOmniXML",  "dotTrendURL",
    "dotUnknown",
};

// What each kind of warning is called, in the order of WarningKind.
constexpr std::array<std::string_view, kWarningKindCount> kWarningKindNames{
    "placeholder point",
    "point err",
    "empty picture",
    "default target",
    "no page number",
    "link as text",
    "name cut",
    "text cut",
    "text as ?",
    "invisible text",
    "no layout",
    "widgets lost",
    "no view size",
    "background image dropped",
    "colour as background",
};

// The name table is indexed by enumerator value, so its strings must stay in enum order. A kind
// added after ColourAsBackground, with the count raised, stops the build here. The array alone
// would accept a list that is too short and leave empty names at its end.
static_assert(static_cast<std::size_t>(WarningKind::ColourAsBackground) + 1 == kWarningKindCount,
              "every kind of warning has its name");

// A warning and its kind added: the kind to the set when one is kept.
void AddWarning(std::vector<std::string>& warnings, WarningKinds* kinds, WarningKind kind,
                std::string text) {
  warnings.push_back(std::move(text));
  // Bits are only added, never cleared, so one set can gather the kinds of several warnings.
  // Callers that want the texts alone pass null.
  if (kinds != nullptr) *kinds |= WarningKindBit(kind);
}

}  // namespace

// The value is used as an index without a range check, so it must be a real enumerator below
// kWarningKindCount.
std::string_view WarningKindName(WarningKind kind) {
  return kWarningKindNames[static_cast<std::size_t>(kind)];
}

std::string WidgetLabel(std::size_t index, XmlNode widget, btDispObjType kind) {
  std::string label = std::to_string(index) + " " + CutText(widget.Name(), kNameCharacters);
  std::string_view name = widget.Attribute("name");
  // A button is known by its caption.
  if (name.empty() && kind == dotButton) name = widget.Attribute("text");
  // Names come from the page and may be of any length, so both the element name and the quoted
  // name are cut. With neither a name nor a caption, the quotes are left out altogether.
  if (!name.empty()) label += " \"" + CutText(name, kNameCharacters) + "\"";
  return label + " (line " + std::to_string(widget.Line()) + ")";
}

std::string CanvasLabel(XmlNode canvas) {
  return "canvas " + std::string(canvas.Name()) + " (line " + std::to_string(canvas.Line()) + ")";
}

namespace {

// What a push button is bound to, as its link warnings say it: the value a link row could match
// and where it came from.
std::string BoundTo(const ButtonLinkNote& link) {
  // Every source with a value returns from its case; None leaves the switch and ends at "no
  // binding". There is no default case, so a source without a case of its own would also read as
  // "no binding".
  switch (link.source) {
    case LinkSourceNote::None:
      break;
    case LinkSourceNote::NavLink:
      return "navLink " + link.value;
    case LinkSourceNote::SecurityOrd:
      return "security ord " + link.value;
    case LinkSourceNote::BindingOrd:
      return "binding ord " + link.value;
    case LinkSourceNote::BindingHyperlink:
      return "binding hyperlink " + link.value;
    case LinkSourceNote::Action:
      return "binding ActionBinding ord " + link.value +
             " runs an action, which the legacy format has no button for";
  }
  return "no binding";
}

// The colour behind the widget's text: its own background when that is opaque, else the page
// colour; none when the page has none.
std::optional<std::uint32_t> ColourBehind(const ColourNote& colours,
                                          std::optional<std::uint32_t> pageColour) {
  // The widget's background counts only when it is painted. For a transparent widget the result
  // may be empty, which the caller's comparison then treats as matching no text colour.
  if (!colours.transparent) return colours.background;
  return pageColour;
}

}  // namespace

// Turns the notes into unlabelled texts in a fixed order: point and picture values, button target,
// label link, cut names, text losses, colours, layout. ConvertCanvas prefixes the widget's label
// afterwards. It also calls this when EncodeObject throws, so the notes may be only partly filled
// and each group is tested on its own.
std::vector<std::string> WidgetWarnings(const WidgetNotes& notes,
                                        std::optional<std::uint32_t> pageColour,
                                        WarningKinds* kinds) {
  std::vector<std::string> warnings;
  for (const ValueNote& note : notes.values) {
    // The order of these tests matters. An empty picture is reported even if a map row supplied
    // it, any other mapped value is passed over, and "err" is tested before virtualPoint so that a
    // failed ord is not described as a placeholder. Each value gives at most one warning.
    if (note.kind == ValueNote::Kind::EmptyPicture) {
      AddWarning(warnings, kinds, WarningKind::EmptyPicture,
                 "picture " + note.attribute + "=" + note.value +
                     " has no repjobfile: reference; stored empty");
    } else if (note.mapped) {
      // The map's reference is the site's own.
    } else if (note.stored == "err") {
      AddWarning(warnings, kinds, WarningKind::ErrPoint,
                 "ord " + note.value + " gives no point reference; stored err");
    } else if (!note.virtualPoint) {
      AddWarning(warnings, kinds, WarningKind::PlaceholderPoint,
                 "ord " + note.value + " is not a virtual point; stored placeholder " +
                     StoredPointText(ParsePointRef(note.stored)));
    }
  }
  // The two failures differ in what the file holds: TemplateDefault found no link to use and kept
  // the template's target, while NoPageNumber had a link but stored page 0 for it. Both name the
  // binding through BoundTo, so that a reader sees which value a link row would have to match.
  switch (notes.button) {
    case ButtonTargetNote::Stored:
      break;
    case ButtonTargetNote::TemplateDefault:
      AddWarning(warnings, kinds, WarningKind::DefaultTarget,
                 "no usable navigation link (" + BoundTo(notes.buttonLink) +
                     "); stored the template's default target");
      break;
    case ButtonTargetNote::NoPageNumber:
      AddWarning(warnings, kinds, WarningKind::NoPageNumber,
                 "link " + notes.link + " has no page number (" + BoundTo(notes.buttonLink) +
                     "); stored page 0");
      break;
  }
  if (!notes.labelLink.empty()) {
    AddWarning(warnings, kinds, WarningKind::PlainTextLink,
               "navigates to " + notes.labelLink +
                   "; stored as plain text (a link or page row makes it a button)");
  }
  for (const CutNameNote& cut : notes.cutNames) {
    AddWarning(warnings, kinds, WarningKind::NameCut,
               std::string(cut.kind == CutNameNote::Kind::Folder ? "folder" : "file") + " name " +
                   cut.name + " cut to " + std::to_string(cut.kept) + " characters");
  }
  // Lost and replaced characters are counted separately, so one text can give both this warning
  // and the next.
  if (notes.text.lost > 0) {
    AddWarning(
        warnings, kinds, WarningKind::TextCut,
        "text cut to its field's width; " + std::to_string(notes.text.lost) + " characters lost");
  }
  if (notes.text.replaced > 0) {
    AddWarning(warnings, kinds, WarningKind::TextReplaced,
               std::to_string(notes.text.replaced) +
                   " characters of the text are not in Windows-1252; stored as ?");
  }
  // Colours are compared only when some were stored and there is text to see; a widget without
  // shown text cannot have invisible text.
  if (notes.colours.stored && !notes.shownText.empty()) {
    // An empty optional never equals a plain colour, so a transparent widget over an unknown page
    // colour gives no warning, and behind holds a value wherever it is dereferenced below. For
    // example, foreground 0x000000 on an opaque background 0x000000 warns, but not once the widget
    // is transparent over a page colour of 0xFFFFFF.
    if (const std::optional<std::uint32_t> behind = ColourBehind(notes.colours, pageColour);
        behind == notes.colours.foreground) {
      AddWarning(warnings, kinds, WarningKind::InvisibleText,
                 "text \"" + notes.shownText + "\" is drawn in " +
                     ColorText(notes.colours.foreground) + " on " + ColorText(*behind) +
                     ": invisible");
    }
  }
  // A non-empty layout note means that a layout was given but could not be used, and its text is
  // quoted; an empty one means there was none.
  if (notes.noLayout) {
    AddWarning(warnings, kinds, WarningKind::NoLayout,
               (notes.layout.empty() ? std::string("no layout")
                                     : "no usable layout (" + notes.layout + ")") +
                   "; stored at 0,0 with size 0x0");
  }
  return warnings;
}

// Lists the map rows that would settle what was left unresolved, each with the kind of row, the
// value to match and what was stored instead. The conditions follow WidgetWarnings, except that a
// mapped value is skipped first, pictures included, since it already has its row.
std::vector<MapNeed> WidgetNeeds(const WidgetNotes& notes) {
  std::vector<MapNeed> needs;
  for (const ValueNote& note : notes.values) {
    if (note.mapped) continue;
    if (note.kind == ValueNote::Kind::EmptyPicture) {
      needs.push_back(MapNeed{MapKind::Image, note.value, "stored empty"});
    } else if (note.stored == "err" || !note.virtualPoint) {
      // One row of a slot path serves every ord of that point.
      const std::string_view slot = SlotPathOf(note.value);
      // Only a slot path that starts with "/" is used as the key; otherwise the whole ord is, so
      // the need still has a value to match.
      needs.push_back(
          MapNeed{MapKind::Point, slot.starts_with('/') ? std::string(slot) : note.value,
                  note.stored == "err"
                      ? std::string("stored err")
                      : "stored placeholder " + StoredPointText(ParsePointRef(note.stored))});
    }
  }
  if (std::string link = UnresolvedLink(notes); !link.empty()) {
    // The link can be moved from here because the text beside it is chosen from notes.button, not
    // from the link.
    needs.push_back(MapNeed{MapKind::Link, std::move(link),
                            notes.button == ButtonTargetNote::TemplateDefault
                                ? "stored the template's default target"
                                : "stored as plain text"});
  }
  return needs;
}

// Gives the link a row could still resolve: the button's bound value when the template's target
// was kept, else the link of a label stored as text. Empty means none, and WidgetNeeds then adds
// no link entry. A button stored with page 0 is not reported through its buttonLink value.
std::string UnresolvedLink(const WidgetNotes& notes) {
  if (notes.button == ButtonTargetNote::TemplateDefault) return notes.buttonLink.value;
  return notes.labelLink;
}

// Walks everything below the child with an explicit stack, so deep nesting uses heap memory rather
// than call depth. The child itself is not counted, as its own entry in the report already gives
// the reason it left no record.
std::vector<std::string> LostWidgetWarnings(XmlNode child, WarningKinds* kinds) {
  // The widgets below the child, by element name in the order they first occur.
  std::vector<std::pair<std::string_view, std::size_t>> lost;
  std::size_t total = 0;
  std::vector<XmlNode> pending;
  // Children are pushed last to first so that they are popped in document order, which gives the
  // counts their order of first occurrence. The test comes before the decrement, so the unsigned
  // index ends cleanly at zero and a childless node pushes nothing.
  for (std::size_t i = child.ChildCount(); i-- > 0;) pending.push_back(child.Child(i));
  while (!pending.empty()) {
    const XmlNode element = pending.back();
    pending.pop_back();
    if (element.Kind() == XmlNodeKind::Element && IsConvertedKind(KindOfWidget(element.Name()))) {
      ++total;
      // A linear search over a short list keeps the order of first occurrence, which a sorted map
      // would lose.
      auto at = std::find_if(lost.begin(), lost.end(),
                             [&](const auto& entry) { return entry.first == element.Name(); });
      if (at == lost.end()) {
        lost.emplace_back(element.Name(), 1);
      } else {
        ++at->second;
      }
    }
    // The walk goes on below a counted widget too, so a widget nested in another nested widget is
    // counted as well.
    for (std::size_t i = element.ChildCount(); i-- > 0;) pending.push_back(element.Child(i));
  }
  if (total == 0) return {};
  // Two elements A and one B give: 3 widgets nested in it not converted: 2 A, 1 B.
  std::string text = std::to_string(total) + (total == 1 ? " widget" : " widgets") +
                     " nested in it not converted:";
  for (std::size_t i = 0; i < lost.size(); ++i) {
    text +=
        (i == 0 ? " " : ", ") + std::to_string(lost[i].second) + " " + std::string(lost[i].first);
  }
  if (kinds != nullptr) *kinds |= WarningKindBit(WarningKind::LostWidgets);
  return {text};
}

// Needs the header as ReadDisplayHeader returned it, since the texts quote the values stored, such
// as the view size used when the page gave none.
std::vector<std::string> CanvasWarnings(const CanvasNotes& notes, const DisplayHeader& header,
                                        WarningKinds* kinds) {
  std::vector<std::string> warnings;
  if (notes.noViewSize) {
    AddWarning(warnings, kinds, WarningKind::NoViewSize,
               "no view size; stored " + std::to_string(header.viewWidth) + "x" +
                   std::to_string(header.viewHeight));
  }
  if (!notes.droppedImage.empty()) {
    AddWarning(warnings, kinds, WarningKind::BackgroundImage,
               "background image " + notes.droppedImage +
                   " has no repjobfile: reference with a folder; dropped");
  }
  if (!notes.colourAsBackground.empty()) {
    AddWarning(warnings, kinds, WarningKind::ColourAsBackground,
               "colour given as background=" + notes.colourAsBackground +
                   " without backgroundColor; stored " +
                   (header.colorPresent ? "black" : "no page colour"));
  }
  return warnings;
}

// Each break character becomes one blank, so the length stays the same and a CR LF pair leaves two
// blanks.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Indexes the table directly; the kind must be below kDispObjTypeCount.
std::string_view KindName(btDispObjType kind) { return kKindNames[kind]; }

namespace {

// The text appended as one line: each line break a blank.
void AppendOneLine(std::string& out, std::string_view text) {
  // Only the text appended from here on is changed; the breaks that already separate earlier lines
  // in the buffer must survive.
  const std::size_t start = out.size();
  out += text;
  for (std::size_t i = start; i < out.size(); ++i) {
    if (out[i] == '\n' || out[i] == '\r') out[i] = ' ';
  }
}

void AppendWidgetLine(std::string& out, const WidgetReport& report) {
  const std::size_t start = out.size();
  out += std::to_string(report.index);
  out += ' ';
  out += report.name;
  out += ' ';
  out += KindName(report.kind);
  out += ": ";
  // A negative record number means that no record was started. ConvertCanvas clears the reason
  // when it sets the number, so exactly one of the two has something to say.
  if (report.record >= 0) {
    out += "converted as record ";
    out += std::to_string(report.record);
  } else {
    out += report.reason;
  }
  for (std::size_t i = start; i < out.size(); ++i) {
    if (out[i] == '\n' || out[i] == '\r') out[i] = ' ';
  }
}

void AppendWarningLine(std::string& out, std::string_view warning) {
  out += "warning: ";
  AppendOneLine(out, warning);
}

void AppendMappedLine(std::string& out, std::string_view mapped) {
  out += "mapped: ";
  AppendOneLine(out, mapped);
}

}  // namespace

std::string WidgetLine(const WidgetReport& report) {
  std::string line;
  AppendWidgetLine(line, report);
  return line;
}

std::string WarningLine(const std::string& warning) {
  std::string line;
  AppendWarningLine(line, warning);
  return line;
}

std::string MappedLine(const std::string& mapped) {
  std::string line;
  AppendMappedLine(line, mapped);
  return line;
}

// The widget's own line comes first, then its warnings and its mapped values, each indented by two
// blanks. Every line ends with a break, unlike the single-line functions above.
std::string ReportLines(const WidgetReport& report) {
  std::string lines;
  AppendWidgetLine(lines, report);
  lines += '\n';
  for (const std::string& warning : report.warnings) {
    lines += "  ";
    AppendWarningLine(lines, warning);
    lines += '\n';
  }
  for (const std::string& mapped : report.mapped) {
    lines += "  ";
    AppendMappedLine(lines, mapped);
    lines += '\n';
  }
  return lines;
}

// Has no heading line and no indent, so a page without warnings or replacements gives an empty
// string.
std::string PageReportLines(const PageReport& page) {
  std::string lines;
  for (const std::string& warning : page.warnings) {
    AppendWarningLine(lines, warning);
    lines += '\n';
  }
  for (const std::string& mapped : page.mapped) {
    AppendMappedLine(lines, mapped);
    lines += '\n';
  }
  return lines;
}

// The page's warnings come before the widgets', and these keep the order of the entries;
// StrictFailure relies on this to quote the first one.
std::vector<std::string> AllWarnings(const PageReport& page,
                                     const std::vector<WidgetReport>& widgets) {
  std::vector<std::string> all = page.warnings;
  for (const WidgetReport& widget : widgets) {
    all.insert(all.end(), widget.warnings.begin(), widget.warnings.end());
  }
  return all;
}

// An empty result means there were no warnings at all. Otherwise the first is quoted and the rest
// counted: three warnings end in "(and 2 more warnings)", two in "(and 1 more warning)", and a
// single one stands alone.
std::string StrictFailure(const PageReport& page, const std::vector<WidgetReport>& widgets) {
  const std::vector<std::string> all = AllWarnings(page, widgets);
  if (all.empty()) return {};
  std::string message = OneLine(all.front());
  if (all.size() > 1) {
    const std::size_t more = all.size() - 1;
    message += " (and " + std::to_string(more) + (more == 1 ? " more warning)" : " more warnings)");
  }
  return message;
}

}  // namespace px2dspx
