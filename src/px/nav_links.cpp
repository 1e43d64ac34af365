// Image maps, units and navigation links: the bag entries that need more than a copy.
#include "px/nav_links.h"

#include <array>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "px/px_data.h"
#include "px/site_map.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

constexpr int kMaxMapImages = 5;
// The entries a map's images go to, in order.
constexpr std::array<tDispObjProperty, kMaxMapImages> kImageEntries = {
    op_image1, op_image2, op_image3, op_image4, op_image5};

// The words a map text is stripped of: the image prefix of the whole map, and in each entry the
// bitmap folder and the file scheme, in this order.
constexpr std::string_view kImageWord = "gx:image ";
constexpr std::string_view kBitmapsWord = "/bitmaps";
constexpr std::string_view kRepJobFileWord = "bts:repjobfile:";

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
void AppendTemplateTarget(std::string& out, const NavLinkView& parts) {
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

LinkedFile LinkedFileOf(std::string_view link) {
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

// Whether text holds "/bitmaps" or "bts:repjobfile:". Each occurrence of either holds a "b"
// (the second character of the one, the first of the other), and paths of images hold few.
bool HoldsMapWord(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto holdsAt = [&](const char* at, std::string_view word) {
    return static_cast<std::size_t>(end - at) >= word.size() &&
           std::memcmp(at, word.data(), word.size()) == 0;
  };
  // The last few bytes, after the usual path's one "b" (that of ".bmp"), are looked at one by
  // one.
  const auto nextB = [end](const char* from) {
    if (end - from >= 16) return PieceEnd(from, end, 'b');
    while (from != end && *from != 'b') ++from;
    return from;
  };
  for (const char* b = nextB(begin); b != end; b = nextB(b + 1)) {
    if (b != begin && b[-1] == '/' && holdsAt(b - 1, kBitmapsWord)) return true;
    if (end - b > 1 && b[1] == 't' && holdsAt(b, kRepJobFileWord)) return true;
  }
  return false;
}

// FetchToken for a separator that is near the front, as the ":" and "=" of a map entry are: a
// plain walk finds it sooner than a library search.
std::string_view CutNear(std::string_view& source, char separator) {
  const char* const begin = source.data();
  const char* const end = begin + source.size();
  const char* stop = begin;
  while (stop != end && *stop != separator) ++stop;
  source = stop == end ? std::string_view()
                       : std::string_view(stop + 1, static_cast<std::size_t>(end - stop - 1));
  return LeftTrimmed(begin, stop);
}

// The file scheme followed by the bitmap folder, as the usual image opens.
constexpr std::string_view kSchemeAndFolder = "bts:repjobfile:/bitmaps";
static_assert(kSchemeAndFolder.starts_with(kRepJobFileWord) &&
              kSchemeAndFolder.ends_with(kBitmapsWord) &&
              kSchemeAndFolder.size() == kRepJobFileWord.size() + kBitmapsWord.size());

}  // namespace

std::optional<std::string_view> MapImageInPlace(std::string_view entry) {
  // The usual entry, the file scheme and the bitmap folder followed by a path holding neither
  // word, leaves that path: the scheme holds no "/", so the folder after it is the first
  // "/bitmaps", and removing it leaves the scheme at the start, alone.
  if (entry.starts_with(kSchemeAndFolder)) {
    const std::string_view path = entry.substr(kSchemeAndFolder.size());
    if (!HoldsMapWord(path)) return path;
  } else if (!HoldsMapWord(entry)) {
    return entry;
  }
  return std::nullopt;
}

std::string MapImage(std::string_view entry) {
  return ReplaceAll(ReplaceAll(entry, kBitmapsWord, ""), kRepJobFileWord, "");
}

namespace {

// The image of a map entry, a view of the entry where MapImageInPlace gives one; any other
// entry is copied into the text scratchText() hands out.
template <typename Scratch>
std::string_view ImageOf(std::string_view entry, Scratch scratchText) {
  if (const std::optional<std::string_view> image = MapImageInPlace(entry)) return *image;
  std::string& scratch = scratchText();
  scratch = MapImage(entry);
  return scratch;
}

// Whether units text refers to a property list: it holds "propertylist[", letter case ignored.
// Each occurrence ends in the "[", which no letter case changes, so only the "[" of the text are
// looked at.
bool RefersToPropertyList(std::string_view units) {
  constexpr std::string_view kPropertyList = "propertylist[";
  constexpr std::size_t kBracket = kPropertyList.size() - 1;
  // The usual units, a short name, are too short to hold it.
  if (units.size() < kPropertyList.size()) return false;
  for (std::size_t at = units.find('['); at != std::string_view::npos;
       at = units.find('[', at + 1)) {
    if (at >= kBracket &&
        SameTextAsLower(units.substr(at - kBracket, kPropertyList.size()), kPropertyList)) {
      return true;
    }
  }
  return false;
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
  if (const int ndx = IndexOfProperty(op_navLink); ndx >= 0) {
    fData[static_cast<std::size_t>(ndx)].value = link;
  } else {
    AddEntry(op_navLink, AttrNames[op_navLink], link);
  }
}

void tPxData::MapBindingLink() {
  constexpr std::string_view kBindingSuffix = "Binding";
  // The button element itself comes first in the walk's elements; the bindings are below it.
  for (std::size_t e = 1; e < subtree_.size(); ++e) {
    const XmlElementAttributes& element = subtree_[e];
    if (!element.node.Name().ends_with(kBindingSuffix)) continue;
    for (std::size_t a = 0; a < element.attributes.size(); ++a) {
      const std::string_view name = element.attributes.Name(a);
      if (name != "ord" && name != "hyperlink") continue;
      if (const std::optional<std::string_view> to = mapUse_->Link(element.attributes.Value(a))) {
        StoreMappedLink(*to);
        return;
      }
    }
  }
}

void tPxData::AddMap(std::string_view val) {
  std::string& lowered = NewKept();
  AssignLowerAscii(lowered, val);
  EraseAll(lowered, kImageWord);
  std::string_view text = lowered;
  // keys[k] is the map key at which image k takes over; images are 1-based like their names.
  // Both view the lowered map, or images the scratch texts.
  std::array<std::string_view, kMaxMapImages + 2> keys;
  std::array<std::string_view, kMaxMapImages + 1> images;
  // Texts for the images that need more than a cut, taken from the bag's kept texts.
  std::array<std::string*, kMaxMapImages + 1> scratch{};
  int position = 1;
  while (!text.empty() && position <= kMaxMapImages) {
    std::string_view entry = FetchToken(text, ';');
    // cppcheck-suppress containerOutOfBounds ; position stays below keys.size() by the loop test
    keys[position] = CutNear(entry, ':');
    CutNear(entry, '=');
    // cppcheck-suppress containerOutOfBounds ; position stays below scratch.size() as well
    const std::string_view image = ImageOf(entry, [&]() -> std::string& {
      if (scratch[position] == nullptr) scratch[position] = &NewKept();
      return *scratch[position];
    });
    // An entry without an image leaves its position to the next entry, which rewrites the key.
    if (!image.empty()) images[position++] = image;
  }
  const int kept = position - 1;
  // Each value, the image, "|" and the next key, is put together where the bag keeps it, so it
  // is not copied once more.
  for (int j = 1; j <= kept; ++j) {
    const std::string_view key = j < kept ? keys[j + 1] : std::string_view("0");
    std::string& value = NewKept();
    value.assign(images[j]);
    value += '|';
    value += key;
    const tDispObjProperty property = kImageEntries[j - 1];
    AddEntry(property, AttrNames[property], value);
  }
}

void tPxData::AddUnits(std::string_view val) {
  // Units taken from a property list have no literal text.
  if (RefersToPropertyList(val)) val = {};
  const int ndx = IndexOfProperty(op_units);
  if (ndx < 0) {
    AddProperty(op_units, val);
  } else if (Value(ndx) != "<?>") {
    SetValue(ndx, val);
  }
}

void tPxData::AddNavLink(std::string_view attr, std::string_view navlink) {
  if (mapUse_ != nullptr && walkKind_ == dotButton) [[unlikely]] {
    linkSeen_ = true;
    if (const std::optional<std::string_view> to = mapUse_->Link(navlink)) {
      StoreMappedLink(*to);
      return;
    }
  }
  std::string& value = NewKept();
  if (const int ndx = IndexOfProperty(op_navLink); ndx >= 0) {
    // Only a "launch" target takes the link, in its own letter case; any other link stands.
    if (SameText(Value(ndx), "launch")) {
      value.assign("launch|");
      value += navlink;
      SetValue(ndx, value);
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
  if (navlink.size() <= buffer.size()) {
    LowerAsciiTo(navlink, buffer.data());
    link = std::string_view(buffer.data(), navlink.size());
  } else {
    std::string& lowered = NewKept();
    AssignLowerAscii(lowered, navlink);
    link = lowered;
  }
  value.clear();
  if (link.starts_with("station:|")) {
    const LinkedFile file = LinkedFileOf(link);
    // A station link to no display or template stores nothing.
    if (file == LinkedFile::None) return;
    const NavLinkView parts = CutNavLink(link);
    AppendFileRef(value, parts);
    if (file == LinkedFile::DeviceTemplate) {
      if (!parts.device.empty()) {
        value += '|';
        value += parts.device;
      }
    } else if (file == LinkedFile::ObjectTemplate) {
      // "|", the device and ":" when there is one, and the object reference, when either is
      // there.
      if (!parts.device.empty() || !parts.objectType.empty()) AppendTemplateTarget(value, parts);
    }
    addEntry(value);
  } else if (!link.empty()) {
    value.assign("launch|");
    value += link;
    addEntry(value);
  } else {
    addEntry("");
  }
}

}  // namespace px2dspx
