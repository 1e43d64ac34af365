// The manifest of a site run: the files the tool wrote into its output folder, so that a later
// run can tell its own stale files from anything else there.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {

// The manifest's name in the output folder.
inline constexpr std::string_view kManifestName = ".px2dspx.manifest";

// What a manifest says: the files, relative to the output folder with "/" between parts, and
// whether the run that wrote it was still going (stopped or failed before its end).
struct Manifest {
  bool inProgress = false;
  std::vector<std::string> files;
};

// The manifest's text: a first line naming it and the run's state, then one file a line, a "%",
// CR or LF in a name written as "%25", "%0D" or "%0A".
std::string ManifestText(const Manifest& manifest);
// The manifest of such a text; a line that names no file inside the output folder (absolute, with
// a ".." part, a backslash or a drive) is left out, so that a file changed by hand cannot make a
// run remove anything outside the folder. An unknown text gives an empty manifest.
Manifest ParseManifest(std::string_view text);

// The files of the manifest that are stale: listed there, not in written (sorted), and still a
// regular file reached without a folder link below the output folder. In the manifest's order.
std::vector<std::string> StaleFiles(const std::filesystem::path& outDir, const Manifest& previous,
                                    const std::vector<std::string>& written);

}  // namespace px2dspx
