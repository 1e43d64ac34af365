// The walk of a site run's sources: the pages found in the folders given, and where each output
// goes in the output folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {

// One page the walk found, or a folder it could not read.
struct WalkedPage {
  // The path as the walk found it, beginning with the source given (UTF-8).
  std::string source;
  // The output's path relative to the output folder ("/" between parts), by the naming rules.
  std::string output;
  // The page's path below the source folder it was found under ("/" between parts); its file
  // name for a page given directly.
  std::string below;
  // The error line when the walk itself failed here (a folder that cannot be read, a page or
  // folder named as Windows names a device); empty otherwise.
  std::string error;
  // Whether a page row of the map gave the output its place.
  bool placed = false;
};

// Whether a file name ends in ".px", in any letter case.
bool HasPageSuffix(std::string_view name);

// The pages of the sources, in the order of their source text (bytes compared), each given once:
// a page that two sources hold (a folder and a folder inside it) is placed as the first source
// given places it.
// A source that is a folder is walked recursively for files whose name has the page suffix;
// folders reached through symbolic links and the folder skip (the output folder, when it lies
// inside a source) are not entered; links to files are taken as pages. On Windows a page or
// folder named like a device is a failed entry, and nothing below such a folder is listed. A source
// that is no folder is a page of its own, whose output goes to the top of the output folder.
std::vector<WalkedPage> WalkSources(const std::vector<std::string>& sources,
                                    const std::filesystem::path& skip);

}  // namespace px2dspx
