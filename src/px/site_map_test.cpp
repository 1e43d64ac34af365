// Tests of the site map: the rows it reads, the faults it refuses with their lines, its lookups.
#include "px/site_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace px2dspx {
namespace {

// Feeds small CSV texts to Parse and checks the rows, the errors and the lookups that follow. The
// texts are written so that line numbers and row numbers drift apart, through a header, skipped
// rows and blank lines. The last test also runs a SiteMapUse over its map, to check which uses are
// recorded and what draining the mapped texts leaves behind.
TEST(SiteMap, ReadsRowsWhateverTheOtherColumns) {
  const SiteMap map = SiteMap::Parse(
      "\xEF\xBB\xBFnote, To ,KIND,from\r\n"
      "supply air,1234:AV-7,point,station:|slot:/Drivers/AHU1/points/SAT\r\n"
      ",1234:AV-8-P87[2],Point,/Drivers/AHU1/points/RAT\r\n"
      ",,,\r\n"
      "\"a, b\",\"site/plant/100_disp.px\",link,file:^px/menu.px\r\n"
      ",repjobfile:site/pumps/pump_on.bmp,image,\"pump \"\"on\"\".png\"\r\n");
  const std::vector<MapRow>& rows = map.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].kind, MapKind::Point);
  EXPECT_EQ(rows[0].from, "station:|slot:/Drivers/AHU1/points/SAT");
  EXPECT_EQ(rows[0].to, "1234:AV-7");
  EXPECT_EQ(rows[0].line, 2u);
  EXPECT_EQ(rows[1].to, "1234:AV-8-P87[2]");
  EXPECT_EQ(rows[2].kind, MapKind::Link);
  EXPECT_EQ(rows[2].line, 5u);
  EXPECT_EQ(rows[3].kind, MapKind::Image);
  // A doubled quote inside a quoted field stands for one quote.
  EXPECT_EQ(rows[3].from, "pump \"on\".png");
}

TEST(SiteMap, MalformedRowsNameTheirLine) {
  const struct {
    std::string csv;
    std::size_t line;
    std::string message;
  } kCases[] = {
      {"", 1, "no header row with the columns kind, from and to"},
      {"kind,from\npoint,a", 1, "the header row has no \"to\" column"},
      {"from,to\npoint,a", 1, "the header row has no \"kind\" column"},
      {"kind,to,x\n", 1, "the header row has no \"from\" column"},
      {"kind,from,to\npoint,/a,1:AV-1\npicture,a,b", 3,
       "unknown kind \"picture\" (point, link or image)"},
      {"kind,from,to\n,a,b", 2, "the row has no kind"},
      {"kind,from,to\nlink,,b", 2, "the row has an empty \"from\""},
      {"kind,from,to\nimage,a", 2, "the row has an empty \"to\""},
      {"kind,from,to\npoint,/a,AV-7", 2, "\"AV-7\" is not a point reference such as 1234:AV-7"},
      {"kind,from,to\npoint,/a,1234:AV-7\nlink,/a,x\n\npoint,/a,1:AV-2", 5,
       "a second point row for \"/a\" (the first is on line 2)"},
      {"kind,from,to\nlink,\"a,b", 2, "a quoted field is not closed"},
  };
  // Both the line and the full message must match, and a text that parses without an error fails
  // the test.
  for (const auto& c : kCases) {
    try {
      SiteMap::Parse(c.csv);
      ADD_FAILURE() << c.csv;
    } catch (const CsvError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.csv;
      EXPECT_EQ(std::string(e.what()), c.message) << c.csv;
    }
  }
}

TEST(SiteMap, AWholeOrdWinsOverItsSlotPath) {
  const SiteMap map = SiteMap::Parse(
      "kind,from,to\n"
      "point,/Drivers/AHU1/points/SAT,1:AV-1\n"
      "point,station:|slot:/Drivers/AHU1/points/SAT|bql:x,2:AV-2\n"
      "link,file:^px/menu.px,site/plant/100_disp.px\n");
  EXPECT_EQ(map.FindPoint("station:|slot:/Drivers/AHU1/points/SAT"), 0u);
  EXPECT_EQ(map.FindPoint("station:|slot:/Drivers/AHU1/points/SAT|bql:x"), 1u);
  // No row has this whole ord, so the slot path, cut at the second '|', leads to row 0.
  EXPECT_EQ(map.FindPoint("station:|slot:/Drivers/AHU1/points/SAT|bql:y"), 0u);
  // Paths are case-sensitive, unlike the column and kind names.
  EXPECT_EQ(map.FindPoint("station:|slot:/Drivers/AHU1/points/sat"), std::nullopt);
  EXPECT_EQ(map.FindPoint("/Drivers/AHU1/points/SAT"), 0u);
  // Row 2 has this from, but as a link, so point and image lookups miss it.
  EXPECT_EQ(map.FindPoint("file:^px/menu.px"), std::nullopt);
  EXPECT_EQ(map.FindLink("file:^px/menu.px"), 2u);
  EXPECT_EQ(map.FindImage("file:^px/menu.px"), std::nullopt);

  SiteMapUse use(map);
  EXPECT_EQ(use.Point("station:|slot:/Drivers/AHU1/points/SAT"), "1:AV-1");
  // An unmapped picture comes back as given and leaves no mapped text, as the single entry below
  // shows.
  EXPECT_EQ(use.Image("pump.png"), "pump.png");
  EXPECT_EQ(use.TakeMapped(),
            std::vector<std::string>{"point station:|slot:/Drivers/AHU1/points/SAT -> 1:AV-1"});
  EXPECT_TRUE(use.TakeMapped().empty());
  // Taking the texts does not clear the used rows.
  EXPECT_EQ(use.UsedRows(), std::vector<std::size_t>{0});
  // The repeated 0 counts once and 7 is beyond the three rows.
  EXPECT_EQ(map.UnusedRows({0, 0, 7}), (std::vector<std::size_t>{1, 2}));
}

}  // namespace
}  // namespace px2dspx
