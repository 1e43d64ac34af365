// The manifest of a site run: its text, its reading, and the stale files it names.
#include "site/site_manifest.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <unordered_set>

#include "platform/utf8_path.h"

namespace px2dspx {

namespace {

namespace fs = std::filesystem;

// Turns the list of files a run wrote into text with one name a line, reads such text back, and
// finds the listed files that a later run did not write again. Writing and reading share the
// first-line constants and the escape table, so a change to either affects manifests already on
// disk. Reading checks names by their text alone; links and file types are checked on disk when
// the stale files are picked.
constexpr std::string_view kFirstLine = "px2dspx manifest 1 ";
constexpr std::string_view kComplete = "complete";
constexpr std::string_view kInProgress = "in progress";

// The characters a manifest line writes as codes, and their codes.
struct Escape {
  char c;
  std::string_view code;
};
// The percent sign is in the table itself, so a file really named "a%0Ab" is written as "a%250Ab"
// and reads back unchanged instead of gaining a line break.
constexpr std::array<Escape, 3> kEscapes{{{'%', "%25"}, {'\r', "%0D"}, {'\n', "%0A"}}};

std::string Escaped(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto* escape =
        std::find_if(kEscapes.begin(), kEscapes.end(), [c](const Escape& e) { return e.c == c; });
    if (escape == kEscapes.end()) {
      out += c;
    } else {
      out += escape->code;
    }
  }
  return out;
}

std::string Unescaped(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // substr clips at the end of the line, so a trailing "%" or "%2" matches no code and is copied
    // as it stands.
    const std::string_view code = line.substr(i, 3);
    const auto* escape = std::find_if(kEscapes.begin(), kEscapes.end(),
                                      [code](const Escape& e) { return e.code == code; });
    if (escape == kEscapes.end()) {
      out += line[i];
    } else {
      out += escape->c;
      i += 2;
    }
  }
  return out;
}

// Whether a name stays inside the output folder whatever the system.
bool StaysInside(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // The bound includes the size so that "a/" is rejected: start becomes 2, the loop runs once more
  // and finds an empty part. For "a" start becomes 2 with size 1, and the loop ends.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Whether the name is a regular file below the folder, no part of the way a link.
bool IsOwnRegularFile(const fs::path& outDir, std::string_view name) {
  fs::path path = outDir;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    path /= PathOfUtf8(name.substr(start, end - start));
    std::error_code error;
    // symlink_status does not follow a link at the end of the path, so a link at any step is seen
    // as a link and fails both type tests below.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) return false;
    if (end == name.size()) return fs::is_regular_file(status);
    if (!fs::is_directory(status)) return false;
    start = end + 1;
  }
}

}  // namespace

std::string ManifestText(const Manifest& manifest) {
  std::string text(kFirstLine);
  text += manifest.inProgress ? kInProgress : kComplete;
  text += '\n';
  for (const std::string& file : manifest.files) text += Escaped(file) + '\n';
  return text;
}

Manifest ParseManifest(std::string_view text) {
  Manifest manifest;
  const std::size_t firstEnd = text.find('\n');
  if (firstEnd == std::string_view::npos) return manifest;
  const std::string_view first = text.substr(0, firstEnd);
  if (!first.starts_with(kFirstLine)) return manifest;
  manifest.inProgress = first.substr(kFirstLine.size()) == kInProgress;
  std::size_t start = firstEnd + 1;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string name = Unescaped(text.substr(start, end - start));
    if (StaysInside(name)) manifest.files.push_back(std::move(name));
    start = end + 1;
  }
  return manifest;
}

std::vector<std::string> StaleFiles(const fs::path& outDir, const Manifest& previous,
                                    const std::vector<std::string>& written) {
  std::vector<std::string> stale;
  std::unordered_set<std::string_view> seen;
  for (const std::string& file : previous.files) {
    // The search needs written in ascending order; in an unsorted list it could miss a file this
    // run has just written, which would then count as stale.
    if (std::binary_search(written.begin(), written.end(), file)) continue;
    // seen holds views into previous.files, which stays unchanged while they are in use.
    if (file == kManifestName || !seen.insert(file).second) continue;
    if (IsOwnRegularFile(outDir, file)) stale.push_back(file);
  }
  return stale;
}

}  // namespace px2dspx
