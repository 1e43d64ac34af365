// Report lines and the checks behind their warnings.
#include "driver/conversion_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "encoders/common_fields.h"
#include "encoders/encode_object.h"
#include "encoders/push_button.h"
#include "px/launch_link.h"
#include "px/ord_translation.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/display_properties.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

// The prefix runs past the first "|", so a match proves both the bare station part and the start
// of the device part. It is compared with the spaces already taken out, and with exact case.
constexpr std::string_view kStationPrefix = "station:|bts:bacdev:";
constexpr std::string_view kVirtualPrefix = "slot:virtual|virtual:/";

// Enumerator names of the kinds, as the report shows them.
constexpr std::array<std::string_view, kDispObjTypeCount> kKindNames{
    "dotDisplay",    "dotText",        "dotTrendLog",    "dotGroupbox", "dotDateTime",
    "dotReadOnly",   "dotPrompted",    "dotCheckbox",    "dotBinary",   "dotAnimated",
    "dotAnalog",     "dotOmniGraphic", "dotUserGraphic", "dotButton",   "dotBtnDisp",
    "dotBtnDevSame", "dotBtnDevDiff",  "dotBtnObj",      "dotBtnEdit",  "dotBtnXapp",
    "dotBtnNVK",     "dotCmdLine",     "dotParameter",   "dotOmniXML",  "dotTrendURL",
    "dotUnknown",
};

// Properties whose values are picture file references.
constexpr std::array<tDispObjProperty, 8> kPictureProperties{
    op_other,   op_alarmLow,      op_alarmHigh,    op_offImage,
    op_onImage, op_alarmOffImage, op_alarmOnImage, op_Image};

bool IsPictureProperty(tDispObjProperty property) {
  for (const tDispObjProperty p : kPictureProperties) {
    if (p == property) return true;
  }
  return false;
}

// The binding types under which an omni binding's ord becomes a limit.
constexpr std::array<std::string_view, 4> kLimitBindingTypes{"upperSetpoint", "upperExtent",
                                                             "lowerSetpoint", "lowerExtent"};

// Whether the element's ord is translated into a point reference at all.
bool OrdIsTranslated(XmlNode element, btDispObjType kind) {
  // An omni binding has to pass a second test on its binding type. For other elements, the name
  // and the widget's kind settle it.
  if (!OrdBuildsPointRef(element.Name(), kind)) return false;
  if (!SameText(element.Name(), "BtOmniBinding")) return true;
  const std::string_view type = element.Attribute("bindingType");
  for (const std::string_view limit : kLimitBindingTypes) {
    if (SameText(type, limit)) return true;
  }
  return false;
}

// The reference a picture property stores: the map's for the value when it has a row, else the
// value itself.
std::string_view EffectiveImage(std::string_view value, const SiteMap* map) {
  if (map == nullptr) return value;
  // The result is a view into either the map's row or the value passed in, so both must outlive
  // it.
  const std::optional<std::size_t> row = map->FindImage(value);
  return row ? std::string_view(map->Rows()[*row].to) : value;
}

