// Navigation links: a button's link in the legacy link form, and the site map's links.
#include "px/nav_links.h"

#include <array>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "px/image_map.h"
#include "px/px_data.h"
#include "px/site_map.h"
#include "px/widget_notes.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

// The words that open the pieces of the usual station link, after its slot: each ends in the
// separator before its piece, and holds none of the separators cut at before it.
constexpr std::string_view kDeviceWord = "deviceid=";
constexpr std::string_view kObjectTypeWord = "objecttype=";
constexpr std::string_view kInstanceWord = "objectinst=";

// A piece as FetchToken leaves it: without its leading characters of code 32 or below.
std::string_view LeftTrimmed(const char* begin, const char* end) {
  while (begin != end && static_cast<unsigned char>(*begin) <= 32) ++begin;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// End of the piece that begins at "at": the next separator, or the end of the text.
const char* PieceEnd(const char* at, const char* end, char separator) {
  const void* hit =
      at == end ? nullptr : std::memchr(at, separator, static_cast<std::size_t>(end - at));
  return hit == nullptr ? end : static_cast<const char*>(hit);
}

}  // namespace

// The separators before the words of the usual link are where FetchToken finds them, so only
// the ends of the pieces are searched for.
[[gnu::always_inline]] inline bool CutUsualNavLinkInline(std::string_view link,
                                                         NavLinkView& parts) {
  constexpr std::string_view kStation = "station:|";
  if (!link.starts_with(kStation)) return false;
  const char* const end = link.data() + link.size();
  // After the first "|", the one that ends "station:", the slot runs to the next.
  const char* at = PieceEnd(link.data() + kStation.size(), end, '|');
  if (at == end) return false;
  ++at;
  const auto opensWith = [&](std::string_view word) {
    if (static_cast<std::size_t>(end - at) < word.size() ||
        std::string_view(at, word.size()) != word) {
      return false;
    }
    at += word.size();
    return true;
  };
  // A short piece ended by "&": a plain walk finds its end sooner than a library search.
  const auto shortPiece = [&](std::string_view& piece) {
    const char* stop = at;
    while (stop != end && *stop != '&') ++stop;
    if (stop == end) return false;
    piece = LeftTrimmed(at, stop);
    at = stop + 1;
    return true;
  };
  NavLinkView cut;
  if (!opensWith(kDeviceWord) || !shortPiece(cut.device) || !opensWith(kObjectTypeWord) ||
      !shortPiece(cut.objectType) || !opensWith(kInstanceWord) || !shortPiece(cut.instance) ||
      !opensWith(kRepJobFileWord)) {
    return false;
  }
  cut.file = LeftTrimmed(at, PieceEnd(at, end, '&'));
  parts = cut;
  return true;
}

bool CutUsualNavLink(std::string_view link, NavLinkView& parts) {
  return CutUsualNavLinkInline(link, parts);
}

NavLinkView CutAnyNavLink(std::string_view link) {
  // Cut piece by piece from the front, as FetchToken cuts it.
  NavLinkView parts;
  const char* at = link.data();
  const char* const end = at + link.size();
  const auto skip = [&](char separator) {
    const char* const stop = PieceEnd(at, end, separator);
    at = stop == end ? end : stop + 1;
  };
  const auto take = [&](char separator) {
    const char* const stop = PieceEnd(at, end, separator);
    const std::string_view piece = LeftTrimmed(at, stop);
    at = stop == end ? end : stop + 1;
    return piece;
  };
  skip('|');
  skip('|');
  skip('=');
  parts.device = take('&');
  skip('=');
  parts.objectType = take('&');
  skip('=');
  parts.instance = take('&');
  skip(':');
  skip(':');
  parts.file = take('&');
  return parts;
}

