// Tests of the walk of a site run's sources.
#include "site/site_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/test_files.h"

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

}  // namespace
}  // namespace px2dspx
