// Tests of the map draft: its rows, counts, first uses, order and the formula guard.
#include "site/map_draft.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace px2dspx {
namespace {

// Sets just the four members that AddPage reads; the rest keep their defaults.
WidgetReport Widget(std::string element, std::string title, std::uint32_t line,
                    std::vector<MapNeed> needs) {
  WidgetReport widget;
  widget.name = std::move(element);
  widget.title = std::move(title);
  widget.line = line;
  widget.needs = std::move(needs);
  return widget;
}

// Shared by several widgets and pages, so that the tests can check that its uses merge into one
// row.
const MapNeed kSat{MapKind::Point, "/D/AHU1/SAT", "stored placeholder 0:AV-0-P85"};

// Covers both passes of Csv: three given rows in map order, then four new needs sorted by kind and
// "from", whatever order the pages added them in.
TEST(MapDraftTest, ListsTheGivenRowsThenEachNeedOnceInKindAndFromOrder) {
  const SiteMap map = SiteMap::Parse(
      "kind,from,to\n"
      "point,/D/AHU1/RAT,1:AV-1\n"
      "link,x,\n"
      "image,module://y.png,\n");
  // The first page fixes a.px:6 and the titled label as the first use of kSat, which the later
  // page must not overwrite.
  MapDraft draft;
  draft.AddPage(
      "a.px",
      {Widget("BtBoundLabel", "SAT", 6, {kSat}),
       Widget("BtPushButton", "Go", 7,
              {{MapKind::Link, "file:^px/menu.px", "stored the template's default target"}})});
  draft.AddPage("b.px", {Widget("BtBoundLabel", "", 3,
                                {kSat,
                                 kSat,
                                 {MapKind::Image, "=x.png", "stored empty"},
                                 {MapKind::Image, "module://y.png", "stored empty"}})});
  // Added last but listed first among the needs, since pages lead the draft's order.
  draft.AddUnplacedPage("px/Plant.px", "c.px", "output px/plant.dspx is not where a link opens");
  // Row 0 was used; the empty rows were not, and the second is needed by a page.
  const std::string csv = draft.Csv(&map, {true, false, false}, nullptr);
  // Compares the whole text, so the byte-order mark, line ends, empty columns and doubled quotes
  // are all checked.
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF"
            "kind,from,to,pages,first,widget,note\r\n"
            "point,/D/AHU1/RAT,1:AV-1,,,,\r\n"
            "link,x,,,,,unused\r\n"
            "image,module://y.png,,1,b.px:3,BtBoundLabel,stored empty\r\n"
            "page,px/Plant.px,,1,c.px,,output px/plant.dspx is not where a link opens\r\n"
            "point,/D/AHU1/SAT,,2,a.px:6,\"BtBoundLabel \"\"SAT\"\"\","
            "stored placeholder 0:AV-0-P85\r\n"
            "link,file:^px/menu.px,,1,a.px:7,\"BtPushButton \"\"Go\"\"\","
            "stored the template's default target\r\n"
            "image,'=x.png,,1,b.px:3,BtBoundLabel,stored empty\r\n");
  // The draft read back as a map: the guarded field matches the page's value again.
  const SiteMap back = SiteMap::Parse(csv);
  // Three given rows and four new needs make seven; the assertion stops the test before index 6
  // could be out of range.
  ASSERT_EQ(back.Rows().size(), 7u);
  // The draft holds '=x.png, so this shows that the map parser takes the guard off again.
  EXPECT_EQ(back.Rows()[6].from, "=x.png");
  EXPECT_EQ(back.Rows()[6].to, "");
}

// Three outcomes for points: one found in the list, one slot path missing from it, and one ord
// that is not a slot path.
TEST(MapDraftTest, SuggestsPointRowsFromThePointList) {
  PointList points;
  points.Add(
      "# keyname;device obj.-instance;object-name;object-type;object-instance;description\n"
      "dev;1001;AHU1;8;1001;\n"
      "sat;1001;SAT;0;3;supply air\n");
  MapDraft draft;
  draft.AddPage("a.px",
                {Widget("BtBoundLabel", "", 6, {kSat}),
                 Widget("BtBoundLabel", "", 7,
                        {{MapKind::Point, "station:|bts:x", "stored err"},
                         {MapKind::Point, "/D/AHU1/RAT", "stored placeholder 0:AV-0-P85"}})});
  // Without a map there are no given rows, so the text holds only the header and the needs.
  const std::string csv = draft.Csv(nullptr, {}, &points);
  // The search text runs to the line end, which proves that the list's note took the place of the
  // stored placeholder note.
  EXPECT_NE(csv.find("point,/D/AHU1/RAT,,1,a.px:7,BtBoundLabel,not in the point list\r\n"),
            std::string::npos)
      << csv;
  // SAT, with type 0 and instance 3 on device 1001, is suggested as 1001:AI-3.
  EXPECT_NE(csv.find("point,/D/AHU1/SAT,1001:AI-3,1,a.px:6,BtBoundLabel,suggested from the point "
                     "list: SAT on device 1001 (AHU1)\r\n"),
            std::string::npos)
      << csv;
  // A whole ord has no slot path to look up.
  EXPECT_NE(csv.find("point,station:|bts:x,,1,a.px:7,BtBoundLabel,stored err\r\n"),
            std::string::npos)
      << csv;
}

// The a=b case shows that only a leading sign is guarded, and the empty case that no first
// character is read when there is none.
TEST(DraftFieldTest, QuotesAndGuardsWhatASpreadsheetWouldMisread) {
  const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"plain", "plain"},    {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"=1+1", "'=1+1"},     {"+x", "'+x"},      {"-5", "'-5"},
      {"@sum", "'@sum"},     {"a=b", "a=b"},     {"", ""},
      {"=a,b", "\"'=a,b\""},
  };
  for (const auto& c : cases) EXPECT_EQ(DraftField(c.field), c.written) << c.field;
}

}  // namespace
}  // namespace px2dspx
