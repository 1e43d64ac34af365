// Report lines and the checks behind their warnings.
#include "driver/conversion_report.h"

#include <array>
#include <utility>

#include "px/ord_translation.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/display_properties.h"

namespace px2dspx {

namespace {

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
  if (!OrdBuildsPointRef(element.Name(), kind)) return false;
  if (!SameText(element.Name(), "BtOmniBinding")) return true;
  const std::string_view type = element.Attribute("bindingType");
  for (const std::string_view limit : kLimitBindingTypes) {
    if (SameText(type, limit)) return true;
  }
  return false;
}

// Checks one element of a widget's subtree, attribute by attribute as the collection takes them.
void CheckElement(XmlNode element, btDispObjType kind, bool nested,
                  std::vector<std::string>& warnings) {
  const std::size_t count = element.AttributeCount();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view name = element.AttributeName(i);
    const std::string_view value = element.AttributeValue(i);
    const tDispObjProperty property = PropertyOfAttr(name);
    if (!PropertyAllowed(kind, property, nested)) continue;
    // The collection examines nothing after an accepted binding type.
    if (property == op_bindingType) break;
    if (property == op_ord && OrdIsTranslated(element, kind) && !IsVirtualPointOrd(value)) {
      warnings.push_back("ord \"" + std::string(value) +
                         "\" is not of the form station:|bts:bacdev:DEVICE|slot:virtual|virtual:/"
                         "TYPE_INSTANCE/PROPERTY; its point reference is \"" +
                         OrdToPointRef(value) + "\"");
    } else if (IsPictureProperty(property) && value.find("repjobfile:") == std::string_view::npos) {
      warnings.push_back("picture reference " + std::string(name) + "=\"" + std::string(value) +
                         "\" has no \"repjobfile:\" and is stored empty");
    }
  }
}

}  // namespace

bool IsVirtualPointOrd(std::string_view ord) {
  std::string text;
  for (const char c : ord) {
    if (c != ' ') text += c;
  }
  std::string_view rest(text);
  if (!rest.starts_with(kStationPrefix)) return false;
  rest.remove_prefix(kStationPrefix.size());
  const std::size_t bar = rest.find('|');
  if (bar == 0 || bar == std::string_view::npos) return false;
  rest.remove_prefix(bar + 1);
  if (!rest.starts_with(kVirtualPrefix)) return false;
  rest.remove_prefix(kVirtualPrefix.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view object = rest.substr(0, slash);
  const std::string_view property = rest.substr(slash + 1);
  const std::size_t underscore = object.find('_');
  return underscore != 0 && underscore != std::string_view::npos &&
         underscore + 1 < object.size() && !property.empty() &&
         property.find('/') == std::string_view::npos;
}

std::vector<std::string> WidgetWarnings(XmlNode widget, btDispObjType kind, const tPxData& bag) {
  std::vector<std::string> warnings;
  // Depth-first over the subtree with an explicit stack, in document order.
  std::vector<std::pair<XmlNode, bool>> pending{{widget, false}};
  while (!pending.empty()) {
    const auto [element, nested] = pending.back();
    pending.pop_back();
    CheckElement(element, kind, nested, warnings);
    for (std::size_t i = element.ChildCount(); i-- > 0;) {
      pending.emplace_back(element.Child(i), true);
    }
  }
  for (const tDispObjProperty property :
       {op_point, op_upperSetpoint, op_upperExtent, op_lowerSetpoint, op_lowerExtent}) {
    if (bag.Value(property) == "err") {
      warnings.push_back(std::string(AttrNames[property]) + " reference came out as \"err\"");
    }
  }
  return warnings;
}

namespace {

// One report line never breaks, whatever the page's texts hold.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

std::string_view KindName(btDispObjType kind) { return kKindNames[kind]; }

std::string ReportLines(const WidgetReport& report) {
  std::string lines = std::to_string(report.index) + " " + report.name + " " +
                      std::string(KindName(report.kind)) + ": ";
  lines +=
      report.record >= 0 ? "converted as record " + std::to_string(report.record) : report.reason;
  lines = OneLine(std::move(lines)) + '\n';
  for (const std::string& warning : report.warnings) {
    lines += "  warning: " + OneLine(warning) + "\n";
  }
  return lines;
}

}  // namespace px2dspx
