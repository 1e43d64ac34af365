// ASCII-only case folding, comparison, search and replacement of texts.
#include "vocabulary/ascii_text.h"

#include <algorithm>
#include <functional>

namespace px2dspx {

namespace {

constexpr char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

constexpr bool SameChar(char a, char b) { return FoldAscii(a) == FoldAscii(b); }

// Position of the first occurrence of part in text at or after from, or npos.
template <typename Equal>
std::size_t FindFrom(std::string_view text, std::string_view part, std::size_t from, Equal equal) {
  if (from > text.size()) return std::string_view::npos;
  const auto it = std::search(text.begin() + from, text.end(), part.begin(), part.end(), equal);
  if (it == text.end() && !part.empty()) return std::string_view::npos;
  return static_cast<std::size_t>(it - text.begin());
}

template <typename Equal>
std::string Replace(std::string_view text, std::string_view from, std::string_view to,
                    Equal equal) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t hit = FindFrom(text, from, pos, equal);
    if (hit == std::string_view::npos) break;
    result.append(text.substr(pos, hit - pos));
    result.append(to);
    pos = hit + from.size();
  }
  result.append(text.substr(pos));
  return result;
}

}  // namespace

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = FoldAscii(c);
  return result;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameChar);
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool ContainsText(std::string_view text, std::string_view part) {
  return FindFrom(text, part, 0, SameChar) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return Replace(text, from, to, std::equal_to<char>());
}

std::string ReplaceAllText(std::string_view text, std::string_view from, std::string_view to) {
  return Replace(text, from, to, SameChar);
}

}  // namespace px2dspx
