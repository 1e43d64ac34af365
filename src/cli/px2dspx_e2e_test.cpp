// End-to-end runs of the built executable: exit codes, the output line and the written file.
#ifdef _WIN32
#include <gtest/gtest.h>

// These runs need a POSIX shell, its redirections and limits.
TEST(ExecutableTest, NeedsAPosixShell) { GTEST_SKIP() << "no POSIX shell on Windows"; }
#else
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/sanitizer_testing.h"
#include "platform/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// Outcome of one run. The exit code stays -1 until RunWith fills it in, a value that no finished
// run yields.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string Page(const std::string& canvasContent) {
  return "<?xml version=\"1.0\"?>\n<px media=\"workbench:WbPxMedia\"><content><BtScrollPane>"
         "<BtCanvasPane viewSize=\"800,600\">" +
         canvasContent + "</BtCanvasPane></BtScrollPane></content></px>\n";
}

// Gives each test its own temporary folder, so pages, outputs and captured streams of one test
// cannot meet those of another.
class ExecutableTest : public ::testing::Test {
 protected:
  // Runs the executable through the shell and waits for it. The arguments are pasted into the
  // command as they are, so one string can carry several of them, and a path has to go through
  // Quoted first.
  RunResult RunWith(const std::string& args) {
    const fs::path out = dir_ / ".stdout";
    const fs::path err = dir_ / ".stderr";
    const std::string command = std::string("'") + PX2DSPX_EXE + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    // The tests run the executable through the shell for its redirections and limits.
    const int status = std::system(command.c_str());  // NOLINT(cert-env33-c)
    RunResult result;
    // A process ended by a signal gets 128 plus the signal number, the value a shell would report
    // for its child: signal 9 gives 137. Either way a crash cannot pass for exit code 0, 1 or 2.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    // The captures lie in the same folder as the pages, so they are removed before the test looks
    // at what the run left there.
    fs::remove(out);
    fs::remove(err);
    return result;
  }

  // Single quotes keep blanks and dollar signs in a path from the shell; the path itself must not
  // contain a single quote.
  std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

  TemporaryFolder folder_{"px2dspx-e2e"};
  // Refers into folder_, so it has to be declared after it: members are initialised in the order
  // of declaration.
  const fs::path& dir_ = folder_.Path();
};

TEST_F(ExecutableTest, OptionsAndUsage) {
  RunResult none = RunWith("");
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.out, "");
  // Searching backwards from position 0 can match only at the start, so rfind(prefix, 0) == 0
  // means "begins with". The other tests use the same idiom.
  EXPECT_EQ(none.err.rfind("usage: px2dspx [--report] PAGE.px", 0), 0u) << none.err;
  EXPECT_EQ(std::count(none.err.begin(), none.err.end(), '\n'), 1);

  for (const char* help : {"--help", "-h"}) {
    RunResult result = RunWith(help);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("usage: px2dspx [--report] [--map FILE.csv] [--strict] PAGE.px", 0),
              0u);
    for (const char* listed : {"--report", "--out DIR", "--jobs N", "--map FILE.csv", "--strict",
                               "--help", "--version", "--  ", "  0  ", "  1  ", "  2  "}) {
      EXPECT_NE(result.out.find(listed), std::string::npos) << listed;
    }
  }
  // A usage error is one line on standard error, and nothing is converted.
  for (const char* bad : {"--x page.px", "--out", "--out dir", "--jobs 0 a.px b.px"}) {
    // None of the pages named here exists. Trying to convert one would give exit code 1 and a line
    // on standard output, so code 2 shows that the run ended at the command line.
    RunResult result = RunWith(bad);
    EXPECT_EQ(result.exitCode, 2) << bad;
    EXPECT_EQ(result.out, "") << bad;
    EXPECT_EQ(result.err.rfind("px2dspx: ", 0), 0u) << bad << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << bad;
  }
  RunResult version = RunWith("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("px2dspx ", 0), 0u);
}