namespace {

// Cuts a lowered station link.
NavLinkView CutNavLink(std::string_view link) {
  NavLinkView parts;
  if (!CutUsualNavLinkInline(link, parts)) parts = CutAnyNavLink(link);

  if (SameTextAsLower(parts.device, "tmpldeviceid")) parts.device = {};
  if (SameTextAsLower(parts.objectType, "tmplobjectid") ||
      SameTextAsLower(parts.instance, "tmplobjinst")) {
    parts.objectType = {};
  }
  return parts;
}

constexpr std::string_view kDisplaysWord = "/displays";
// "y" is rare in the paths of links.
constexpr std::size_t kDisplaysAnchor = 7;
static_assert(kDisplaysWord[kDisplaysAnchor] == 'y');

}  // namespace

void AppendFileWithoutDisplays(std::string& out, std::string_view file) {
  // The pieces between the occurrences, as ReplaceAll with an empty replacement leaves them; the
  // occurrences are found at the places of their "y". The word holds one "y", so one that lies
  // in an occurrence already removed starts none.
  std::size_t pos = 0;
  for (std::size_t y = file.find(kDisplaysWord[kDisplaysAnchor], kDisplaysAnchor);
       y != std::string_view::npos; y = file.find(kDisplaysWord[kDisplaysAnchor], y + 1)) {
    const std::size_t start = y - kDisplaysAnchor;
    if (start < pos || !file.substr(start).starts_with(kDisplaysWord)) continue;
    if (start != pos) out.append(file.substr(pos, start - pos));
    pos = start + kDisplaysWord.size();
  }
  out.append(file.substr(pos));
}

namespace {

// Appends the link's file reference: its file without any "/displays".
void AppendFileRef(std::string& out, const NavLinkView& parts) {
  AppendFileWithoutDisplays(out, parts.file);
}

// Appends the link's object reference (abbreviation, "-", instance), nothing when it names no
// object. The number is read the same in any letter case.
void AppendObjectRef(std::string& out, const NavLinkView& parts) {
  if (parts.objectType.empty()) return;
  out += ObjTypeAbbrevViewByNumber(parts.objectType);
  out += '-';
  out += parts.instance;
}

// Appends "|", the device and ":" when there is one, and the object reference, as an object
// template's link value ends. The pieces are a few characters each: they are put together on
// the stack, so that out grows once.
[[gnu::always_inline]] inline void AppendTemplateTarget(std::string& out,
                                                        const NavLinkView& parts) {
  const std::string_view abbrev =
      parts.objectType.empty() ? std::string_view() : ObjTypeAbbrevViewByNumber(parts.objectType);
  std::array<char, 64> buffer;
  const std::size_t deviceSize = parts.device.empty() ? 0 : parts.device.size() + 1;
  const std::size_t objectSize =
      parts.objectType.empty() ? 0 : abbrev.size() + 1 + parts.instance.size();
  const std::size_t size = 1 + deviceSize + objectSize;
  if (size > buffer.size()) {
    out += '|';
    if (!parts.device.empty()) {
      out += parts.device;
      out += ':';
    }
    AppendObjectRef(out, parts);
    return;
  }
  char* at = buffer.data();
  const auto put = [&at](std::string_view piece) {
    for (const char c : piece) *at++ = c;
  };
  *at++ = '|';
  if (!parts.device.empty()) {
    put(parts.device);
    *at++ = ':';
  }
  if (!parts.objectType.empty()) {
    put(abbrev);
    *at++ = '-';
    put(parts.instance);
  }
  out.append(buffer.data(), size);
}

// The file a lowered station link leads to, by the first of these name endings found in it.
enum class LinkedFile { None, Display, DeviceTemplate, ObjectTemplate };

// Inline: the collection asks it of every station link.
[[gnu::always_inline]] inline LinkedFile LinkedFileOf(std::string_view link) {
  // Each ending begins with "_": one walk over the "_" of the link finds them all.
  const auto endsAt = [&](std::size_t at, std::string_view ending) {
    return link.substr(at).starts_with(ending);
  };
  bool device = false;
  bool object = false;
  for (std::size_t at = link.find('_'); at != std::string_view::npos; at = link.find('_', at + 1)) {
    if (endsAt(at, "_disp.px")) return LinkedFile::Display;
    device = device || endsAt(at, "_dev.px");
    object = object || endsAt(at, "_obj.px");
  }
  if (device) return LinkedFile::DeviceTemplate;
  return object ? LinkedFile::ObjectTemplate : LinkedFile::None;
}

// Appends the target part of a lowered station link to a template: "|" and the device for a
// device template; for an object template "|", the device and ":" when there is one, and the
// object reference, when either is there.
[[gnu::always_inline]] inline void AppendLinkTarget(std::string& out, LinkedFile file,
                                                    const NavLinkView& parts) {
  if (file == LinkedFile::DeviceTemplate) {
    if (!parts.device.empty()) {
      out += '|';
      out += parts.device;
    }
  } else if (file == LinkedFile::ObjectTemplate) {
    if (!parts.device.empty() || !parts.objectType.empty()) AppendTemplateTarget(out, parts);
  }
}

// The to of a page row built in kept, followed by the target part the link's own translation
// gives, for a station link to a template.
[[gnu::noinline]] std::string_view WithOwnTarget(std::string& kept, std::string_view to,
                                                 std::string_view link) {
  kept.assign(to);
  const std::string lowered = LowerAscii(link);
  if (lowered.starts_with("station:|")) {
    const LinkedFile file = LinkedFileOf(lowered);
    if (file != LinkedFile::None) AppendLinkTarget(kept, file, CutNavLink(lowered));
  }
  return kept;
}

}  // namespace

