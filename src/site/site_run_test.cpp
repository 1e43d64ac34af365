// A site run in the test's own process, on every system: the walk with its separators, the
// mirrored output tree with non-ASCII names, report.json, collisions by letter case, the jobs.
#include "site/site_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

  // Runs the sources into the output folder; out gets the printed lines.
  SiteRunOutcome RunInto(const std::vector<std::string>& sources, const std::string& outDir,
                         unsigned jobs, std::string& printed) {
    SiteRunOptions options;
    options.sources = sources;
    options.outDir = outDir;
    options.jobs = jobs;
    options.version = "0.1.0";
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
    }
    EXPECT_EQ(written.size(), 2 * 6u + 2u);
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
  EXPECT_EQ(printed, first +
                         ": OutputNameError: the output \"Area/ahu.dspx\" would be the same file "
                         "as that of \"" +
                         second + "\"; nothing written\n" + second +
                         ": OutputNameError: the output \"area/ahu.dspx\" would be the "
                         "same file as that of \"" +
                         first + "\"; nothing written\n");
  const std::map<std::string, std::string> written = Tree("out");
  EXPECT_EQ(written.count("Area/ahu.dspx") + written.count("area/ahu.dspx"), 0u);
  EXPECT_EQ(written.count("area/other.dspx"), 1u);
}

}  // namespace
}  // namespace px2dspx