TEST_F(ExecutableTest, ConvertsAPage) {
  // The mixed case is deliberate: the _DISP suffix is recognised in capitals and the rest of the
  // name is lower-cased, which gives plant.dspx.
  const fs::path input = dir_ / "Plant_DISP.px";
  WriteAll(input, Page("<BtLabel layout=\"10,20,100,30\" text=\"Hello\"/>"));
  RunResult result = RunWith(Quoted(input));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  const std::string file = ReadAll(dir_ / "plant.dspx");
  // Header, one 125-byte label record ("Hello" and its NUL at 119), end marker.
  ASSERT_EQ(file.size(), 394u + 125u + 2u);
  // Reads a 16-bit little-endian number. The casts matter where char is signed: 394 is stored as
  // 8A 01, and 8A taken as a negative char would set all the higher bits of the result.
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8;
  };
  EXPECT_EQ(u16(0), 394);
  EXPECT_EQ(u16(378), 800);
  EXPECT_EQ(u16(380), 600);
  EXPECT_EQ(u16(372), 1);
  // 394 + 125 = 519 is the offset just past the only record, where the end marker is checked
  // below.
  EXPECT_EQ(u16(388), 394 + 125);
  // The record starts with its own length, followed by the four layout numbers in the order of the
  // attribute, two bytes each.
  EXPECT_EQ(u16(394), 125);
  EXPECT_EQ(u16(394 + 2), 10);
  EXPECT_EQ(u16(394 + 4), 20);
  EXPECT_EQ(u16(394 + 6), 100);
  EXPECT_EQ(u16(394 + 8), 30);
  // The length 6 is needed because a string built from the bare literal would stop at the NUL. 119
  // + 6 = 125, so the text ends exactly with the record.
  EXPECT_EQ(file.substr(394 + 119, 6), std::string("Hello\0", 6));
  EXPECT_EQ(u16(394 + 125), 0xFFFF);
}

TEST_F(ExecutableTest, EveryFailureIsOneLineAndExitOne) {
  WriteAll(dir_ / "empty_disp.px", "");
  WriteAll(dir_ / "broken_disp.px", "<px media=\"workbench:WbPxMedia\">\n  <content>\n</px>\n");
  WriteAll(dir_ / "other_disp.px", "<html/>");
  // The canvas element is written in lower case on purpose: it does not count as a canvas.
  WriteAll(dir_ / "nocanvas_disp.px",
           "<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><btcanvaspane/>"
           "</BtScrollPane></content></px>");
  std::string many;
  for (int i = 0; i < 1025; ++i) many += "<BtLabel layout=\"1,1,1,1\" text=\"x\"/>";
  WriteAll(dir_ / "many_disp.px", Page(many));
  fs::create_directory(dir_ / "folder_disp.px");

  // Only the beginning of each line is compared, since the rest may hold the path of the temporary
  // folder, which differs between runs.
  struct Case {
    const char* name;
    const char* linePrefix;
  } cases[] = {
      {"missing_disp.px", "FileNotFoundError: no file at "},
      {"folder_disp.px", "LoadError: \""},
      {"empty_disp.px", "LoadError: the file is empty"},
      {"broken_disp.px", "LoadError: not loadable: "},
      {"other_disp.px", "PxPageError: not a Px page"},
      {"nocanvas_disp.px", "PxPageError: the page has no canvas"},
      {"many_disp.px", "PxPageError: the canvas has 1025 child nodes"},
  };
  for (const auto& c : cases) {
    RunResult result = RunWith(Quoted(dir_ / c.name));
    EXPECT_EQ(result.exitCode, 1) << c.name;
    // A failed conversion reports on standard output, unlike a usage error, which goes to standard
    // error.
    EXPECT_EQ(result.out.rfind(c.linePrefix, 0), 0u) << c.name << ": " << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << c.name;
    EXPECT_EQ(result.err, "") << c.name;
  }
  RunResult folder = RunWith(Quoted(dir_ / "folder_disp.px"));
  EXPECT_NE(folder.out.find("is a folder, not a page; folders are converted with --out DIR"),
            std::string::npos)
      << folder.out;
  RunResult broken = RunWith(Quoted(dir_ / "broken_disp.px"));
  EXPECT_NE(broken.out.find("line 3"), std::string::npos) << broken.out;
  for (const char* written :
       {"empty.dspx", "broken.dspx", "other.dspx", "nocanvas.dspx", "many.dspx"}) {
    EXPECT_FALSE(fs::exists(dir_ / written)) << written;
  }
}