bool ParseNavLink(std::string_view lowered, NavLinkParts& out) {
  out.device.clear();
  out.objectRef.clear();
  out.fileRef.clear();
  try {
    const NavLinkView link = CutNavLink(lowered);
    out.device = link.device;
    AppendFileRef(out.fileRef, link);
    AppendObjectRef(out.objectRef, link);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void tPxData::StoreMappedLink(std::string_view link) {
  // The map's text outlives the bag.
  if (const int index = IndexOfProperty(op_navLink); index >= 0) {
    fData[static_cast<std::size_t>(index)].value = link;
  } else {
    AddEntry(op_navLink, AttrNames[op_navLink], link);
  }
}

namespace {

constexpr std::string_view kBindingSuffix = "Binding";

// Notes the value a link row could match for a button, unless one was noted before; an empty
// value is none.
[[gnu::noinline, gnu::cold]] void NoteButtonLink(WidgetNotes& notes, LinkSourceNote source,
                                                 std::string_view value) {
  if (notes.buttonLink.source != LinkSourceNote::None || value.empty()) return;
  notes.buttonLink = ButtonLinkNote{.source = source, .value = std::string(value)};
}

// Where a binding's value came from, as the button's notes name it: its ord names an action
// when every binding of the button is an action binding and the ord is no page (neither a
// file: ord nor one ending in ".px").
LinkSourceNote BindingSource(std::string_view attribute, std::string_view value, bool actionsOnly) {
  if (attribute != "ord") return LinkSourceNote::BindingHyperlink;
  const bool page = value.starts_with("file:") || value.ends_with(".px");
  return actionsOnly && !page ? LinkSourceNote::Action : LinkSourceNote::BindingOrd;
}

}  // namespace

void tPxData::FindBindingLink() {
  // The button element itself comes first in the walk's elements; the bindings are below it.
  std::string_view firstAttribute;
  std::string_view firstValue;
  bool actionsOnly = true;
  for (std::size_t e = 1; e < subtree_.size(); ++e) {
    const XmlElementAttributes& element = subtree_[e];
    const std::string_view elementName = element.node.Name();
    if (!elementName.ends_with(kBindingSuffix)) continue;
    actionsOnly = actionsOnly && elementName == "ActionBinding";
    for (std::size_t a = 0; a < element.attributes.size(); ++a) {
      const std::string_view name = element.attributes.Name(a);
      if (name != "ord" && name != "hyperlink") continue;
      const std::string_view value = element.attributes.Value(a);
      if (mapUse_ != nullptr) {
        if (const std::optional<MappedLink> mapped = mapUse_->MapLink(value)) {
          StoreMappedLink(mapped->keepsTarget ? WithOwnTarget(NewKept(), mapped->to, value)
                                              : mapped->to);
          if (notes_ != nullptr) NoteButtonLink(*notes_, BindingSource(name, value, false), value);
          return;
        }
      }
      if (firstValue.empty()) {
        firstAttribute = name;
        firstValue = value;
      }
    }
  }
  if (notes_ != nullptr) {
    NoteButtonLink(*notes_, BindingSource(firstAttribute, firstValue, actionsOnly), firstValue);
  }
}

void tPxData::AddNavLink(std::string_view attr, std::string_view target) {
  AddNavLinkFrom(LinkSourceNote::NavLink, attr, target);
}

void tPxData::AddNavLinkFrom(LinkSourceNote source, std::string_view attr,
                             std::string_view target) {
  if ((mapUse_ != nullptr || notes_ != nullptr) && walkKind_ == dotButton) [[unlikely]] {
    linkSeen_ = true;
    if (notes_ != nullptr) NoteButtonLink(*notes_, source, target);
    if (mapUse_ != nullptr) {
      if (const std::optional<MappedLink> mapped = mapUse_->MapLink(target)) {
        StoreMappedLink(mapped->keepsTarget ? WithOwnTarget(NewKept(), mapped->to, target)
                                            : mapped->to);
        return;
      }
    }
  }
  std::string& value = NewKept();
  if (const int index = IndexOfProperty(op_navLink); index >= 0) {
    // Only a "launch" target takes the link, in its own letter case; any other link stands.
    if (SameText(Value(index), "launch")) {
      value.assign("launch|");
      value += target;
      SetValue(index, value);
    }
    return;
  }

  // The stored value is a kept text already (or a constant): the entry views it, as AddPxData
  // would view its own copy.
  const auto addEntry = [&](std::string_view kept) {
    const tDispObjProperty property = PropertyOfAttr(attr);
    AddEntry(property, KeepName(property, attr), kept);
  };

  // Links are short: lower-cased on the stack, in a reused text when they are not.
  std::array<char, 256> buffer;
  std::string_view link;
  if (target.size() <= buffer.size()) {
    LowerAsciiTo(target, buffer.data());
    link = std::string_view(buffer.data(), target.size());
  } else {
    std::string& lowered = NewKept();
    AssignLowerAscii(lowered, target);
    link = lowered;
  }
  value.clear();
  if (link.starts_with("station:|")) {
    const LinkedFile file = LinkedFileOf(link);
    // A station link to no display or template stores nothing.
    if (file == LinkedFile::None) return;
    const NavLinkView parts = CutNavLink(link);
    AppendFileRef(value, parts);
    AppendLinkTarget(value, file, parts);
    addEntry(value);
  } else if (!link.empty()) {
    value.assign("launch|");
    value += link;
    addEntry(value);
  } else {
    addEntry("");
  }
}

namespace {

// The hyperlink of the first binding below element, in document order, that has a non-empty
// one; empty when none has. Most labels have no children at all.
std::string_view FirstBindingHyperlink(XmlNode element) {
  const XmlChildren children = element.Contents().children;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const XmlNode child = children[i];
    if (child.Kind() != XmlNodeKind::Element) continue;
    if (child.Name().ends_with(kBindingSuffix)) {
      if (const std::string_view link = child.Attribute("hyperlink"); !link.empty()) return link;
    }
    if (const std::string_view link = FirstBindingHyperlink(child); !link.empty()) return link;
  }
  return {};
}

// Notes the hyperlink of a label that stays a text.
[[gnu::noinline, gnu::cold]] void NoteLabelLink(WidgetNotes& notes, std::string_view link) {
  notes.labelLink = link;
}

}  // namespace

bool LabelIsButton(XmlNode label, const SiteMap* map, WidgetNotes* notes) {
  if (label.Name() != "BtLabel") return false;
  const std::string_view link = FirstBindingHyperlink(label);
  if (link.empty()) return false;
  if (map != nullptr && map->FindLink(link).has_value()) return true;
  if (notes != nullptr) NoteLabelLink(*notes, link);
  return false;
}

}  // namespace px2dspx
