// The map draft: the given map's rows, then a row for each value the run needed that no row
// supplied, as a CSV map the integrator fills in and gives back with --map.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/conversion_report.h"
#include "px/point_list.h"
#include "px/site_map.h"

namespace px2dspx {

// The draft of one run, filled page by page in the run's order, so that it is the same for any
// number of jobs.
class MapDraft {
 public:
  // Adds the needs of one page's widgets; path is the page as its lines name it.
  void AddPage(std::string_view path, const std::vector<WidgetReport>& widgets);
  // Adds a page of a site run whose output no legacy link can open, and that no page row places:
  // from is its path below its source folder, with "/"; why says where its output went.
  void AddUnplacedPage(std::string_view from, std::string_view path, std::string_view why);

  // The CSV text: a byte-order mark and the header row, the given map's rows as they stand
  // ("unused" in the note of a row no page used; a row without "to" that a value needed gets the
  // need's counts), then one row per needed value that no row of the map has, ordered by kind
  // (page, point, link, image) and "from". A point row's "to" is the point list's suggestion,
  // when there is a point list. map and usedRows may be empty.
  std::string Csv(const SiteMap* map, const std::vector<bool>& usedRows,
                  const PointList* points) const;

 private:
  // One needed value: on how many pages, where first, by which widget, and what was stored.
  struct Need {
    std::size_t pages = 0;
    // The number of the last page counted, so that a page counts once.
    std::size_t lastPage = 0;
    std::string first;
    std::string widget;
    std::string stored;
  };
  void Add(MapKind kind, std::string_view from, std::string_view first, std::string_view widget,
           std::string_view stored);
  // Needs by the kind's place in the draft and from, in the draft's order.
  std::map<std::pair<int, std::string>, Need, std::less<>> needs_;
  std::size_t pagesAdded_ = 0;
};

// The field as the draft writes it: quoted when it holds a comma, a quote or a line break, and
// opened with "'" when it begins with "=", "+", "-" or "@", which a spreadsheet would run as a
// formula.
std::string DraftField(std::string_view field);

}  // namespace px2dspx
