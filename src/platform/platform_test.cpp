// Tests of the file operations: names in UTF-8, the atomic replace, and what a failure leaves.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/test_files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// The UTF-8 text of a path, as the programs take names.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  // u8string yields char8_t units; copying them one by one changes their type but not their
  // values.
  return std::string(text.begin(), text.end());
}

// The span only views the text, so the text must outlive it. A temporary made from a literal lives
// until the end of the full expression, which covers the call it is passed to.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class PlatformFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random number in the name keeps test runs at the same time out of each other's folder.
    dir_ =
        fs::temp_directory_path() / ("px2dspx-platform-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw and so does not fail the test.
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
  // The "." makes the two texts differ, so SameFile has to compare the files themselves and not
  // just the names.
  EXPECT_TRUE(SameFile(name, Utf8(dir_ / "." / page.filename())));
  EXPECT_FALSE(SameFile(name, Utf8(dir_ / "other.px")));
}

TEST_F(PlatformFilesTest, FailuresLeaveNoFileBehind) {
  // Turns the outcome of a call into a text to compare: the type name of the PlatformError, or
  // "none" when nothing was thrown.
  const auto typeOf = [](const auto& call) -> std::string {
    try {
      call();
    } catch (const PlatformError& error) {
      return error.TypeName();
    }
    return "none";
  };
  // A directory stands where the output file should go, so the write cannot replace it.
  fs::create_directory(dir_ / "folder.dspx");
  EXPECT_EQ(typeOf([&] { WriteFileAtomically(Utf8(dir_ / "folder.dspx"), BytesOf("x")); }),
            "FileCreateError");
  EXPECT_EQ(typeOf([&] { WriteFileAtomically(Utf8(dir_ / "none" / "a.dspx"), BytesOf("x")); }),
            "FileCreateError");
  EXPECT_EQ(typeOf([&] { (void)ReadInputFile(Utf8(dir_ / "missing.px"), 10); }), "LoadError");
  EXPECT_EQ(typeOf([&] { (void)ReadInputFile(Utf8(dir_ / "folder.dspx"), 10); }), "LoadError");
  // 11 bytes against a limit of 10: one byte too many is enough for a refusal.
  WriteAll(dir_ / "big.px", std::string(11, 'x'));
  EXPECT_THROW((void)ReadInputFile(Utf8(dir_ / "big.px"), 10), FileTooLargeError);
  // Just folder.dspx and big.px; a third entry would be a temporary file left by a failed write.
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

TEST_F(PlatformFilesTest, ASpillFileCopiesWhatItHoldsAndLeavesNothing) {
  // Pieces of one byte, of a few and of more than one block of the copy; a copy in the middle.
  const std::string big((1 << 16) + 7, 'b');
  {
    SpillFile spill(Utf8(dir_));
    spill.Append("a");
    AtomicFile first(Utf8(dir_ / "first.json"));
    spill.CopyTo(first);
    first.Commit();
    spill.Append("cd");
    spill.Append(big);
    AtomicFile whole(Utf8(dir_ / "whole.json"));
    spill.CopyTo(whole);
    whole.Write("!");
    whole.Commit();
  }
  EXPECT_EQ(ReadAll(dir_ / "first.json"), "a");
  EXPECT_EQ(ReadAll(dir_ / "whole.json"), "acd" + big + "!");
  std::vector<fs::path> entries = Entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<fs::path>{"first.json", "whole.json"}));
}

// A path of more than 260 characters is written, found and read back whatever the system's
// limit on paths, and its temporary file does not stay behind.
TEST_F(PlatformFilesTest, AFileBelowALongPathIsWrittenAndReadBack) {
  std::vector<fs::path> folders{dir_};
  for (char c = 'a'; c < 'g'; ++c) folders.push_back(folders.back() / std::string(50, c));
  MakeFolders(Utf8(folders.back()));
  const fs::path file = folders.back() / "page.dspx";
  ASSERT_GT(Utf8(file).size(), 300u);
  WriteFileAtomically(Utf8(file), BytesOf("first"));
  WriteFileAtomically(Utf8(file), BytesOf("second"));
  EXPECT_TRUE(FileExists(Utf8(file)));
  EXPECT_TRUE(FolderExists(Utf8(folders.back())));
  EXPECT_FALSE(FolderExists(Utf8(file)));
  EXPECT_EQ(ReadInputFile(Utf8(file), 100), "second");
  std::vector<FolderEntry> entries;
  std::string reason;
  EXPECT_TRUE(ListFolder(Utf8(folders.back()), entries, reason)) << reason;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "page.dspx");
  EXPECT_EQ(entries[0].kind, FolderEntry::Kind::File);
  std::vector<fs::path> removed{file};
  removed.insert(removed.end(), folders.rbegin(), folders.rend() - 1);
  RemoveEach(removed);
}

// A file named like a device is refused on Windows, where writing it would reach the device, with
// nothing left behind; elsewhere it is an ordinary file.
TEST_F(PlatformFilesTest, AnOutputNamedLikeADeviceIsRefusedOnWindowsOnly) {
  for (const std::string name : {"nul.dspx", "CON", "com1.dspx.preview.svg"}) {
    SCOPED_TRACE(name);
#ifdef _WIN32
    try {
      WriteFileAtomically(Utf8(dir_ / name), BytesOf("x"));
      ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.TypeName(), "FileCreateError");
      EXPECT_EQ(error.Reason(), "The name is reserved for a device on Windows");
    }
    EXPECT_EQ(Entries(), std::vector<fs::path>{});
#else
    WriteFileAtomically(Utf8(dir_ / name), BytesOf("x"));
    EXPECT_EQ(ReadAll(dir_ / name), "x");
#endif
  }
}

#ifndef _WIN32
// The descriptor of the spill file made in dir, found among the process's open ones; -1 if none.
int SpillDescriptor(const fs::path& dir) {
  const std::string start = (dir / ".px2dspx-").string();
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (!error && target.string().rfind(start, 0) == 0) {
      return std::stoi(entry.path().filename().string());
    }
  }
  return -1;
}

TEST_F(PlatformFilesTest, ASpillFileThatCannotBeReadBackIsAWriteError) {
  {
    SpillFile spill(Utf8(dir_));
    spill.Append("abc");
    // The spill's descriptor now opens a file it cannot read from.
    const int fd = SpillDescriptor(dir_);
    ASSERT_GE(fd, 0);
    const int writeOnly = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(writeOnly, 0);
    ASSERT_EQ(::dup2(writeOnly, fd), fd);
    ::close(writeOnly);
    AtomicFile target(Utf8(dir_ / "report.json"));
    try {
      spill.CopyTo(target);
      ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.TypeName(), "StreamWriteError");
      EXPECT_EQ(error.Reason(), std::strerror(EBADF));
    }
  }
  EXPECT_EQ(Entries(), std::vector<fs::path>{});
}
#endif

}  // namespace
}  // namespace px2dspx
