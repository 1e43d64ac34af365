// Tests of the file operations: names in UTF-8, the atomic replace, and what a failure leaves.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// The UTF-8 text of a path, as the programs take names.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class PlatformFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("px2dspx-platform-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    return names;
  }

  fs::path dir_;
};

TEST_F(PlatformFilesTest, ANonAsciiNameIsWrittenReplacedAndReadBack) {
  const fs::path page = dir_ / fs::path(u8"Kesselhaus_\u00DCbersicht_disp.px");
  const std::string name = Utf8(page);
  WriteFileAtomically(name, BytesOf("first"));
  WriteFileAtomically(name, BytesOf("second, longer"));
  EXPECT_TRUE(FileExists(name));
  EXPECT_EQ(ReadInputFile(name, 1024), "second, longer");
  EXPECT_EQ(ReadAll(page), "second, longer");
  // The file has the name as given, and no temporary file is left beside it.
  EXPECT_EQ(Entries(), std::vector<fs::path>{page.filename()});
  EXPECT_TRUE(SameFile(name, Utf8(dir_ / "." / page.filename())));
  EXPECT_FALSE(SameFile(name, Utf8(dir_ / "other.px")));
}

TEST_F(PlatformFilesTest, FailuresLeaveNoFileBehind) {
  const auto typeOf = [](const auto& call) -> std::string {
    try {
      call();
    } catch (const PlatformError& error) {
      return error.TypeName();
    }
    return "none";
  };
  fs::create_directory(dir_ / "folder.dspx");
  EXPECT_EQ(typeOf([&] { WriteFileAtomically(Utf8(dir_ / "folder.dspx"), BytesOf("x")); }),
            "FileCreateError");
  EXPECT_EQ(typeOf([&] { WriteFileAtomically(Utf8(dir_ / "none" / "a.dspx"), BytesOf("x")); }),
            "FileCreateError");
  EXPECT_EQ(typeOf([&] { (void)ReadInputFile(Utf8(dir_ / "missing.px"), 10); }), "LoadError");
  EXPECT_EQ(typeOf([&] { (void)ReadInputFile(Utf8(dir_ / "folder.dspx"), 10); }), "LoadError");
  WriteAll(dir_ / "big.px", std::string(11, 'x'));
  EXPECT_THROW((void)ReadInputFile(Utf8(dir_ / "big.px"), 10), FileTooLargeError);
  EXPECT_EQ(Entries().size(), 2U);
  EXPECT_FALSE(FileExists(Utf8(dir_ / "folder.dspx")));
}

// Names as the system compares them: on Windows every letter's case and a component's trailing
// dots and blanks do not count; elsewhere only ASCII letters' case.
TEST(NameAsComparedTest, IsHowTheSystemTellsFilesApart) {
  const std::string upperU = "\xC3\x9C";  // U+00DC
  const std::string lowerU = "\xC3\xBC";  // U+00FC
#ifdef _WIN32
  EXPECT_EQ(NameAsCompared("Area./" + lowerU + "bersicht_disp.px"),
            "AREA/" + upperU + "BERSICHT_DISP.PX");
  EXPECT_EQ(NameAsCompared("a. . /b..\\c"), NameAsCompared("A/B\\C"));
  EXPECT_EQ(NameAsCompared("../x"), "../X");
#else
  EXPECT_EQ(NameAsCompared("Area./" + upperU + "bersicht_disp.px"),
            "area./" + upperU + "bersicht_disp.px");
  EXPECT_NE(NameAsCompared(upperU), NameAsCompared(lowerU));
#endif
}

}  // namespace
}  // namespace px2dspx
