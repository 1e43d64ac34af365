// Tests of the walk of a site run's sources.
#include "site/site_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/page_file.h"
#include "platform/test_files.h"
#include "platform/utf8_path.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// A page below two sources, a folder and a folder inside it, is placed by the first source
// given, whichever it is; enough pages that the order is not kept by chance.
TEST(WalkSourcesTest, TheFirstSourceThatHoldsAPageDecidesItsPlace) {
  const TemporaryFolder folder("px2dspx-walk");
  const fs::path top = folder.Path() / "s8";
  fs::create_directories(top / "sub");
  for (int i = 0; i < 40; ++i) {
    WriteAll(top / ("a" + std::to_string(i) + "_disp.px"), "");
    WriteAll(top / "sub" / ("b" + std::to_string(i) + "_disp.px"), "");
  }
  const std::string outer = top.string();
  const std::string inner = (top / "sub").string();
  for (const bool outerFirst : {true, false}) {
    SCOPED_TRACE(outerFirst);
    const std::vector<WalkedPage> pages =
        WalkSources(outerFirst ? std::vector{outer, inner} : std::vector{inner, outer}, {});
    ASSERT_EQ(pages.size(), 80u);
    for (const WalkedPage& page : pages) {
      const std::string name = page.below.substr(page.below.rfind('/') + 1);
      if (name.front() != 'b') continue;
      const std::string expected = (outerFirst ? "sub/" : "") + name;
      EXPECT_EQ(page.below, expected);
      EXPECT_EQ(page.output, expected.substr(0, expected.size() - 8) + ".dspx");
    }
  }
}

// A page more than 260 characters below the system's root is found, and its bytes read.
TEST(WalkSourcesTest, APageBelowALongPathIsFoundAndRead) {
  const TemporaryFolder folder("px2dspx-walk");
  std::vector<fs::path> folders{folder.Path() / "site"};
  for (char c = 'a'; c < 'g'; ++c) folders.push_back(folders.back() / std::string(50, c));
  MakeEachFolder(folders);
  const fs::path page = folders.back() / "deep_disp.px";
  { std::ofstream(SystemForm(page), std::ios::binary) << "<page/>"; }
  const std::vector<WalkedPage> pages = WalkSources({folders.front().string()}, {});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].error, "");
  EXPECT_EQ(pages[0].below, Utf8OfPath(fs::relative(page, folders.front())));
  EXPECT_GT(pages[0].source.size(), 300u);
  EXPECT_EQ(ReadPxPage(pages[0].source), "<page/>");
  std::vector<fs::path> removed{page};
  removed.insert(removed.end(), folders.rbegin(), folders.rend());
  RemoveEach(removed);
}

// On Windows a page or folder named like a device cannot be opened: each is a failed entry that
// says so, and nothing below such a folder is listed. Elsewhere they are ordinary names.
TEST(WalkSourcesTest, NamesKeptForDevicesAreFailedEntriesOnWindows) {
  const TemporaryFolder folder("px2dspx-walk");
  const fs::path top = folder.Path() / "site";
  MakeEachFolder({top, top / "nul"});
  const std::vector<std::string> files = {"con.px",        "Aux.x.px",    "conx_disp.px", "com0.px",
                                          "nul/a_disp.px", "nul_disp.px", "con.txt"};
  for (const std::string& name : files) std::ofstream(SystemForm(top / name)) << "";
  const std::vector<WalkedPage> pages = WalkSources({top.string()}, {});
  std::vector<std::string> found;
  found.reserve(pages.size());
  for (const WalkedPage& page : pages) found.push_back(page.below + " " + page.error);
#ifdef _WIN32
  const std::string source = top.string();
  const auto failed = [&](const std::string& name) {
    return " FileReadError: \"" + source + "\\" + name +
           "\" is a reserved name on Windows; it cannot be read";
  };
  EXPECT_EQ(found, (std::vector<std::string>{failed("Aux.x.px"), "com0.px ", failed("con.px"),
                                             "conx_disp.px ", failed("nul"), "nul_disp.px "}));
#else
  EXPECT_EQ(found, (std::vector<std::string>{"Aux.x.px ", "com0.px ", "con.px ", "conx_disp.px ",
                                             "nul/a_disp.px ", "nul_disp.px "}));
#endif
  std::vector<fs::path> removed;
  removed.reserve(files.size());
  for (const std::string& name : files) removed.push_back(top / name);
  RemoveEach(removed);
  RemoveEach({top / "nul", top});
}

}  // namespace
}  // namespace px2dspx
