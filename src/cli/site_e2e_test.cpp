// End-to-end runs of the executable over several pages and over the fixture site with --out.
#ifdef _WIN32
#include <gtest/gtest.h>

// These runs need a POSIX shell and symbolic links; site_run_test.cpp runs a site on Windows.
TEST(SiteRunTest, NeedsAPosixShell) { GTEST_SKIP() << "no POSIX shell on Windows"; }
#else
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shell_testing.h"
#include "platform/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// Every regular file below a folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), root).generic_string()] = ReadAll(entry.path());
    }
  }
  return files;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SiteRunTest : public ::testing::Test {
 protected:
  // The fixture site in the work folder, with what a repository cannot hold: a twin differing in
  // letter case, a link to a folder that makes a loop, a link to a page, a link to nothing.
  void MakeSite() {
    fs::copy(fs::path(PX_FIXTURE_DIR) / "site", dir_ / "site", fs::copy_options::recursive);
    fs::copy_file(dir_ / "site/Area/South/Ahu_disp.px", dir_ / "site/Area/South/ahu_DISP.px");
    fs::create_directory_symlink("..", dir_ / "site/Area/loop");
    fs::create_symlink("Area/North/Lobby.PX", dir_ / "site/alias_disp.px");
    fs::create_symlink("missing", dir_ / "site/gone_disp.px");
    // A page inside the output folder, which lies inside the site: never walked.
    fs::create_directories(dir_ / "site/out");
    WriteAll(dir_ / "site/out/stale_disp.px", "<stale/>");
  }

  // Runs the executable with the arguments in the work folder.
  ShellOutcome Run(const std::string& args) {
    return RunShell(PX2DSPX_EXE, "cd " + ShellQuoted(dir_.string()) + " && \"$EXE\" " + args, 60,
                    dir_ / ".out", dir_ / ".err");
  }

  TemporaryFolder folder_{"px2dspx-site"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(SiteRunTest, TheFixtureSiteGivesTheFactsOfItsRules) {
  MakeSite();
  const ShellOutcome run = Run("--jobs 1 --out site/out site");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "");
  // One line per failed page, in the order of the source paths.
  const std::vector<std::string> lines = Lines(run.out);
  const std::vector<std::string> failed = {
      "site/Area/South/Ahu_disp.px: OutputNameError: ",
      "site/Area/South/ahu_DISP.px: OutputNameError: ",
      "site/broken/bad_disp.px: LoadError: ",
      "site/gone_disp.px: FileNotFoundError: ",
      "site/notes/legend_disp.px: PxPageError: not a Px page",
  };
  ASSERT_EQ(lines.size(), failed.size()) << run.out;
  for (std::size_t i = 0; i < failed.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(failed[i], 0), 0u) << lines[i];
  }
  // Each twin names the other.
  EXPECT_NE(lines[0].find("\"site/Area/South/ahu_DISP.px\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"site/Area/South/Ahu_disp.px\""), std::string::npos);

  const std::string report = ReadAll(dir_ / "site/out/report.json");
  // Five converted: records 2 (label, button), 1, 1, 1 (the link to Lobby.PX) and 5 on the main
  // page (label, three buttons, the bound label); dropped there: the unknown element (the comment
  // is no widget); six warnings: the bound label's ord, and the label of each converted page,
  // whose text is drawn in the format's black on its own opaque black.
  EXPECT_NE(report.find("\"run\": {\"version\": \"0.1.0\", \"totals\": {\"pages\": 10, "
                        "\"converted\": 5, \"failed\": 5, \"records\": 10, "
                        "\"widgetsDropped\": 1, \"warnings\": 6},\n          "
                        "\"map\": null, \"unusedMapRows\": [], \"unfilledMapRows\": 0, "
                        "\"pxColours\": false,\n          \"stale\": [], \"staleRemoved\": false}"),
            std::string::npos)
      << report;
  // Each page's facts, one adjacent pair of literals per page.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  const std::vector<std::string> pages = {
      R"({"source": "site/Area/North/20_disp.px", "output": "Area/North/20.dspx", )"
      R"("status": "converted", "error": null, "records": 2, )",
      R"({"source": "site/Area/North/Lobby.PX", "output": "Area/North/lobby.err", )"
      R"("status": "converted", "error": null, "records": 1, )",
      R"({"source": "site/Area/South/30_dev.px", "output": "Area/South/30.dvtx", )"
      R"("status": "converted", "error": null, "records": 1, )",
      R"({"source": "site/Area/South/Ahu_disp.px", "output": null, "status": "failed", )"
      R"("error": "OutputNameError: )",
      R"({"source": "site/Area/South/ahu_DISP.px", "output": null, "status": "failed", )"
      R"("error": "OutputNameError: )",
      R"({"source": "site/alias_disp.px", "output": "alias.dspx", "status": "converted", )"
      R"("error": null, "records": 1, )",
      R"({"source": "site/broken/bad_disp.px", "output": null, "status": "failed", )"
      R"("error": "LoadError: )",
      R"({"source": "site/gone_disp.px", "output": null, "status": "failed", )"
      R"("error": "FileNotFoundError: )",
      R"({"source": "site/main_disp.px", "output": "main.dspx", "status": "converted", )"
      R"("error": null, "records": 5, )",
      R"({"source": "site/notes/legend_disp.px", "output": null, "status": "failed", )"
      R"("error": "PxPageError: )",
  };
  // NOLINTEND(bugprone-suspicious-missing-comma)
  std::size_t at = 0;
  for (const std::string& page : pages) {
    const std::size_t found = report.find(page, at);
    EXPECT_NE(found, std::string::npos) << "in order: " << page;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(report.find("stale_disp"), std::string::npos);
  EXPECT_EQ(report.find("readme"), std::string::npos);
  // The main page's widgets, as the report lines give them.
  for (const char* widget : {
           R"({"index": 0, "element": "BtLabel", "kind": "dotText", "record": 0, "warnings": )"
           R"(["0 BtLabel (line 7): text \"Main\" is drawn in #000000 on #000000: invisible"], )"
           R"("mapped": [], "line": 7})",
           R"({"index": 1, "element": "#comment", "kind": "dotDisplay", )"
           R"("reason": "not a converted kind", "warnings": [], "mapped": [], "line": 0})",
           R"({"index": 5, "element": "BtBoundLabel", "kind": "dotReadOnly", "record": 4, )"
           R"("warnings": ["5 BtBoundLabel (line 14): ord station:|slot:/Drivers/ahu1/points/)"
           R"(SupplyTemp is not a virtual point; stored placeholder 0:AV-0-P85"], )"
           R"("mapped": [], "line": 14})",
       }) {
    EXPECT_NE(report.find(widget), std::string::npos) << widget;
  }
  // Of the links, North (folders in another letter case) and the device template resolve; the
  // roof page is not in the site.
  const std::size_t links = report.find("\"unresolvedLinks\": [\"");
  EXPECT_EQ(links, report.find("\"unresolvedLinks\": [\"area/north/99.dspx\"]}"));
  EXPECT_GT(links, report.find("\"source\": \"site/main_disp.px\""));
  EXPECT_EQ(report.find("\"unresolvedLinks\": [\"", links + 1), std::string::npos);

  // Every output is the file the page gives alone; each has its preview and Px drawing; no spill is
  // left.
  const std::map<std::string, std::string> written = Tree(dir_ / "site/out");
  const std::map<std::string, std::string> alone = {
      {"Area/North/20.dspx", "site/Area/North/20_disp.px"},
      {"Area/North/lobby.err", "site/Area/North/Lobby.PX"},
      {"Area/South/30.dvtx", "site/Area/South/30_dev.px"},
      {"alias.dspx", "site/alias_disp.px"},
      {"main.dspx", "site/main_disp.px"},
  };
  for (const auto& [output, source] : alone) {
    const fs::path single = dir_ / "single";
    fs::create_directories(single);
    const fs::path page = single / fs::path(source).filename();
    fs::copy_file(dir_ / source, page);
    const ShellOutcome one = Run(ShellQuoted(page.string()));
    EXPECT_EQ(one.exitCode, 0) << source << ": " << one.out;
    const std::string name = fs::path(output).filename().string();
    ASSERT_TRUE(written.count(output)) << output;
    EXPECT_EQ(written.at(output), ReadAll(single / name)) << output;
    EXPECT_EQ(written.count("previews/" + output + ".svg"), 1u) << output;
    EXPECT_EQ(written.count("previews/" + output + ".px.svg"), 1u) << output;
    fs::remove_all(single);
  }
  // The outputs, the previews and Px drawings, the report, the overview, the map draft, the
  // manifest and the stale page; nothing else.
  EXPECT_EQ(written.size(), 3 * alone.size() + 5);
  EXPECT_TRUE(written.count("index.html"));
  EXPECT_TRUE(written.count("map-draft.csv"));

  // The same results with eight jobs.
  fs::rename(dir_ / "site/out", dir_ / "one-job");
  fs::create_directories(dir_ / "site/out");
  WriteAll(dir_ / "site/out/stale_disp.px", "<stale/>");
  const ShellOutcome eight = Run("--jobs 8 --out site/out site");
  EXPECT_EQ(eight.exitCode, 1);
  EXPECT_EQ(eight.out, run.out);
  EXPECT_TRUE(Tree(dir_ / "site/out") == written);
}

