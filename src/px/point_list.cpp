// Reading EDE point lists and suggesting point references from their object-names.
#include "px/point_list.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/utf8_code_points.h"
#include "vocabulary/windows_1252.h"

namespace px2dspx {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::int32_t kDeviceType = 8;
constexpr std::int32_t kMaxObjectType = 1023;
constexpr std::int32_t kMaxInstance = 4194303;
constexpr std::size_t kMostCandidatesNamed = 5;
constexpr std::string_view kNotListed = "not in the point list";

// The columns a row is read from; kColumnNames names them in this order.
enum Column : std::uint8_t { DeviceColumn, NameColumn, TypeColumn, InstanceColumn };
constexpr std::array<std::string_view, 4> kColumnNames = {"device obj.-instance", "object-name",
                                                          "object-type", "object-instance"};
// The first column of every EDE file, which marks a header as well as the others do.
constexpr std::string_view kKeyColumnName = "keyname";

// Non-ASCII characters that are not letters or digits, as ranges of first and last code point in
// ascending order. Whole blocks are taken where they hold symbols and punctuation alone or
// nearly so.
// clang-format off
constexpr std::array<std::pair<char32_t, char32_t>, 22> kNotLetterOrDigit = {{
    {0x0080, 0x00A9},    // C1 controls, no-break space, Latin-1 signs up to the copyright sign
    {0x00AB, 0x00B4},    // guillemet, not sign, soft hyphen, degree, plus-minus, superscripts
    {0x00B6, 0x00B9},    // pilcrow, middle dot, cedilla, superscript one
    {0x00BB, 0x00BF},    // guillemet, fractions, inverted question mark
    {0x00D7, 0x00D7},    // multiplication sign
    {0x00F7, 0x00F7},    // division sign
    {0x0300, 0x036F},    // combining diacritical marks
    {0x037E, 0x037E},    // Greek question mark
    {0x0384, 0x0385},    // Greek tonos
    {0x0387, 0x0387},    // Greek ano teleia
    {0x2000, 0x2BFF},    // general punctuation up to the miscellaneous symbols and arrows
    {0x2E00, 0x2E7F},    // supplemental punctuation
    {0x3000, 0x303F},    // CJK symbols and punctuation
    {0xD800, 0xF8FF},    // surrogates, private use
    {0xFE00, 0xFE6F},    // variation selectors, vertical, half-mark, compatibility and small forms
    {0xFEFF, 0xFEFF},    // zero-width no-break space
    {0xFF00, 0xFF0F},    // full-width punctuation before the digits
    {0xFF1A, 0xFF20},    // ... between digits and capitals
    {0xFF3B, 0xFF40},    // ... between capitals and small letters
    {0xFF5B, 0xFF65},    // ... after the small letters
    {0xFFF0, 0xFFFF},    // specials, the replacement character among them
    {0x1F000, 0x1FBFF},  // pictographs, emoji and other symbols
}};
// clang-format on
// Tags, variation selectors and the private-use planes.
constexpr char32_t kFirstSupplementarySpecial = 0xE0000;

// Whether the whole text is UTF-8.
bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (NextCodePoint(text, pos) == kMalformedUtf8) return false;
  }
  return true;
}

// The text of a file as UTF-8: valid UTF-8 without its byte-order mark, anything else decoded
// from Windows-1252 (a byte the code page leaves undefined becomes U+FFFD).
std::string Utf8TextOf(std::string_view bytes) {
  if (IsUtf8(bytes)) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return std::string(bytes);
  }
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    AppendUtf8(text, Windows1252CodePoint(static_cast<unsigned char>(c)));
  }
  return text;
}

// Whether a character counts as a letter or a digit in a normalised name.
bool IsLetterOrDigit(char32_t cp) {
  if (cp < 0x80) {
    return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  }
  if (cp >= kFirstSupplementarySpecial) return false;
  // The last range that starts at or before cp holds it, if any does.
  const auto after = std::ranges::upper_bound(kNotLetterOrDigit, cp, {},
                                              [](const auto& range) { return range.first; });
  return after == kNotLetterOrDigit.begin() || cp > std::prev(after)->second;
}

// The text without the spaces and tabs around it.
std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Where the header line of a point list starts, its line and its separator.
struct HeaderLine {
  std::size_t offset = 0;
  std::size_t line = 0;
  char separator = ',';
};

