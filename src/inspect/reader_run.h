// The command line of dspx-inspect: options, reading the files, the listings and the preview.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace px2dspx {

// Exit codes of dspx-inspect.
inline constexpr int kInspectOk = 0;
inline constexpr int kInspectFailed = 1;
inline constexpr int kInspectUsage = 2;

// Runs dspx-inspect on its arguments (without the program name): each file's listing, or the
// JSON document, goes to out; error lines and usage go to err. Returns the exit code.
int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace px2dspx