TEST_F(ExecutableTest, AnInputNamedLikeItsOutputIsNotReplaced) {
  const std::string page = Page("<BtLabel layout=\"1,1,1,1\" text=\"x\"/>");
  // The name has neither a _disp nor a _dev suffix, so the output gets the ending .err and the
  // derived name is the input itself. The refusal comes before any conversion.
  WriteAll(dir_ / "page.err", page);
  RunResult result = RunWith(Quoted(dir_ / "page.err"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out.rfind("OutputNameError: the output \"", 0), 0u) << result.out;
  EXPECT_EQ(ReadAll(dir_ / "page.err"), page);
}

TEST_F(ExecutableTest, FailedConversionLeavesAnExistingFileUntouched) {
  std::string many;
  // Elements of an unknown kind count as child nodes too, so this page fails during conversion,
  // before the output file is touched.
  for (int i = 0; i < 1025; ++i) many += "<x/>";
  WriteAll(dir_ / "page_disp.px", Page(many));
  WriteAll(dir_ / "page.dspx", "previous content");
  RunResult result = RunWith(Quoted(dir_ / "page_disp.px"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(ReadAll(dir_ / "page.dspx"), "previous content");
}

TEST_F(ExecutableTest, OutputFaultsLeaveNoPartialFile) {
  WriteAll(dir_ / "dir_disp.px", Page(""));
  // A folder already holds the output's name, so the finished file cannot be put in its place.
  fs::create_directory(dir_ / "dir.dspx");
  RunResult taken = RunWith(Quoted(dir_ / "dir_disp.px"));
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_EQ(taken.out.rfind("FileCreateError: Cannot create file \"", 0), 0u) << taken.out;

  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().rfind(".px2dspx-", 0), std::string::npos)
        << "temporary file left behind: " << entry.path();
  }
}

// Whether this process can create a file in the directory.
bool CanCreateIn(const fs::path& dir) {
  const fs::path probe = dir / ".probe";
  // Tries a real creation instead of reading the permission bits, which do not bind root. O_EXCL
  // makes an existing file a failure, so success means that a new entry was made.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  ::close(fd);
  fs::remove(probe);
  return true;
}

// A shell command that runs command with the directory refusing new files: as it stands when its
// permission bits stop this process; otherwise (root ignores them) inside a private mount
// namespace in which the directory is mounted read-only. Empty when neither can be had here.
std::string WithUnwritableDirectory(const fs::path& dir, const std::string& command) {
  if (!CanCreateIn(dir)) return command;
  const std::string d = "'" + dir.string() + "'";
  // Binding the directory onto itself makes it a mount point of its own, so the read-only remount
  // touches this directory alone. The chain ends in "&&", so whatever is appended runs only if
  // both mounts succeeded.
  const std::string readOnly =
      "mount --bind " + d + " " + d + " && mount -o remount,bind,ro " + d + " " + d + " && ";
  // The first form needs the right to mount; the second adds a user namespace in which the caller
  // is mapped to root.
  for (const char* unshare : {"unshare -m", "unshare -rm"}) {
    // The namespace is taken only when a file really cannot be created in it.
    std::string probe = std::string(unshare) + " sh -c \"" + readOnly;
    // The negation turns a refused creation into status 0, while a failed mount breaks the chain
    // with a non-zero status. The parentheses are needed because a failed redirection on the
    // special builtin ":" ends a POSIX shell before "!" could apply.
    probe += "! ( : > " + d + "/.probe ) 2>/dev/null\" >/dev/null 2>&1";
    const int status = std::system(probe.c_str());  // NOLINT(cert-env33-c)
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      std::string wrapped = std::string(unshare) + " sh -c \"" + readOnly;
      // The command ends up inside double quotes, so it may use single quotes but no double ones.
      // With exec the program replaces the inner shell and its exit status comes back unchanged.
      wrapped += "exec " + command + "\"";
      return wrapped;
    }
  }
  return "";
}

