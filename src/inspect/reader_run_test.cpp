// Tests of the command line: options, exit codes, the error line, the files it reads and
// writes, and the executable itself.
#include "inspect/reader_run.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/legacy_bytes_testing.h"
#include "xml/xml_document.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// Runs the inspector on small files in a directory made for each test and checks exit code,
// standard output and standard error. Most tests stay in process: Write stores bytes and returns
// the path, and Run empties both string streams before it calls RunInspect, so output needed later
// must be copied before the next Run. The last test starts the built executable through the shell
// instead.
class RunInspectTest : public ::testing::Test {
 protected:
  // Seed and test name go into the directory name, so different tests running side by side keep
  // apart. The same name can come back in a later run, hence the removal before the creation.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("dspx-inspect-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Runs after a failed ASSERT too, so the directory is removed in that case as well.
  void TearDown() override { fs::remove_all(dir_); }

  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path reaches Run. Binary mode keeps a 0x0A byte from becoming two bytes on Windows.
  std::string Write(const std::string& name, const legacy_bytes::Bytes& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  // Setting an empty string clears the text of a stream but not its state flags.
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunInspect(args, out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(RunInspectTest, UsageErrorsExitWithTwo) {
  // A decodable file, so that the arguments alone cause the refusal.
  const std::string file = Write("page.dspx", legacy_bytes::File({}));
  // In order: no file (twice), --svg without a name, an unknown option, two files with --json, two
  // files with --svg, --svg given twice, and both listing forms at once.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--json"},
      {file, "--svg"},
      {file, "--bogus"},
      {file, file, "--json"},
      {file, "--svg", (dir_ / "a.svg").string(), file},
      {file, "--svg", "a", "--svg", "b"},
      {file, "--json", "--summary"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), kInspectUsage);
    EXPECT_EQ(err_.str(), "usage: dspx-inspect FILE... [--json | --summary] [--svg OUT.svg]\n");
    // Nothing is listed even where a good file is named, since the arguments are parsed in full
    // before a file is opened.
    EXPECT_EQ(out_.str(), "");
  }
  // Help needs no file: it is recognised as the first argument, ahead of the option parsing.
  EXPECT_EQ(Run({"--help"}), kInspectOk);
  EXPECT_NE(out_.str().find("--svg OUT.svg"), std::string::npos);
}

TEST_F(RunInspectTest, FailuresAreOneLineWithExitOne) {
  legacy_bytes::Bytes bad = legacy_bytes::File({legacy_bytes::TextRecord("")});
  // The header now counts 3 records while the only one ends at the area (394 + 120 = 514).
  legacy_bytes::PutU16(bad, 372, 3);
  const std::string malformed = Write("bad.dspx", bad);
  const std::string missing = (dir_ / "none.dspx").string();
  const std::string good = Write("good.dspx", legacy_bytes::File({}));
  const std::string xml = "<?xml version=\"1.0\"?>\n<px version=\"1.0\"/>\n";
  const std::string page = Write("plant_disp.px", legacy_bytes::Bytes(xml.begin(), xml.end()));
  struct Case {
    std::vector<std::string> args;
    // Only the start of the line is compared, so a case can leave the system's own reason open
    // after the colon.
    std::string errorStart;
  };
  const Case cases[] = {
      {{malformed},
       "dspx-inspect: malformed file at offset 514: the header counts 3 records, 1 end at the "
       "string area\n"},
      {{missing}, "dspx-inspect: cannot read \"" + missing + "\": No such file or directory\n"},
      {{dir_.string()}, "dspx-inspect: cannot read \"" + dir_.string() + "\": "},
      {{good, "--svg", (dir_ / "no" / "dir.svg").string()},
       "dspx-inspect: cannot write \"" + (dir_ / "no" / "dir.svg").string() + "\": "},
      {{page, "--summary"}, "dspx-inspect: not a display file (it looks like an XML document)\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), kInspectFailed);
    const std::string error = err_.str();
    EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    // This holds for the unwritable preview too, because InspectFile writes the preview before it
    // lists anything.
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(RunInspectTest, ListsJsonAndWritesThePreview) {
  const std::string file = Write("trend.dspx", legacy_bytes::TrendLogFile());
  ASSERT_EQ(Run({file}), kInspectOk);
  // 536 is the end marker's offset, 534, plus its two bytes.
  EXPECT_EQ(out_.str().substr(0, 24), "file: 536 bytes\nheader:\n");

  const std::string svg = (dir_ / "trend.svg").string();
  // Options may stand before or after the file, and --svg goes together with --json.
  ASSERT_EQ(Run({"--json", file, "--svg", svg}), kInspectOk);
  EXPECT_EQ(out_.str().substr(0, 20), "{\n  \"fileSize\": 536,");
  std::ifstream in(svg, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(XmlDocument::Parse(text).DocumentElement().Name(), "svg");
}

TEST_F(RunInspectTest, SeveralFilesAreListedEachAfterItsNameAndAFailureLeavesTheOthers) {
  const std::string empty = Write("empty.dspx", legacy_bytes::File({}));
  const std::string trend = Write("trend.dspx", legacy_bytes::TrendLogFile());
  const std::string missing = (dir_ / "none.dspx").string();
  const std::string xml = "<px/>";
  const std::string page = Write("page_disp.px", legacy_bytes::Bytes(xml.begin(), xml.end()));
  for (const std::vector<std::string>& listing :
       {std::vector<std::string>{}, std::vector<std::string>{"--summary"}}) {
    std::vector<std::string> args = listing;
    // A missing file stands between the good ones, so a run that stopped at the first failure
    // would lose the second listing.
    args.insert(args.end(), {empty, missing, trend, page});
    ASSERT_EQ(Run(args), kInspectFailed);
    const std::string all = out_.str();
    const std::string failures = err_.str();
    // Each listing as the file alone gives it, after a line with the file's name.
    std::vector<std::string> alone = listing;
    alone.push_back(empty);
    ASSERT_EQ(Run(alone), kInspectOk);
    // A file given alone is listed without the name line, so the line is put in front here.
    std::string expected = empty + ":\n" + out_.str();
    alone.back() = trend;
    ASSERT_EQ(Run(alone), kInspectOk);
    expected += trend + ":\n" + out_.str();
    EXPECT_EQ(all, expected);
    // Each error line names its file before the reason the file alone gives.
    std::string expectedFailures = "dspx-inspect: " + missing;
    // The path appears twice: as the prefix used with several files, and inside the reason itself.
    expectedFailures += ": cannot read \"" + missing + "\": No such file or directory\n";
    expectedFailures += "dspx-inspect: " + page;
    expectedFailures += ": not a display file (it looks like an XML document)\n";
    EXPECT_EQ(failures, expectedFailures);
  }
  // All decoded: exit 0; the same file twice is listed twice.
  ASSERT_EQ(Run({"--summary", trend, trend}), kInspectOk);
  ASSERT_EQ(err_.str(), "");
  const std::string twice = out_.str();
  ASSERT_EQ(Run({trend, "--summary"}), kInspectOk);
  EXPECT_EQ(twice, trend + ":\n" + out_.str() + trend + ":\n" + out_.str());
}

TEST_F(RunInspectTest, TheExecutableReportsOnItsStreams) {
#ifdef _WIN32
  GTEST_SKIP() << "runs the programs through a POSIX shell";
#else
  legacy_bytes::Bytes cut = legacy_bytes::TrendLogFile();
  // 200 bytes end inside the 394-byte header.
  cut.resize(200);
  const std::string file = Write("cut.dspx", cut);
  const std::string errFile = (dir_ / "err.txt").string();
  // The single quotes keep a path with spaces in one piece for the shell.
  const std::string command =
      std::string(DSPX_INSPECT_EXE) + " '" + file + "' >/dev/null 2>'" + errFile + "'";
  // The shell gives the redirections.
  const int status = std::system(command.c_str());  // NOLINT(cert-env33-c)
  // On POSIX, system returns a wait status and not the exit code; WEXITSTATUS has a meaning only
  // when WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status));
  // The literal 1 is kInspectFailed; a shell that cannot find the program would give 127.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(errFile);
  std::string line;
  // getline drops the newline, so the expected text ends without one.
  std::getline(in, line);
  EXPECT_EQ(
      line,
      "dspx-inspect: malformed file at offset 0: the header needs 394 bytes, the file has 200");
#endif
}

}  // namespace
}  // namespace px2dspx