TEST_F(SiteRunTest, SeveralPagesWithoutAnOutputFolder) {
  const std::string page =
      "<?xml version=\"1.0\"?>\n<px media=\"workbench:WbPxMedia\"><content><BtScrollPane>"
      "<BtCanvasPane viewSize=\"800,600\"><BtLabel layout=\"1,2,30,40\" text=\"A\" "
      "foreground=\"#FFFFFF\"/>"
      "</BtCanvasPane></BtScrollPane></content></px>\n";
  WriteAll(dir_ / "a_disp.px", page);
  WriteAll(dir_ / "B_dev.px", page);
  fs::create_directory(dir_ / "folder");
  const ShellOutcome run = Run("--report a_disp.px missing_disp.px folder B_dev.px");
  EXPECT_EQ(run.exitCode, 1);
  // Pages in the order given, each page's lines under a line naming it, then its failure line.
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 8u) << run.out;
  EXPECT_EQ(lines[0], "a_disp.px:");
  EXPECT_EQ(lines[1], "0 BtLabel dotText: converted as record 0");
  EXPECT_EQ(lines[2], "missing_disp.px:");
  EXPECT_EQ(lines[3], "missing_disp.px: FileNotFoundError: no file at \"missing_disp.px\"");
  EXPECT_EQ(lines[4], "folder:");
  EXPECT_EQ(lines[5].rfind("folder: LoadError: \"folder\" is a folder", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6], "B_dev.px:");
  EXPECT_EQ(lines[7], "0 BtLabel dotText: converted as record 0");
  EXPECT_EQ(ReadAll(dir_ / "a.dspx").size(), 394u + 125u + 2u - 4u);
  EXPECT_TRUE(fs::exists(dir_ / "b.dvtx"));

  // All converted: exit 0 and nothing printed.
  const ShellOutcome good = Run("a_disp.px B_dev.px");
  EXPECT_EQ(good.exitCode, 0);
  EXPECT_EQ(good.out, "");

  // A page whose output would replace another page of the run is refused; the other converts.
  WriteAll(dir_ / "x_disp.px.px", page);
  WriteAll(dir_ / "x.dspx.px", page);
  const std::string before = ReadAll(dir_ / "x.dspx.px");
  const ShellOutcome replacing = Run("--out . x_disp.px.px x.dspx.px");
  EXPECT_EQ(replacing.exitCode, 1);
  EXPECT_EQ(replacing.out,
            "x_disp.px.px: OutputNameError: the output \"x.dspx.px\" would replace the page "
            "\"x.dspx.px\" of the run; nothing written\n");
  EXPECT_EQ(ReadAll(dir_ / "x.dspx.px"), before);
  EXPECT_TRUE(fs::exists(dir_ / "x.dspx.err"));

  // An output folder that cannot be made: one line, exit 1.
  WriteAll(dir_ / "file", "");
  const ShellOutcome blocked = Run("--out file/out a_disp.px");
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_EQ(blocked.out.rfind("FileCreateError: cannot create the output folder \"file/out\"", 0),
            0u)
      << blocked.out;
  EXPECT_EQ(std::count(blocked.out.begin(), blocked.out.end(), '\n'), 1);
}

