// Hostile inputs through the executable: whatever arrives, the run ends with exit code 0, 1 or 2,
#ifdef _WIN32
#include <gtest/gtest.h>

// These runs need a POSIX shell, its redirections and limits.
TEST(HostileInputTest, NeedsAPosixShell) { GTEST_SKIP() << "no POSIX shell on Windows"; }
#else
// at most one line, no partial file, and an existing output file untouched when it fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/sanitizer_testing.h"
#include "platform/shell_testing.h"
#include "platform/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

using Outcome = ShellOutcome;

std::string Quoted(const std::string& text) { return ShellQuoted(text); }

// Runs a shell script, in which $EXE is the converter, with a time limit; its standard output
// and error go to the files.
Outcome Shell(const std::string& script, const fs::path& outFile, const fs::path& errFile) {
  return RunShell(PX2DSPX_EXE, script, 60, outFile, errFile);
}

// Runs the converter on one path, with a time limit, and measures its peak memory.
Outcome Convert(const fs::path& input, const fs::path& outFile) {
  // exec puts the converter in the shell's place, so the exit code, signal and peak memory
  // measured are its own and not those of a waiting shell. Its standard error lands beside the
  // output file, with .err added to the name.
  return Shell("exec \"$EXE\" " + Quoted(input.string()), outFile, outFile.string() + ".err");
}

// The text is joined as plain bytes. A caller that passes a declaration naming another encoding
// must also supply or convert the bytes to match it, as Utf16 does.
std::string Page(const std::string& canvasContent,
                 const std::string& declaration = "<?xml version=\"1.0\"?>") {
  return declaration + "\n<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane>" +
         canvasContent + "</BtCanvasPane></BtScrollPane></content></px>\n";
}

// Every input byte becomes one 16-bit unit after the byte order mark, which is right for ASCII
// only: P (50) becomes 50 00 in little-endian and 00 50 in big-endian.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  for (const char c : ascii) {
    if (bigEndian) bytes += '\0';
    bytes += c;
    if (!bigEndian) bytes += '\0';
  }
  return bytes;
}

