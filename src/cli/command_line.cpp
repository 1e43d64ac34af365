// px2dspx's options: what the command line asks for, read from a table of the options.
#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace px2dspx {

namespace {

// One option: its names, its value if it takes one, what it does to the command line, and its
// line in the help text. A new option is one more row.
struct Option {
  std::string_view name;
  std::string_view alias;
  // The value's name in the help text; empty for an option without a value.
  std::string_view value;
  // Continuation lines carry their own 20 leading spaces, which must match the column HelpText
  // pads the names to.
  std::string_view help;
  // Whether a second use is a usage error.
  bool once;
  // Applies the option; returns the usage error, or empty.
  std::string (*apply)(CommandLine& line, std::string_view value);
};

// Accepts the value only if from_chars consumes all of it: "8x" stops before the x, "-1" and " 4"
// don't parse as unsigned, and a number too large for unsigned comes back as an error. "0" and
// "257" parse but fail the range test. On a refusal line.jobs stays unset.
std::string ApplyJobs(CommandLine& line, std::string_view value) {
  unsigned jobs = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, jobs);
  if (value.empty() || error != std::errc() || stop != end || jobs < 1 || jobs > kMaxJobs) {
    return "--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs) + ", not \"" +
           std::string(value) + "\"";
  }
  line.jobs = jobs;
  return {};
}

// The order of the rows is the order in the help text. The lambdas capture nothing, so they
// convert to the plain function pointer in apply and the table can be constexpr. A row's address
// also serves as its identity when ParseCommandLine looks for repeats, so lookups must return
// pointers into this table, not copies.
constexpr std::array kOptions{
    Option{"--report", "", "",
           "also list, per canvas child of each page, the record it became or why\n"
           "                    it left no trace, with its warnings and what the map replaced;\n"
           "                    with several pages, each page's lines follow a line \"PATH:\"",
           false,
           [](CommandLine& line, std::string_view) {
             line.report = true;
             return std::string();
           }},
    Option{"--out", "", "DIR",
           "convert every SRC (a page, or a folder walked for *.px in any letter\n"
           "                    case) into DIR, mirroring the folders; also writes\n"
           "                    DIR/report.json, DIR/index.html and DIR/previews/",
           true,
           [](CommandLine& line, std::string_view value) {
             // An empty value gets here through "--out=" or an empty argument; refusing it leaves
             // outDir unset.
             if (value.empty()) return std::string("--out needs a folder");
             line.outDir = std::string(value);
             return std::string();
           }},
    Option{"--jobs", "", "N",
           "convert N pages at once (default: the number of cores); the results\n"
           "                    are the same for every N",
           false, ApplyJobs},
    Option{"--map", "", "FILE.csv",
           "replace the pages' points, links and pictures by the rows of a site\n"
           "                    map (CSV with the columns kind,from,to, separated by commas,\n"
           "                    semicolons or tabs)",
           true,
           [](CommandLine& line, std::string_view value) {
             if (value.empty()) return std::string("--map needs a file");
             line.mapFile = std::string(value);
             return std::string();
           }},
    Option{"--points", "", "FILE",
           "suggest the map draft's points from a controller's point list (BACnet\n"
           "                    EDE); may be given several times",
           false,
           [](CommandLine& line, std::string_view value) {
             if (value.empty()) return std::string("--points needs a file");
             // Appends where the other file options overwrite, so repeated uses add up in the
             // order given.
             line.pointFiles.emplace_back(value);
             return std::string();
           }},
    Option{"--map-draft", "", "FILE",
           "write to FILE the map draft: the rows the pages still need, to be filled\n"
           "                    in and given to --map (a site run always writes DIR/map-draft.csv)",
           true,
           [](CommandLine& line, std::string_view value) {
             if (value.empty()) return std::string("--map-draft needs a file");
             line.mapDraft = std::string(value);
             return std::string();
           }},
    Option{"--strict", "", "",
           "a page with any warning is not written and fails; its line is its\n"
           "                    first warning and the number of the others",
           false,
           [](CommandLine& line, std::string_view) {
             line.strict = true;
             return std::string();
           }},
    Option{"--clean", "", "",
           "with --out: remove the stale files, those an earlier run wrote into DIR\n"
           "                    that this run did not (its manifest names them)",
           false,
           [](CommandLine& line, std::string_view) {
             line.clean = true;
             return std::string();
           }},
    Option{"--px-colours", "--px-colors", "",
           "write the pages' colours as Px draws them: a widget without a\n"
           "                    background is transparent, a page without a colour has none\n"
           "                    (the viewer's own) rather than the format's black",
           false,
           [](CommandLine& line, std::string_view) {
             line.pxColours = true;
             return std::string();
           }},
    Option{"--help", "-h", "", "this text", false,
           [](CommandLine& line, std::string_view) {
             line.action = CommandLine::Action::Help;
             return std::string();
           }},
    Option{"--version", "", "", "the version", false,
           [](CommandLine& line, std::string_view) {
             // Keeps help ahead of version in either order: "--help --version" stays Help here,
             // and in "--version --help" the later option overwrites Version.
             if (line.action != CommandLine::Action::Help) {
               line.action = CommandLine::Action::Version;
             }
             return std::string();
           }},
};