// A site run with a map and --strict: each page converted and reported as the one-page run does
// it, the warned page failed and not written, the map's unused rows listed; the same for any
// number of jobs.
// --px-colours reaches every mode: a page alone, several pages and a site run, with --map and
// --strict; each output is the page written with the colours Px gives it, and report.json says so.
TEST_F(SiteRunTest, ThePxColoursInEveryMode) {
  const auto page = [](const std::string& canvas, const std::string& label) {
    return "<?xml version=\"1.0\"?>\n<px media=\"workbench:WbPxMedia\"><content><BtScrollPane>"
           "<BtCanvasPane viewSize=\"800,600\"" +
           canvas + "><BtLabel layout=\"1,2,30,40\" text=\"A\"" + label +
           "/></BtCanvasPane></BtScrollPane></content></px>\n";
  };
  fs::create_directories(dir_ / "src");
  fs::create_directories(dir_ / "as");
  WriteAll(dir_ / "src/a_disp.px", page("", ""));
  WriteAll(dir_ / "as/a_disp.px",
           page(" backgroundColor=\"#00000000\"", " background=\"transparent\""));
  WriteAll(dir_ / "map.csv", "kind,from,to\n");
  ASSERT_EQ(Run("as/a_disp.px").exitCode, 0);
  const std::string expected = ReadAll(dir_ / "as/a.dspx");

  // Without the option the label is black on black, which --strict refuses.
  EXPECT_EQ(Run("--strict src/a_disp.px").exitCode, 1);
  const ShellOutcome alone = Run("--px-colours --strict --map map.csv src/a_disp.px");
  EXPECT_EQ(alone.exitCode, 0) << alone.out;
  EXPECT_EQ(ReadAll(dir_ / "src/a.dspx"), expected);
  fs::remove(dir_ / "src/a.dspx");
  WriteAll(dir_ / "src/b_disp.px", page("", ""));
  EXPECT_EQ(Run("--px-colors --strict src/a_disp.px src/b_disp.px").exitCode, 0);
  EXPECT_EQ(ReadAll(dir_ / "src/a.dspx"), expected);
  EXPECT_EQ(ReadAll(dir_ / "src/b.dspx"), expected);

  const ShellOutcome site = Run("--px-colours --strict --map map.csv --out out src");
  EXPECT_EQ(site.exitCode, 0) << site.out;
  EXPECT_EQ(ReadAll(dir_ / "out/a.dspx"), expected);
  EXPECT_NE(ReadAll(dir_ / "out/report.json").find("\"unfilledMapRows\": 0, \"pxColours\": true,"),
            std::string::npos);
}

