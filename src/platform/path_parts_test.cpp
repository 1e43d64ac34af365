// Tests of where the final component of a path begins, and of paths below a folder, on each kind
// of system.
#include "platform/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

// Both styles run over the same paths, so each row shows where the systems part ways. The result
// is the offset just past the last separator, 0 when there is none, and the path's size when
// nothing follows it, as in "dir/" with 4.
TEST(FileNameStartTest, SeparatorsOfEachSystem) {
  const struct {
    std::string path;
    std::size_t posix;
    // Either slash separates here, and so does a drive's colon: "C:page.px" gives 2, but
    // "1:page.px" gives 0, since a digit names no drive.
    std::size_t windows;
  } cases[] = {
      {"page_disp.px", 0, 0},
      {"/srv/pages/page_disp.px", 11, 11},
      {"dir\\page_disp.px", 0, 4},
      {"a/b\\c.px", 2, 4},
      {"a\\b/c.px", 4, 4},
      {"C:page.px", 0, 2},
      {"C:\\Pages\\page.px", 0, 9},
      {"\\\\server\\share\\page.px", 0, 15},
      {"1:page.px", 0, 0},
      {"dir/", 4, 4},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameStart(c.path, PathStyle::Posix), c.posix) << c.path;
    EXPECT_EQ(FileNameStart(c.path, PathStyle::Windows), c.windows) << c.path;
  }
}

TEST(JoinedBelowTest, PartsBelowAFolderTakeItsSeparator) {
  const struct {
    std::string base;
    std::string posix;
    // The base's own separator also replaces those inside the part: "site" gives backslashes
    // throughout, "site/" keeps slashes. "C:" gets none, because "C:\a" would mean the drive's
    // root instead of its current folder.
    std::string windows;
  } cases[] = {
      {"site", "site/a/b.px", "site\\a\\b.px"},
      {"site/", "site/a/b.px", "site/a/b.px"},
      {"C:\\sites/x", "C:\\sites/x/a/b.px", "C:\\sites/x/a/b.px"},
      {"..\\site", "..\\site/a/b.px", "..\\site\\a\\b.px"},
      {"C:", "C:/a/b.px", "C:a\\b.px"},
      {"/", "/a/b.px", "/a/b.px"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinedBelow(c.base, "a/b.px", PathStyle::Posix), c.posix) << c.base;
    EXPECT_EQ(JoinedBelow(c.base, "a/b.px", PathStyle::Windows), c.windows) << c.base;
  }
}

// The names kept for devices on Windows, whatever follows the first dot, the letter case and the
// blanks before the dot; names that only begin like one are ordinary.
TEST(IsReservedNameTest, DeviceNamesOnWindowsOnly) {
  const struct {
    std::string name;
    // Expected for Windows only. Just the text before the first dot counts, so "Nul.tar.px" is
    // reserved and ".nul" is not.
    bool reserved;
  } cases[] = {
      {"con", true},      {"CON.px", true},    {"Nul.tar.px", true}, {"aux ", true},
      {"prn .px", true},  {"nul.", true},      {"COM1.px", true},    {"lpt9", true},
      {"com0.px", false}, {"lpt10.px", false}, {"conx.px", false},   {"nul_disp.px", false},
      {"xcon", false},    {"", false},         {".nul", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsReservedName(c.name, PathStyle::Windows), c.reserved) << c.name;
    EXPECT_FALSE(IsReservedName(c.name, PathStyle::Posix)) << c.name;
  }
#ifdef _WIN32
  // Without a style argument, the system the program is built for decides.
  EXPECT_TRUE(IsReservedName("con.px"));
#else
  EXPECT_FALSE(IsReservedName("con.px"));
#endif
}

TEST(LongPathFormTest, DrivesSharesAndPathsAlreadyInTheForm) {
  const struct {
    std::string path;
    // Slashes must become backslashes, since Windows does not convert them after this prefix. A
    // share's two leading separators give way to "UNC\".
    std::string form;
  } cases[] = {
      {"C:\\site\\page.px", "\\\\?\\C:\\site\\page.px"},
      {"C:/site/sub\\page.px", "\\\\?\\C:\\site\\sub\\page.px"},
      {"\\\\server\\share\\page.px", "\\\\?\\UNC\\server\\share\\page.px"},
      {"//server/share/page.px", "\\\\?\\UNC\\server\\share\\page.px"},
      {"\\\\?\\C:\\page.px", "\\\\?\\C:\\page.px"},
  };
  for (const auto& c : cases) EXPECT_EQ(LongPathForm(c.path), c.form) << c.path;
}

}  // namespace
}  // namespace px2dspx
