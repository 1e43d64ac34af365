// Reading a site map from CSV, its lookups, and the record of the rows a conversion used.
#include "px/site_map.h"

#include <algorithm>
#include <array>
#include <utility>

#include "px/attribute_collection.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/csv_records.h"
#include "vocabulary/point_ref.h"
#include "vocabulary/text_helpers.h"
#include "vocabulary/utf8_code_points.h"

namespace px2dspx {

namespace {

constexpr std::string_view kSlotMarker = "slot:";
// What a link that names a page may open with.
constexpr std::string_view kFileScheme = "file:^";

// The names of the kinds, as a row gives them and as the mapped texts show them.
constexpr std::array<std::string_view, 4> kKindNames{"point", "link", "image", "page"};

// The endings of a page link's name: a display, a device template, an object template.
constexpr std::array<std::string_view, 3> kPageEndings{"_disp.px", "_dev.px", "_obj.px"};

// The text without the spaces and tabs around it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Text of nothing but spaces and tabs comes out empty, so Parse reports such a kind as missing.
  return text;
}

// The column named so in the header row, ignoring case and surrounding spaces.
std::optional<std::size_t> ColumnOf(const CsvRecord& header, std::string_view name) {
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    // The first match wins when the header repeats a name.
    if (SameText(Trimmed(header.fields[i]), name)) return i;
  }
  return std::nullopt;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The separator of a map's fields: the first comma, semicolon or tab outside quotes in the
// header line, as spreadsheets export with the one of their locale; a comma when there is none.
char HeaderSeparator(std::string_view csv) {
  bool quoted = false;
  for (const char c : csv) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == ';' || c == '\t')) {
      return c;
    } else if (!quoted && (c == '\n' || c == '\r')) {
      break;
    }
  }
  return ',';
}

// A field without the "'" that a spreadsheet's export puts before a leading "=", "+", "-" or
// "@", lest the text be run as a formula.
std::string_view Unguarded(std::string_view field) {
  if (field.size() >= 2 && field[0] == '\'' &&
      std::string_view("=+-@").find(field[1]) != std::string_view::npos) {
    field.remove_prefix(1);
  }
  return field;
}

// Whether a byte is a blank that a value cannot begin or end with.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Refuses a value with blanks at its start or end: it would never match, and lists would hide
// them.
void RefuseBlanks(std::size_t line, std::string_view column, std::string_view value) {
  const bool start = IsBlank(value.front());
  const bool end = IsBlank(value.back());
  if (!start && !end) return;
  const std::string_view where = start && end ? "its start and end"
                                 : start      ? "its start"
                                              : "its end";
  throw CsvError(line, "the \"" + std::string(column) + "\" " + Quoted(value) + " has blanks at " +
                           std::string(where));
}

