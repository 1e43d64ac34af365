// Tests of the launch-link test on a button's navigation link.
#include "px/launch_link.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

TEST(LaunchLinkTest, IsLaunchLink) {
  struct Case {
    const char* navLink;  // nullptr: no entry at all
    bool expected;
  };
  const Case cases[] = {
      {"launch|notepad.exe", true},
      {"Launch|C:\\App.EXE", true},
      {"LAUNCHER", true},
      {"launch", true},
      {"launc", false},
      {"/main_disp.px", false},
      {"top", false},
      {" launch", false},
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    tPxData bag;
    bag.NewObject(dotButton);
    bag.AddPxData("layout", "launch");
    if (c.navLink != nullptr) bag.AddPxData("NAVLINK", c.navLink);
    EXPECT_EQ(IsLaunchLink(bag), c.expected) << (c.navLink ? c.navLink : "(none)");
  }
}

}  // namespace
}  // namespace px2dspx