// Gives each test a folder of its own and one shared set of checks. CheckBytes writes the input
// and hands it to Check, which runs the converter and returns the outcome, so that a test adds
// only what is special to its case.
class HostileInputTest : public ::testing::Test {
 protected:
  // Converts the input and checks the contract every run keeps; returns the outcome.
  Outcome Check(const std::string& name, const fs::path& input) {
    // The input must be called name_disp.px for this to be the file the converter writes: the
    // _disp ending is dropped, and huge_disp.px gives huge.dspx.
    const fs::path target = dir_ / (name + ".dspx");
    // Seeding the target first is what lets a failed run be told from one that emptied, replaced
    // or removed the file.
    WriteAll(target, "previous");
    Outcome outcome = Convert(input, dir_ / (name + ".out"));
    EXPECT_FALSE(outcome.signalled) << name << " ended by a signal or the time limit";
    EXPECT_TRUE(outcome.exitCode >= 0 && outcome.exitCode <= 2) << name;
    EXPECT_LE(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << name;
    // After exit code 0 or an unexpected change of content on success, nothing is said here about
    // the target; tests that expect a conversion check its size or text themselves.
    if (outcome.exitCode != 0) {
      EXPECT_EQ(ReadAll(target), "previous") << name << ": " << outcome.out;
    }
    for (const auto& entry : fs::directory_iterator(dir_)) {
      // rfind with position 0 can match only at the start of the name, so npos means that the
      // entry does not begin with the prefix.
      EXPECT_EQ(entry.path().filename().string().rfind(".px2dspx-", 0), std::string::npos)
          << name << " left a temporary file";
    }
    return outcome;
  }

  Outcome CheckBytes(const std::string& name, const std::string& bytes) {
    const fs::path input = dir_ / (name + "_disp.px");
    WriteAll(input, bytes);
    return Check(name, input);
  }

  // dir_ is a reference obtained from folder_, and members are initialised in the order they are
  // declared, so folder_ has to stay first.
  TemporaryFolder folder_{"px2dspx-hostile"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(HostileInputTest, MalformedAndForeignInputsAreRefusedWithOneLine) {
  std::string deep;
  // 100000 elements are opened and none is closed, so the page is both very deep and not
  // well-formed at the first closing tag after them.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  std::string binary;
  // The multiplier is odd, so any 256 bytes in a row hold each byte value once; the sequence
  // starts 00, EF, DE and includes NUL.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  // A high surrogate followed by no low one, in a UTF-16 page.
  std::string loneSurrogate = Utf16(Page("<BtLabel layout=\"1,1,1,1\" text=\"Pu@mp\"/>",
                                         "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"),
                                    false);
  // The placeholder unit 40 00 becomes 00 D8, which is U+D800 in little-endian order; the unit
  // after it is the letter m, no low surrogate. The explicit length 2 is needed because the
  // replacement starts with a NUL.
  loneSurrogate.replace(loneSurrogate.find(std::string("@\0", 2)), 2, "\x00\xD8", 2);
  // The truncated page stops after 90 bytes, just before the > of the BtCanvasPane tag. The nul
  // case passes its length, 21, since the literal would otherwise end at the NUL. In laughs, a is
  // 10 characters and each of the eight entities after it is ten times longer, so i would expand
  // to 1000000000 characters.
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
      {"lone_surrogate", loneSurrogate},
      {"laughs",
       "<?xml version=\"1.0\"?><!DOCTYPE px [<!ENTITY a \"aaaaaaaaaa\">"
       "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
       "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
       "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e "
       "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
       "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g "
       "\"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
       "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i "
       "\"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">"
       "]><px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane>"
       "<BtLabel layout=\"1,1,1,1\" text=\"&i;\"/></BtCanvasPane></BtScrollPane></content></px>"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = CheckBytes(c.name, c.bytes);
    EXPECT_EQ(outcome.exitCode, 1) << c.name << ": " << outcome.out;
    // c.name is a character pointer, so it is compared through std::string to compare the text and
    // not the addresses.
    EXPECT_EQ(outcome.out.rfind(c.name == std::string("lone_surrogate")
                                    ? "LoadError: not loadable: not well-formed (invalid token)"
                                    : "",
                                0),
              0u)
        << c.name << ": " << outcome.out;
    EXPECT_FALSE(fs::exists(dir_ / (std::string(c.name) + ".dspx")) &&
                 ReadAll(dir_ / (std::string(c.name) + ".dspx")) != "previous")
        << c.name;
  }
}

TEST_F(HostileInputTest, ExternalEntitiesAndDtdsAreNeverRead) {
  const fs::path secret = dir_ / "secret.txt";
  WriteAll(secret, "TOP-SECRET-CONTENT");
  const std::string body =
      "<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane>"
      "<BtLabel layout=\"1,1,1,1\" text=\"&ext;\"/></BtCanvasPane></BtScrollPane></content></px>";
  // The first case reaches the file through an entity used in the label's text, the other two name
  // it as the external DTD, with and without a file URL.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"entity", "<?xml version=\"1.0\"?><!DOCTYPE px [<!ENTITY ext SYSTEM \"file://" +
                     secret.string() + "\">]>" + body},
      {"dtd",
       "<?xml version=\"1.0\"?><!DOCTYPE px SYSTEM \"file://" + secret.string() + "\">" + body},
      {"standalone_dtd", "<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE px SYSTEM \"" +
                             secret.string() + "\">" + body},
  };
  for (const auto& c : cases) {
    const Outcome outcome = CheckBytes(c.name, c.bytes);
    // The exit code is left open, since refusing the page and converting it without the content
    // both keep the rule. The output file can be read either way, because Check seeds it before
    // the run.
    EXPECT_EQ(outcome.out.find("TOP-SECRET"), std::string::npos) << c.name;
    EXPECT_EQ(ReadAll(dir_ / (std::string(c.name) + ".dspx")).find("TOP-SECRET"), std::string::npos)
        << c.name;
  }
}

// A page of exactly the given size: one label whose text, or whose content of empty elements,
// fills it.
std::string PageOfSize(std::size_t size, bool emptyElements) {
  std::string page = Page(emptyElements ? "<BtLabel layout=\"1,1,1,1\" text=\"x\">@</BtLabel>"
                                        : "<BtLabel layout=\"1,1,1,1\" text=\"@\"/>");
  const std::size_t at = page.find('@');
  // The placeholder itself is not counted. The label-text page has 172 other bytes, so a size of
  // 67108864 leaves 67108692 to fill. The size must not be below that fixed part, or the unsigned
  // subtraction wraps round.
  const std::size_t fill = size - (page.size() - 1);
  if (!emptyElements) return page.replace(at, 1, std::string(fill, 'x'));
  std::string content;
  content.reserve(fill);
  while (content.size() + 4 <= fill) content += "<a/>";
  // Up to three bytes can remain, too few for another element, and spaces bring the page to the
  // exact size. At 64 MiB this is 16777170 elements and two spaces.
  content.append(fill - content.size(), ' ');
  return page.replace(at, 1, content);
}

TEST_F(HostileInputTest, PagesUpToTheLimitConvertWithinASmallMultipleOfTheirSize) {
  const std::size_t limit = std::size_t{64} << 20;
  // peakKiB counts in KiB, so the limit is converted to 65536 before the bounds are multiplied
  // from it.
  const long limitKiB = static_cast<long>(limit / 1024);
  // The pages are written from temporaries: this process holds none of them while they convert.
  WriteAll(dir_ / "huge_disp.px", PageOfSize(limit, false));
  Outcome outcome = Check("huge", dir_ / "huge_disp.px");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
  // The label keeps 127 characters of its text.
  EXPECT_EQ(ReadAll(dir_ / "huge.dspx").size(), 394u + 247u + 2u);
  if (!kSanitized) {
    // The bound is 6 times 64 MiB, or 384 MiB. It is skipped under the sanitizers, whose own
    // memory would count towards the peak.
    EXPECT_LT(outcome.peakKiB, 6 * limitKiB) << "peak " << outcome.peakKiB << " KiB";
  }
  std::cout << "[ peak memory ] 64 MiB page, one attribute: " << outcome.peakKiB / 1024 << " MiB\n";
  if (kSanitized) return;  // the many nodes below take long under the sanitizers
  // The most nodes a page of the size can hold: every four bytes an element.
  WriteAll(dir_ / "nodes_disp.px", PageOfSize(limit, true));
  outcome = Check("nodes", dir_ / "nodes_disp.px");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
  // Nodes cost more than plain text, so the bound here is 16 times the page, or 1 GiB.
  EXPECT_LT(outcome.peakKiB, 16 * limitKiB) << "peak " << outcome.peakKiB << " KiB";
  std::cout << "[ peak memory ] 64 MiB page of empty elements: " << outcome.peakKiB / 1024
            << " MiB\n";
}

TEST_F(HostileInputTest, PagesLargerThanTheLimitAreRefusedUnread) {
  const std::string line =
      "LoadError: the file is larger than the 67108864 bytes (64 MiB) a page may have\n";
  // One byte over is the smallest size to be refused; the test before this one converts a page of
  // exactly the limit.
  WriteAll(dir_ / "over_disp.px", PageOfSize((std::size_t{64} << 20) + 1, false));
  Outcome outcome = Check("over", dir_ / "over_disp.px");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.out, line);
  if (!kSanitized) {
    // 16 MiB is a quarter of the page, so a run that loaded the whole file before refusing it
    // would fail here.
    EXPECT_LT(outcome.peakKiB, 16 * 1024) << "peak " << outcome.peakKiB;
  }
  std::cout << "[ peak memory ] page of 64 MiB and one byte, refused: " << outcome.peakKiB / 1024
            << " MiB\n";
  // A sparse file of 2 GiB and one of 1 TiB: nothing of them is read.
  for (const std::uintmax_t size : {std::uintmax_t{2} << 30, std::uintmax_t{1} << 40}) {
    const fs::path sparse = dir_ / "sparse_disp.px";
    WriteAll(sparse, "<");
    // Growing the file leaves a hole, so it takes almost no disk space where the file system
    // supports that. 2 GiB no longer fits a signed 32-bit size and 1 TiB no 32-bit size at all, so
    // a narrowed size would show.
    fs::resize_file(sparse, size);
    outcome = Check("sparse", sparse);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, line);
    if (!kSanitized) {
      EXPECT_LT(outcome.peakKiB, 16 * 1024) << "peak " << outcome.peakKiB;
    }
    std::cout << "[ peak memory ] sparse page of " << (size >> 30)
              << " GiB, refused: " << outcome.peakKiB / 1024 << " MiB\n";
  }
}

