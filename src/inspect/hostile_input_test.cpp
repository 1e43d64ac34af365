// Hostile inputs and output faults through the dspx-inspect executable: whatever arrives, the run
#ifdef _WIN32
#include <gtest/gtest.h>

// These runs need a POSIX shell, its redirections and limits.
TEST(InspectHostileTest, NeedsAPosixShell) { GTEST_SKIP() << "no POSIX shell on Windows"; }
#else
// ends with exit code 0, 1 or 2 and at most one line on standard error, never blocks, and a failed
// run leaves the old preview intact and no temporary file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/legacy_bytes_testing.h"
#include "platform/sanitizer_testing.h"
#include "platform/shell_testing.h"
#include "platform/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const legacy_bytes::Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

using Outcome = ShellOutcome;

std::string Quoted(const std::string& text) { return ShellQuoted(text); }

class InspectHostileTest : public ::testing::Test {
 protected:
  // Runs a shell script in which $EXE is the reader, with a time limit; its standard output
  // and error go to files that the outcome holds. The script's exit code is the outcome's.
  Outcome Shell(const std::string& script) {
    return RunShell(DSPX_INSPECT_EXE, script, 30, dir_ / "stdout.txt", dir_ / "stderr.txt");
  }

  // Checks the contract of a failed run: exit 1, one line on standard error, no signal.
  void ExpectOneLineFailure(const Outcome& outcome, const std::string& what) {
    EXPECT_FALSE(outcome.signalled) << what << " ended by a signal or the time limit";
    EXPECT_EQ(outcome.exitCode, 1) << what << ": " << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1)
        << what << ": " << outcome.err;
  }

  void ExpectNoTemporaryFile(const fs::path& folder, const std::string& what) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().rfind(".px2dspx-", 0), std::string::npos)
          << what << " left a temporary file";
    }
  }

  // A well-formed file whose listing and preview are far larger than a pipe's buffer.
  fs::path LargeFile() {
    std::vector<legacy_bytes::Bytes> records(2000, legacy_bytes::TextRecord("label"));
    fs::path path = dir_ / "large.dspx";
    WriteBytes(path, legacy_bytes::File(records));
    return path;
  }

  TemporaryFolder folder_{"dspx-inspect-hostile"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(InspectHostileTest, PathsThatAreNoRegularFileAreRefusedAtOnce) {
  const fs::path fifo = dir_ / "fifo.dspx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo.string(), std::string("/dev/null")}) {
    const Outcome outcome = Shell("\"$EXE\" " + Quoted(path));
    ExpectOneLineFailure(outcome, path);
    EXPECT_EQ(outcome.err, "dspx-inspect: cannot read \"" + path + "\": not a regular file\n");
  }
}

TEST_F(InspectHostileTest, ThePreviewIsWrittenAtomically) {
  const fs::path input = LargeFile();
  const fs::path svg = dir_ / "page.svg";
  // A file-size limit far below the preview's size (in 512-byte blocks).
  WriteAll(svg, "previous");
  Outcome outcome = Shell("ulimit -f 2; \"$EXE\" " + Quoted(input.string()) + " --svg " +
                          Quoted(svg.string()) + " >/dev/null");
  ExpectOneLineFailure(outcome, "file-size limit");
  EXPECT_EQ(outcome.err, "dspx-inspect: cannot write \"" + svg.string() + "\": File too large\n");
  EXPECT_EQ(ReadAll(svg), "previous");
  ExpectNoTemporaryFile(dir_, "file-size limit");

  // A full disk: a file system of two pages, one taken by the old preview.
  const fs::path mount = dir_ / "small";
  fs::create_directory(mount);
  outcome = Shell("unshare -m sh -c " +
                  Quoted("mount -t tmpfs -o size=8k tmpfs " + Quoted(mount.string()) +
                         " || exit 99; printf previous > " + Quoted((mount / "p.svg").string()) +
                         "; \"$EXE\" " + Quoted(input.string()) + " --svg " +
                         Quoted((mount / "p.svg").string()) + " >/dev/null; code=$?; cat " +
                         Quoted((mount / "p.svg").string()) + " > " +
                         Quoted((dir_ / "kept").string()) + "; ls -A " + Quoted(mount.string()) +
                         " > " + Quoted((dir_ / "listing").string()) + "; exit $code"));
  if (outcome.exitCode == 99) GTEST_SKIP() << "no mount namespace here";
  ExpectOneLineFailure(outcome, "full disk");
  EXPECT_EQ(outcome.err, "dspx-inspect: cannot write \"" + (mount / "p.svg").string() +
                             "\": No space left on device\n");
  EXPECT_EQ(ReadAll(dir_ / "kept"), "previous");
  EXPECT_EQ(ReadAll(dir_ / "listing"), "p.svg\n");
}

