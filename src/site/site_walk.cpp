// The walk of a site run's sources: the pages found in the folders given, and where each output
// goes in the output folder.
#include "site/site_walk.h"

#include <algorithm>
#include <system_error>

#include "driver/legacy_file_name.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/printed_name.h"
#include "platform/utf8_path.h"

namespace px2dspx {

namespace fs = std::filesystem;

namespace {

// Whether a folder is the one to skip.
bool IsSkipped(const fs::path& folder, const fs::path& skip) {
  std::error_code ignored;
  return !skip.empty() && fs::equivalent(folder, skip, ignored);
}

// Walks one source folder; a folder that cannot be listed is one failed entry.
void WalkFolder(const std::string& source, const fs::path& skip, std::vector<WalkedPage>& pages) {
  // Folders still to list, by their path relative to the source ("" for the source itself).
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string relative = std::move(pending.back());
    pending.pop_back();
    const fs::path folder = PathOfUtf8(relative.empty() ? source : JoinedBelow(source, relative));
    std::error_code error;
    fs::directory_iterator it(folder, error);
    const fs::directory_iterator end;
    for (; !error && it != end; it.increment(error)) {
      const fs::directory_entry& entry = *it;
      const std::string name = Utf8OfPath(entry.path().filename());
      std::string inner = relative;
      if (!inner.empty()) inner += '/';
      inner += name;
      // A link to a folder is not followed, whatever its name.
      if (IsFolderLink(entry)) continue;
      std::error_code ignored;
      if (entry.is_directory(ignored)) {
        if (!IsSkipped(entry.path(), skip)) pending.push_back(inner);
        continue;
      }
      if (HasPageSuffix(name))
        pages.push_back({JoinedBelow(source, inner), LegacyFileName(inner), inner, ""});
    }
    if (error) {
      const std::string path = relative.empty() ? source : JoinedBelow(source, relative);
      pages.push_back(
          {path, "", "",
           "LoadError: cannot read the folder \"" + PrintedName(path) + "\": " + error.message()});
    }
  }
}

}  // namespace

bool HasPageSuffix(std::string_view name) {
  if (name.size() < 3) return false;
  const std::string_view end = name.substr(name.size() - 3);
  return end[0] == '.' && (end[1] == 'p' || end[1] == 'P') && (end[2] == 'x' || end[2] == 'X');
}

std::vector<WalkedPage> WalkSources(const std::vector<std::string>& sources, const fs::path& skip) {
  std::vector<WalkedPage> pages;
  for (const std::string& source : sources) {
    std::error_code ignored;
    const fs::path path = PathOfUtf8(source);
    if (fs::is_directory(path, ignored)) {
      WalkFolder(source, skip, pages);
    } else {
      const std::string name = Utf8OfPath(path.filename());
      pages.push_back({source, LegacyFileName(name), name, ""});
    }
  }
  // Stable, so that of a page found below two sources (a folder and one inside it) the entry of
  // the first source given is kept, and with it its place in the output folder.
  std::stable_sort(pages.begin(), pages.end(),
                   [](const WalkedPage& a, const WalkedPage& b) { return a.source < b.source; });
  pages.erase(
      std::unique(pages.begin(), pages.end(),
                  [](const WalkedPage& a, const WalkedPage& b) { return a.source == b.source; }),
      pages.end());
  return pages;
}

}  // namespace px2dspx
