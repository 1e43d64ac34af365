// Ord translation: what a binding's ord stands for, and its legacy point reference.
#include "px/ord_translation.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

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

std::string WithoutSpaces(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c != ' ') result += c;
  }
  return result;
}

// The text with every occurrence of part removed: a view of the text when part does not occur
// or only opens it, as in every usual ord, else the shortened copy kept in buffer.
std::string_view WithoutAll(std::string_view text, std::string_view part, std::string& buffer) {
  const std::size_t first = text.find(part);
  if (first == std::string_view::npos) return text;
  if (first == 0 && text.find(part, part.size()) == std::string_view::npos) {
    return text.substr(part.size());
  }
  buffer = ReplaceAll(text, part, "");
  return buffer;
}

}  // namespace

bool OrdBuildsPointRef(std::string_view element, btDispObjType kind) {
  const OrdAction action = ActionFor(element, kind);
  return action == OrdAction::Point || action == OrdAction::Limit;
}

std::string ObjectRefPart(std::string_view segment) {
  // A device object: its instance is the device's own and is dropped, whatever follows.
  std::string_view seg = segment.find("device_") != std::string_view::npos ? "device" : segment;
  if (const std::size_t semi = seg.find(';'); semi != std::string_view::npos) seg = seg.substr(0, semi);

  const std::string_view typeText = FetchToken(seg, '_');
  const std::string_view instance = seg;
  std::string type;
  if (typeText.starts_with("proprietary")) {
    type = ReplaceAll(typeText, "proprietary", "T");
  } else {
    type = typeText;
    const std::vector<std::string>& abbrevs = ObjTypeAbbrevs();
    const int number = ObjTypeNameIndex(typeText);
    if (number >= 0 && static_cast<std::size_t>(number) < abbrevs.size() &&
        !abbrevs[static_cast<std::size_t>(number)].empty()) {
      type = abbrevs[static_cast<std::size_t>(number)];
    }
  }
  if (SameText(type, "tmplObjectId")) type.clear();

  if (!instance.empty()) {
    type += '-';
    type += instance;
  }
  return type;
}

std::string PropertyRefPart(std::string_view segment) {
  std::string_view rest = segment;
  const std::string_view name = FetchToken(rest, ';');
  // Built after a leading "-" that stays only when something follows it.
  std::string result(1, '-');
  if (name.starts_with("proprietary")) {
    result += ReplaceAll(name, "proprietary", "P");
  } else if (SameText(name, "presentvalue")) {
    // The present value is the default property and is not written.
  } else if (const int id = PropertyIdOf(name); id >= 0) {
    // The empty name is an entry of the property list too, so it is numbered like the others.
    result += 'P';
    result += std::to_string(id);
  } else {
    result += name;
  }

  if (SameText(FetchToken(rest, '='), "index")) {
    result += '[';
    result += FetchToken(rest, ';');
    result += ']';
  }
  if (result.size() == 1) result.clear();
  return result;
}

std::string OrdToPointRef(std::string_view ord) {
  try {
    std::string spaceless;
    std::string_view text = ord;
    if (ord.find(' ') != std::string_view::npos) {
      spaceless = WithoutSpaces(ord);
      text = spaceless;
    }
    std::string stationless;
    text = WithoutAll(text, "station:|bts:bacdev:", stationless);
    std::string_view device = FetchToken(text, '|');
    std::string slotless;
    text = WithoutAll(text, "slot:virtual|virtual:/", slotless);
    const std::string_view objectSegment = FetchToken(text, '/');
    const std::string_view propertySegment = FetchToken(text, '/');

    if (SameText(device, "tmplDeviceId")) device = {};
    // Most references fit in the string itself, so no room is reserved for them.
    std::string ref(device);
    if (!device.empty()) ref += ':';
    ref += ObjectRefPart(objectSegment);
    ref += PropertyRefPart(propertySegment);
    return ref;
  } catch (const std::exception&) {
    return "err";
  }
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