// Whether a field of a header line names the column, the two compared as normalised names.
bool NamesColumn(std::string_view field, std::string_view column) {
  return NormalisePointName(field) == NormalisePointName(column);
}

// The first line that begins with "#", holds a separator and names a column; lines end at LF,
// CR LF or CR. The fields are cut at each separator without regard to quotes: only what they
// name is looked at here.
std::optional<HeaderLine> FindHeaderLine(std::string_view text) {
  std::size_t line = 1;
  for (std::size_t offset = 0; offset < text.size(); ++line) {
    const std::size_t end = std::min(text.find_first_of("\r\n", offset), text.size());
    std::string_view rest = text.substr(offset, end - offset);
    const std::size_t cut = rest.find_first_of(";,");
    if (rest.starts_with('#') && cut != std::string_view::npos) {
      const char separator = rest[cut];
      while (!rest.empty()) {
        const std::size_t at = std::min(rest.find(separator), rest.size());
        const std::string_view field = rest.substr(0, at);
        if (NamesColumn(field, kKeyColumnName) ||
            std::ranges::any_of(kColumnNames, [field](std::string_view name) {
              return NamesColumn(field, name);
            })) {
          return HeaderLine{offset, line, separator};
        }
        rest.remove_prefix(std::min(at + 1, rest.size()));
      }
    }
    offset = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
  }
  return std::nullopt;
}

// A field of a row as a decimal number from 0 to most; raises CsvError naming the column for
// any other text.
std::int32_t NumberOf(std::string_view field, Column column, std::int32_t most, std::size_t line) {
  const std::string_view digits = Trimmed(field);
  std::int64_t value = digits.empty() ? most + 1 : 0;
  for (const char c : digits) {
    if (c < '0' || c > '9' || value > most) {
      value = most + std::int64_t{1};
      break;
    }
    value = value * 10 + (c - '0');
  }
  if (value > most) {
    throw CsvError(line, Quoted(kColumnNames[column]) + " is " + Quoted(field) +
                             ", not a number from 0 to " + std::to_string(most));
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string NormalisePointName(std::string_view utf8) {
  std::string key;
  key.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp == kMalformedUtf8 || !IsLetterOrDigit(cp)) continue;
    if (cp < 0x80) {
      key += FoldAscii(static_cast<char>(cp));
    } else {
      key.append(utf8.substr(start, pos - start));
    }
  }
  return key;
}

void PointList::Add(std::string_view bytes) {
  const std::string text = Utf8TextOf(bytes);
  const std::optional<HeaderLine> header = FindHeaderLine(text);
  if (!header) {
    throw CsvError(1, "no header line beginning with \"#\" that names the columns");
  }
  std::vector<CsvRecord> records;
  try {
    records = ReadCsvRecords(std::string_view(text).substr(header->offset), header->separator);
  } catch (const CsvError& e) {
    throw CsvError(e.Line() + header->line - 1, e.what());
  }

  std::array<std::size_t, kColumnNames.size()> columns{};
  const std::vector<std::string>& names = records.front().fields;
  for (std::size_t c = 0; c < kColumnNames.size(); ++c) {
    const auto at = std::ranges::find_if(
        names, [c](const std::string& name) { return NamesColumn(name, kColumnNames[c]); });
    if (at == names.end()) {
      throw CsvError(header->line, "the header line has no " + Quoted(kColumnNames[c]) + " column");
    }
    columns[c] = static_cast<std::size_t>(at - names.begin());
  }

  std::vector<Object> objects;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const std::vector<std::string>& fields = records[r].fields;
    const std::size_t line = records[r].line + header->line - 1;
    // A spreadsheet's empty rows come as separators alone.
    if (std::ranges::all_of(fields, [](const std::string& f) { return Trimmed(f).empty(); })) {
      continue;
    }
    for (std::size_t c = 0; c < kColumnNames.size(); ++c) {
      if (columns[c] >= fields.size()) {
        throw CsvError(line, "the row has " + std::to_string(fields.size()) + " fields; the " +
                                 Quoted(kColumnNames[c]) + " column is field " +
                                 std::to_string(columns[c] + 1));
      }
    }
    Object object;
    object.name = Trimmed(fields[columns[NameColumn]]);
    if (object.name.empty()) throw CsvError(line, "the row has an empty \"object-name\"");
    object.device = NumberOf(fields[columns[DeviceColumn]], DeviceColumn, kMaxInstance, line);
    object.type = NumberOf(fields[columns[TypeColumn]], TypeColumn, kMaxObjectType, line);
    object.instance = NumberOf(fields[columns[InstanceColumn]], InstanceColumn, kMaxInstance, line);
    objects.push_back(std::move(object));
  }

  // Nothing above changed the list; what follows cannot fail but for memory.
  for (Object& object : objects) {
    std::string key = NormalisePointName(object.name);
    if (object.type == kDeviceType) {
      devices_.try_emplace(object.instance, Device{object.name, std::move(key)});
      continue;
    }
    if (key.empty() || ObjTypeAbbrevView(object.type).empty()) continue;
    byName_[std::move(key)].push_back(objects_.size());
    objects_.push_back(std::move(object));
  }
}

