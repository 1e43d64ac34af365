// Walk of a widget's XML subtree into the property bag, and the value transforms it applies.
#include "px/attribute_collection.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>

#include "px/px_data.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/display_properties.h"

namespace px2dspx {

namespace {

constexpr std::string_view kLineBreakMarker = "&#xD;&#xA;";

// How an accepted attribute is stored; any property not listed is stored unchanged.
enum class AttrAction : std::uint8_t { Copy, Ord, Image, Map, NavLink, Target, Text, Units, Stop };

struct SpecialAttr {
  tDispObjProperty property;
  AttrAction action;
};

// The attributes with their own handling. PropertyOfAttr has already matched the attribute name
// against the property's name ignoring case, so the identifier stands for the name here.
constexpr std::array<SpecialAttr, 15> kSpecialAttrs{{
    {op_ord, AttrAction::Ord},
    {op_other, AttrAction::Image},
    {op_alarmLow, AttrAction::Image},
    {op_alarmHigh, AttrAction::Image},
    {op_offImage, AttrAction::Image},
    {op_onImage, AttrAction::Image},
    {op_alarmOffImage, AttrAction::Image},
    {op_alarmOnImage, AttrAction::Image},
    {op_Image, AttrAction::Image},
    {op_map, AttrAction::Map},
    {op_navLink, AttrAction::NavLink},
    {op_target, AttrAction::Target},
    {op_text, AttrAction::Text},
    {op_units, AttrAction::Units},
    {op_bindingType, AttrAction::Stop},
}};

// The action of every property, looked up by identifier.
constexpr std::array<AttrAction, kDispObjPropertyCount> kActions = [] {
  std::array<AttrAction, kDispObjPropertyCount> actions{};
  actions.fill(AttrAction::Copy);
  for (const SpecialAttr& s : kSpecialAttrs) actions[s.property] = s.action;
  return actions;
}();

}  // namespace

std::string EncodeLineBreaks(std::string_view text) {
  return ReplaceAll(text, kLineBreakMarker, "%%LF%%");
}

std::string TextAfterMarker(std::string_view marker, std::string_view text, char stop) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return {};
  const std::string_view rest = text.substr(at + marker.size());
  return std::string(rest.substr(0, rest.find(stop)));
}

void AppendImageFileRef(std::string& out, std::string_view value) {
  constexpr std::string_view kMarker = "repjobfile:";
  constexpr std::string_view kBitmapsFolder = "/bitmaps";
  const std::size_t at = value.find(kMarker);
  if (at == std::string_view::npos) return;
  std::string_view ref = value.substr(at + kMarker.size());
  ref = ref.substr(0, ref.find(')'));
  // Lower-cased whole, then rid of every "/bitmaps" left to right, as EraseAll does; the usual
  // reference holds it once, at its start.
  const std::size_t start = out.size();
  out.resize(start + ref.size());
  LowerAsciiTo(ref, out.data() + start);
  const std::string_view lowered = std::string_view(out).substr(start);
  std::size_t next = lowered.find(kBitmapsFolder);
  if (next == std::string_view::npos) return;
  // Each piece between two occurrences moves left over the removed ones; the search goes on in
  // the text not yet moved.
  std::size_t write = start + next;
  std::size_t read = next + kBitmapsFolder.size();
  for (;;) {
    next = lowered.find(kBitmapsFolder, read);
    const std::size_t end = next == std::string_view::npos ? lowered.size() : next;
    std::memmove(out.data() + write, out.data() + start + read, end - read);
    write += end - read;
    if (next == std::string_view::npos) break;
    read = next + kBitmapsFolder.size();
  }
  out.resize(write);
}

std::string ImageFileRef(std::string_view value) {
  std::string ref;
  AppendImageFileRef(ref, value);
  return ref;
}

void tPxData::AddAttributesToList(btDispObjType objType, XmlNode objNode, int Level) {
  const bool nested = Level > 0;
  const XmlAttributes attributes = objNode.Attributes();
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const std::string_view name = attributes.Name(i);
    const std::string_view value = attributes.Value(i);
    const tDispObjProperty property = PropertyOfAttr(name);
    if (!PropertyAllowed(objType, property, nested)) continue;

    switch (kActions[property]) {
      case AttrAction::Copy:
        AddEntry(property, name, value);
        break;
      case AttrAction::Ord:
        MapOrdValue(objNode, objType, name, value);
        break;
      case AttrAction::Image: {
        std::string& ref = NewKept();
        AppendImageFileRef(ref, value);
        AddEntry(property, name, ref);
        break;
      }
      case AttrAction::Map:
        AddMap(value);
        break;
      case AttrAction::NavLink:
        AddNavLink(name, value);
        break;
      case AttrAction::Target:
        if (!SameText(value, "display")) AddEntry(op_navLink, AttrNames[op_navLink], value);
        break;
      case AttrAction::Text:
        if (value.find(kLineBreakMarker) == std::string_view::npos) {
          AddEntry(property, name, value);
        } else {
          AddEntry(property, name, Keep(EncodeLineBreaks(value)));
        }
        break;
      case AttrAction::Units:
        AddUnits(value);
        break;
      case AttrAction::Stop:
        // The binding type ends the element: it and every later attribute stay unread.
        return;
    }
  }
}

bool tPxData::RecurseNodes(btDispObjType objType, XmlNode objNode, int Level) {
  // The path grows in place and is cut back to this length on the way out, also after a
  // failure, so no level copies it.
  const std::size_t outerLength = CurrPath.size();
  bool ok = false;
  try {
    if (!CurrPath.empty()) CurrPath += '/';
    CurrPath += objNode.Name();
    AddAttributesToList(objType, objNode, Level);
    const std::size_t children = objNode.ChildCount();
    ok = true;
    for (std::size_t i = 0; i < children && ok; ++i) {
      ok = RecurseNodes(objType, objNode.Child(i), Level + 1);
    }
  } catch (const std::exception& error) {
    // A widget that cannot be collected is dropped by the caller; its partial entries stay.
    WalkError = error.what();
    ok = false;
  }
  CurrPath.resize(outerLength);
  return ok;
}

}  // namespace px2dspx