TEST_F(HostileInputTest, RunningOutOfMemoryIsOneLine) {
  if (kSanitized) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
  const fs::path input = dir_ / "nodes_disp.px";
  WriteAll(input, PageOfSize(std::size_t{16} << 20, true));
  // The limit is 131072 KiB, or 128 MiB, of address space. It is set in the shell and kept across
  // exec, so it binds the converter, which has to hold about four million elements.
  const Outcome outcome =
      Shell("ulimit -v 131072; exec \"$EXE\" --report " + Quoted(input.string()), dir_ / "out.txt",
            dir_ / "err.txt");
  EXPECT_FALSE(outcome.signalled);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.out.rfind("LoadError: not loadable: out of memory"), 0u) << outcome.out;
  // Exactly one line is required here, where Check would also accept none.
  EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << outcome.out;
}

TEST_F(HostileInputTest, NamesWithControlCharactersStayOnOneLine) {
  const fs::path missing = dir_ / "two\nlines\t_disp.px";
  const Outcome outcome = Convert(missing, dir_ / "out.txt");
  EXPECT_EQ(outcome.exitCode, 1);
  // The line break and the tab in the name must come out as a backslash with n and a backslash
  // with t, which leaves the final line break as the only one.
  EXPECT_EQ(outcome.out,
            "FileNotFoundError: no file at \"" + dir_.string() + "/two\\nlines\\t_disp.px\"\n");
}

