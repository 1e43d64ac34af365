// Texts attached to object records and written after them, and the omni item XML fragment.
#include "legacy/string_objects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "legacy/ansi_text.h"
#include "vocabulary/ascii_text.h"

namespace px2dspx {

namespace {

constexpr std::string_view kItemFormat =
    "<obj name=\"itemex_omnigraphic\">\n"
    "  <str name=\"geom\" val=\"%s\"/>\n"
    "  <str name=\"label\" val=\"%s\"/>\n"
    "  <str name=\"url\" val=\"%s\"/>\n"
    "</obj>\n";

// The fixed text of the fragment around its three placeholders.
constexpr std::array<std::string_view, 4> kItemPieces = [] {
  std::array<std::string_view, 4> pieces{};
  std::string_view rest = kItemFormat;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t at = rest.find("%s");
    pieces[i] = rest.substr(0, at);
    rest.remove_prefix(at + 2);
  }
  pieces[3] = rest;
  return pieces;
}();

// Writes text at out and returns its end.
char* CopyText(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

const std::string_view kOmniItemXml = kItemFormat;

namespace {

// The three values of an item fragment, indexed by tXmlTag.
using ItemValues = std::array<std::string, 3>;

constexpr std::array<std::string_view, 3> kItemKeys = {"\"geom\"", "\"label\"", "\"url\""};

// Reads the value of one key: the text between the two double quotes that follow the first
// "val" and "=" after the quoted key. Every search stops at the last character when what it
// seeks is missing; a quote at or beyond the last character gives an empty value.
std::string ItemValue(std::string_view text, std::string_view lower, std::string_view key) {
  const std::size_t quote = lower.find(key);
  if (quote == std::string_view::npos) return {};
  const std::size_t val = lower.find("val", quote + 1);
  if (val == std::string_view::npos) return {};
  const std::size_t last = text.size() - 1;
  const auto advance = [&](std::size_t from, char c) {
    const std::size_t at = from > last ? std::string_view::npos : lower.find(c, from);
    return at == std::string_view::npos ? last : at;
  };
  const std::size_t equals = advance(val, '=');
  const std::size_t open = advance(equals, '"');
  if (open >= last) return {};
  const std::size_t close = advance(open + 1, '"');
  if (close >= last) return {};
  return std::string(text.substr(open + 1, close - open - 1));
}

// Splits an item fragment into its values; false when the text holds no fragment or all three
// values are empty.
bool ParseItemXml(std::string_view text, ItemValues& values) {
  const std::string lower = LowerAscii(text);
  if (lower.find("<obj") == std::string::npos) return false;
  bool any = false;
  for (std::size_t i = 0; i < kItemKeys.size(); ++i) {
    values[i] = ItemValue(text, lower, kItemKeys[i]);
    any = any || !values[i].empty();
  }
  return any;
}

}  // namespace

std::string FormatOmniItemXml(std::string_view geom, std::string_view label, std::string_view url) {
  const std::array<std::string_view, 3> values = {geom, label, url};
  std::string out;
  out.reserve(kItemFormat.size() + geom.size() + label.size() + url.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += kItemPieces[i];
    out += values[i];
  }
  out += kItemPieces[3];
  return out;
}

tStringObj::tStringObj(std::uint16_t objType, std::uint16_t link, std::string text)
    : ObjType(objType),
      Link(link),
      Size(static_cast<std::uint32_t>(text.size())),
      Text(std::move(text)) {}

bool tStringObj::HasXml() const { return LowerAscii(Text).find("<obj") != std::string::npos; }

std::string tStringObj::FindXml(tXmlTag tag) const {
  ItemValues values;
  if (!ParseItemXml(Text, values)) return {};
  return AnsiToUtf8(values[tag]);
}

std::array<std::string, 3> tStringObj::XmlValues() const {
  ItemValues values;
  if (!ParseItemXml(Text, values)) return {};
  for (std::string& value : values) value = AnsiToUtf8(value);
  return values;
}

std::int32_t tStringObj::UpdateXml(tXmlTag tag, std::string_view str) {
  const auto before = static_cast<std::int64_t>(Text.size());
  ItemValues values;
  if (!ParseItemXml(Text, values)) return 0;
  values[tag] = ToAnsi(str);
  Text = FormatOmniItemXml(values[xtagGeom], values[xtagLabel], values[xTagUrl]);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(Text.size()) - before);
}

namespace {

// Room set aside for the area: no legacy file is larger.
constexpr std::size_t kAreaRoom = 1048576;

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

StringObjectList::StringObjectList()
    : area_(std::make_unique_for_overwrite<char[]>(kAreaRoom)), capacity_(kAreaRoom) {}

std::size_t StringObjectList::BeginEntry(std::size_t most) {
  const std::size_t need = size_ + kHead + most;
  if (need > capacity_) {
    const std::size_t capacity = std::max(need, 2 * capacity_);
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0) std::memcpy(bigger.get(), area_.get(), size_);
    area_ = std::move(bigger);
    capacity_ = capacity;
  }
  return size_;
}

void StringObjectList::EndEntry(std::size_t start, std::uint16_t objType, std::uint16_t link,
                                const char* end) {
  size_ = static_cast<std::size_t>(end - area_.get());
  const auto length = static_cast<std::uint32_t>(size_ - start - kHead);
  // The head's fields in their order, each little-endian.
  static_assert(string_entry::kType.offset == 0 && string_entry::kRecord.offset == 2 &&
                string_entry::kTextSize.offset == 4 && kHead == 8);
  const std::array<char, kHead> head = {
      static_cast<char>(objType & 0xFF),        static_cast<char>(objType >> 8),
      static_cast<char>(link & 0xFF),           static_cast<char>(link >> 8),
      static_cast<char>(length & 0xFF),         static_cast<char>((length >> 8) & 0xFF),
      static_cast<char>((length >> 16) & 0xFF), static_cast<char>(length >> 24),
  };
  std::memcpy(area_.get() + start, head.data(), head.size());
  starts_.push_back(start);
}

void StringObjectList::Add(std::uint16_t objType, std::uint16_t link, std::string_view text) {
  const std::size_t start = BeginEntry(text.size());
  EndEntry(start, objType, link, CopyText(TextAt(start), text));
}

void StringObjectList::AddWithNul(std::uint16_t objType, std::uint16_t link,
                                  std::string_view ansi) {
  const std::size_t start = BeginEntry(ansi.size() + 1);
  char* const end = CopyText(TextAt(start), ansi);
  *end = '\0';
  EndEntry(start, objType, link, end + 1);
}

void StringObjectList::AddOmniItem(std::uint16_t link, std::string_view geom,
                                   std::string_view label, std::string_view url) {
  // The fragment's own text is ASCII and stands between the values, so converting each value
  // on its own gives the conversion of the whole fragment.
  const std::array<std::string_view, 3> values = {geom, label, url};
  const std::size_t start =
      BeginEntry(kItemFormat.size() - 6 + geom.size() + label.size() + url.size() + 1);
  char* out = TextAt(start);
  for (std::size_t i = 0; i < values.size(); ++i) {
    out = CopyText(out, kItemPieces[i]);
    out = WriteAnsi(out, values[i]);
  }
  out = CopyText(out, kItemPieces[3]);
  *out = '\0';
  EndEntry(start, kStringOmniItem, link, out + 1);
}

tStringObj StringObjectList::operator[](std::size_t i) const {
  const std::size_t start = starts_[i];
  const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : size_;
  const std::string_view area = Area();
  return tStringObj(ReadU16(area, start + string_entry::kType.offset),
                    ReadU16(area, start + string_entry::kRecord.offset),
                    std::string(area.substr(start + kHead, end - start - kHead)));
}

void StringObjectList::clear() {
  size_ = 0;
  starts_.clear();
}

std::uint32_t WriteStringObjects(const StringObjectList& list, RecordWriter& destination) {
  // Entry by entry, each a copy of its own size.
  const std::string_view area = list.Area();
  std::size_t at = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::size_t end = i + 1 < list.size() ? list.EntryStart(i + 1) : area.size();
    destination.Bytes(at, area.substr(at, end - at));
    at = end;
  }
  return static_cast<std::uint32_t>(at);
}

void ClearStringObjects(StringObjectList& list) { list.clear(); }

}  // namespace px2dspx