// Characters of a UTF-8 text: its bytes but the continuation bytes.
std::uint64_t Characters(std::string_view text) {
  std::uint64_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Refuses a to whose part (a folder or file name) is longer than the limit.
void RefuseLongName(std::size_t line, std::string_view to, std::string_view what,
                    std::string_view name, std::uint64_t limit) {
  const std::uint64_t length = Characters(name);
  if (length <= limit) return;
  throw CsvError(line, Quoted(to) + " does not fit: " + std::string(what) + " has at most " +
                           std::to_string(limit) + " characters, " + Quoted(name) + " has " +
                           std::to_string(length));
}

// Refuses a link's folders (the text up to the first "/" and from there to the next) that are
// longer than a folder name may be. A launch link and the top and previous links have none.
void RefuseLongFolders(std::size_t line, std::string_view to, const MapLimits& limits) {
  if (StartsWithText(to, "launch|") || SameText(to, "top") || SameText(to, "previous")) return;
  std::string_view rest = to;
  for (int folder = 0; folder < 2; ++folder) {
    RefuseLongName(line, to, "a folder name", FetchToken(rest, '/'), limits.folderName);
  }
}

// Refuses a point reference that is not one or whose numbers do not fit their fields.
void RefuseBadPoint(std::size_t line, std::string_view to, const MapLimits& limits) {
  const std::optional<PointRefNumbers> numbers = FullPointRefNumbers(to);
  if (!numbers || !IsPointRefText(to)) {
    throw CsvError(line, Quoted(to) + " is not a point reference such as 1234:AV-7");
  }
  const auto refuse = [&](std::string_view what, std::optional<std::uint64_t> value,
                          std::uint64_t limit) {
    if (!value || *value <= limit) return;
    throw CsvError(line, Quoted(to) + " does not fit: the " + std::string(what) + " is at most " +
                             std::to_string(limit));
  };
  refuse("device", numbers->device, limits.device);
  refuse("object type", numbers->objectType, limits.objectType);
  refuse("instance", numbers->instance, limits.instance);
  refuse("property", numbers->property, limits.property);
  refuse("index", numbers->index, limits.index);
}

// The ending of a page link's name (one of kPageEndings), letter case ignored; empty for none.
std::string_view PageEndingOf(std::string_view name) {
  for (const std::string_view ending : kPageEndings) {
    if (name.size() >= ending.size() &&
        SameText(name.substr(name.size() - ending.size()), ending)) {
      return ending;
    }
  }
  return {};
}

// Refuses a page row's to that is no page link FOLDER1/FOLDER2/NAME, or whose folders are too
// long.
void RefuseBadPageLink(std::size_t line, std::string_view to, const MapLimits& limits) {
  const std::size_t first = to.find('/');
  const std::size_t second = first == std::string_view::npos ? first : to.find('/', first + 1);
  const bool formed = second != std::string_view::npos && first > 0 && second > first + 1 &&
                      to.find_first_of("/|", second + 1) == std::string_view::npos &&
                      !PageEndingOf(to.substr(second + 1)).empty();
  if (!formed) {
    throw CsvError(line, Quoted(to) +
                             " is not a page link FOLDER1/FOLDER2/NAME whose name ends in "
                             "_disp.px, _dev.px or _obj.px");
  }
  RefuseLongFolders(line, to, limits);
}

// Refuses a picture whose folders or file name are longer than their fields.
void RefuseLongPicture(std::size_t line, std::string_view to, const MapLimits& limits) {
  const std::string reference = ImageFileRef(to);
  std::string_view rest = reference;
  RefuseLongName(line, to, "a folder name", FetchToken(rest, '/'), limits.folderName);
  RefuseLongName(line, to, "a folder name", FetchToken(rest, '/'), limits.folderName);
  RefuseLongName(line, to, "a picture's file name", rest.substr(0, rest.find('|')),
                 limits.imageFile);
}

// Refuses a filled row's to that is wrong for its kind.
void RefuseBadTo(MapKind kind, std::size_t line, std::string_view to, const MapLimits& limits) {
  switch (kind) {
    case MapKind::Point:
      RefuseBadPoint(line, to, limits);
      break;
    case MapKind::Link:
      RefuseLongFolders(line, to, limits);
      break;
    case MapKind::Image:
      RefuseLongPicture(line, to, limits);
      break;
    case MapKind::Page:
      RefuseBadPageLink(line, to, limits);
      break;
  }
}

// Whether a page link opens a device or an object template.
bool IsTemplateLink(std::string_view to) {
  const std::string_view ending = PageEndingOf(to);
  return ending == kPageEndings[1] || ending == kPageEndings[2];
}

}  // namespace