TEST_F(HostileInputTest, StandardOutputThatCannotBeWrittenIsAFailure) {
  // A report far larger than a pipe's buffer: a full canvas of unknown widgets with long names.
  std::string canvas;
  for (int i = 0; i < 1024; ++i) canvas += "<Unknown" + std::string(200, 'x') + "/>";
  const fs::path page = dir_ / "report_disp.px";
  WriteAll(page, Page(canvas));
  const std::string file = Quoted(page.string());
  // This is the system's text for ENOSPC, the error that every write to /dev/full returns on
  // Linux.
  const std::string line =
      "StreamWriteError: cannot write to standard output: No space left on device\n";
  // The four runs cover a report, the error line for a missing page, the help and the version, as
  // each prints to standard output by its own route.
  for (const std::string& args : {"--report " + file, Quoted((dir_ / "none_disp.px").string()),
                                  std::string("--help"), std::string("--version")}) {
    const Outcome outcome =
        Shell("exec \"$EXE\" " + args + " >/dev/full", dir_ / "out.txt", dir_ / "err.txt");
    EXPECT_FALSE(outcome.signalled) << args;
    EXPECT_EQ(outcome.exitCode, 1) << args;
    // The redirection inside the script takes standard output away from out.txt, so the message
    // can only be seen on standard error.
    EXPECT_EQ(outcome.err, line) << args;
  }
  // A reader that goes away: the run ends quietly, without a signal.
  const Outcome outcome = Shell("{ \"$EXE\" --report " + file + "; echo $? > " +
                                    Quoted((dir_ / "code").string()) + "; } | head -c 1",
                                dir_ / "out.txt", dir_ / "err.txt");
  // The status of a pipeline is that of head, so the converter's own code is saved to a file.
  // Death by SIGPIPE would be stored as 141.
  EXPECT_EQ(ReadAll(dir_ / "code"), "1\n");
  EXPECT_EQ(outcome.err, "");
}

TEST_F(HostileInputTest, AMillionAttributesOnOneElement) {
  std::string attributes;
  attributes.reserve(16u << 20);
  // The names run from a0 to a999999 without repeats, because a duplicate attribute would make the
  // page malformed. Together they take 11888890 bytes, within the reserved 16 MiB and well below
  // the page limit.
  for (int i = 0; i < 1000000; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
  const Outcome outcome =
      CheckBytes("attributes", Page("<BtLabel layout=\"1,1,1,1\" text=\"x\"" + attributes + "/>"));
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
  // The record is 121 bytes: the text x at offset 119 and its NUL. The extra attributes add
  // nothing to it.
  EXPECT_EQ(ReadAll(dir_ / "attributes.dspx").size(), 394u + 121u + 2u);
}

TEST_F(HostileInputTest, EncodingsConvert) {
  // In windows-1252 E9 is é and 80 is the euro sign; 80 tells this encoding from Latin-1, where it
  // is a control character.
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
    ASSERT_EQ(outcome.exitCode, 0) << c.name << ": " << outcome.out;
    const std::string file = ReadAll(dir_ / (std::string(c.name) + ".dspx"));
    // A record is 119 bytes, the text and a NUL, so Pump gives a file of 394 + 120 + 4 + 2 = 520
    // bytes. The assertion also keeps the substr below within the file.
    ASSERT_EQ(file.size(), 394u + 120u + c.text.size() + 2u) << c.name;
    EXPECT_EQ(file.substr(394 + 119, c.text.size() + 1), c.text + '\0') << c.name;
  }
}

TEST_F(HostileInputTest, PathsThatAreNoRegularFile) {
  fs::create_directory(dir_ / "folder_disp.px");
  const fs::path fifo = dir_ / "fifo_disp.px";
  // Nothing ever writes to the FIFO, so a plain open for reading would block until the time limit,
  // which Check reports as a failure.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const char* name : {"folder", "fifo"}) {
    const Outcome outcome = Check(name, dir_ / (std::string(name) + "_disp.px"));
    EXPECT_EQ(outcome.exitCode, 1) << name << ": " << outcome.out;
  }
}

}  // namespace
}  // namespace px2dspx
#endif  // _WIN32
