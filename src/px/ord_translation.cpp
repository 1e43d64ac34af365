// Ord translation: what a binding's ord stands for, and its legacy point reference.
#include "px/ord_translation.h"

#include <array>
#include <cstdint>
#include <exception>

#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

// What a binding element's ord is stored as.
enum class OrdAction : std::uint8_t { Nothing, Units, Point, Limit, NavLink };

constexpr std::uint32_t KindBit(btDispObjType kind) { return std::uint32_t{1} << kind; }

constexpr std::uint32_t kAnyKind = ~std::uint32_t{0};

struct OrdRule {
  std::string_view element;  // empty: any element name
  std::uint32_t kinds;
  OrdAction action;
};

// Tried in order; the first rule whose element name (ASCII case ignored) and kind fit decides.
constexpr std::array<OrdRule, 8> kOrdRules{{
    {"BtUnitBinding", kAnyKind, OrdAction::Units},
    {"BtSpectrumBinding", KindBit(dotOmniGraphic), OrdAction::Point},
    {"BtOmniBinding", KindBit(dotOmniGraphic), OrdAction::Limit},
    {"", KindBit(dotOmniGraphic), OrdAction::Nothing},
    {"BtBoundLabelBinding", KindBit(dotReadOnly), OrdAction::Point},
    {"BtSetPointBinding", KindBit(dotPrompted), OrdAction::Point},
    {"BtUserItemBinding",
     KindBit(dotCheckbox) | KindBit(dotBinary) | KindBit(dotAnimated) | KindBit(dotAnalog),
     OrdAction::Point},
    {"BtSecurityBinding", KindBit(dotButton), OrdAction::NavLink},
}};

// The four limits an omni binding can supply, spelled as their entries are named.
constexpr std::array<std::string_view, 4> kLimitNames{
    "upperSetpoint", "upperExtent", "lowerSetpoint", "lowerExtent"};

OrdAction ActionFor(std::string_view element, btDispObjType kind) {
  for (const OrdRule& rule : kOrdRules) {
    if ((rule.kinds & KindBit(kind)) == 0) continue;
    if (rule.element.empty() || SameText(rule.element, element)) return rule.action;
  }
  return OrdAction::Nothing;
}

// Position of an object-type name (not an abbreviation) in ObjTypeNames, or -1.
int ObjTypeNameIndex(std::string_view type) {
  const std::vector<std::string>& names = ObjTypeNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameText(names[i], type)) return static_cast<int>(i);
  }
  return -1;
}

std::string WithoutSpaces(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c != ' ') result += c;
  }
  return result;
}

}  // namespace

bool OrdBuildsPointRef(std::string_view element, btDispObjType kind) {
  const OrdAction action = ActionFor(element, kind);
  return action == OrdAction::Point || action == OrdAction::Limit;
}

std::string ObjectRefPart(std::string_view segment) {
  std::string seg(segment);
  if (seg.find("device_") != std::string::npos) {
    // A device object: its instance is the device's own and is dropped.
    FetchToken(seg, ';');
    seg.insert(0, "device;");
  }
  if (const std::size_t semi = seg.find(';'); semi != std::string::npos) seg.resize(semi);

  std::string type = FetchToken(seg, '_');
  const std::string& instance = seg;
  if (type.starts_with("proprietary")) {
    type = ReplaceAll(type, "proprietary", "T");
  } else if (const int number = ObjTypeNameIndex(type); number >= 0) {
    std::string abbrev = ObjTypeAbbrev(number);
    if (!abbrev.empty()) type = std::move(abbrev);
  }
  if (SameText(type, "tmplObjectId")) type.clear();

  if (!instance.empty()) {
    type += '-';
    type += instance;
  }
  return type;
}

std::string PropertyRefPart(std::string_view segment) {
  std::string rest(segment);
  std::string name = FetchToken(rest, ';');
  if (name.starts_with("proprietary")) {
    name = ReplaceAll(name, "proprietary", "P");
  } else if (SameText(name, "presentvalue")) {
    name.clear();
  } else if (const int id = PropertyIdOf(name); id >= 0) {
    // The empty name is an entry of the property list too, so it is numbered like the others.
    name.assign(1, 'P');
    name += std::to_string(id);
  }

  std::string result;
  if (SameText(FetchToken(rest, '='), "index")) {
    result.reserve(name.size() + 8);
    result = name;
    result += '[';
    result += FetchToken(rest, ';');
    result += ']';
  } else {
    result = std::move(name);
  }
  if (!result.empty()) result.insert(0, 1, '-');
  return result;
}

std::string OrdToPointRef(std::string_view ord) {
  try {
    std::string text = ReplaceAll(WithoutSpaces(ord), "station:|bts:bacdev:", "");
    std::string device = FetchToken(text, '|');
    text = ReplaceAll(text, "slot:virtual|virtual:/", "");
    const std::string objectSegment = FetchToken(text, '/');
    const std::string propertySegment = FetchToken(text, '/');

    if (SameText(device, "tmplDeviceId")) device.clear();
    if (!device.empty()) device += ':';
    device += ObjectRefPart(objectSegment);
    device += PropertyRefPart(propertySegment);
    return device;
  } catch (const std::exception&) {
    return "err";
  }
}

void SetLimitProperty(tPxData& bag, std::string_view name, std::string_view ref) {
  const int ndx = bag.IndexOfAttr(name);
  if (ndx < 0) {
    bag.AddPxData(name, ref);
  } else if (ref.empty()) {
    bag.Delete(ndx);
  } else {
    tPxData::Entry& entry = bag.fData[ndx];
    entry.name.assign(name);
    entry.value.assign(ref);
  }
  bag.OmniLimitsSet = true;
}

void tPxData::MapOrdValue(XmlNode onode, btDispObjType objType,
                          [[maybe_unused]] std::string_view attrName, std::string_view value) {
  switch (ActionFor(onode.Name(), objType)) {
    case OrdAction::Nothing:
      break;
    case OrdAction::Units:
      AddUnits("<?>");
      break;
    case OrdAction::Point:
      AddPxData("point", OrdToPointRef(value));
      break;
    case OrdAction::Limit: {
      const std::string_view bindingType = onode.Attribute("bindingType");
      for (const std::string_view limit : kLimitNames) {
        if (SameText(bindingType, limit)) {
          SetLimitProperty(*this, limit, OrdToPointRef(value));
          break;
        }
      }
      break;
    }
    case OrdAction::NavLink:
      AddNavLink("navLink", value);
      break;
  }
}

}  // namespace px2dspx
