// Walk of a widget's XML subtree into the property bag, and the value transforms it applies.
#include "px/attribute_collection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>

#include "px/px_data.h"
#include "px/site_map.h"
#include "px/widget_notes.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/byte_words.h"
#include "vocabulary/display_properties.h"

namespace px2dspx {

namespace {

constexpr std::string_view kLineBreakMarker = "&#xD;&#xA;";

// How an accepted attribute is stored; any property not listed is stored unchanged.
enum class AttrAction : std::uint8_t {
  Copy,
  Ord,
  Image,
  BackgroundImage,
  Map,
  NavLink,
  Target,
  Text,
  Units,
  Stop
};

struct SpecialAttr {
  tDispObjProperty property;
  AttrAction action;
};

// The attributes with their own handling. PropertyOfAttr has already matched the attribute name
// against the property's name ignoring case, so the identifier stands for the name here.
constexpr std::array<SpecialAttr, 16> kSpecialAttrs{{
    {op_ord, AttrAction::Ord},
    {op_other, AttrAction::Image},
    {op_alarmLow, AttrAction::Image},
    {op_alarmHigh, AttrAction::Image},
    {op_offImage, AttrAction::Image},
    {op_onImage, AttrAction::Image},
    {op_alarmOffImage, AttrAction::Image},
    {op_alarmOnImage, AttrAction::Image},
    {op_Image, AttrAction::Image},
    {op_backgroundImage, AttrAction::BackgroundImage},
    {op_map, AttrAction::Map},
    {op_navLink, AttrAction::NavLink},
    {op_target, AttrAction::Target},
    {op_text, AttrAction::Text},
    {op_units, AttrAction::Units},
    {op_bindingType, AttrAction::Stop},
}};

// What the walk does with each property, looked up by identifier in one load: the property's
// acceptance mask (see AcceptBit), and its action in the top byte, which no kind's bit uses.
constexpr int kActionShift = 56;
static_assert(AcceptBit(static_cast<btDispObjType>(kAcceptanceKinds - 1), true) <
              (std::uint64_t{1} << kActionShift));
constexpr std::array<std::uint64_t, kDispObjPropertyCount> kWalkRules = [] {
  std::array<std::uint64_t, kDispObjPropertyCount> rules = kAcceptMasks;
  for (const SpecialAttr& s : kSpecialAttrs) {
    rules[s.property] |= static_cast<std::uint64_t>(s.action) << kActionShift;
  }
  return rules;
}();
static_assert(static_cast<int>(AttrAction::Copy) == 0, "a rule without an action byte copies");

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

namespace {

constexpr std::string_view kJobFileMarker = "repjobfile:";
constexpr std::string_view kBitmapsFolder = "/bitmaps";

// Where "/bitmaps" first occurs in text at or after from, as text.find gives it. Only the places
// of a "/" are compared with the folder name; the "/" are found eight bytes at a time (byte i of
// a loaded word is text[at + i]).
std::size_t FindBitmapsFolder(std::string_view text, std::size_t from) {
  const auto load = LoadWord;
  static_assert(kBitmapsFolder.size() == sizeof(std::uint64_t));
  if (text.size() < kBitmapsFolder.size()) return std::string_view::npos;
  const std::size_t lastStart = text.size() - kBitmapsFolder.size();
  const std::uint64_t folder = load(kBitmapsFolder.data());
  for (std::size_t pos = from; pos <= lastStart; pos += 8) {
    for (std::uint64_t slashes = BytesEqualTo(load(text.data() + pos), '/'); slashes != 0;
         slashes &= slashes - 1) {
      const std::size_t at = pos + FirstFlagged(slashes);
      if (at > lastStart) return std::string_view::npos;
      if (load(text.data() + at) == folder) return at;
    }
  }
  return std::string_view::npos;
}

// The text after the first "repjobfile:", without the "/bitmaps" (any case) that open it, which
// the removal takes first; none without the marker.
[[gnu::always_inline]] inline std::optional<std::string_view> TextAfterJobFileMarker(
    std::string_view value) {
  // Each place compared as two overlapping words, the marker's first eight bytes and its last.
  constexpr std::size_t kTail = kJobFileMarker.size() - sizeof(std::uint64_t);
  const std::uint64_t head = LoadWord(kJobFileMarker.data());
  const std::uint64_t tail = LoadWord(kJobFileMarker.data() + kTail);
  std::size_t at = 0;
  for (;; ++at) {
    if (value.size() - at < kJobFileMarker.size()) return std::nullopt;
    if (LoadWord(value.data() + at) == head && LoadWord(value.data() + at + kTail) == tail) break;
  }
  std::string_view rest = value.substr(at + kJobFileMarker.size());
  const std::uint64_t folder = LoadWord(kBitmapsFolder.data());
  while (rest.size() >= kBitmapsFolder.size() && LowerWord(LoadWord(rest.data())) == folder) {
    rest.remove_prefix(kBitmapsFolder.size());
  }
  return rest;
}

}  // namespace

void AppendImageFileRef(std::string& out, std::string_view value) {
  const std::optional<std::string_view> rest = TextAfterJobFileMarker(value);
  if (!rest) return;
  const std::string_view source = rest->substr(0, rest->find(')'));
  // Lower-cased whole, then rid of every "/bitmaps" left to right, as EraseAll does.
  const std::size_t start = out.size();
  out.resize(start + source.size());
  LowerAsciiTo(source, out.data() + start);
  const std::string_view lowered = std::string_view(out).substr(start);
  std::size_t next = FindBitmapsFolder(lowered, 0);
  if (next == std::string_view::npos) return;
  // Each piece between two occurrences moves left over the removed ones; the search goes on in
  // the text not yet moved.
  std::size_t write = start + next;
  std::size_t read = next + kBitmapsFolder.size();
  for (;;) {
    next = FindBitmapsFolder(lowered, read);
    const std::size_t end = next == std::string_view::npos ? lowered.size() : next;
    std::memmove(out.data() + write, out.data() + start + read, end - read);
    write += end - read;
    if (next == std::string_view::npos) break;
    read = next + kBitmapsFolder.size();
  }
  out.resize(write);
}

namespace {

// ImageFileRefInPlace, inlined into KeepImageFileRef.
[[gnu::always_inline]] inline std::optional<std::string_view> ViewImageFileRef(
    std::string_view value) {
  const std::optional<std::string_view> rest = TextAfterJobFileMarker(value);
  if (!rest) return std::string_view();
  // Up to the first ")": no A..Z, and no "/" that starts the folder name. Eight bytes at a time,
  // the last word overlapping the one before it, whose bytes held none of these; a word that
  // holds the ")" is refused for one of these after it too, which the built copy handles.
  const std::string_view text = *rest;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const std::size_t n = text.size();
  if (n < kWord) {
    // Too short to hold the folder name.
    for (std::size_t i = 0; i < n; ++i) {
      if (text[i] == ')') return text.substr(0, i);
      if (text[i] >= 'A' && text[i] <= 'Z') return std::nullopt;
    }
    return text;
  }
  const std::uint64_t folder = LoadWord(kBitmapsFolder.data());
  const std::size_t lastStart = n - kWord;
  for (std::size_t pos = 0;; pos += kWord) {
    if (pos > lastStart) pos = lastStart;
    const std::uint64_t word = LoadWord(text.data() + pos);
    if (UpperBytes(word) != 0) return std::nullopt;
    for (std::uint64_t slashes = BytesEqualTo(word, '/'); slashes != 0; slashes &= slashes - 1) {
      const std::size_t at = pos + FirstFlagged(slashes);
      if (at <= lastStart && LoadWord(text.data() + at) == folder) return std::nullopt;
    }
    if (const std::size_t stop = FirstFlagged(BytesEqualTo(word, ')')); stop < kWord) {
      return text.substr(0, pos + stop);
    }
    if (pos == lastStart) return text;
  }
}

}  // namespace

std::optional<std::string_view> ImageFileRefInPlace(std::string_view value) {
  return ViewImageFileRef(value);
}

namespace {

// Notes a picture reference that names no job file, which is stored empty.
// The reference used is the given one unless a map row replaced it.
[[gnu::noinline, gnu::cold]] void NotePicture(WidgetNotes& notes, std::string_view name,
                                              std::string_view given, std::string_view used) {
  if (used.find(kJobFileMarker) != std::string_view::npos) return;
  ValueNote& note = notes.values.emplace_back();
  note.kind = ValueNote::Kind::EmptyPicture;
  note.attribute = name;
  note.value = used;
  note.mapped = used.data() != given.data();
}

}  // namespace

std::string_view tPxData::KeepImageFileRef(std::string_view name, std::string_view value) {
  const std::string_view given = value;
  if (mapUse_ != nullptr) [[unlikely]]
    value = mapUse_->Image(value);
  if (notes_ != nullptr) [[unlikely]]
    NotePicture(*notes_, name, given, value);
  if (const std::optional<std::string_view> ref = ViewImageFileRef(value)) return *ref;
  return KeepBuiltImageFileRef(value);
}

std::string_view tPxData::KeepBuiltImageFileRef(std::string_view value) {
  std::string& ref = NewKept();
  AppendImageFileRef(ref, value);
  return ref;
}

void tPxData::AddBackgroundImage(std::string_view name, std::string_view value) {
  // Only the first entry of a name is ever read, so only the first is mapped.
  if (mapUse_ != nullptr && IndexOfProperty(op_backgroundImage) < 0) value = mapUse_->Image(value);
  AddEntry(op_backgroundImage, name, value);
}

std::string ImageFileRef(std::string_view value) {
  std::string ref;
  AppendImageFileRef(ref, value);
  return ref;
}

bool tPxData::TakeSpecialAttr(tDispObjProperty property, std::string_view name,
                              std::string_view value) {
  switch (static_cast<AttrAction>(kWalkRules[property] >> kActionShift)) {
    case AttrAction::Copy:
      AddEntry(property, name, value);
      break;
    case AttrAction::Ord:
      MapOrdValue(walkNode_, walkKind_, name, value);
      break;
    case AttrAction::Image:
      AddEntry(property, name, KeepImageFileRef(name, value));
      break;
    case AttrAction::BackgroundImage:
      AddBackgroundImage(name, value);
      break;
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
      return false;
  }
  return true;
}

void tPxData::CollectElements(const XmlElementAttributes* element, const XmlElementAttributes* end,
                              std::uint64_t acceptBit, std::uint64_t nestedBit) {
  for (; element != end; ++element, acceptBit = nestedBit) {
    walkNode_ = element->node;
    const char* const text = element->attributes.Text();
    for (const XmlAttributes::Entry& attr : element->attributes) {
      // The name, followed directly by its value; the lookup may read on into the value.
      const char* const at = text + attr.offset;
      const std::size_t nameSize = attr.nameLen;
      const tDispObjProperty property =
          PropertyOfAttrIn(std::string_view(at, nameSize + attr.valueLen), nameSize);
      const std::uint64_t rule = kWalkRules[property];
      if ((rule & acceptBit) == 0) continue;
      const std::string_view name(at, nameSize);
      const std::string_view value(at + nameSize, attr.valueLen);
      // Most accepted attributes are stored as they stand, and most of the others are
      // bindings' ords and image references; the rest have their own handling.
      const auto action = static_cast<AttrAction>(rule >> kActionShift);
      if (action == AttrAction::Copy) {
        AddEntry(property, name, value);
      } else if (action == AttrAction::Ord) {
        MapOrdValue(walkNode_, walkKind_, name, value);
      } else if (action == AttrAction::Image) {
        AddEntry(property, name, KeepImageFileRef(name, value));
      } else if (!TakeSpecialAttr(property, name, value)) {
        break;
      }
    }
  }
}

void tPxData::AddAttributesToList(btDispObjType objType, XmlNode objNode, int level) {
  walkKind_ = objType;
  const XmlElementAttributes element{objNode, objNode.Attributes()};
  CollectElements(&element, &element + 1, AcceptBit(objType, level > 0), 0);
  walkNode_ = XmlNode();
}

namespace {

// A kind's bit for an element below the widget element is its bit for the widget element, 32
// places up.
constexpr bool NestedBitsAreWidgetBitsShifted() {
  for (int kind = 0; kind < 256; ++kind) {
    const auto k = static_cast<btDispObjType>(kind);
    if (AcceptBit(k, true) != AcceptBit(k, false) << 32) return false;
  }
  return true;
}
static_assert(NestedBitsAreWidgetBitsShifted());

}  // namespace

bool tPxData::RecurseNodes(btDispObjType objType, XmlNode objNode, int level) {
  // The element itself, then every element below it in document order, which is the order of a
  // depth-first walk; all of those are below the widget element. The walk makes each element
  // walkNode_ in turn, starting with this one.
  walkKind_ = objType;
  walkRoot_ = objNode;
  linkSeen_ = false;
  bool ok = true;
  try {
    subtree_.clear();
    objNode.AppendSubtreeElements(subtree_);
    const XmlElementAttributes* const elements = subtree_.data();
    const std::uint64_t widgetBit = AcceptBit(objType, false);
    const std::uint64_t nestedBit = widgetBit << 32;
    CollectElements(elements, elements + subtree_.size(), level > 0 ? nestedBit : widgetBit,
                    nestedBit);
    if ((mapUse_ != nullptr || notes_ != nullptr) && objType == dotButton && !linkSeen_)
        [[unlikely]] {
      FindBindingLink();
    }
  } catch (const std::exception& error) {
    // A widget that cannot be collected is dropped by the caller; its partial entries stay.
    walkError = error.what();
    ok = false;
  }
  walkRoot_ = XmlNode();
  walkNode_ = XmlNode();
  return ok;
}

}  // namespace px2dspx
