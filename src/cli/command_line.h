// px2dspx's options: what the command line asks for, read from a table of the options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {

// What a command line asks for.
struct CommandLine {
  enum class Action { Convert, Help, Version };
  Action action = Action::Convert;
  // --report: list what became of each canvas child.
  bool report = false;
  // --out DIR: convert pages and folders into DIR, with report.json and the overview.
  std::optional<std::string> outDir;
  // --jobs N: pages converted at once.
  std::optional<unsigned> jobs;
  // --map FILE.csv: the site map whose rows replace points, links and pictures.
  std::optional<std::string> mapFile;
  // --points FILE, each time it is given: the point lists of the site.
  std::vector<std::string> pointFiles;
  // --map-draft FILE: where the draft of a site map is written.
  std::optional<std::string> mapDraft;
  // --strict: a page with any warning is not written and fails.
  bool strict = false;
  // --clean: a site run removes the files an earlier run wrote that it did not.
  bool clean = false;
  // --px-colours (--px-colors): the pages as Px draws them, not with the format's defaults.
  bool pxColours = false;
  // The pages (and with --out, folders), in the order given.
  std::vector<std::string> sources;
  // The usage error, one line without its end; empty when the command line is good.
  std::string error;
};

// Largest number --jobs accepts.
inline constexpr unsigned kMaxJobs = 256;

// Reads the arguments (without the program name). "--" ends the options; "--name=value" is the
// same as "--name value"; --out, --map and --map-draft may be given once; --help and --version
// win over everything else.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text: usage, every option, and the exit codes.
std::string HelpText();

}  // namespace px2dspx
