// Hostile inputs through the executable: whatever arrives, the run ends with exit code 0, 1 or 2,
// at most one line, no partial file, and an existing output file untouched when it fails.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "driver/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer through the macro, Clang through __has_feature, which needs its
// own nested #if because a compiler lacking it could not parse the test. The flag switches off the
// peak-memory limit, since the sanitizer's own bookkeeping inflates the figure.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The defaults describe a run that never started: exit code -1 lies outside 0 to 2, so Check fails
// it.
struct Outcome {
  bool signalled = false;
  int exitCode = -1;
  std::string out;
  long peakKiB = 0;
};

// Runs the converter on one path, with a time limit, and measures its peak memory.
Outcome Convert(const fs::path& input, const fs::path& outFile) {
  // exec lets timeout take over the shell's process, so the pid waited for is timeout's own. The
  // single quotes hold only while no path contains one.
  const std::string script = "exec timeout -s KILL 60 '" + std::string(PX2DSPX_EXE) + "' '" +
                             input.string() + "' > '" + outFile.string() + "'";
  const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return outcome;
  }
  int status = 0;
  // wait4 also reports resource use, including that of children timeout has waited for, which is
  // how the converter's peak gets here.
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  // A run killed at the time limit can also surface as an ordinary exit status of 128 + 9 = 137,
  // so that value counts as a signal too.
  outcome.signalled = !WIFEXITED(status) || WEXITSTATUS(status) == 137;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = ReadAll(outFile);
  outcome.peakKiB = usage.ru_maxrss;
  return outcome;
}

std::string Page(const std::string& canvasContent, const std::string& declaration =
                                                       "<?xml version=\"1.0\"?>") {
  return declaration +
         "\n<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane>" +
         canvasContent + "</BtCanvasPane></BtScrollPane></content></px>\n";
}

// Widens each character with a zero byte after a byte order mark, which is right for ASCII only:
// 'P' becomes 00 50 big-endian and 50 00 little-endian.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  for (const char c : ascii) {
    if (bigEndian) bytes += '\0';
    bytes += c;
    if (!bigEndian) bytes += '\0';
  }
  return bytes;
}

class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/px2dspx-hostile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Converts the input and checks the contract every run keeps; returns the outcome.
  Outcome Check(const std::string& name, const fs::path& input) {
    // The target name must be the one the converter derives from the input, so that a failing run
    // has an existing file it could damage.
    const fs::path target = dir_ / (name + ".dspx");
    WriteAll(target, "previous");
    Outcome outcome = Convert(input, dir_ / (name + ".out"));
    EXPECT_FALSE(outcome.signalled) << name << " ended by a signal or the time limit";
    EXPECT_TRUE(outcome.exitCode >= 0 && outcome.exitCode <= 2) << name;
    EXPECT_LE(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << name;
    if (outcome.exitCode != 0) {
      EXPECT_EQ(ReadAll(target), "previous") << name << ": " << outcome.out;
    }
    // The output is written through a temporary file in the target's directory, so a leftover
    // would show up here. rfind from position 0 is a starts-with test.
    for (const auto& entry : fs::directory_iterator(dir_)) {
      EXPECT_EQ(entry.path().filename().string().rfind(".px2dspx-", 0), std::string::npos)
          << name << " left a temporary file";
    }
    return outcome;
  }

  // The _disp.px suffix makes the output name.dspx, the file Check watches. Names must be lower
  // case, because the converter lower-cases the file name.
  Outcome CheckBytes(const std::string& name, const std::string& bytes) {
    const fs::path input = dir_ / (name + "_disp.px");
    WriteAll(input, bytes);
    return Check(name, input);
  }

  fs::path dir_;
};

TEST_F(HostileInputTest, MalformedAndForeignInputsAreRefusedWithOneLine) {
  std::string deep;
  // 100000 elements opened and never closed, to exercise the parser's nesting depth.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  std::string binary;
  // 7919 is odd, so the low byte runs through all 256 values before repeating: 4096 bytes hold
  // each value 16 times, identically on every run.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  // std::string carries the NUL case whole. The truncated case stops at 90 bytes, just before the
  // '>' of the BtCanvasPane tag. In the laughs case each entity is ten times the one before, from
  // 10 bytes for a to 10^9 for i.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated", Page("<BtLabel layout=\"1,1,1,1\" text=\"x\"/>").substr(0, 90)},
      {"nul", Page(std::string("<BtLabel text=\"a\0b\"/>", 21))},
      {"binary", binary},
      {"invalid_utf8", Page("<BtLabel layout=\"1,1,1,1\" text=\"\xC3\x28\xFF\"/>")},
      {"deep", Page(deep)},
      {"laughs",
       "<?xml version=\"1.0\"?><!DOCTYPE px [<!ENTITY a \"aaaaaaaaaa\">"
       "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
       "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
       "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
       "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">"
       "]><px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane>"
       "<BtLabel layout=\"1,1,1,1\" text=\"&i;\"/></BtCanvasPane></BtScrollPane></content></px>"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = CheckBytes(c.name, c.bytes);
    EXPECT_EQ(outcome.exitCode, 1) << c.name << ": " << outcome.out;
    EXPECT_FALSE(fs::exists(dir_ / (std::string(c.name) + ".dspx")) &&
                 ReadAll(dir_ / (std::string(c.name) + ".dspx")) != "previous")
        << c.name;
  }
}

