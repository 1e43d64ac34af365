// Tests of the site run's manifest: its text, and which of its files are stale.
#include "site/site_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// A manifest reads back as it was written, odd names included; a name that would lead out of
// the output folder is never read.
TEST(ManifestTest, ReadsBackWhatItWroteAndNothingOutsideTheFolder) {
  const Manifest written{true,
                         {"a/1.dspx", "odd%name\nwith\rbreaks.dspx", "previews/a/1.dspx.svg"}};
  const Manifest read = ParseManifest(ManifestText(written));
  EXPECT_TRUE(read.inProgress);
  EXPECT_EQ(read.files, written.files);
  EXPECT_FALSE(ParseManifest(ManifestText({false, {}})).inProgress);
  const Manifest hostile = ParseManifest(
      "px2dspx manifest 1 complete\n/etc/passwd\n../up.dspx\na/../../x\nC:\\\\x\na\\\\b\n./a\n"
      "a//b\n\nok.dspx\n");
  EXPECT_EQ(hostile.files, std::vector<std::string>{"ok.dspx"});
  EXPECT_TRUE(ParseManifest("not a manifest\nok.dspx\n").files.empty());
}

// Stale are the listed files this run did not write that are still regular files of the folder,
// reached without a link.
TEST(ManifestTest, StaleFilesAreListedRegularFilesThisRunDidNotWrite) {
  const TemporaryFolder folder("px2dspx-manifest");
  const fs::path& dir = folder.Path();
  fs::create_directories(dir / "a");
  WriteAll(dir / "a" / "1.dspx", "x");
  WriteAll(dir / "a" / "2.dspx", "x");
  WriteAll(dir / "mine.txt", "x");
  const Manifest previous{false, {"a/1.dspx", "a/2.dspx", "a/2.dspx", "a/gone.dspx", "a"}};
  EXPECT_EQ(StaleFiles(dir, previous, {"a/1.dspx"}), std::vector<std::string>{"a/2.dspx"});
#ifndef _WIN32
  // Through a link to a folder elsewhere nothing is stale.
  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directories(elsewhere);
  WriteAll(elsewhere / "3.dspx", "x");
  fs::create_directory_symlink(elsewhere, dir / "b");
  EXPECT_TRUE(StaleFiles(dir, {false, {"b/3.dspx"}}, {}).empty());
#endif
}

}  // namespace
}  // namespace px2dspx
