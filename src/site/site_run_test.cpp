// A site run in the test's own process, on every system: the walk with its separators, the
// mirrored output tree with non-ASCII names, report.json, collisions by letter case, the jobs.
#include "site/site_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver/site_map_file.h"
#include "inspect/legacy_file_reader.h"
#include "platform/test_files.h"
#include "platform/utf8_path.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// The separator a walk puts below a source folder given without one.
#ifdef _WIN32
constexpr char kNativeSeparator = '\\';
#else
constexpr char kNativeSeparator = '/';
#endif

// A name with non-ASCII letters, and the folder that holds it (UTF-8).
const std::string kBuilding = "Geb\xC3\xA4ude";
const std::string kOverview =
    "Kesselhaus_\xC3\x9C"
    "bersicht";

// Every regular file below a folder, by its UTF-8 path relative to it, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[Utf8OfPath(fs::relative(entry.path(), root))] = ReadAll(entry.path());
    }
  }
  return files;
}

// The path text with each "/" made the separator given.
std::string WithSeparator(std::string path, char separator) {
  for (char& c : path) c = c == '/' ? separator : c;
  return path;
}

// A JSON string's content.
std::string JsonText(const std::string& text) {
  std::string json;
  for (const char c : text) json += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return json;
}

// The lines of two pages refused because their outputs would be one file, each naming the other,
// in the order of their sources.
std::string PairRefused(const std::string& first, const std::string& firstOutput,
                        const std::string& second, const std::string& secondOutput) {
  const auto line = [](const std::string& page, const std::string& output,
                       const std::string& other) {
    return page + ": OutputNameError: the output \"" + output +
           "\" would be the same file as that of \"" + other + "\"; nothing written\n";
  };
  return line(first, firstOutput, second) + line(second, secondOutput, first);
}

class SiteRunInProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override { fs::current_path(home_); }

  // The fixture site, with a page in a folder named with non-ASCII letters.
  void MakeSite() {
    fs::copy(fs::path(PX_FIXTURE_DIR) / "site", "site", fs::copy_options::recursive);
    fs::create_directory(PathOfUtf8("site/" + kBuilding));
    fs::copy_file("site/Area/North/20_disp.px",
                  PathOfUtf8("site/" + kBuilding + "/" + kOverview + "_disp.px"));
  }

  // Runs the sources into the output folder, with the map when one is given; out gets the
  // printed lines.
  SiteRunOutcome RunInto(const std::vector<std::string>& sources, const std::string& outDir,
                         unsigned jobs, std::string& printed, const SiteMap* map = nullptr) {
    SiteRunOptions options;
    options.sources = sources;
    options.outDir = outDir;
    options.jobs = jobs;
    options.version = "0.1.0";
    options.map = map;
    if (map != nullptr) options.mapFile = "map.csv";
    std::ostringstream out;
    std::ostringstream err;
    SiteRunOutcome outcome = RunSite(options, out, err);
    EXPECT_EQ(err.str(), "");
    printed = out.str();
    return outcome;
  }

  fs::path home_;
  TemporaryFolder folder_{"px2dspx-site-run"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(SiteRunInProcessTest, TheSiteIsMirroredWithItsNamesAndTheSameForAnyJobs) {
  MakeSite();
  // Given without a separator, and with "/" after it, which the walk then keeps.
  for (const auto& [source, separator] :
       std::vector<std::pair<std::string, char>>{{"site", kNativeSeparator}, {"site/", '/'}}) {
    SCOPED_TRACE(source);
    const auto src = [&, sep = separator](const std::string& below) {
      return WithSeparator("site/" + below, sep);
    };
    std::string printed;
    const SiteRunOutcome one = RunInto({source}, "out1", 1, printed);
    EXPECT_EQ(one.pages, 8u);
    EXPECT_EQ(one.failed, 2u);
    EXPECT_EQ(one.runError, "");
    // The failure lines in the order of the source paths, each beginning with its page.
    std::istringstream lines(printed);
    std::string line;
    for (const std::string& expected : {src("broken/bad_disp.px") + ": LoadError: ",
                                        src("notes/legend_disp.px") + ": PxPageError: "}) {
      ASSERT_TRUE(std::getline(lines, line)) << printed;
      EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;

    // Outputs mirror the folders, "/" between them whatever the system; the non-ASCII page is
    // written under its own names and gives the bytes of the page it copies.
    const std::map<std::string, std::string> written = Tree("out1");
    const std::string building = kBuilding + "/k" + kOverview.substr(1) + ".dspx";
    for (const std::string& output :
         {std::string("Area/North/20.dspx"), std::string("Area/North/lobby.err"),
          std::string("Area/South/30.dvtx"), std::string("Area/South/ahu.dspx"), building,
          std::string("main.dspx")}) {
      EXPECT_EQ(written.count(output), 1u) << output;
      EXPECT_EQ(written.count("previews/" + output + ".svg"), 1u) << output;
      EXPECT_EQ(written.count("previews/" + output + ".px.svg"), 1u) << output;
      // The two pictures together within five times the converted file plus 50 KB.
      if (written.count(output) != 0 && written.count("previews/" + output + ".px.svg") != 0) {
        EXPECT_LE(written.at("previews/" + output + ".svg").size() +
                      written.at("previews/" + output + ".px.svg").size(),
                  5 * written.at(output).size() + 50 * 1024)
            << output;
      }
    }
    // With report.json, index.html, map-draft.csv and the manifest.
    EXPECT_EQ(written.size(), 3 * 6u + 4u);
    EXPECT_EQ(written.count("map-draft.csv"), 1u);
    EXPECT_EQ(written.at(building), written.at("Area/North/20.dspx"));

    const std::string report = written.at("report.json");
    for (const auto& [below, output] : std::vector<std::pair<std::string, std::string>>{
             {"Area/North/20_disp.px", "Area/North/20.dspx"},
             {std::string(kBuilding).append("/").append(kOverview).append("_disp.px"), building},
             {"main_disp.px", "main.dspx"}}) {
      std::string entry = "{\"source\": \"" + JsonText(src(below));
      entry += "\", \"output\": \"" + output + "\", \"status\": \"converted\"";
      EXPECT_NE(report.find(entry), std::string::npos) << entry << "\n" << report;
    }
    EXPECT_NE(written.at("index.html").find(kOverview), std::string::npos);

    // Eight jobs: the same lines and the same files, byte for byte.
    std::string printedByEight;
    const SiteRunOutcome eight = RunInto({source}, "out8", 8, printedByEight);
    EXPECT_EQ(eight.failed, one.failed);
    EXPECT_EQ(printedByEight, printed);
    EXPECT_TRUE(Tree("out8") == written);
    fs::remove_all("out1");
    fs::remove_all("out8");
  }
}

// Pages of two source folders whose outputs differ in letter case alone are one file on some
// systems: both are refused, each naming the other, and neither is written.
TEST_F(SiteRunInProcessTest, OutputsThatDifferInLetterCaseAreBothRefused) {
  const fs::path page = fs::path(PX_FIXTURE_DIR) / "site/Area/South/Ahu_disp.px";
  fs::create_directories("one/Area");
  fs::create_directories("two/area");
  fs::copy_file(page, "one/Area/Ahu_disp.px");
  fs::copy_file(page, "two/area/AHU_disp.px");
  fs::copy_file(page, "two/area/other_disp.px");
  std::string printed;
  const SiteRunOutcome outcome = RunInto({"two", "one"}, "out", 2, printed);
  EXPECT_EQ(outcome.pages, 3u);
  EXPECT_EQ(outcome.failed, 2u);
  const std::string first = WithSeparator("one/Area/Ahu_disp.px", kNativeSeparator);
  const std::string second = WithSeparator("two/area/AHU_disp.px", kNativeSeparator);
  EXPECT_EQ(printed, PairRefused(first, "Area/ahu.dspx", second, "area/ahu.dspx"));
  const std::map<std::string, std::string> written = Tree("out");
  EXPECT_EQ(written.count("Area/ahu.dspx") + written.count("area/ahu.dspx"), 0u);
  EXPECT_EQ(written.count("area/other.dspx"), 1u);
}

// Of five pages on one output, each line names three of the others and counts the last.
TEST_F(SiteRunInProcessTest, ALargeCollisionNamesThreeOthersAndCountsTheRest) {
  const fs::path page = fs::path(PX_FIXTURE_DIR) / "site/Area/South/Ahu_disp.px";
  const std::vector<std::string> sources = {"s1", "s2", "s3", "s4", "s5"};
  for (const std::string& source : sources) {
    fs::create_directory(source);
    fs::copy_file(page, source + "/Ahu_disp.px");
  }
  std::string printed;
  const SiteRunOutcome outcome = RunInto(sources, "out", 2, printed);
  EXPECT_EQ(outcome.failed, 5u);
  const auto quoted = [](const std::string& source) {
    return "\"" + WithSeparator(source + "/Ahu_disp.px", kNativeSeparator) + "\"";
  };
  std::string expected;
  for (std::size_t k = 0; k < sources.size(); ++k) {
    std::vector<std::string> others;
    for (std::size_t m = 0; m < sources.size() && others.size() < 3; ++m) {
      if (m != k) others.push_back(quoted(sources[m]));
    }
    expected += WithSeparator(sources[k] + "/Ahu_disp.px", kNativeSeparator) +
                ": OutputNameError: the output \"ahu.dspx\" would be the same file as that of " +
                others[0] + ", " + others[1] + ", " + others[2] + " and 1 more; nothing written\n";
  }
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(Tree("out").count("ahu.dspx"), 0u);
}

// A page of one label, or of the label and the buttons given.
std::string PageWith(const std::string& buttons = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<px media=\"workbench:WbPxMedia\"><content><BtScrollPane>\n"
         "<BtCanvasPane viewSize=\"400,300\">\n"
         "<BtLabel layout=\"1,1,50,20\" text=\"page\"/>\n" +
         buttons + "</BtCanvasPane></BtScrollPane></content></px>\n";
}

// A navigation button to the link (its "&" written as the page must write them).
std::string Button(const std::string& link) {
  return "<BtPushButton layout=\"1,30,50,20\" text=\"go\" navLink=\"" + link + "\"/>\n";
}

// A button's target as its record stores it: folders, kind and number.
struct ButtonTarget {
  std::string folder1;
  std::string folder2;
  std::int64_t kind = -1;
  std::int64_t number = -1;
  bool operator==(const ButtonTarget&) const = default;
};

ButtonTarget TargetOf(const LegacyFileModel& model, std::size_t record) {
  const FieldValues fields = model.Record(record).fields;
  return {std::string(fields.TextOr("folder1")), std::string(fields.TextOr("folder2")),
          fields.IntOr("targetKind", -1), fields.IntOr("targetNumber", -1)};
}

LegacyFileModel DecodedFile(const std::string& bytes) {
  return DecodeLegacyFile(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Page rows put their pages into their folders under their names' outputs, and every link that
// names such a page opens it: a link row for the same link wins, and a station link to a device
// template keeps its device. Without an output folder the links still resolve.
TEST_F(SiteRunInProcessTest, PageRowsPlaceTheirPagesAndTheLinksToThemOpenThem) {
  fs::create_directories("station/px/ahu");
  WriteAll("station/px/ALT_V7_Plant.px", PageWith());
  WriteAll("station/px/ahu/Ahu1_dev.px", PageWith());
  WriteAll("station/px/other.px", PageWith());
  WriteAll("station/px/menu_disp.px",
           PageWith(Button("file:^px/ALT_V7_Plant.px") +
                    Button("station:|slot:/config|deviceid=1234&amp;objecttype=&amp;"
                           "objectinst=&amp;bts:repjobfile:px/ahu/ahu1_dev.px") +
                    Button("file:^px/other.px") +
                    Button("station:|slot:/config|deviceid=&amp;objecttype=&amp;"
                           "objectinst=&amp;bts:repjobfile:area/north/99_disp.px")));
  const SiteMap map = ParseSiteMapFile(
      "kind,from,to\n"
      "page,ALT_V7_Plant.px,site/plant/100_disp.px\n"
      "page,AHU/ahu1_dev.px,site/ahu/7_dev.px\n"
      "page,other.px,site/other/6_disp.px\n"
      "link,file:^px/other.px,site/plant/100_disp.px\n"
      "page,nothere.px,s/n/1_disp.px\n"
      "point,/x,\n",
      "map.csv");
  std::string printed;
  const SiteRunOutcome outcome = RunInto({"station/px"}, "out", 1, printed, &map);
  EXPECT_EQ(outcome.failed, 0u) << printed;
  const std::map<std::string, std::string> written = Tree("out");
  for (const char* output :
       {"site/plant/100.dspx", "site/ahu/7.dvtx", "site/other/6.dspx", "menu.dspx"}) {
    EXPECT_EQ(written.count(output), 1u) << output;
  }
  // Four outputs, their previews and Px drawings, report.json, index.html, map-draft.csv and
  // the manifest.
  EXPECT_EQ(written.size(), 16u);

  const LegacyFileModel menu = DecodedFile(written.at("menu.dspx"));
  ASSERT_EQ(menu.records.size(), 5u);
  EXPECT_EQ(TargetOf(menu, 1), (ButtonTarget{"site", "plant", 0, 100}));
  EXPECT_EQ(TargetOf(menu, 2), (ButtonTarget{"site", "ahu", 1, 7}));
  EXPECT_EQ(menu.Record(2).fields.TextOr("target"), "site/ahu/7.dvtx|1234");
  EXPECT_EQ(TargetOf(menu, 3), (ButtonTarget{"site", "plant", 0, 100}));
  EXPECT_EQ(TargetOf(menu, 4), (ButtonTarget{"area", "north", 0, 99}));

  // Only the link to no page of the run is unresolved; the unused page row and the unfilled
  // row are reported.
  const std::string report = written.at("report.json");
  for (const std::string& fact : {
           std::string(R"("unusedMapRows": [)"
                       "\n    "
                       R"({"line": 6, "kind": "page", "from": "nothere.px"})"
                       "\n  ], "
                       R"("unfilledMapRows": 1, "pxColours": false,)"),
           std::string(R"("mapped": ["page file:^px/ALT_V7_Plant.px -> site/plant/100_disp.px"])"),
           std::string(R"("mapped": ["link file:^px/other.px -> site/plant/100_disp.px"])"),
           std::string(R"("unresolvedLinks": ["area/north/99.dspx"]})"),
       }) {
    EXPECT_NE(report.find(fact), std::string::npos) << fact << "\n" << report;
  }
  EXPECT_EQ(report.find(R"("unresolvedLinks": ["site/)"), std::string::npos) << report;

  // Without an output folder each page goes next to itself, its links resolved alike.
  const SiteRunOutcome alone =
      RunInto({"station/px/menu_disp.px", "station/px/other.px"}, "", 1, printed, &map);
  EXPECT_EQ(alone.failed, 0u) << printed;
  EXPECT_TRUE(fs::exists("station/px/other.err"));
  const LegacyFileModel nextToIt = DecodedFile(ReadAll("station/px/menu.dspx"));
  EXPECT_EQ(TargetOf(nextToIt, 1), (ButtonTarget{"site", "plant", 0, 100}));
  EXPECT_EQ(TargetOf(nextToIt, 2), (ButtonTarget{"site", "ahu", 1, 7}));
}

// A page placed by its row collides with a page whose own path gives the same output: both are
// refused, each naming the other.
TEST_F(SiteRunInProcessTest, APlacedPageCollidesLikeAnyOther) {
  fs::create_directories("src/Site/plant");
  WriteAll("src/plant.px", PageWith());
  WriteAll("src/Site/plant/100_DISP.px", PageWith());
  WriteAll("src/kept.px", PageWith());
  const SiteMap map = ParseSiteMapFile(
      "kind,from,to\npage,plant.px,site/plant/100_disp.px\npage,kept.px,site/kept/1_disp.px\n",
      "map.csv");
  std::string printed;
  const SiteRunOutcome outcome = RunInto({"src"}, "out", 2, printed, &map);
  EXPECT_EQ(outcome.failed, 2u);
  const std::string mirrored = WithSeparator("src/Site/plant/100_DISP.px", kNativeSeparator);
  const std::string placed = WithSeparator("src/plant.px", kNativeSeparator);
  EXPECT_EQ(printed, PairRefused(mirrored, "Site/plant/100.dspx", placed, "site/plant/100.dspx"));
  const std::map<std::string, std::string> written = Tree("out");
  EXPECT_EQ(written.count("site/kept/1.dspx"), 1u);
  EXPECT_EQ(written.count("site/plant/100.dspx") + written.count("Site/plant/100.dspx"), 0u);
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

// The draft of a site run lists what its pages need, the same for any number of jobs; filled in
// and given back as the map, it leaves none of those warnings, and the records carry its values.
TEST_F(SiteRunInProcessTest, TheDraftFilledInIsTheMapThatFinishesTheSite) {
  fs::create_directories("station/px/ahu");
  const std::string widgets =
      "<BtBoundLabel layout=\"1,60,50,20\" name=\"RAT\"><BtBoundLabelBinding "
      "ord=\"station:|slot:/Drivers/Net/AHU01/points/RAT\"/></BtBoundLabel>\n"
      "<BtLabel layout=\"1,90,50,20\" text=\"Plant\"><ValueBinding "
      "hyperlink=\"file:^px/ALT_V7_Plant.px\"/></BtLabel>\n"
      "<BtUserBitmapItem layout=\"1,120,50,20\"><BtUserItemBinding ord=\"station:|bts:bacdev:1|"
      "slot:virtual|virtual:/binaryValue_1/presentValue\" offImage=\"module://icons/off.png\" "
      "onImage=\"bts:repjobfile:/a/b.bmp\"/></BtUserBitmapItem>\n";
  WriteAll("station/px/ALT_V7_Plant.px", PageWith(widgets));
  WriteAll("station/px/ahu/Ahu1.px", PageWith(widgets));
  std::string printed;
  RunInto({"station/px"}, "one", 1, printed);
  RunInto({"station/px"}, "eight", 8, printed);
  const std::string draft = Tree("one").at("map-draft.csv");
  EXPECT_EQ(Tree("eight").at("map-draft.csv"), draft);
  const std::string header = "\xEF\xBB\xBFkind,from,to,pages,first,widget,note\r\n";
  // The source holds a "/", which the walk then keeps below it on every system.
  const std::string first = "station/px/";
  EXPECT_EQ(draft,
            header + "page,ALT_V7_Plant.px,,1," + first +
                "ALT_V7_Plant.px,,output alt_v7_plant.err is not where a link opens a page "
                "(FOLDER1/FOLDER2/NUMBER)\r\n"
                "page,ahu/Ahu1.px,,1," +
                first +
                "ahu/Ahu1.px,,output ahu/ahu1.err is not where a link opens a page "
                "(FOLDER1/FOLDER2/NUMBER)\r\n"
                "point,/Drivers/Net/AHU01/points/RAT,,2," +
                first + "ALT_V7_Plant.px:5,\"BtBoundLabel \"\"RAT\"\"\",stored placeholder " +
                "0:AV-0-P85\r\n"
                "link,file:^px/ALT_V7_Plant.px,,2," +
                first + "ALT_V7_Plant.px:6,\"BtLabel \"\"Plant\"\"\",stored as plain text\r\n" +
                "image,module://icons/off.png,,2," + first +
                "ALT_V7_Plant.px:7,BtUserBitmapItem,stored empty\r\n");

  // Every "to" filled in, in the draft's own rows.
  std::string filled = draft;
  const auto fill = [&filled](const std::string& row, const std::string& to) {
    const std::size_t at = filled.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    filled.insert(at + row.size(), to);
  };
  fill("page,ALT_V7_Plant.px,", "site/plant/100_disp.px");
  fill("page,ahu/Ahu1.px,", "site/ahu/7_disp.px");
  fill("point,/Drivers/Net/AHU01/points/RAT,", "1001:AI-3");
  fill("link,file:^px/ALT_V7_Plant.px,", "site/plant/101_disp.px");
  fill("image,module://icons/off.png,", "repjobfile:site/pumps/off.bmp");
  const SiteMap map = ParseSiteMapFile(filled, "map-draft.csv");
  const SiteRunOutcome again = RunInto({"station/px"}, "done", 1, printed, &map);
  EXPECT_EQ(again.failed, 0u) << printed;
  const std::map<std::string, std::string> written = Tree("done");
  // Every row used, nothing more needed.
  EXPECT_EQ(written.at("map-draft.csv"),
            header +
                "page,ALT_V7_Plant.px,site/plant/100_disp.px,,,,\r\n"
                "page,ahu/Ahu1.px,site/ahu/7_disp.px,,,,\r\n"
                "point,/Drivers/Net/AHU01/points/RAT,1001:AI-3,,,,\r\n"
                "link,file:^px/ALT_V7_Plant.px,site/plant/101_disp.px,,,,\r\n"
                "image,module://icons/off.png,repjobfile:site/pumps/off.bmp,,,,\r\n");
  const std::string report = written.at("report.json");
  for (const char* gone : {"placeholder", "navigates to", "stored empty"}) {
    EXPECT_EQ(report.find(gone), std::string::npos) << gone;
  }
  const LegacyFileModel plant = DecodedFile(written.at("site/plant/100.dspx"));
  ASSERT_EQ(plant.records.size(), 4u);
  // The reader names the present value's property too.
  EXPECT_EQ(plant.Record(1).fields.TextOr("point"), "1001:AI-3-P85");
  // The label the link row resolves is a button to the row's page.
  EXPECT_EQ(plant.Record(2).fields.TextOr("folder2"), "plant");
  EXPECT_EQ(plant.Record(2).fields.IntOr("targetNumber", -1), 101);
  EXPECT_EQ(written.count("site/ahu/7.dspx"), 1u);
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

// On a terminal the progress line is cleared before a page's lines, and the run ends with one
// line: the pages, converted, failed, the warnings (both labels drawn black on black, one of them
// without a layout) and the overview's path.
TEST_F(SiteRunInProcessTest, OnATerminalTheRunEndsWithItsClosingLine) {
  fs::create_directories("two");
  WriteAll("two/a_disp.px", PageWith("<BtLabel text=\"no layout\" font=\"9pt Arial\"/>\n"));
  WriteAll("two/b_disp.px", "<px");
  SiteRunOptions options;
  options.sources = {"two"};
  options.outDir = "out";
  options.jobs = 1;
  options.version = "0.1.0";
  options.progress = true;
  std::ostringstream out;
  std::ostringstream err;
  RunSite(options, out, err);
  EXPECT_EQ(out.str().rfind(WithSeparator("two/b_disp.px", kNativeSeparator) + ": LoadError: ", 0),
            0u)
      << out.str();
  const std::string progress = err.str();
  // Page 2 failed, so its line cleared the progress line drawn after page 1.
  EXPECT_NE(progress.find("px2dspx: 1 of 2 pages, 0 failed\r\033[K"), std::string::npos)
      << progress;
  const std::string closing =
      "px2dspx: 2 pages, 1 converted, 1 failed, 3 warnings, 0 stale files; overview "
      "out/index.html\n";
  ASSERT_GE(progress.size(), closing.size());
  EXPECT_EQ(progress.substr(progress.size() - closing.size()), closing) << progress;
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

// Across three runs: what the first wrote and the second did not (a page that now fails) is
// listed as stale and stays; --clean then removes exactly those files, never one put into the
// folder by hand.
TEST_F(SiteRunInProcessTest, StaleFilesAreListedAndOnlyCleanRemovesThem) {
  fs::create_directories("src");
  WriteAll("src/a_disp.px", PageWith());
  WriteAll("src/b_disp.px", PageWith());
  std::string printed;
  RunInto({"src"}, "out", 1, printed);
  WriteAll("out/mine.txt", "by hand");
  EXPECT_EQ(Tree("out").count(".px2dspx.manifest"), 1u);
  WriteAll("src/b_disp.px", "<broken");
  RunInto({"src"}, "out", 1, printed);
  std::map<std::string, std::string> written = Tree("out");
  EXPECT_EQ(written.count("b.dspx"), 1u);
  EXPECT_NE(written.at("report.json")
                .find(R"("stale": ["b.dspx", "previews/b.dspx.px.svg", "previews/b.dspx.svg"], )"
                      R"("staleRemoved": false)"),
            std::string::npos)
      << written.at("report.json");
  EXPECT_NE(written.at("index.html").find("Stale files (3)"), std::string::npos);

  SiteRunOptions options;
  options.sources = {"src"};
  options.outDir = "out";
  options.jobs = 1;
  options.version = "0.1.0";
  options.clean = true;
  std::ostringstream out;
  std::ostringstream err;
  RunSite(options, out, err);
  written = Tree("out");
  EXPECT_EQ(written.count("b.dspx"), 0u);
  EXPECT_EQ(written.count("previews/b.dspx.svg"), 0u);
  EXPECT_EQ(written.at("mine.txt"), "by hand");
  EXPECT_EQ(written.count("a.dspx"), 1u);
  EXPECT_NE(written.at("report.json")
                .find(R"("stale": ["b.dspx", "previews/b.dspx.px.svg", "previews/b.dspx.svg"], )"
                      R"("staleRemoved": true)"),
            std::string::npos);
  // Once removed, nothing is stale any more.
  RunInto({"src"}, "out", 1, printed);
  EXPECT_NE(Tree("out").at("report.json").find(R"("stale": [], )"), std::string::npos);
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

#ifndef _WIN32
// A folder below the output folder that the run would write into and that is a link to a folder
// elsewhere (the previews, a page's folder) fails the run with one line; nothing is written
// through it.
TEST_F(SiteRunInProcessTest, AFolderLinkInTheOutputFolderIsNeverWrittenThrough) {
  fs::create_directories("src/area");
  WriteAll("src/area/a_disp.px", PageWith());
  fs::create_directories("elsewhere");
  for (const char* link : {"previews", "area"}) {
    SCOPED_TRACE(link);
    const fs::path out = std::string("out-") + link;
    fs::create_directories(out);
    fs::create_directory_symlink(fs::absolute("elsewhere"), out / link);
    std::string printed;
    const SiteRunOutcome outcome = RunInto({"src"}, out.string(), 1, printed);
    EXPECT_EQ(outcome.runError, "FileCreateError: the folder \"" + (out / link).string() +
                                    "\" is a link; a run writes into real folders of its output "
                                    "folder only, so nothing was converted");
    EXPECT_TRUE(fs::is_empty("elsewhere"));
    EXPECT_FALSE(fs::exists(out / "report.json"));
  }
}
#endif

}  // namespace
}  // namespace px2dspx
