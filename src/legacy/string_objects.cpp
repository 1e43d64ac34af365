// Texts attached to object records and written after them, and the omni item XML fragment.
#include "legacy/string_objects.h"

#include <array>
#include <utility>

#include "legacy/ansi_text.h"
#include "vocabulary/ascii_text.h"

namespace px2dspx {

const std::string_view OmniItemXml =
    "<obj name=\"itemex_omnigraphic\">\n"
    "  <str name=\"geom\" val=\"%s\"/>\n"
    "  <str name=\"label\" val=\"%s\"/>\n"
    "  <str name=\"url\" val=\"%s\"/>\n"
    "</obj>\n";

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
  out.reserve(OmniItemXml.size() + geom.size() + label.size() + url.size());
  std::string_view format = OmniItemXml;
  for (const std::string_view value : values) {
    const std::size_t at = format.find("%s");
    out += format.substr(0, at);
    out += value;
    format.remove_prefix(at + 2);
  }
  out += format;
  return out;
}

tStringObj::tStringObj(std::uint16_t objType, std::uint16_t link, std::string text)
    : ObjType(objType), Link(link), Size(static_cast<std::uint32_t>(text.size())), Text(std::move(text)) {}

bool tStringObj::HasXml() const { return LowerAscii(Text).find("<obj") != std::string::npos; }

std::string tStringObj::FindXml(tXmlTag tag) const {
  ItemValues values;
  if (!ParseItemXml(Text, values)) return {};
  return AnsiToUtf8(values[tag]);
}

std::int32_t tStringObj::UpdateXml(tXmlTag tag, std::string_view str) {
  const auto before = static_cast<std::int64_t>(Text.size());
  ItemValues values;
  if (!ParseItemXml(Text, values)) return 0;
  values[tag] = ToAnsi(str);
  Text = FormatOmniItemXml(values[xtagGeom], values[xtagLabel], values[xTagUrl]);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(Text.size()) - before);
}

std::uint32_t WriteStringObjects(const tStringObjList& list, RecordWriter& destination) {
  std::size_t at = 0;
  for (const tStringObj& item : list) {
    destination.U16(at, item.ObjType);
    destination.U16(at + 2, item.Link);
    destination.U32(at + 4, static_cast<std::uint32_t>(item.Text.size()));
    destination.Bytes(at + 8, item.Text);
    at += 8 + item.Text.size();
  }
  return static_cast<std::uint32_t>(at);
}

void ClearStringObjects(tStringObjList& list) {
  while (!list.empty()) list.pop_back();
}

}  // namespace px2dspx