TEST_F(SiteRunTest, AMapAndTheStrictRunOverASite) {
  const fs::path fixtures(PX_FIXTURE_DIR);
  fs::create_directories(dir_ / "src/plant");
  fs::copy_file(fixtures / "site_map_disp.px", dir_ / "src/plant/map_disp.px");
  fs::copy_file(fixtures / "site_map.csv", dir_ / "map.csv");
  WriteAll(dir_ / "src/ok_disp.px",
           "<?xml version=\"1.0\"?>\n<px media=\"workbench:WbPxMedia\"><content><BtScrollPane>"
           "<BtCanvasPane viewSize=\"800,600\"><BtLabel layout=\"1,2,30,40\" text=\"A\" "
           "foreground=\"#FFFFFF\"/>"
           "</BtCanvasPane></BtScrollPane></content></px>\n");
  // Two warnings: the canvas has no view size, the label no layout.
  WriteAll(
      dir_ / "src/warn_disp.px",
      "<?xml version=\"1.0\"?>\n<px media=\"workbench:WbPxMedia\"><content><BtScrollPane>\n"
      "<BtCanvasPane>\n<BtLabel text=\"No layout\" font=\"9pt Arial\" foreground=\"#FFFFFF\"/>\n"
      "</BtCanvasPane></BtScrollPane></content></px>\n");
  // Each page alone, as the one-page run converts and reports it.
  fs::create_directories(dir_ / "single");
  std::map<std::string, ShellOutcome> alone;
  for (const char* page : {"ok_disp.px", "plant/map_disp.px", "warn_disp.px"}) {
    const fs::path copy = dir_ / "single" / fs::path(page).filename();
    fs::copy_file(dir_ / "src" / page, copy);
    alone[page] = Run("--report --strict --map map.csv " + ShellQuoted(copy.string()));
  }
  EXPECT_EQ(alone["warn_disp.px"].exitCode, 1);
  EXPECT_FALSE(fs::exists(dir_ / "single/warn.dspx"));

  const ShellOutcome run = Run("--jobs 1 --report --strict --map map.csv --out out src");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "");
  // The pages in source order, each under its name with the one-page run's lines; the strict
  // failure's line names the page.
  const std::string& warned = alone["warn_disp.px"].out;
  const std::size_t last = warned.rfind("StrictError: ");
  ASSERT_NE(last, std::string::npos) << warned;
  EXPECT_EQ(run.out, "src/ok_disp.px:\n" + alone["ok_disp.px"].out + "src/plant/map_disp.px:\n" +
                         alone["plant/map_disp.px"].out + "src/warn_disp.px:\n" +
                         warned.substr(0, last) + "src/warn_disp.px: " + warned.substr(last));
  // Its line: the first warning, the canvas's, and the number of the others.
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("src/warn_disp.px: StrictError: canvas BtCanvasPane (line 3): ", 0),
            0u)
      << lines.back();
  EXPECT_EQ(lines.back().substr(lines.back().size() - 21), " (and 1 more warning)");
  EXPECT_NE(run.out.find("\nmapped: image module://site/plant.png -> "
                         "repjobfile:site/plant/plant.bmp\n"),
            std::string::npos);

  // Written: the two pages without warnings, byte for byte as alone; not the warned one.
  EXPECT_EQ(ReadAll(dir_ / "out/ok.dspx"), ReadAll(dir_ / "single/ok.dspx"));
  EXPECT_EQ(ReadAll(dir_ / "out/plant/map.dspx"), ReadAll(dir_ / "single/map.dspx"));
  EXPECT_FALSE(fs::exists(dir_ / "out/warn.dspx"));
  EXPECT_FALSE(fs::exists(dir_ / "out/previews/warn.dspx.svg"));

  const std::string report = ReadAll(dir_ / "out/report.json");
  // Records 1 + 6 of the written pages; both warnings of the failed page counted. The map's
  // slot-path row for RAT loses to the row of the whole ord, and no page shows unused.png.
  EXPECT_NE(report.find("\"totals\": {\"pages\": 3, \"converted\": 2, \"failed\": 1, "
                        "\"records\": 7, \"widgetsDropped\": 0, \"warnings\": 2},\n          "
                        "\"map\": \"map.csv\", \"unusedMapRows\": [\n"
                        "    {\"line\": 4, \"kind\": \"point\", "
                        "\"from\": \"/Drivers/BacnetNetwork/AHU1/points/RAT\"},\n"
                        "    {\"line\": 12, \"kind\": \"image\", \"from\": \"unused.png\"}\n  ], "
                        "\"unfilledMapRows\": 0, \"pxColours\": false,\n          \"stale\": [], "
                        "\"staleRemoved\": false}"),
            std::string::npos)
      << report;
  for (const char* fact : {
           // The mapped page: the canvas's picture, the first label's point, a button's link.
           R"("preview": "previews/plant/map.dspx.svg", "warnings": [], )"
           R"("mapped": ["image module://site/plant.png -> repjobfile:site/plant/plant.bmp"],)",
           R"({"index": 0, "element": "BtBoundLabel", "kind": "dotReadOnly", "record": 0, )"
           R"("warnings": [], "mapped": ["point station:|slot:/Drivers/BacnetNetwork/AHU1/)"
           R"(points/SAT -> 1234:AV-7"], "line": 6})",
           R"("mapped": ["link file:^px/ahu.px -> site/ahu/7_dev.px|1234:DEV-1234"], "line": 13})",
           // The warned page: failed, nothing written, its canvas's warning its own.
           R"({"source": "src/warn_disp.px", "output": null, "status": "failed", )"
           R"("error": "StrictError: canvas BtCanvasPane (line 3): )",
           R"("preview": null, "warnings": ["canvas BtCanvasPane (line 3): )",
       }) {
    EXPECT_NE(report.find(fact), std::string::npos) << fact;
  }
  const std::string overview = ReadAll(dir_ / "out/index.html");
  EXPECT_NE(overview.find("Map rows no page used (2)"), std::string::npos);
  EXPECT_NE(overview.find("<li>line 12: image <code>unused.png</code></li>"), std::string::npos);
  // The page lines in the overview's data, each after its mark: 3 mapped, 2 a warning.
  EXPECT_NE(overview.find("[3,\"mapped: image module://site/plant.png"), std::string::npos);
  EXPECT_NE(overview.find("[2,\"warning: canvas BtCanvasPane (line 3): "), std::string::npos);

  // The same results with eight jobs.
  const std::map<std::string, std::string> written = Tree(dir_ / "out");
  fs::remove_all(dir_ / "out");
  const ShellOutcome eight = Run("--jobs 8 --report --strict --map map.csv --out out src");
  EXPECT_EQ(eight.exitCode, 1);
  EXPECT_EQ(eight.out, run.out);
  EXPECT_TRUE(Tree(dir_ / "out") == written);

  // Several pages without an output folder: warnings are looked for under --strict alone.
  const ShellOutcome pages = Run("--strict src/ok_disp.px src/warn_disp.px");
  EXPECT_EQ(pages.exitCode, 1);
  EXPECT_EQ(pages.out, lines.back() + "\n");
  EXPECT_TRUE(fs::exists(dir_ / "src/ok.dspx"));
  EXPECT_FALSE(fs::exists(dir_ / "src/warn.dspx"));
}

}  // namespace
}  // namespace px2dspx
#endif  // _WIN32