// Matches whole names only, so an abbreviation such as "--rep" is unknown. Returns null when no
// row fits.
const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (name == option.name || (!option.alias.empty() && name == option.alias)) return &option;
  }
  return nullptr;
}

}  // namespace

// Goes through all the arguments even after an error, so that a later --help is still seen; only
// the first error is kept. After "--bogus --help" both action and error are set, so a caller has
// to look at action first for help to win.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnded = false;
  // The options given so far that may be given once.
  std::vector<const Option*> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as sources, as does everything after "--".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.sources.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Only arguments starting with "--" are split, at the first "=": "--out=a=b" gives the value
    // "a=b", while "-h=x" is looked up whole and is unknown. Without "=", npos makes substr take
    // the whole argument.
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string_view name = std::string_view(arg).substr(0, equals);
    const Option* option = FindOption(name);
    if (option == nullptr) {
      if (line.error.empty()) line.error = "unknown option \"" + std::string(name) + "\"";
      continue;
    }
    // Compares rows, not spellings, so an alias would count as the same option. A repeat is still
    // applied below, but the error is already set.
    if (option->once) {
      if (std::find(given.begin(), given.end(), option) != given.end() && line.error.empty()) {
        line.error = std::string(option->name) + " may be given only once";
      }
      given.push_back(option);
    }
    std::string_view value;
    if (option->value.empty()) {
      // Tests for the "=" and not for a value, so "--strict=" is refused too.
      if (equals != std::string::npos && line.error.empty()) {
        line.error = std::string(name) + " takes no value";
      }
    } else if (equals != std::string::npos) {
      value = std::string_view(arg).substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like: in "--out --strict" the folder is
      // "--strict". Advancing i keeps it from being read again as an option or source.
      value = args[++i];
    } else {
      if (line.error.empty()) {
        line.error = std::string(name) + " needs a value (" + std::string(option->value) + ")";
      }
      continue;
    }
    std::string error = option->apply(line, value);
    if (line.error.empty()) line.error = std::move(error);
  }
  // These checks wait for the end of the loop because options and sources may come in any order.
  // They apply to conversions only, so "--help --clean" raises no error. Without --out, an empty
  // source list sets no error here.
  if (line.error.empty() && line.action == CommandLine::Action::Convert && line.outDir &&
      line.sources.empty()) {
    line.error = "--out DIR needs at least one page or folder to convert";
  }
  if (line.error.empty() && line.action == CommandLine::Action::Convert && line.clean &&
      !line.outDir) {
    line.error = "--clean works only with --out DIR, whose manifest names what it may remove";
  }
  return line;
}

// Only the option lines come from the table. The usage lines, the "--" entry and the exit codes
// are written by hand, so a new row that may be given only once also needs a change in the text
// for exit code 2.
std::string HelpText() {
  std::string text =
      "usage: px2dspx [--report] [--map FILE.csv] [--strict] PAGE.px [PAGE.px ...]\n"
      "       px2dspx [--report] [--map FILE.csv] [--strict] [--jobs N] --out DIR SRC [SRC ...]\n"
      "Converts Px pages into legacy display files, next to each page or, with --out, into DIR:\n"
      "  name_disp.px -> name.dspx, name_dev.px -> name.dvtx, name_obj.px -> name.obtx,\n"
      "  any other name -> name.err\n"
      "Prints nothing on success; a failed page prints one line \"Type: message\" (with several\n"
      "pages \"PATH: Type: message\").\n"
      "Options:\n";
  for (const Option& option : kOptions) {
    std::string names = "  ";
    if (!option.alias.empty()) names += std::string(option.alias) + ", ";
    names += option.name;
    if (!option.value.empty()) names += " " + std::string(option.value);
    // Names shorter than 20 characters are padded, which leaves at least one space before the
    // help: "  --jobs N" has 10 and gets 10 more. Longer ones, such as "  --px-colors,
    // --px-colours" with 27, put the help on the next line at the same column.
    if (names.size() < 20) {
      names.resize(20, ' ');
    } else {
      names += "\n                    ";
    }
    text += names + std::string(option.help) + "\n";
  }
  text +=
      "  --                end of the options: every further argument is a page or folder\n"
      "Exit codes:\n"
      "  0  every page converted (or --help, --version)\n"
      "  1  a page failed, the output folder cannot be written, or standard output failed\n"
      "  2  usage error: no page, an unknown option, an option without its value, a bad --jobs,\n"
      "     --out without SRC, --clean without --out, --out, --map or --map-draft given twice\n"
      "     (one line on standard error)\n";
  return text;
}

}  // namespace px2dspx