TEST_F(InspectHostileTest, APreviewThatIsTheInputIsRefused) {
  const fs::path input = dir_ / "page.dspx";
  WriteBytes(input, legacy_bytes::TrendLogFile());
  const std::string before = ReadAll(input);
  fs::create_symlink(input, dir_ / "link.svg");
  fs::create_hard_link(input, dir_ / "hard.svg");
  for (const fs::path& out : {input, dir_ / "link.svg", dir_ / "hard.svg"}) {
    const Outcome outcome =
        Shell("\"$EXE\" " + Quoted(input.string()) + " --svg " + Quoted(out.string()));
    ExpectOneLineFailure(outcome, out.string());
    EXPECT_EQ(outcome.err, "dspx-inspect: cannot write \"" + out.string() +
                               "\": it is the file being read; nothing written\n");
    EXPECT_EQ(ReadAll(input), before) << out;
  }
}

TEST_F(InspectHostileTest, CountsAndLengthsAreCheckedBeforeAnythingIsStored) {
  using legacy_bytes::Bytes;
  const Bytes twoBytes{0x02, 0x00};
  const Bytes fourteenBytes{0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // An empty omni-item entry (type 3, record 0, size 0).
  const Bytes emptyEntry{0x03, 0, 0, 0, 0, 0, 0, 0};
  // The most two-byte records a display file can hold: 394 + 2 * 524,089 + 2 = 1,048,574 bytes.
  const Bytes mostRecords = legacy_bytes::Repeated(twoBytes, 524089);
  Bytes overrun = legacy_bytes::Repeated(twoBytes, 524088);
  overrun.insert(overrun.end(), {0xFF, 0xFF});
  // As many empty entries as fit, the last claiming 4 GiB.
  Bytes entries = legacy_bytes::Repeated(emptyEntry, 131022);
  legacy_bytes::PutU32(entries, entries.size() - 4, 0xFFFFFFFF);
  struct Case {
    const char* what;
    Bytes bytes;
    std::string error;
  };
  const std::vector<Case> cases{
      {"524,089 two-byte records, a count of 1", legacy_bytes::Framed(1, mostRecords),
       "malformed file at offset 1048572: the header counts 1 records, 524089 end at the string "
       "area"},
      {"524,089 two-byte records, a count of 65,535", legacy_bytes::Framed(65535, mostRecords),
       "malformed file at offset 1048572: the header counts 65535 records, 524089 end at the "
       "string area"},
      {"65,536 fourteen-byte records, a count of 65,535",
       legacy_bytes::Framed(65535, legacy_bytes::Repeated(fourteenBytes, 65536)),
       "malformed file at offset 917898: the header counts 65535 records, 65536 end at the "
       "string area"},
      {"a last record that overruns the string area", legacy_bytes::Framed(65535, overrun),
       "malformed file at offset 1048570: record of 65535 bytes runs past the string area at "
       "1048572"},
      {"131,022 string objects, the last one of 4 GiB", legacy_bytes::Framed(0, {}, entries),
       "malformed file at offset 1048562: string object of 4294967295 bytes runs past the end "
       "marker at 1048570"},
  };
  for (const Case& c : cases) {
    const fs::path input = dir_ / "hostile.dspx";
    WriteBytes(input, c.bytes);
    // 64 MiB and four times the file of address space, one second of processor time.
    const long limitKiB = 65536 + 4 * static_cast<long>(c.bytes.size() / 1024);
    const std::string memory = kSanitized ? "" : "ulimit -v " + std::to_string(limitKiB) + "; ";
    const Outcome outcome =
        Shell(memory + "ulimit -t 1; \"$EXE\" " + Quoted(input.string()) + " >/dev/null");
    ExpectOneLineFailure(outcome, c.what);
    EXPECT_EQ(outcome.err, "dspx-inspect: " + c.error + "\n") << c.what;
    if (!kSanitized) {
      EXPECT_LT(outcome.peakKiB, limitKiB) << c.what;
    }
  }
}

TEST_F(InspectHostileTest, TheMostRecordsDecodeWithinAFewTimesTheFile) {
  if (kSanitized) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
  // 65,535 records of 12 bytes with an omni record's object code, each listing all the omni
  // fields: a full listing of about 90 MB, written as it is made, so every form of the listing
  // needs little beyond the decoder.
  legacy_bytes::Bytes omni(12, 0);
  legacy_bytes::PutU16(omni, 0, 12);
  legacy_bytes::PutRun(omni, 10, {0x12, 0x01});
  const legacy_bytes::Bytes bytes =
      legacy_bytes::Framed(65535, legacy_bytes::Repeated(omni, 65535));
  const fs::path input = dir_ / "records.dspx";
  WriteBytes(input, bytes);
  const long limitKiB = 65536 + 4 * static_cast<long>(bytes.size() / 1024);
  for (const std::string mode : {" --summary", "", " --json"}) {
    const Outcome outcome = Shell("ulimit -v " + std::to_string(limitKiB) + "; ulimit -t 4; " +
                                  "\"$EXE\" " + Quoted(input.string()) + mode + " >/dev/null");
    EXPECT_FALSE(outcome.signalled) << mode;
    EXPECT_EQ(outcome.exitCode, 0) << mode << ": " << outcome.err;
    EXPECT_LT(outcome.peakKiB, limitKiB) << mode;
  }
}

TEST_F(InspectHostileTest, RunningOutOfMemoryIsOneLine) {
  if (kSanitized) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
  // The listing is written as it is made, so only the decoded file itself can run out of room:
  // find the smallest address space (in steps of 1 MiB) in which the reader lists a small file,
  // then give the same room to a file of the most records the count allows, each 12 bytes with
  // an omni record's object code, whose places alone take a few MiB more.
  const fs::path small = dir_ / "small.dspx";
  WriteBytes(small, legacy_bytes::File({legacy_bytes::TextRecord("label")}));
  int limitKiB = 0;
  for (int kiB = 4096; kiB <= 65536 && limitKiB == 0; kiB += 1024) {
    const Outcome probe = Shell("ulimit -v " + std::to_string(kiB) + "; \"$EXE\" " +
                                Quoted(small.string()) + " >/dev/null");
    if (probe.exitCode == 0) limitKiB = kiB;
  }
  ASSERT_NE(limitKiB, 0) << "the reader lists no file within 64 MiB";

  legacy_bytes::Bytes omni(12, 0);
  legacy_bytes::PutU16(omni, 0, 12);
  legacy_bytes::PutRun(omni, 10, {0x12, 0x01});
  const fs::path input = dir_ / "records.dspx";
  WriteBytes(input, legacy_bytes::Framed(65535, legacy_bytes::Repeated(omni, 65535)));
  const Outcome outcome = Shell("ulimit -v " + std::to_string(limitKiB) + "; \"$EXE\" " +
                                Quoted(input.string()) + " >/dev/null");
  ExpectOneLineFailure(outcome, "memory limit");
  EXPECT_EQ(outcome.err, "dspx-inspect: out of memory\n");
}

TEST_F(InspectHostileTest, NamesWithControlCharactersStayOnOneLine) {
  const fs::path missing = dir_ / "two\nlines\t.dspx";
  const Outcome outcome = Shell("\"$EXE\" " + Quoted(missing.string()));
  ExpectOneLineFailure(outcome, "newline in the name");
  EXPECT_EQ(outcome.err, "dspx-inspect: cannot read \"" + dir_.string() +
                             "/two\\nlines\\t.dspx\": No such file or directory\n");
}

TEST_F(InspectHostileTest, StandardOutputThatCannotBeWrittenIsAFailure) {
  const fs::path input = LargeFile();
  // A full device: exit 1 and the reason on standard error.
  const std::string file = Quoted(input.string());
  for (const std::string& args : {file, file + " --json", file + " --summary",
                                  std::string("--version"), std::string("--help")}) {
    const Outcome outcome = Shell("\"$EXE\" " + args + " >/dev/full");
    ExpectOneLineFailure(outcome, args);
    EXPECT_EQ(outcome.err,
              "dspx-inspect: cannot write to standard output: No space left on device\n");
  }
  // A reader that goes away: the run ends quietly, without a signal.
  const Outcome outcome = Shell("{ \"$EXE\" " + Quoted(input.string()) + "; echo $? > " +
                                Quoted((dir_ / "code").string()) + "; } | head -c 1 >/dev/null");
  EXPECT_FALSE(outcome.signalled);
  EXPECT_EQ(ReadAll(dir_ / "code"), "1\n");
  EXPECT_EQ(outcome.err, "");
}

}  // namespace
}  // namespace px2dspx
#endif  // _WIN32
