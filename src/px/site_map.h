// The site map: rows that replace a page's point ords, navigation links and picture references,
// and that place pages and name them for the links to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vocabulary/csv_records.h"

namespace px2dspx {

// What a map row replaces.
enum class MapKind : std::uint8_t { Point, Link, Image, Page };

// The name of a kind, as a map row gives it ("point", "link", "image", "page").
std::string_view MapKindName(MapKind kind);

// One row of a site map.
struct MapRow {
  MapKind kind = MapKind::Point;
  std::string from;
  // Empty for a row not filled in yet, which is kept and never applied.
  std::string to;
  // 1-based line of the map file where the row starts.
  std::size_t line = 0;
};

// The largest numbers and longest names the written file holds as given, which the to of a map
// row must fit; the defaults take anything.
struct MapLimits {
  static constexpr std::uint64_t kAny = std::numeric_limits<std::uint64_t>::max();
  // The numbers of a point reference.
  std::uint64_t device = kAny;
  std::uint64_t objectType = kAny;
  std::uint64_t instance = kAny;
  std::uint64_t property = kAny;
  std::uint64_t index = kAny;
  // Characters of a folder name (of a link or a picture) and of a picture's file name.
  std::uint64_t folderName = kAny;
  std::uint64_t imageFile = kAny;
};

// What a navigation link maps to: the to of its row, and whether the link's own target part
// ("|DEVICE" or "|DEVICE:TYPE-INSTANCE") is to follow it, as for a page row whose to is a device
// or object template.
struct MappedLink {
  std::string_view to;
  bool keepsTarget = false;
};

// A site map read from CSV text with the columns kind, from and to (others are ignored). Read
// only once made, so one map may serve conversions running side by side.
class SiteMap {
 public:
  // Reads the map from the CSV text of its file, whose fields are separated by the first comma,
  // semicolon or tab of the header line outside quotes (a comma when it has none). A field
  // beginning with "'" and then "=", "+", "-" or "@" (a spreadsheet's guard against formulas)
  // is read without its "'". Raises CsvError, with the line that is wrong, for a text that is no
  // CSV, a missing column, an unknown kind, an empty from, a from or to with blanks at its start
  // or end, a to of the wrong form or that does not fit the limits, a second row with the kind
  // and from of an earlier one, and a second page row with the to of an earlier one.
  static SiteMap Parse(std::string_view csv, const MapLimits& limits = {});

  // The rows in the order of the file.
  const std::vector<MapRow>& Rows() const { return rows_; }
  // The row for a point ord: the row of the whole ord, else the row of its slot path (the text
  // after "slot:" up to the next "|" or the end); none when neither is mapped.
  std::optional<std::size_t> FindPoint(std::string_view ord) const;
  // The row for a navigation link or a binding's ord or hyperlink: the link row of the link as
  // it stands, else the page row of the page it names. A link names a page when, without a
  // leading "file:^", it is the page's from or ends with "/" and it, letter case ignored.
  std::optional<std::size_t> FindLink(std::string_view link) const;
  // The row for a picture reference, as it stands.
  std::optional<std::size_t> FindImage(std::string_view reference) const;
  // The page row of a page by its path below the source folder it was found under, letter case
  // ignored.
  std::optional<std::size_t> FindPage(std::string_view path) const;
  // The filled rows none of the given row numbers (indices of Rows) names, in file order.
  std::vector<std::size_t> UnusedRows(const std::vector<std::size_t>& used) const;
  // How many rows have an empty to.
  std::size_t UnfilledRows() const;

 private:
  // Rows of one kind by their from (or to), as row numbers sorted by it: four bytes a row, so that
  // a map is held in a few times its file's size.
  struct Index {
    std::vector<std::uint32_t> rows;
    // Whether ASCII letters compare as lower case, and whether the key is the row's to.
    bool folded = false;
    bool byTo = false;
  };
  std::string_view KeyOf(const Index& index, std::uint32_t row) const;
  static bool Before(const Index& index, std::string_view a, std::string_view b);
  void SortIndex(Index& index) const;
  // The first and the second row of the key whose second row comes first in the file, if any.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> FirstSecondRow(const Index& index) const;
  // Sorts the indexes, and raises CsvError for the first second row of a kind and from (or of a
  // page row's to) before the line given.
  void RefuseSecondRows(std::size_t beforeLine);
  // The filled row of the index for from.
  std::optional<std::size_t> Find(const Index& index, std::string_view from) const;
  std::optional<std::size_t> FindNamedPage(std::string_view link) const;
  std::vector<MapRow> rows_;
  // Rows by kind and from; slots_ holds the point rows whose from is a slot path, pages_ the
  // page rows by their lower-cased from.
  Index points_;
  Index slots_;
  Index links_;
  Index images_;
  Index pages_;
  // The page rows by their to, while the map is read.
  Index pageTargets_;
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
  // What a navigation link maps to (see SiteMap::FindLink), noted as used; none when it is not
  // mapped.
  std::optional<MappedLink> MapLink(std::string_view link);
  // The to alone of MapLink.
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