TEST_F(ExecutableTest, AnUnwritableDirectoryRefusesTheOutputAndKeepsTheOldFile) {
  const fs::path locked = dir_ / "locked";
  fs::create_directory(locked);
  WriteAll(locked / "page_disp.px", Page(""));
  WriteAll(locked / "page.dspx", "old");
  // Read and execute without write: the page can still be listed and opened, but no entry can be
  // added or replaced. Both files must therefore be written before this.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string command = WithUnwritableDirectory(
      locked, "'" + std::string(PX2DSPX_EXE) + "' " + Quoted(locked / "page_disp.px"));
  if (command.empty()) {
    GTEST_SKIP() << "neither the permission bits nor a read-only mount in a private mount "
                    "namespace (unshare) make a directory unwritable here";
  }
  // The capture lies outside the locked folder, and its redirection is appended after the wrapped
  // command, so the outer shell opens it unaffected by the read-only mount.
  const fs::path out = dir_ / ".stdout";
  const int status = std::system((command + " >'" + out.string() + "'").c_str());  // NOLINT
  ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string line = ReadAll(out);
  EXPECT_EQ(line.rfind("FileCreateError: Cannot create file \"", 0), 0u) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  EXPECT_EQ(ReadAll(locked / "page.dspx"), "old");
  // Gives back write permission, without which the folder's entries could not be deleted
  // afterwards.
  fs::permissions(locked, fs::perms::owner_all);
  for (const auto& entry : fs::directory_iterator(locked)) {
    EXPECT_EQ(entry.path().filename().string().rfind(".px2dspx-", 0), std::string::npos)
        << "temporary file left behind: " << entry.path();
  }
}

TEST_F(ExecutableTest, FileSizeLimitDuringTheWriteKeepsTheOldFile) {
  WriteAll(dir_ / "big_disp.px", Page("<BtLabel layout=\"1,1,1,1\" text=\"x\"/>"));
  WriteAll(dir_ / "big.dspx", "old");
  // A 512-byte limit: the 517-byte file cannot be written.
  const std::string command = "sh -c \"ulimit -f 1; exec '" + std::string(PX2DSPX_EXE) + "' " +
                              Quoted(dir_ / "big_disp.px") + "\" > '" + (dir_ / ".limit").string() +
                              "'";
  const int status = std::system(command.c_str());  // NOLINT(cert-env33-c)
  ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal";
  // Going over the limit raises SIGXFSZ, which by default ends the process. Exit code 1 with an
  // error line therefore requires that the write came back as an ordinary error. The page gives
  // 394 + 121 + 2 = 517 bytes, the record being 119 bytes plus "x" and its NUL.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadAll(dir_ / ".limit"), "StreamWriteError: Stream write error\n");
  EXPECT_EQ(ReadAll(dir_ / "big.dspx"), "old");
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

TEST_F(ExecutableTest, ReportNamesWhatBecameOfEachChild) {
  const fs::path input = dir_ / "report_disp.px";
  fs::copy_file(fs::path(PX_FIXTURE_DIR) / "report_disp.px", input);
  RunResult result = RunWith("--report " + Quoted(input));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "0 BtLabel dotText: converted as record 0\n"
            "  warning: 0 BtLabel (line 6): text \"Title\" is drawn in #000000 on #000000: "
            "invisible\n"
            "1 #comment dotDisplay: not a converted kind\n"
            "2 BtLabel dotText: fewer than two properties\n"
            "3 Launch dotBtnXapp: not a converted kind\n"
            "4 BtBoundLabel dotReadOnly: converted as record 1\n"
            "  warning: 4 BtBoundLabel (line 10): ord "
            "station:|slot:/Drivers/BacnetNetwork/ahu1/points/SupplyTemp is not a virtual point; "
            "stored placeholder 0:AV-0-P85\n"
            "5 BtUserBitmapItem dotBinary: converted as record 2\n"
            "  warning: 5 BtUserBitmapItem (line 13): picture "
            "offImage=module://icons/x32/pumpOff.png has no repjobfile: reference; stored empty\n"
            "6 BtPushButton dotButton: converted as record 3\n");

  // Without the option the same page converts silently to the same bytes.
  const std::string reported = ReadAll(dir_ / "report.dspx");
  fs::remove(dir_ / "report.dspx");
  RunResult plain = RunWith(Quoted(input));
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.out, "");
  EXPECT_EQ(ReadAll(dir_ / "report.dspx"), reported);
}

