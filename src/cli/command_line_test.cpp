// The command-line table: good lines and what they ask for, bad lines and their one usage error.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace px2dspx {
namespace {

using Args = std::vector<std::string>;
using Action = CommandLine::Action;

// Each row is parsed on its own and compared field by field, so a new option that takes part in
// these rows needs both a column here and a check in the loop.
TEST(CommandLine, GoodLines) {
  struct Case {
    Args args;
    Action action;
    bool report;
    // An absent folder and an empty one look alike in this column; the row "--out=" among the bad
    // lines covers the empty one.
    std::string outDir;  // "" for none
    // 0 can stand for none because the accepted range starts at 1: "--jobs 0" is a usage error.
    unsigned jobs;       // 0 for none
    Args sources;
  } cases[] = {
      {{"page.px"}, Action::Convert, false, "", 0, {"page.px"}},
      {{"--report", "page.px"}, Action::Convert, true, "", 0, {"page.px"}},
      {{"page.px", "--report"}, Action::Convert, true, "", 0, {"page.px"}},
      {{"a.px", "b.px", "c.px"}, Action::Convert, false, "", 0, {"a.px", "b.px", "c.px"}},
      {{"--out", "dir", "site", "x.px"}, Action::Convert, false, "dir", 0, {"site", "x.px"}},
      {{"--out=dir", "--jobs=3", "site"}, Action::Convert, false, "dir", 3, {"site"}},
      {{"--jobs", "256", "--out", "d", "s"}, Action::Convert, false, "d", 256, {"s"}},
      // "--" ends the options; a lone "-" is a name.
      {{"--", "--report", "-h"}, Action::Convert, false, "", 0, {"--report", "-h"}},
      {{"-", "--out", "d", "--", "--x.px"}, Action::Convert, false, "d", 0, {"-", "--x.px"}},
      // No page is no usage error here: the run prints the usage line.
      {{}, Action::Convert, false, "", 0, {}},
      {{"--report"}, Action::Convert, true, "", 0, {}},
      // --help and --version win over the rest, mistakes included.
      {{"-h"}, Action::Help, false, "", 0, {}},
      {{"page.px", "--help", "--x"}, Action::Help, false, "", 0, {"page.px"}},
      {{"--version", "--help"}, Action::Help, false, "", 0, {}},
      {{"--version"}, Action::Version, false, "", 0, {}},
  };
  for (const Case& c : cases) {
    // front() on an empty vector is undefined, so the row without arguments gets a label of its
    // own. Only the first argument is shown: three rows share "page.px ...".
    const std::string shown = c.args.empty() ? "(none)" : c.args.front() + " ...";
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << shown;
    // A help or version row may hold a mistake, such as "--x" after "--help", so its error text is
    // left unchecked.
    if (c.action == Action::Convert) {
      EXPECT_EQ(line.error, "") << shown;
    }
    // From here on the checks cover help and version rows too: "page.px --help --x" must still
    // list page.px as a source.
    EXPECT_EQ(line.report, c.report) << shown;
    EXPECT_EQ(line.outDir.value_or(""), c.outDir) << shown;
    EXPECT_EQ(line.jobs.value_or(0), c.jobs) << shown;
    // Vector equality also checks order and count, so sources must come out as typed, without the
    // options and their values.
    EXPECT_EQ(line.sources, c.sources) << shown;
  }
}

// --points may be given several times, each file kept in order; the map and the draft once.
TEST(CommandLine, TheMapTheDraftAndThePointLists) {
  // Both ways of giving a value are mixed, "--points a.txt" and "--points=b.txt", and the page
  // stands between options, which must not end them.
  const CommandLine line = ParseCommandLine(
      {"--points", "a.txt", "--map=m.csv", "p.px", "--points=b.txt", "--map-draft", "d.csv"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.mapFile.value_or(""), "m.csv");
  EXPECT_EQ(line.pointFiles, (Args{"a.txt", "b.txt"}));
  EXPECT_EQ(line.mapDraft.value_or(""), "d.csv");
  EXPECT_EQ(line.sources, Args{"p.px"});
  // A line with none of these options shows that nothing carries over or is filled in by default.
  const CommandLine none = ParseCommandLine({"p.px"});
  // The optional itself is tested, since value_or("") could not tell an absent file from an empty
  // name.
  EXPECT_FALSE(none.mapFile);
  EXPECT_TRUE(none.pointFiles.empty());
  EXPECT_FALSE(none.mapDraft);
}

// --px-colours, or its other spelling, with any other option; none leaves the format's colours.
TEST(CommandLine, ThePxColours) {
  // The flag is tried before the page, after it in the other spelling, and among options that take
  // values.
  for (const Args& args : {Args{"--px-colours", "p.px"}, Args{"p.px", "--px-colors"},
                           Args{"--strict", "--px-colours", "--map", "m.csv", "--out", "d", "p"}}) {
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.error, "") << args.front();
    EXPECT_TRUE(line.pxColours) << args.front();
  }
  EXPECT_FALSE(ParseCommandLine({"p.px"}).pxColours);
  // An attached value is refused even when it reads as consent, so "=yes" does not switch the flag
  // on.
  EXPECT_EQ(ParseCommandLine({"--px-colours=yes", "p.px"}).error, "--px-colours takes no value");
  EXPECT_NE(HelpText().find("--px-colors, --px-colours"), std::string::npos);
}

// The messages are compared whole, so a change of wording in the parser has to be repeated in this
// table.
TEST(CommandLine, BadLinesGiveOneUsageError) {
  struct Case {
    Args args;
    std::string error;
  } cases[] = {
      {{"--x", "page.px"}, "unknown option \"--x\""},
      {{"-x.px"}, "unknown option \"-x.px\""},
      {{"--reports", "page.px"}, "unknown option \"--reports\""},
      {{"--report=yes", "page.px"}, "--report takes no value"},
      {{"--out"}, "--out needs a value (DIR)"},
      {{"--out="}, "--out needs a folder"},
      {{"page.px", "--jobs"}, "--jobs needs a value (N)"},
      {{"--out", "dir"}, "--out DIR needs at least one page or folder to convert"},
      {{"--out", "dir", "--"}, "--out DIR needs at least one page or folder to convert"},
      {{"--clean", "page_disp.px"},
       "--clean works only with --out DIR, whose manifest names what it may remove"},
      {{"--jobs", "0", "a.px"}, "--jobs takes a whole number from 1 to 256, not \"0\""},
      {{"--jobs", "257", "a.px"}, "--jobs takes a whole number from 1 to 256, not \"257\""},
      {{"--jobs", "-2", "a.px"}, "--jobs takes a whole number from 1 to 256, not \"-2\""},
      {{"--jobs", "4x", "a.px"}, "--jobs takes a whole number from 1 to 256, not \"4x\""},
      {{"--jobs=", "a.px"}, "--jobs takes a whole number from 1 to 256, not \"\""},
      {{"--map", "a.csv", "--map=a.csv", "p.px"}, "--map may be given only once"},
      {{"--out", "a", "--out", "b", "s"}, "--out may be given only once"},
      {{"--map-draft", "d.csv", "p.px", "--map-draft=e.csv"}, "--map-draft may be given only once"},
      {{"p.px", "--points"}, "--points needs a value (FILE)"},
      {{"--points=", "p.px"}, "--points needs a file"},
      {{"--map-draft=", "p.px"}, "--map-draft needs a file"},
      // The first mistake is the one reported.
      {{"--y", "--out"}, "unknown option \"--y\""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    // A usage error leaves the action at Convert, so a caller has to look at error before it
    // converts anything.
    EXPECT_EQ(line.action, Action::Convert) << c.error;
    // Equality, not a search, proves that one mistake is reported: "--y --out" must not add the
    // missing value of --out.
    EXPECT_EQ(line.error, c.error);
  }
}

}  // namespace
}  // namespace px2dspx
