// Tests of the site map: the rows it reads, the faults it refuses with their lines, its lookups.
#include "px/site_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace px2dspx {
namespace {

// ColumnOf finds the columns by name, ignoring case and the spaces around " To ", so their order
// is free and a column it is not asked for, such as the note, is skipped.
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
  // A doubled quote inside a quoted field reads as one quote, and from is compared in that form.
  EXPECT_EQ(rows[3].from, "pump \"on\".png");
}

// Spreadsheets export with the separator of their locale, end lines with a CR alone on some
// systems, guard a leading "=", "+", "-" or "@" with "'", and leave cells empty.
TEST(SiteMap, ReadsTheMapsSpreadsheetsWrite) {
  // The same three rows are written with each separator, and another separator stands inside some
  // fields as plain text. So "a;b" needs quotes in the semicolon form only.
  const struct {
    std::string name;
    std::string csv;
  } kForms[] = {
      {"semicolons",
       "kind;from;to;\"note, with a comma\"\n"
       "point;'=A1;1:AV-1;x,y\n"
       "link;\"a;b\";'-x/y/1_disp.px;\n"
       "image;'@pic;\n"},
      {"tabs",
       "\"kind\"\tfrom\tto\n"
       "point\t'=A1\t1:AV-1\tx;y\n"
       "link\ta;b\t'-x/y/1_disp.px\n"
       "image\t'@pic\t\n"},
      {"CR line ends",
       "kind,from,to\r"
       "point,'=A1,1:AV-1\r"
       "link,a;b,'-x/y/1_disp.px\r"
       "image,'@pic,\r"},
  };
  for (const auto& form : kForms) {
    SCOPED_TRACE(form.name);
    const SiteMap map = SiteMap::Parse(form.csv);
    const std::vector<MapRow>& rows = map.Rows();
    // This must be an ASSERT, since the checks below index the rows and would read past the end if
    // one were lost.
    ASSERT_EQ(rows.size(), 3u);
    // The guard is dropped before the row is stored, so lookups must use "=A1", not "'=A1".
    EXPECT_EQ(rows[0].from, "=A1");
    EXPECT_EQ(rows[0].to, "1:AV-1");
    EXPECT_EQ(rows[1].from, "a;b");
    EXPECT_EQ(rows[1].to, "-x/y/1_disp.px");
    EXPECT_EQ(rows[1].line, 3u);
    // The unfilled row is kept, counted, never found and never unused.
    EXPECT_EQ(rows[2].from, "@pic");
    // An empty to skips RefuseBlanks and RefuseBadTo. RefuseBlanks reads the first and last
    // characters, so it must not be given an empty text.
    EXPECT_EQ(rows[2].to, "");
    EXPECT_EQ(rows[2].line, 4u);
    EXPECT_EQ(map.UnfilledRows(), 1u);
    // The search does reach this row in the index; Find then gives none because its to is empty.
    EXPECT_EQ(map.FindImage("@pic"), std::nullopt);
    EXPECT_EQ(map.UnusedRows({}), (std::vector<std::size_t>{0, 1}));
  }
  // A "'" before anything else stands as written.
  const SiteMap kept = SiteMap::Parse("kind,from,to\nlink,''=a,'x/y/1_disp.px\nlink,',b\n");
  // Unguarded looks at the second character, which here is another "'" and not "=", "+", "-" or
  // "@", so both stay.
  EXPECT_EQ(kept.Rows()[0].from, "''=a");
  EXPECT_EQ(kept.Rows()[0].to, "'x/y/1_disp.px");
  // A field of one character is too short to hold a guard, so the second character is not looked
  // at.
  EXPECT_EQ(kept.Rows()[1].from, "'");
}

