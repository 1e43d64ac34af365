// The walk of a site run's sources: the pages found in the folders given, and where each output
// goes in the output folder.
#include "site/site_walk.h"

#include <algorithm>

#include "driver/errors.h"
#include "driver/legacy_file_name.h"
#include "driver/page_file.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/printed_name.h"
#include "platform/utf8_path.h"

namespace px2dspx {

namespace fs = std::filesystem;

namespace {

// Whether a folder is the one to skip.
bool IsSkipped(const std::string& folder, const std::string& skip) {
  return !skip.empty() && SameFile(folder, skip);
}

// Walks one source folder; a folder that cannot be listed, and a page or folder whose name the
// system keeps for a device, is one failed entry.
void WalkFolder(const std::string& source, const std::string& skip,
                std::vector<WalkedPage>& pages) {
  // Folders still to list, by their path relative to the source ("" for the source itself).
  std::vector<std::string> pending{""};
  std::vector<FolderEntry> entries;
  while (!pending.empty()) {
    const std::string relative = std::move(pending.back());
    pending.pop_back();
    const std::string folder = relative.empty() ? source : JoinedBelow(source, relative);
    entries.clear();
    std::string reason;
    const bool listed = ListFolder(folder, entries, reason);
    for (const FolderEntry& entry : entries) {
      std::string inner = relative;
      if (!inner.empty()) inner += '/';
      inner += entry.name;
      // A link to a folder is not followed, whatever its name.
      if (entry.kind == FolderEntry::Kind::FolderLink) continue;
      const bool isFolder = entry.kind == FolderEntry::Kind::Folder;
      if (!isFolder && !HasPageSuffix(entry.name)) continue;
      const std::string path = JoinedBelow(source, inner);
      if (IsReservedName(entry.name)) {
        pages.push_back({path, "", "", ErrorLine(ReservedNameError(path))});
      } else if (!isFolder) {
        pages.push_back({path, LegacyFileName(inner), inner, ""});
      } else if (!IsSkipped(path, skip)) {
        pending.push_back(inner);
      }
    }
    if (!listed) {
      pages.push_back(
          {folder, "", "",
           "LoadError: cannot read the folder \"" + PrintedName(folder) + "\": " + reason});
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
  const std::string skipped = skip.empty() ? std::string() : Utf8OfPath(skip);
  for (const std::string& source : sources) {
    if (FolderExists(source)) {
      WalkFolder(source, skipped, pages);
    } else {
      const std::string name = Utf8OfPath(PathOfUtf8(source).filename());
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