std::string PointList::ReferenceOf(const Object& object) {
  return std::to_string(object.device) + ":" + std::string(ObjTypeAbbrevView(object.type)) + "-" +
         std::to_string(object.instance);
}

std::string PointList::FoundNote(const Object& object) const {
  std::string note = "suggested from the point list: " + object.name + " on device " +
                     std::to_string(object.device);
  if (const auto device = devices_.find(object.device); device != devices_.end()) {
    note += " (" + device->second.name + ")";
  }
  return note;
}

Suggestion PointList::Suggest(std::string_view slotPath) const {
  std::vector<std::string_view> parts;
  for (std::string_view rest = slotPath; !rest.empty();) {
    const std::size_t at = std::min(rest.find('/'), rest.size());
    if (at > 0) parts.push_back(rest.substr(0, at));
    rest.remove_prefix(std::min(at + 1, rest.size()));
  }
  const std::string last = parts.empty() ? std::string() : NormalisePointName(parts.back());
  if (last.empty()) return Suggestion{"", std::string(kNotListed)};
  // The normalised earlier components, those that keep a letter or a digit.
  std::vector<std::string> components;
  for (std::size_t p = 0; p + 1 < parts.size(); ++p) {
    if (std::string key = NormalisePointName(parts[p]); !key.empty()) {
      components.push_back(std::move(key));
    }
  }

  std::vector<std::size_t> candidates;
  const auto collect = [&](const std::string& key) {
    if (const auto found = byName_.find(key); found != byName_.end()) {
      candidates.insert(candidates.end(), found->second.begin(), found->second.end());
    }
  };
  collect(last);
  for (const std::string& component : components) collect(component + last);
  // In the order of device, type and instance, each object once (its first row).
  const auto identity = [this](std::size_t i) {
    const Object& o = objects_[i];
    return std::tuple(o.device, o.type, o.instance);
  };
  std::ranges::sort(candidates, [&](std::size_t a, std::size_t b) {
    return std::pair(identity(a), a) < std::pair(identity(b), b);
  });
  candidates.erase(
      std::unique(candidates.begin(), candidates.end(),
                  [&](std::size_t a, std::size_t b) { return identity(a) == identity(b); }),
      candidates.end());
  if (candidates.empty()) return Suggestion{"", std::string(kNotListed)};

  if (candidates.size() > 1) {
    components.push_back(last);
    const std::unordered_set<std::string> named(components.begin(), components.end());
    std::vector<std::size_t> kept;
    for (const std::size_t i : candidates) {
      const auto device = devices_.find(objects_[i].device);
      if (device != devices_.end() && named.contains(device->second.key)) kept.push_back(i);
    }
    if (!kept.empty()) candidates = std::move(kept);
  }
  if (candidates.size() == 1) {
    const Object& object = objects_[candidates.front()];
    return Suggestion{ReferenceOf(object), FoundNote(object)};
  }

  std::string note = "ambiguous: ";
  for (std::size_t k = 0; k < candidates.size() && k < kMostCandidatesNamed; ++k) {
    const Object& object = objects_[candidates[k]];
    if (k > 0) note += ", ";
    note += ReferenceOf(object) + " " + object.name;
  }
  if (candidates.size() > kMostCandidatesNamed) {
    note += " (and " + std::to_string(candidates.size() - kMostCandidatesNamed) + " more)";
  }
  return Suggestion{"", std::move(note)};
}

}  // namespace px2dspx
