// Reading a site map from CSV, its lookups, and the record of the rows a conversion used.
#include "px/site_map.h"

#include <array>
#include <utility>

#include "vocabulary/ascii_text.h"
#include "vocabulary/csv_records.h"
#include "vocabulary/point_ref.h"

namespace px2dspx {

namespace {

// Turns CSV text into rows and finds them again by kind and source text. A row is known everywhere
// by its index in rows_: Parse stores that number in the index maps, the Find methods return it,
// and SiteMapUse marks it in used_. SiteMapUse keeps a reference to the map and hands out views of
// its row texts, so the map must outlive both. Its used_ flags last for the whole conversion,
// while mapped_ is emptied by each TakeMapped.
constexpr std::string_view kSlotMarker = "slot:";

// The names of the kinds, as a row gives them and as the mapped texts show them.
constexpr std::array<std::string_view, 3> kKindNames{"point", "link", "image"};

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

// The first fault throws, so a caller gets either a complete map or none.
SiteMap SiteMap::Parse(std::string_view csv) {
  const std::vector<CsvRecord> records = ReadCsvRecords(csv);
  if (records.empty()) throw CsvError(1, "no header row with the columns kind, from and to");
  const CsvRecord& header = records.front();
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
  for (std::size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    const auto field = [&](std::size_t c) -> std::string_view {
      // A row shorter than the header reads as empty in the columns it lacks, and the checks below
      // then report it.
      return columns[c] < record.fields.size() ? record.fields[columns[c]] : std::string_view();
    };
    // A spreadsheet's empty rows come as commas alone.
    bool blank = true;
    // Fields are not trimmed here: a row holding one space is not blank and fails for want of a
    // kind.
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
      throw CsvError(line, "unknown kind " + Quoted(kindText) + " (point, link or image)");
    }
    // From and to keep their surrounding spaces, since lookups compare the text exactly.
    const std::string_view from = field(1);
    const std::string_view to = field(2);
    if (from.empty()) throw CsvError(line, "the row has an empty \"from\"");
    if (to.empty()) throw CsvError(line, "the row has an empty \"to\"");
    if (*kind == MapKind::Point && !IsPointRefText(to)) {
      throw CsvError(line, Quoted(to) + " is not a point reference such as 1234:AV-7");
    }
    Index& index = *kind == MapKind::Point  ? map.points_
                   : *kind == MapKind::Link ? map.links_
                                            : map.images_;
    const std::size_t row = map.rows_.size();
    // Each kind has its own index, so a link and a point may share a from. A refused emplace
    // leaves the earlier entry in place, and its row number gives the line for the message.
    if (const auto [at, added] = index.emplace(std::string(from), row); !added) {
      throw CsvError(line, "a second " + std::string(MapKindName(*kind)) + " row for " +
                               Quoted(from) + " (the first is on line " +
                               std::to_string(map.rows_[at->second].line) + ")");
    }
    // Such a row is in points_ as well, so it answers both to the bare path and to an ord that
    // contains it.
    if (*kind == MapKind::Point && from.front() == '/') map.slots_.emplace(std::string(from), row);
    // The row must land at the index just stored in the maps, so nothing may be added to rows_ in
    // between.
    map.rows_.push_back(MapRow{*kind, std::string(from), std::string(to), line});
  }
  return map;
}

std::optional<std::size_t> SiteMap::Find(const Index& index, std::string_view from) const {
  const auto at = index.find(from);
  if (at == index.end()) return std::nullopt;
  return at->second;
}

std::optional<std::size_t> SiteMap::FindPoint(std::string_view ord) const {
  if (const std::optional<std::size_t> row = Find(points_, ord)) return row;
  const std::string_view slot = SlotPathOf(ord);
  if (slot.empty()) return std::nullopt;
  // slots_ holds only froms that begin with '/', so a slot text without one finds nothing.
  return Find(slots_, slot);
}

std::optional<std::size_t> SiteMap::FindLink(std::string_view link) const {
  return Find(links_, link);
}

std::optional<std::size_t> SiteMap::FindImage(std::string_view reference) const {
  return Find(images_, reference);
}

std::vector<std::size_t> SiteMap::UnusedRows(const std::vector<std::size_t>& used) const {
  std::vector<bool> seen(rows_.size(), false);
  for (const std::size_t row : used) {
    // Repeated numbers set the same flag again and numbers past the last row are ignored.
    if (row < seen.size()) seen[row] = true;
  }
  std::vector<std::size_t> unused;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (!seen[row]) unused.push_back(row);
  }
  return unused;
}

// The row is not range-checked; callers pass a number that a Find method of the same map returned.
std::string_view SiteMapUse::Use(std::size_t row, std::string_view value) {
  const MapRow& r = map_.Rows()[row];
  used_[row] = true;
  // Every use adds a text, even for a row used before, while the flag above only records that it
  // was used.
  mapped_.push_back(std::string(MapKindName(r.kind)) + " " + std::string(value) + " -> " + r.to);
  return r.to;
}

std::optional<std::string_view> SiteMapUse::Point(std::string_view ord) {
  const std::optional<std::size_t> row = map_.FindPoint(ord);
  if (!row) return std::nullopt;
  return Use(*row, ord);
}

std::optional<std::string_view> SiteMapUse::Link(std::string_view link) {
  const std::optional<std::size_t> row = map_.FindLink(link);
  if (!row) return std::nullopt;
  return Use(*row, link);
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
