// The command line of px2dspx: options, one conversion or a run over many pages, the exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace px2dspx {

// Exit codes of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the program on its arguments (without the program name); returns the exit code.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same on the process's standard output and error, whose streams are made only when the run
// prints something.
int RunOnStandardStreams(const std::vector<std::string>& args);

}  // namespace px2dspx