// Tries three routes to a local file: an external entity, a DTD by file URL, and a DTD by plain
// path in a standalone document. No exit code is fixed beyond Check's range; what counts is that
// the marker text reaches neither the printed line nor the output file.
TEST_F(HostileInputTest, ExternalEntitiesAndDtdsAreNeverRead) {
  const fs::path secret = dir_ / "secret.txt";
  WriteAll(secret, "TOP-SECRET-CONTENT");
  const std::string body =
      "<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane>"
      "<BtLabel layout=\"1,1,1,1\" text=\"&ext;\"/></BtCanvasPane></BtScrollPane></content></px>";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"entity", "<?xml version=\"1.0\"?><!DOCTYPE px [<!ENTITY ext SYSTEM \"file://" +
                     secret.string() + "\">]>" + body},
      {"dtd", "<?xml version=\"1.0\"?><!DOCTYPE px SYSTEM \"file://" + secret.string() + "\">" +
                  body},
      {"standalone_dtd", "<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE px SYSTEM \"" +
                             secret.string() + "\">" + body},
  };
  for (const auto& c : cases) {
    const Outcome outcome = CheckBytes(c.name, c.bytes);
    EXPECT_EQ(outcome.out.find("TOP-SECRET"), std::string::npos) << c.name;
    EXPECT_EQ(ReadAll(dir_ / (std::string(c.name) + ".dspx")).find("TOP-SECRET"),
              std::string::npos)
        << c.name;
  }
}

TEST_F(HostileInputTest, HugeAttributesStayWithinASmallMultipleOfTheInput) {
  // 100 MiB, which must stay within kMaxPageBytes or the page would be refused instead of
  // converted.
  const std::size_t valueSize = 100u << 20;
  std::string huge = Page("<BtLabel layout=\"1,1,1,1\" text=\"@\"/>");
  // The wrapper contains no '@', so the first one found is the placeholder.
  const std::size_t at = huge.find('@');
  huge.replace(at, 1, std::string(valueSize, 'x'));
  const Outcome outcome = CheckBytes("huge", huge);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
  // The label keeps 127 characters of its text.
  EXPECT_EQ(ReadAll(dir_ / "huge.dspx").size(), 394u + 247u + 2u);
  const long inputKiB = static_cast<long>(huge.size() / 1024);
  if (!kSanitized) {
    // The input is 102400 KiB, so the peak must stay below 614400 KiB, or 600 MiB.
    EXPECT_LT(outcome.peakKiB, 6 * inputKiB) << "peak " << outcome.peakKiB << " KiB";
  }
  std::cout << "[ peak memory ] 100 MB attribute: " << outcome.peakKiB / 1024 << " MiB for "
            << inputKiB / 1024 << " MiB of input\n";
}

TEST_F(HostileInputTest, AMillionAttributesOnOneElement) {
  std::string attributes;
  attributes.reserve(16u << 20);
  // The numbering keeps the names distinct, since XML forbids repeating an attribute on one
  // element. The text comes to about 11.9 million bytes, within the reserve, and work quadratic in
  // the attribute count would risk the time limit.
  for (int i = 0; i < 1000000; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
  const Outcome outcome =
      CheckBytes("attributes", Page("<BtLabel layout=\"1,1,1,1\" text=\"x\"" + attributes + "/>"));
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
  // 121 is the 120 bytes a label takes besides its text plus the single "x"; the extra attributes
  // add nothing to the file.
  EXPECT_EQ(ReadAll(dir_ / "attributes.dspx").size(), 394u + 121u + 2u);
}

TEST_F(HostileInputTest, EncodingsConvert) {
  // E9 and 80 are é and the euro sign in windows-1252 and are not valid UTF-8 here, so the page
  // converts only if its declared encoding is honoured.
  const std::string label = "<BtLabel layout=\"1,1,1,1\" text=\"caf\xE9 \x80\"/>";
  const std::string cp1252Page = Page(label, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
  const std::string asciiPage = Page("<BtLabel layout=\"1,1,1,1\" text=\"Pump\"/>",
                                     "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
  const struct {
    const char* name;
    std::string bytes;
    std::string text;  // the label's text as written into the record
  } cases[] = {
      {"cp1252", cp1252Page, "caf\xE9 \x80"},
      {"utf16le", Utf16(asciiPage, false), "Pump"},
      {"utf16be", Utf16(asciiPage, true), "Pump"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = CheckBytes(c.name, c.bytes);
    // Fatal, because after a failed run the file still holds "previous" and the checks below would
    // mislead.
    ASSERT_EQ(outcome.exitCode, 0) << c.name << ": " << outcome.out;
    const std::string file = ReadAll(dir_ / (std::string(c.name) + ".dspx"));
    // For "Pump" this is 394 + 120 + 4 + 2 = 520 bytes. Checking the size first also keeps substr
    // within the file.
    ASSERT_EQ(file.size(), 394u + 120u + c.text.size() + 2u) << c.name;
    // The text starts at offset 513, and the extra byte compared is its terminating NUL.
    EXPECT_EQ(file.substr(394 + 119, c.text.size() + 1), c.text + '\0') << c.name;
  }
}

TEST_F(HostileInputTest, PathsThatAreNoRegularFile) {
  fs::create_directory(dir_ / "folder_disp.px");
  // Nothing ever writes to this FIFO, so a blocking open would hang until the time limit and be
  // reported as a signal.
  const fs::path fifo = dir_ / "fifo_disp.px";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const char* name : {"folder", "fifo"}) {
    const Outcome outcome = Check(name, dir_ / (std::string(name) + "_disp.px"));
    EXPECT_EQ(outcome.exitCode, 1) << name << ": " << outcome.out;
  }
}

}  // namespace
}  // namespace px2dspx