// The enumerator's number is the index here and Parse casts the other way, so kKindNames must keep
// the order of MapKind.
std::string_view MapKindName(MapKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::string_view SlotPathOf(std::string_view ord) {
  const std::size_t at = ord.find(kSlotMarker);
  if (at == std::string_view::npos) return {};
  const std::string_view rest = ord.substr(at + kSlotMarker.size());
  // Without a further '|' find gives npos and substr keeps the rest.
  // "station:|slot:/AHU1/SAT|bql:x" gives "/AHU1/SAT".
  return rest.substr(0, rest.find('|'));
}

namespace {

// Whether a is before b, ASCII letters compared as lower case.
bool BeforeFolded(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = FoldAscii(a[i]);
    const char y = FoldAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

}  // namespace

std::string_view SiteMap::KeyOf(const Index& index, std::uint32_t row) const {
  return index.byTo ? std::string_view(rows_[row].to) : std::string_view(rows_[row].from);
}

bool SiteMap::Before(const Index& index, std::string_view a, std::string_view b) {
  return index.folded ? BeforeFolded(a, b) : a < b;
}

void SiteMap::SortIndex(Index& index) const {
  // Rows of one key stay in the order of the file, so that the first of them is the row.
  std::stable_sort(index.rows.begin(), index.rows.end(), [&](std::uint32_t a, std::uint32_t b) {
    return Before(index, KeyOf(index, a), KeyOf(index, b));
  });
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> SiteMap::FirstSecondRow(
    const Index& index) const {
  // Of the keys given twice, the second row that comes first in the file, and the first row of
  // its key.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> found;
  for (std::size_t i = 1; i < index.rows.size(); ++i) {
    const std::uint32_t previous = index.rows[i - 1];
    const std::uint32_t row = index.rows[i];
    if (Before(index, KeyOf(index, previous), KeyOf(index, row))) continue;
    std::size_t first = i - 1;
    while (first > 0 && !Before(index, KeyOf(index, index.rows[first - 1]), KeyOf(index, row))) {
      --first;
    }
    if (!found || row < found->second) found = std::make_pair(index.rows[first], row);
  }
  return found;
}

void SiteMap::RefuseSecondRows(std::size_t beforeLine) {
  struct Named {
    Index* index;
    const char* what;
  };
  const std::array<Named, 5> indexes{{{&points_, "for"},
                                      {&links_, "for"},
                                      {&images_, "for"},
                                      {&pages_, "for"},
                                      {&pageTargets_, "to"}}};
  std::optional<std::pair<std::uint32_t, std::uint32_t>> worst;
  const char* what = "for";
  for (const Named& named : indexes) {
    SortIndex(*named.index);
    const auto pair = FirstSecondRow(*named.index);
    if (pair && (!worst || pair->second < worst->second)) {
      worst = pair;
      what = named.what;
    }
  }
  if (!worst || rows_[worst->second].line > beforeLine) return;
  const MapRow& second = rows_[worst->second];
  const std::string_view value = std::string_view(what) == "to" ? second.to : second.from;
  throw CsvError(second.line, "a second " + std::string(MapKindName(second.kind)) + " row " + what +
                                  " " + Quoted(value) + " (the first is on line " +
                                  std::to_string(rows_[worst->first].line) + ")");
}

SiteMap SiteMap::Parse(std::string_view csv, const MapLimits& limits) {
  CsvReader reader(csv, HeaderSeparator(csv));
  CsvRecord header;
  if (!reader.Next(header)) throw CsvError(1, "no header row with the columns kind, from and to");
  std::array<std::size_t, 3> columns{};
  constexpr std::array<std::string_view, 3> kColumns{"kind", "from", "to"};
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const std::optional<std::size_t> column = ColumnOf(header, kColumns[c]);
    if (!column) {
      throw CsvError(header.line,
                     "the header row has no \"" + std::string(kColumns[c]) + "\" column");
    }
    columns[c] = *column;
  }

  SiteMap map;
  map.pages_.folded = true;
  map.pageTargets_.folded = true;
  map.pageTargets_.byTo = true;
  // No more rows than lines: the rows are made once, in place.
  map.rows_.reserve(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')) + 1);
  CsvRecord record;
  try {
    while (reader.Next(record)) {
      const auto field = [&](std::size_t c) -> std::string_view {
        return columns[c] < record.fields.size() ? record.fields[columns[c]] : std::string_view();
      };
      // A spreadsheet's empty rows come as separators alone.
      bool blank = true;
      for (const std::string& f : record.fields) blank = blank && f.empty();
      if (blank) continue;

      const std::size_t line = record.line;
      const std::string_view kindText = Trimmed(field(0));
      if (kindText.empty()) throw CsvError(line, "the row has no kind");
      std::optional<MapKind> kind;
      for (std::size_t k = 0; k < kKindNames.size(); ++k) {
        if (SameText(kindText, kKindNames[k])) kind = static_cast<MapKind>(k);
      }
      if (!kind) {
        throw CsvError(line, "unknown kind " + Quoted(kindText) + " (point, link, image or page)");
      }
      const std::string_view from = Unguarded(field(1));
      const std::string_view to = Unguarded(field(2));
      if (from.empty()) throw CsvError(line, "the row has an empty \"from\"");
      RefuseBlanks(line, "from", from);
      if (!to.empty()) {
        RefuseBlanks(line, "to", to);
        RefuseBadTo(*kind, line, to, limits);
      }
      const auto row = static_cast<std::uint32_t>(map.rows_.size());
      switch (*kind) {
        case MapKind::Page:
          map.pages_.rows.push_back(row);
          if (!to.empty()) map.pageTargets_.rows.push_back(row);
          break;
        case MapKind::Point:
          map.points_.rows.push_back(row);
          if (from.front() == '/') map.slots_.rows.push_back(row);
          break;
        case MapKind::Link:
          map.links_.rows.push_back(row);
          break;
        case MapKind::Image:
          map.images_.rows.push_back(row);
          break;
      }
      map.rows_.push_back(MapRow{*kind, std::string(from), std::string(to), line});
    }
  } catch (const CsvError& error) {
    // A second row met before the fault is the first fault of the file.
    map.RefuseSecondRows(error.Line());
    throw;
  }
  map.RefuseSecondRows(static_cast<std::size_t>(-1));
  map.SortIndex(map.slots_);
  map.pageTargets_.rows = {};
  return map;
}

std::optional<std::size_t> SiteMap::Find(const Index& index, std::string_view from) const {
  const auto at = std::lower_bound(index.rows.begin(), index.rows.end(), from,
                                   [&](std::uint32_t row, std::string_view key) {
                                     return Before(index, KeyOf(index, row), key);
                                   });
  if (at == index.rows.end() || Before(index, from, KeyOf(index, *at))) return std::nullopt;
  if (rows_[*at].to.empty()) return std::nullopt;
  return *at;
}

std::optional<std::size_t> SiteMap::FindPoint(std::string_view ord) const {
  if (const std::optional<std::size_t> row = Find(points_, ord)) return row;
  const std::string_view slot = SlotPathOf(ord);
  if (slot.empty()) return std::nullopt;
  // slots_ holds only froms that begin with '/', so a slot text without one finds nothing.
  return Find(slots_, slot);
}

std::optional<std::size_t> SiteMap::FindNamedPage(std::string_view link) const {
  if (StartsWithText(link, kFileScheme)) link.remove_prefix(kFileScheme.size());
  const std::string lowered = LowerAscii(link);
  const std::string_view named = lowered;
  if (const std::optional<std::size_t> row = Find(pages_, named)) return row;
  for (std::size_t at = named.find('/'); at != std::string_view::npos;
       at = named.find('/', at + 1)) {
    if (const std::optional<std::size_t> row = Find(pages_, named.substr(at + 1))) return row;
  }
  return std::nullopt;
}

std::optional<std::size_t> SiteMap::FindLink(std::string_view link) const {
  if (const std::optional<std::size_t> row = Find(links_, link)) return row;
  if (pages_.rows.empty()) return std::nullopt;
  return FindNamedPage(link);
}

std::optional<std::size_t> SiteMap::FindImage(std::string_view reference) const {
  return Find(images_, reference);
}

std::optional<std::size_t> SiteMap::FindPage(std::string_view path) const {
  if (pages_.rows.empty()) return std::nullopt;
  return Find(pages_, LowerAscii(path));
}

std::vector<std::size_t> SiteMap::UnusedRows(const std::vector<std::size_t>& used) const {
  std::vector<bool> seen(rows_.size(), false);
  for (const std::size_t row : used) {
    if (row < seen.size()) seen[row] = true;
  }
  std::vector<std::size_t> unused;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (!seen[row] && !rows_[row].to.empty()) unused.push_back(row);
  }
  return unused;
}

std::size_t SiteMap::UnfilledRows() const {
  std::size_t count = 0;
  for (const MapRow& row : rows_) count += row.to.empty() ? 1 : 0;
  return count;
}

std::string_view SiteMapUse::Use(std::size_t row, std::string_view value) {
  const MapRow& r = map_.Rows()[row];
  used_[row] = true;
  mapped_.push_back(std::string(MapKindName(r.kind)) + " " +
                    (value.size() > kReportValueCharacters ? CutText(value, kReportValueCharacters)
                                                           : std::string(value)) +
                    " -> " + r.to);
  return r.to;
}

std::optional<std::string_view> SiteMapUse::Point(std::string_view ord) {
  const std::optional<std::size_t> row = map_.FindPoint(ord);
  if (!row) return std::nullopt;
  return Use(*row, ord);
}

std::optional<MappedLink> SiteMapUse::MapLink(std::string_view link) {
  const std::optional<std::size_t> row = map_.FindLink(link);
  if (!row) return std::nullopt;
  const std::string_view to = Use(*row, link);
  return MappedLink{to, map_.Rows()[*row].kind == MapKind::Page && IsTemplateLink(to)};
}

std::optional<std::string_view> SiteMapUse::Link(std::string_view link) {
  const std::optional<MappedLink> mapped = MapLink(link);
  if (!mapped) return std::nullopt;
  return mapped->to;
}

std::string_view SiteMapUse::Image(std::string_view reference) {
  const std::optional<std::size_t> row = map_.FindImage(reference);
  // The view points into the map's row or, when nothing is mapped, at the caller's own text.
  return row ? Use(*row, reference) : reference;
}

std::vector<std::string> SiteMapUse::TakeMapped() { return std::exchange(mapped_, {}); }

std::vector<std::size_t> SiteMapUse::UsedRows() const {
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < used_.size(); ++row) {
    if (used_[row]) rows.push_back(row);
  }
  return rows;
}

}  // namespace px2dspx
