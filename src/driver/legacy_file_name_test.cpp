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
      {"C:\\Data\\Plant_DISP.px", "c:\\data\\plant.dspx"},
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

}  // namespace
}  // namespace px2dspx