// Checks one element of a widget's subtree, attribute by attribute as the collection takes them.
void CheckElement(XmlNode element, btDispObjType kind, bool nested, const SiteMap* map,
                  std::vector<std::string>& warnings) {
  // The order of attributes matters here: an ord standing before an accepted bindingType is
  // checked, while one standing after it is not.
  const std::size_t count = element.AttributeCount();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view name = element.AttributeName(i);
    const std::string_view value = element.AttributeValue(i);
    const tDispObjProperty property = PropertyOfAttr(name);
    if (!PropertyAllowed(kind, property, nested)) continue;
    // The collection examines nothing after an accepted binding type.
    if (property == op_bindingType) break;
    if (property == op_ord && OrdIsTranslated(element, kind)) {
      // A mapped point takes the place of the page's ord, so the shape of that ord no longer
      // matters and gets no warning.
      if (map != nullptr && map->FindPoint(value)) continue;
      const std::string ref = OrdToPointRef(value);
      // "err" is the translation's failure text. It is tested first, so ParsePointRef below only
      // sees a reference that was really built.
      if (ref == "err") {
        warnings.push_back("ord " + std::string(value) + " gives no point reference; stored err");
      } else if (!IsVirtualPointOrd(value)) {
        // The reference goes through the same parsed form that StoredPointText prints, so the
        // warning names the placeholder itself rather than the raw ord.
        warnings.push_back("ord " + std::string(value) +
                           " is not a virtual point; stored placeholder " +
                           StoredPointText(ParsePointRef(ref)));
      }
    } else if (IsPictureProperty(property)) {
      const std::string_view image = EffectiveImage(value, map);
      // The test is on the reference after mapping, so a map row can cure a bad picture or cause a
      // warning itself. The scheme may stand anywhere in the text, and an empty value also warns.
      if (image.find("repjobfile:") == std::string_view::npos) {
        warnings.push_back("picture " + std::string(name) + "=" + std::string(image) +
                           " has no repjobfile: reference; stored empty");
      }
    }
  }
}

// A navigation button's link: none (the template's target stays), or one without a page number.
void CheckButtonLink(const tPxData& bag, std::vector<std::string>& warnings) {
  const std::string_view link = bag.Value(op_navLink);
  // These links are complete without a page number, so they leave before the number is looked for.
  if (IsLaunchLink(bag) || SameText(link, "top") || SameText(link, "previous")) return;
  if (link.empty()) {
    warnings.push_back("no usable navigation link; stored the template's default target");
  } else if (std::int32_t number = 0; !TextToInt(CutButtonLink(link).numberText, number)) {
    warnings.push_back("link " + std::string(link) + " has no page number; stored page 0");
  }
}

// The widget's layout: none that gives a place or a size leaves it at 0,0 with size 0x0.
void CheckLayout(const tPxData& bag, btDispObjType kind, std::vector<std::string>& warnings) {
  // The omni graphic is placed by its shapes.
  if (kind == dotOmniGraphic) return;
  // Starting from zeros makes a missing layout and one that yields no numbers look the same to the
  // comparison below.
  std::array<std::int32_t, 4> box{};
  const std::string_view layout = bag.Value(op_layout);
  FetchRoundedInts(layout, ',', box.data(), box.size());
  // One non-zero number is enough to pass: "0,0,100,20" gives no warning, while "0,0,0,0" is
  // reported like an unreadable layout.
  if (box != std::array<std::int32_t, 4>{}) return;
  warnings.push_back(layout.empty() ? std::string("no layout")
                                    : "no usable layout (" + std::string(layout) + ")");
  warnings.back() += "; stored at 0,0 with size 0x0";
}

// The widget's text against its field.
void CheckText(const tPxData& bag, btDispObjType kind, std::vector<std::string>& warnings) {
  // Lost and replaced characters are counted apart, so one text can give both warnings.
  const TextFit fit = WidgetTextFit(bag, kind);
  if (fit.lost > 0) {
    warnings.push_back("text cut to its field's width; " + std::to_string(fit.lost) +
                       " characters lost");
  }
  if (fit.replaced > 0) {
    warnings.push_back(std::to_string(fit.replaced) +
                       " characters of the text are not in Windows-1252; stored as ?");
  }
}

}  // namespace

