// Output naming: suffix rules, their order, and the final path component.
#include "driver/legacy_file_name.h"

#include <gtest/gtest.h>

namespace px2dspx {
namespace {

struct NameCase {
  const char* input;
  const char* output;
};

TEST(LegacyFileNameTest, SuffixRulesAndLowerCasing) {
  const NameCase cases[] = {
      {"plant_disp.px", "plant.dspx"},
      {"ahu_Dev.PX", "ahu.dvtx"},
      {"pump_obj.px", "pump.obtx"},
      {"page.px", "page.err"},
      {"a_disp.px_dev.px", "a.dspx_dev.px"},
      {"x_disp.px_disp.px", "x.dspx.dspx"},
      {"README", "readme.err"},
      {"archive.tar.gz", "archive.tar.err"},
      {"Site/Plant/Boiler_Disp.px", "Site/Plant/boiler.dspx"},
      {"Site.Old/PAGE", "Site.Old/page.err"},
      {"/abs/Dir/Pump_OBJ.px", "/abs/Dir/pump.obtx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LegacyFileName(c.input), c.output) << c.input;
  }
}

// A backslash separates folders on Windows only; elsewhere it is part of the file name, and the
// drive letter, the server and share of a network path stay as given on Windows.
TEST(LegacyFileNameTest, BackslashesAndDrivesBySystem) {
  const struct {
    const char* input;
    const char* posix;
    const char* windows;
  } cases[] = {
      {"C:\\Data\\Plant_DISP.px", "c:\\data\\plant.dspx", "C:\\Data\\plant.dspx"},
      {"Site\\Old/Pump_OBJ.px", "Site\\Old/pump.obtx", "Site\\Old/pump.obtx"},
      {"Site/Old\\Pump_OBJ.px", "Site/old\\pump.obtx", "Site/Old\\pump.obtx"},
      {"D:Ahu_Dev.px", "d:ahu.dvtx", "D:ahu.dvtx"},
      {"\\\\Server\\Share\\Page.PX", "\\\\server\\share\\page.err", "\\\\Server\\Share\\page.err"},
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    EXPECT_EQ(LegacyFileName(c.input), c.windows) << c.input;
#else
    EXPECT_EQ(LegacyFileName(c.input), c.posix) << c.input;
#endif
  }
}

}  // namespace
}  // namespace px2dspx
