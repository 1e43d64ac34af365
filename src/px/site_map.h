// The site map: rows that replace a page's point ords, navigation links and picture references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/csv_records.h"

namespace px2dspx {

// What a map row replaces.
enum class MapKind : std::uint8_t { Point, Link, Image };

// The name of a kind, as a map row gives it ("point", "link", "image").
std::string_view MapKindName(MapKind kind);

// One row of a site map.
struct MapRow {
  MapKind kind = MapKind::Point;
  std::string from;
  std::string to;
  // 1-based line of the map file where the row starts.
  std::size_t line = 0;
};

// A site map read from CSV text with the columns kind, from and to (others are ignored). Read
// only once made, so one map may serve conversions running side by side.
class SiteMap {
 public:
  // Reads the map from the CSV text of its file. Raises CsvError, with the line that is wrong,
  // for a text that is no CSV, a missing column, an unknown kind, an empty from or to, a point
  // row whose to is no point reference, and a second row with the kind and from of an earlier
  // one.
  static SiteMap Parse(std::string_view csv);

  // The rows in the order of the file.
  const std::vector<MapRow>& Rows() const { return rows_; }
  // The row for a point ord: the row of the whole ord, else the row of its slot path (the text
  // after "slot:" up to the next "|" or the end); none when neither is mapped.
  std::optional<std::size_t> FindPoint(std::string_view ord) const;
  // The row for a navigation link or a binding's ord or hyperlink, as it stands.
  std::optional<std::size_t> FindLink(std::string_view link) const;
  // The row for a picture reference, as it stands.
  std::optional<std::size_t> FindImage(std::string_view reference) const;
  // The rows none of the given row numbers (indices of Rows) names, in file order.
  std::vector<std::size_t> UnusedRows(const std::vector<std::size_t>& used) const;

 private:
  using Index = std::map<std::string, std::size_t, std::less<>>;
  std::optional<std::size_t> Find(const Index& index, std::string_view from) const;
  std::vector<MapRow> rows_;
  // Rows by kind and from; slots_ holds the point rows whose from is a slot path.
  Index points_;
  Index slots_;
  Index links_;
  Index images_;
};

// The slot part of an ord: the text after "slot:" up to the next "|" or the end; empty when the
// ord has none.
std::string_view SlotPathOf(std::string_view ord);

// The uses of one map during one conversion: which rows were used, and what was mapped for the
// widget being converted. Each conversion has its own.
class SiteMapUse {
 public:
  explicit SiteMapUse(const SiteMap& map) : map_(map), used_(map.Rows().size(), false) {}

  const SiteMap& Map() const { return map_; }
  // The to of the row for a point ord, noted as used; none when the ord is not mapped.
  std::optional<std::string_view> Point(std::string_view ord);
  // The same for a navigation link.
  std::optional<std::string_view> Link(std::string_view link);
  // The reference to use for a picture reference: the to of its row, noted as used, or the
  // reference itself.
  std::string_view Image(std::string_view reference);

  // The texts of what was mapped since the last TakeMapped: the kind, the value as the page
  // gives it, and the row's to ("point station:|slot:/AHU1/SAT -> 1234:AV-7").
  std::vector<std::string> TakeMapped();
  // The row numbers (indices of the map's rows) used so far, ascending.
  std::vector<std::size_t> UsedRows() const;

 private:
  // Notes the row as used for the page's value and gives its to.
  std::string_view Use(std::size_t row, std::string_view value);
  const SiteMap& map_;
  std::vector<bool> used_;
  std::vector<std::string> mapped_;
};

}  // namespace px2dspx