// Accepts an ord such as "station:|bts:bacdev:X|slot:virtual|virtual:/AI_1/Value". Past the first
// prefix, the "|" at 1 ends the device X; past the second, the "/" at 4 splits object "AI_1" from
// property "Value", and the underscore at 2 has text on both sides. Spaces anywhere in the ord are
// ignored.
bool IsVirtualPointOrd(std::string_view ord) {
  std::string text;
  for (const char c : ord) {
    if (c != ' ') text += c;
  }
  std::string_view rest(text);
  if (!rest.starts_with(kStationPrefix)) return false;
  rest.remove_prefix(kStationPrefix.size());
  const std::size_t bar = rest.find('|');
  // An empty device name is refused. The npos test must also come before the next line, where npos
  // + 1 would wrap to 0 and cut nothing.
  if (bar == 0 || bar == std::string_view::npos) return false;
  rest.remove_prefix(bar + 1);
  if (!rest.starts_with(kVirtualPrefix)) return false;
  rest.remove_prefix(kVirtualPrefix.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view object = rest.substr(0, slash);
  const std::string_view property = rest.substr(slash + 1);
  const std::size_t underscore = object.find('_');
  // The first underscore needs text before and after it, so "_1" and "AI_" fail while "AI_1_2"
  // passes. The property must be the last step of the path, so another "/" fails too.
  return underscore != 0 && underscore != std::string_view::npos &&
         underscore + 1 < object.size() && !property.empty() &&
         property.find('/') == std::string_view::npos;
}

std::string WidgetLabel(std::size_t index, XmlNode widget) {
  std::string label = std::to_string(index) + " " + std::string(widget.Name());
  if (const std::string_view name = widget.Attribute("name"); !name.empty()) {
    label += " \"" + std::string(name) + "\"";
  }
  return label + " (line " + std::to_string(widget.Line()) + ")";
}

std::string CanvasLabel(XmlNode canvas) {
  return "canvas " + std::string(canvas.Name()) + " (line " + std::to_string(canvas.Line()) + ")";
}

// Ords and pictures are checked on the page's elements, but link, text and layout on the bag. The
// bag must therefore still hold this widget's collected properties, which is why ConvertCanvas
// calls this between RecurseNodes and the next NewObject.
std::vector<std::string> WidgetWarnings(XmlNode widget, btDispObjType kind, const tPxData& bag,
                                        const SiteMap* map) {
  std::vector<std::string> warnings;
  // Depth-first over the subtree with an explicit stack, in document order.
  std::vector<std::pair<XmlNode, bool>> pending{{widget, false}};
  while (!pending.empty()) {
    // The pair is copied out, so it stays valid after the pop and while children are pushed.
    const auto [element, nested] = pending.back();
    pending.pop_back();
    CheckElement(element, kind, nested, map, warnings);
    // Children are pushed last to first so that the first is popped next. Only the widget itself
    // is not nested, which changes what PropertyAllowed accepts.
    for (std::size_t i = element.ChildCount(); i-- > 0;) {
      pending.emplace_back(element.Child(i), true);
    }
  }
  if (kind == dotButton) CheckButtonLink(bag, warnings);
  CheckText(bag, kind, warnings);
  CheckLayout(bag, kind, warnings);
  return warnings;
}

// Returns at most one warning. The child itself is not counted, since its own report entry already
// carries a reason.
std::vector<std::string> LostWidgetWarnings(XmlNode child) {
  // The widgets below the child, by element name in the order they first occur.
  std::vector<std::pair<std::string_view, std::size_t>> lost;
  std::size_t total = 0;
  std::vector<XmlNode> pending;
  for (std::size_t i = child.ChildCount(); i-- > 0;) pending.push_back(child.Child(i));
  while (!pending.empty()) {
    const XmlNode element = pending.back();
    pending.pop_back();
    if (element.Kind() == XmlNodeKind::Element && IsConvertedKind(KindOfWidget(element.Name()))) {
      ++total;
      auto at = std::find_if(lost.begin(), lost.end(),
                             [&](const auto& entry) { return entry.first == element.Name(); });
      if (at == lost.end()) {
        lost.emplace_back(element.Name(), 1);
      } else {
        ++at->second;
      }
    }
    // The walk goes on below a counted widget too, so widgets inside widgets are each counted.
    for (std::size_t i = element.ChildCount(); i-- > 0;) pending.push_back(element.Child(i));
  }
  if (total == 0) return {};
  // If A occurs twice and B once, A first, the text is "3 widgets nested in it not converted: 2 A,
  // 1 B".
  std::string text = std::to_string(total) + (total == 1 ? " widget" : " widgets") +
                     " nested in it not converted:";
  for (std::size_t i = 0; i < lost.size(); ++i) {
    text +=
        (i == 0 ? " " : ", ") + std::to_string(lost[i].second) + " " + std::string(lost[i].first);
  }
  return {text};
}

// The header must have been read from this same bag, while the bag still holds the canvas's
// attributes, because the checks compare what the page gave with what the header kept.
std::vector<std::string> CanvasWarnings(XmlNode canvas, const tPxData& bag,
                                        const DisplayHeader& header, const SiteMap* map) {
  std::vector<std::string> warnings;
  // The header already carries the size used in place of the missing one, so the warning shows
  // what is stored.
  if (bag.Value(op_viewSize).empty()) {
    warnings.push_back("no view size; stored " + std::to_string(header.viewWidth) + "x" +
                       std::to_string(header.viewHeight));
  }
  if (const std::string_view image = bag.Value(op_backgroundImage);
      !image.empty() && !header.imagePresent) {
    warnings.push_back("background image " + std::string(EffectiveImage(image, map)) +
                       " has no repjobfile: reference with a folder; dropped");
  }
  // The background attribute is read from the element itself, and matters only when no
  // backgroundColor reached the bag; with both present there is no warning.
  if (const std::string_view background = canvas.Attribute("background");
      !background.empty() && bag.IndexOfProperty(op_backgroundColor) < 0) {
    warnings.push_back("colour given as background=" + std::string(background) +
                       " without backgroundColor; stored black");
  }
  return warnings;
}

namespace {

// One report line never breaks, whatever the page's texts hold.
std::string OneLine(std::string text) {
  // Each break becomes one space, so "\r\n" leaves two and the length stays the same.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

// The kind is used directly as an index, so the name table must follow the enumerator order and
// the kind must be below kDispObjTypeCount.
std::string_view KindName(btDispObjType kind) { return kKindNames[kind]; }

std::string ReportLines(const WidgetReport& report) {
  std::string lines = std::to_string(report.index) + " " + report.name + " " +
                      std::string(KindName(report.kind)) + ": ";
  // A negative record number means no record was written; only then is the reason shown.
  lines +=
      report.record >= 0 ? "converted as record " + std::to_string(report.record) : report.reason;
  // The closing newline is added after OneLine, which would otherwise turn it into a space.
  lines = OneLine(std::move(lines)) + '\n';
  for (const std::string& warning : report.warnings) {
    lines += "  warning: " + OneLine(warning) + "\n";
  }
  for (const std::string& mapped : report.mapped) lines += "  mapped: " + OneLine(mapped) + "\n";
  return lines;
}

std::string PageReportLines(const PageReport& page) {
  std::string lines;
  for (const std::string& warning : page.warnings) lines += "warning: " + OneLine(warning) + "\n";
  for (const std::string& mapped : page.mapped) lines += "mapped: " + OneLine(mapped) + "\n";
  return lines;
}

std::vector<std::string> AllWarnings(const PageReport& page,
                                     const std::vector<WidgetReport>& widgets) {
  // Works on a copy, with the canvas's warnings first and then the widgets' in report order.
  // StrictFailure quotes the first, so this order decides which one is shown.
  std::vector<std::string> all = page.warnings;
  for (const WidgetReport& widget : widgets) {
    all.insert(all.end(), widget.warnings.begin(), widget.warnings.end());
  }
  return all;
}

std::string StrictFailure(const PageReport& page, const std::vector<WidgetReport>& widgets) {
  const std::vector<std::string> all = AllWarnings(page, widgets);
  // An empty result means there was no warning at all. The return also keeps front() from being
  // called on an empty vector.
  if (all.empty()) return {};
  std::string message = OneLine(all.front());
  if (all.size() > 1) {
    const std::size_t more = all.size() - 1;
    // Three warnings give the first one followed by " (and 2 more warnings)".
    message += " (and " + std::to_string(more) + (more == 1 ? " more warning)" : " more warnings)");
  }
  return message;
}

}  // namespace px2dspx