TEST_F(ExecutableTest, StrictWritesNoPageWithAWarning) {
  WriteAll(dir_ / "one_disp.px", Page("<BtLabel layuot=\"1,1,10,10\" text=\"a\" font=\"9pt Arial\" "
                                      "foreground=\"#FFFFFF\"/>"));
  RunResult strict = RunWith("--strict " + Quoted(dir_ / "one_disp.px"));
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_EQ(strict.out,
            "StrictError: 0 BtLabel (line 2): no layout; stored at 0,0 with size 0x0\n");
  EXPECT_FALSE(fs::exists(dir_ / "one.dspx"));
  // Without the option the same page is written.
  EXPECT_EQ(RunWith(Quoted(dir_ / "one_disp.px")).exitCode, 0);
  EXPECT_TRUE(fs::exists(dir_ / "one.dspx"));
}

TEST_F(ExecutableTest, AMalformedMapFailsBeforeAnyPageIsConverted) {
  WriteAll(dir_ / "ok_disp.px", Page("<BtLabel layout=\"1,1,10,10\" text=\"a\"/>"));
  WriteAll(dir_ / "map.csv", "kind,from,to\r\nlink,a,b\r\nlink,a,c\r\n");
  RunResult result =
      RunWith("--map " + Quoted(dir_ / "map.csv") + " " + Quoted(dir_ / "ok_disp.px"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "MapError: " + (dir_ / "map.csv").string() +
                            ":3: a second link row for \"a\" (the first is on line 2)\n");
  EXPECT_FALSE(fs::exists(dir_ / "ok.dspx"));
  // A missing value for the option is a usage error with code 2; a map that was named but cannot
  // be used is a failed run with code 1.
  EXPECT_EQ(RunWith("--map").exitCode, 2);
}

TEST_F(ExecutableTest, ReportPrecedesTheErrorLineOfAFailedConversion) {
  WriteAll(dir_ / "bad_disp.px",
           Page("<BtLabel layout=\"1,1,1,1\" text=\"a\" foreground=\"#FFFFFF\"/><BtOmniItem "
                "geom=\"M 1 +2\" text=\"x\"/>"));
  RunResult result = RunWith("--report " + Quoted(dir_ / "bad_disp.px"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out,
            "0 BtLabel dotText: converted as record 0\n"
            "1 BtOmniItem dotOmniGraphic: converted as record 1\n"
            "ConvertError: '' is not a valid floating point value\n");
  EXPECT_FALSE(fs::exists(dir_ / "bad.dspx"));
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

// A site run stopped by a hang-up, an interrupt or a termination ends as that signal would end it,
// after the pages begun, and leaves no report (not even the one of the run before it) and no
// temporary file; killed outright, it
// leaves no spill file of the report either (the pages' outputs go below a folder of their own,
// where a page being written when the kill comes may leave its temporary file).
TEST_F(ExecutableTest, AStoppedOrKilledSiteRunLeavesNoReportAndNoTemporaryFile) {
  // Enough pages that the run is still going when the signal comes.
  std::string widgets;
  for (int i = 0; i < 1000; ++i) {
    widgets += "<BtLabel layout=\"1,1,50,20\" text=\"label " + std::to_string(i) + "\"/>\n";
  }
  const std::string page = Page(widgets);
  fs::create_directories(dir_ / "site" / "area");
  for (int i = 0; i < 400; ++i) {
    WriteAll(dir_ / "site" / "area" / (std::to_string(i) + "_disp.px"), page);
  }
  for (const char* signal : {"HUP", "INT", "TERM", "KILL"}) {
    SCOPED_TRACE(signal);
    const fs::path out = dir_ / (std::string("out-") + signal);
    // A finished run first: the stopped one must not leave its report beside its own outputs.
    const RunResult finished = RunWith("--out " + Quoted(out) + " " + Quoted(dir_ / "site"));
    ASSERT_EQ(finished.exitCode, 0) << finished.out;
    ASSERT_TRUE(fs::exists(out / "report.json"));
    const fs::path script = dir_ / "stop.sh";
    WriteAll(script, "'" + std::string(PX2DSPX_EXE) + "' --jobs 1 --out " + Quoted(out) + " " +
                         Quoted(dir_ / "site") + " >/dev/null 2>&1 & pid=$!\nsleep 0.1\nkill -" +
                         signal + " $pid\nwait $pid\necho $? >" + Quoted(out.string() + ".rc") +
                         "\n");
    ASSERT_EQ(std::system(("sh " + Quoted(script)).c_str()), 0);  // NOLINT(cert-env33-c)
    const std::string rc = ReadAll(out.string() + ".rc");
    if (rc == "0\n" || rc == "1\n") GTEST_SKIP() << "the run ended before the signal came";
    // The shell's status of a process ended by a signal: 128 and the signal's number.
    const std::map<std::string, std::string> status{
        {"HUP", "129\n"}, {"INT", "130\n"}, {"TERM", "143\n"}, {"KILL", "137\n"}};
    EXPECT_EQ(rc, status.at(signal));
    EXPECT_FALSE(fs::exists(out / "report.json"));
    EXPECT_FALSE(fs::exists(out / "index.html"));
    const bool killed = std::string(signal) == "KILL";
    const auto check = [](const fs::directory_entry& entry) {
      EXPECT_EQ(entry.path().filename().string().rfind(".px2dspx-", 0), std::string::npos)
          << "temporary file left behind: " << entry.path();
    };
    if (killed) {
      for (const auto& entry : fs::directory_iterator(out)) check(entry);
    } else {
      for (const auto& entry : fs::recursive_directory_iterator(out)) check(entry);
    }
  }
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

// A system that starts fewer threads than --jobs asks for (a limit on an unprivileged user's
// processes) runs the pages with those that started; one that starts none fails the run with one
// line before any page is converted, and leaves no report.
TEST_F(ExecutableTest, JobsThatCannotStartLeaveTheRunToThoseThatDid) {
  fs::permissions(dir_, fs::perms::all);
  fs::create_directories(dir_ / "site");
  for (int i = 0; i < 8; ++i) {
    WriteAll(dir_ / "site" / (std::to_string(i) + "_disp.px"),
             Page("<BtLabel layout=\"1,1,50,20\" text=\"x\"/>"));
  }
  fs::permissions(dir_ / "site", fs::perms::all);
  const auto run = [&](int processes, const std::string& name) {
    const fs::path script = dir_ / (name + ".sh");
    WriteAll(script, "setpriv --reuid=65534 --regid=65534 --clear-groups prlimit --nproc=" +
                         std::to_string(processes) + " '" + std::string(PX2DSPX_EXE) +
                         "' --jobs 4 --out " + Quoted(dir_ / name) + " " + Quoted(dir_ / "site") +
                         " >" + Quoted(dir_ / (name + ".out")) + " 2>&1\necho $? >" +
                         Quoted(dir_ / (name + ".rc")) + "\n");
    (void)std::system(("sh " + Quoted(script)).c_str());  // NOLINT(cert-env33-c)
    return ReadAll(dir_ / (name + ".rc"));
  };
  if (kSanitized || run(64, "probe") != "0\n") {
    GTEST_SKIP() << "no unprivileged user to limit here (or a sanitizer's own threads)";
  }
  EXPECT_EQ(run(1, "none"), "1\n");
  EXPECT_EQ(ReadAll(dir_ / "none.out"),
            "ThreadError: cannot start a job to convert the pages: Resource temporarily "
            "unavailable\n");
  EXPECT_FALSE(fs::exists(dir_ / "none" / "report.json"));
  EXPECT_EQ(run(3, "some"), "0\n") << ReadAll(dir_ / "some.out");
  EXPECT_TRUE(fs::exists(dir_ / "some" / "report.json"));
  EXPECT_TRUE(fs::exists(dir_ / "some" / "7.dspx"));
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

// What cannot be read or written is named with the reason: a folder link loop given as a page is
// no missing file, and a report.json that is a folder is the file that could not be written.
TEST_F(ExecutableTest, WhatCannotBeReadOrWrittenIsNamedWithItsReason) {
  fs::create_directory_symlink("loop", dir_ / "loop");
  const RunResult loop = RunWith(Quoted(dir_ / "loop"));
  EXPECT_EQ(loop.exitCode, 1);
  EXPECT_EQ(loop.out, "FileReadError: cannot read \"" + (dir_ / "loop").string() +
                          "\": Too many levels of symbolic links\n");
  fs::create_directories(dir_ / "site");
  WriteAll(dir_ / "site" / "a_disp.px", Page("<BtLabel layout=\"1,1,50,20\" text=\"x\"/>"));
  fs::create_directories(dir_ / "out" / "report.json");
  const RunResult site = RunWith("--out " + Quoted(dir_ / "out") + " " + Quoted(dir_ / "site"));
  EXPECT_EQ(site.exitCode, 1);
  EXPECT_EQ(site.out, "FileCreateError: cannot write \"" + (dir_ / "out" / "report.json").string() +
                          "\": Is a directory\n");
}

}  // namespace
}  // namespace px2dspx
namespace px2dspx {
namespace {

// A site run that cannot write its report (a full disk, here a limit on file sizes) fails with one
// line and leaves no report, not even the previous run's beside the outputs it replaced.
TEST_F(ExecutableTest, ARunThatCannotWriteItsReportLeavesNone) {
  fs::create_directories(dir_ / "site");
  for (int i = 0; i < 30; ++i) {
    WriteAll(dir_ / "site" / (std::to_string(i) + "_disp.px"),
             Page("<BtLabel layout=\"1,1,50,20\" text=\"x\" foreground=\"#FFFFFF\"/>"));
  }
  const RunResult first = RunWith("--out " + Quoted(dir_ / "out") + " " + Quoted(dir_ / "site"));
  ASSERT_EQ(first.exitCode, 0) << first.out;
  ASSERT_TRUE(fs::exists(dir_ / "out" / "report.json"));
  // 16 blocks of 512 bytes: each page's output and preview fit, report.json and the overview do
  // not.
  const std::string command = "sh -c \"ulimit -f 16; exec '" + std::string(PX2DSPX_EXE) +
                              "' --out " + Quoted(dir_ / "out") + " " + Quoted(dir_ / "site") +
                              "\" > '" + (dir_ / ".full").string() + "'";
  const int status = std::system(command.c_str());  // NOLINT(cert-env33-c)
  ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadAll(dir_ / ".full").rfind("FileCreateError: cannot write ", 0), 0u)
      << ReadAll(dir_ / ".full");
  EXPECT_FALSE(fs::exists(dir_ / "out" / "report.json"));
  EXPECT_FALSE(fs::exists(dir_ / "out" / "index.html"));
}

}  // namespace
}  // namespace px2dspx
#endif  // _WIN32
