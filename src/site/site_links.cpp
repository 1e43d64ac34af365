// Links between the pages of a site run: the files a converted page's buttons open, and the
// outputs such a link can name.
#include "site/site_links.h"

#include <optional>

#include "legacy/link_target.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

// The key of a target: its folders in lower case, since links are stored in lower case, its
// number and its kind.
std::string Key(const LinkTarget& target) {
  return LowerAscii(target.folder1) + "/" + LowerAscii(target.folder2) + "/" +
         std::to_string(target.number) + "/" + std::to_string(target.kind);
}

}  // namespace

std::vector<std::string> UnresolvedLinks(const LegacyFileModel& model,
                                         const std::unordered_set<std::string>& outputKeys) {
  std::vector<std::string> links;
  for (std::size_t i = 0; i < model.records.size(); ++i) {
    const std::optional<LinkTarget> target = model.OpenedFile(i);
    if (target && outputKeys.count(Key(*target)) == 0) links.push_back(TargetFileName(*target));
  }
  return links;
}

std::string OutputLinkKey(std::string_view output) {
  const std::optional<LinkTarget> target = TargetOfFile(output);
  return target ? Key(*target) : std::string();
}

bool LinkCanOpen(std::string_view output) {
  const std::size_t first = output.find('/');
  if (first == 0 || first == std::string_view::npos || first > kLinkFolderChars) return false;
  const std::string_view rest = output.substr(first + 1);
  const std::size_t second = rest.find('/');
  if (second == 0 || second == std::string_view::npos || second > kLinkFolderChars) return false;
  const std::string_view name = rest.substr(second + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || !TargetKindOfSuffix(name)) return false;
  std::int32_t number = 0;
  const std::string_view stem = name.substr(0, dot);
  return !stem.empty() && stem.find_first_not_of("0123456789") == std::string_view::npos &&
         TextToInt(stem, number);
}

}  // namespace px2dspx