TEST(SiteMap, MalformedRowsNameTheirLine) {
  const struct {
    std::string csv;
    std::size_t line;
    // Messages are compared whole, so a change of wording in the parser needs the same change
    // here. In the duplicate cases, the link row for "/a" does not clash with the point rows
    // because each kind has its own index, while a page row with an empty to still claims its
    // from.
    std::string message;
  } cases[] = {
      {"", 1, "no header row with the columns kind, from and to"},
      {"kind,from\npoint,a", 1, "the header row has no \"to\" column"},
      {"from,to\npoint,a", 1, "the header row has no \"kind\" column"},
      {"kind,to,x\n", 1, "the header row has no \"from\" column"},
      {"kind,from,to\npoint,/a,1:AV-1\npicture,a,b", 3,
       "unknown kind \"picture\" (point, link, image or page)"},
      {"kind,from,to\n,a,b", 2, "the row has no kind"},
      {"kind,from,to\nlink,,b", 2, "the row has an empty \"from\""},
      {"kind,from,to\nimage,,a", 2, "the row has an empty \"from\""},
      {"kind,from,to\nimage, a,b", 2, "the \"from\" \" a\" has blanks at its start"},
      {"kind,from,to\nimage,a,b\t", 2, "the \"to\" \"b\t\" has blanks at its end"},
      {"kind;from;to\npoint;\" /a\n\";", 2,
       "the \"from\" \" /a\n\" has blanks at its start and end"},
      {"kind,from,to\r\rpoint,/a,1:AV-1\rpoint,/b,AV-7", 4,
       "\"AV-7\" is not a point reference such as 1234:AV-7"},
      {"kind,from,to\rlink,\"a\rb\"x,c", 3, "text after the closing quote of a field"},
      {"kind,from,to\npoint,/a,AV-7", 2, "\"AV-7\" is not a point reference such as 1234:AV-7"},
      {"kind,from,to\npoint,/a,1234:AV-7\nlink,/a,x\n\npoint,/a,1:AV-2", 5,
       "a second point row for \"/a\" (the first is on line 2)"},
      {"kind,from,to\nlink,\"a,b", 2, "a quoted field is not closed"},
      {"kind,from,to\npage,a.px,site/plant/100.px", 2,
       "\"site/plant/100.px\" is not a page link FOLDER1/FOLDER2/NAME whose name ends in "
       "_disp.px, _dev.px or _obj.px"},
      {"kind,from,to\npage,a.px,plant/100_disp.px", 2,
       "\"plant/100_disp.px\" is not a page link FOLDER1/FOLDER2/NAME whose name ends in "
       "_disp.px, _dev.px or _obj.px"},
      {"kind,from,to\npage,a.px,site//100_disp.px", 2,
       "\"site//100_disp.px\" is not a page link FOLDER1/FOLDER2/NAME whose name ends in "
       "_disp.px, _dev.px or _obj.px"},
      {"kind,from,to\npage,a.px,site/plant/x/100_disp.px", 2,
       "\"site/plant/x/100_disp.px\" is not a page link FOLDER1/FOLDER2/NAME whose name ends in "
       "_disp.px, _dev.px or _obj.px"},
      {"kind,from,to\npage,a.px,site/plant/100_disp.px|main", 2,
       "\"site/plant/100_disp.px|main\" is not a page link FOLDER1/FOLDER2/NAME whose name ends "
       "in _disp.px, _dev.px or _obj.px"},
      {"kind,from,to\npage,px/A.px,s/p/1_disp.px\npage,PX/a.PX,\n", 3,
       "a second page row for \"PX/a.PX\" (the first is on line 2)"},
      {"kind,from,to\npage,a.px,s/p/1_disp.px\npage,b.px,S/P/1_DISP.px\n", 3,
       "a second page row to \"S/P/1_DISP.px\" (the first is on line 2)"},
  };
  for (const auto& c : cases) {
    try {
      SiteMap::Parse(c.csv);
      // Reached only when Parse accepts the text; it records the failure and lets the remaining
      // cases run.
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
  // No row has this whole ord, so SlotPathOf cuts it at the "|" before "bql:y" and the slot path
  // finds row 0.
  EXPECT_EQ(map.FindPoint("station:|slot:/Drivers/AHU1/points/SAT|bql:y"), 0u);
  // Only the page indexes fold letter case; points, slots, links and images must match exactly.
  EXPECT_EQ(map.FindPoint("station:|slot:/Drivers/AHU1/points/sat"), std::nullopt);
  // A bare path has no "slot:" marker, but its row is in the index of whole ords as well, so the
  // first lookup finds it.
  EXPECT_EQ(map.FindPoint("/Drivers/AHU1/points/SAT"), 0u);
  EXPECT_EQ(map.FindPoint("file:^px/menu.px"), std::nullopt);
  EXPECT_EQ(map.FindLink("file:^px/menu.px"), 2u);
  EXPECT_EQ(map.FindImage("file:^px/menu.px"), std::nullopt);

  // The use keeps a reference to the map and gives out views of its rows, so the map must outlive
  // it.
  SiteMapUse use(map);
  EXPECT_EQ(use.Point("station:|slot:/Drivers/AHU1/points/SAT"), "1:AV-1");
  // An unmapped picture comes back as the caller's own view and is not noted, so the list below
  // holds the point alone.
  EXPECT_EQ(use.Image("pump.png"), "pump.png");
  EXPECT_EQ(use.TakeMapped(),
            std::vector<std::string>{"point station:|slot:/Drivers/AHU1/points/SAT -> 1:AV-1"});
  EXPECT_TRUE(use.TakeMapped().empty());
  // TakeMapped empties the texts only; the used rows add up over the whole conversion.
  EXPECT_EQ(use.UsedRows(), std::vector<std::size_t>{0});
  // Repeated row numbers and those past the end, such as 7 with three rows, are ignored.
  EXPECT_EQ(map.UnusedRows({0, 0, 7}), (std::vector<std::size_t>{1, 2}));
}

// A row not filled in is not there for the lookups: the slot-path row under an unfilled
// whole-ord row applies.
TEST(SiteMap, AnUnfilledRowIsNotApplied) {
  const SiteMap map = SiteMap::Parse(
      "kind,from,to\n"
      "point,/AHU1/SAT,1:AV-1\n"
      "point,station:|slot:/AHU1/SAT,\n"
      "link,file:^px/menu.px,\n");
  // The whole-ord lookup meets row 1, whose empty to counts as no match, so FindPoint goes on to
  // the slot path and finds row 0.
  EXPECT_EQ(map.FindPoint("station:|slot:/AHU1/SAT"), 0u);
  EXPECT_EQ(map.FindLink("file:^px/menu.px"), std::nullopt);
  EXPECT_EQ(map.UnfilledRows(), 2u);
  EXPECT_EQ(map.UnusedRows({}), std::vector<std::size_t>{0});
}

// A link names a page by its path below its source folder, whole or after a "/", with or
// without "file:^", letter case ignored; a link row for the link wins.
TEST(SiteMap, PageRowsPlaceTheirPagesAndResolveTheLinksThatNameThem) {
  const SiteMap map = SiteMap::Parse(
      "kind,from,to\n"
      "page,ALT_V7_Plant.px,site/plant/100_disp.px\n"
      "page,ahu/Ahu1.px,site/ahu/7_dev.px\n"
      "link,file:^px/ahu/ahu1.px,site/other/8_disp.px\n"
      "page,later.px,\n");
  const struct {
    std::string link;
    // FindNamedPage tries the lower-cased link without "file:^", then the text after each "/" in
    // turn: "px/alt_v7_plant.px" fails and "alt_v7_plant.px" gives row 0. A name starting with
    // "my_" never lines up with a "/", and a trailing "|x" stays in the text and spoils the match.
    // Link rows compare exactly, so "file:^px/AHU/AHU1.px" misses row 2 and falls to page row 1.
    std::optional<std::size_t> row;
  } kLinks[] = {
      {"file:^px/ALT_V7_Plant.px", 0},
      {"FILE:^alt_v7_plant.PX", 0},
      {"station:|slot:/x|bts:repjobfile:displays/alt_v7_plant.px", 0},
      {"file:^px/ALT_V7_Plant.px|x", std::nullopt},
      {"file:^px/my_ALT_V7_Plant.px", std::nullopt},
      {"file:^px/AHU/AHU1.px", 1},
      {"file:^px/ahu/ahu1.px", 2},
      {"file:^x/Ahu1.px", std::nullopt},
      {"later.px", std::nullopt},
  };
  for (const auto& c : kLinks) EXPECT_EQ(map.FindLink(c.link), c.row) << c.link;
  EXPECT_EQ(map.FindPage("alt_v7_PLANT.px"), 0u);
  EXPECT_EQ(map.FindPage("Ahu/AHU1.px"), 1u);
  // FindPage compares the whole path and does not try its parts after a "/", unlike FindLink.
  EXPECT_EQ(map.FindPage("AHU1.px"), std::nullopt);
  EXPECT_EQ(map.FindPage("later.px"), std::nullopt);

  // Only a page row to a template keeps the link's own target part.
  SiteMapUse use(map);
  const std::optional<MappedLink> display = use.MapLink("file:^px/ALT_V7_Plant.px");
  ASSERT_TRUE(display);
  EXPECT_EQ(display->to, "site/plant/100_disp.px");
  EXPECT_FALSE(display->keepsTarget);
  const std::optional<MappedLink> device = use.MapLink("file:^px/ahu/AHU1.px");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->to, "site/ahu/7_dev.px");
  // The to ends in "_dev.px", one of the two template endings that IsTemplateLink accepts.
  EXPECT_TRUE(device->keepsTarget);
  EXPECT_FALSE(use.MapLink("file:^px/ahu/ahu1.px")->keepsTarget);
  // The kind shown is that of the row that matched, so a link resolved through a page row reads
  // "page". The value keeps its own letter case, and the texts follow the order of the calls.
  EXPECT_EQ(use.TakeMapped(),
            (std::vector<std::string>{"page file:^px/ALT_V7_Plant.px -> site/plant/100_disp.px",
                                      "page file:^px/ahu/AHU1.px -> site/ahu/7_dev.px",
                                      "link file:^px/ahu/ahu1.px -> site/other/8_disp.px"}));
  EXPECT_EQ(use.UsedRows(), (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
}  // namespace px2dspx
