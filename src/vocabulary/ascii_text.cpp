// ASCII-only case folding, comparison, search and replacement of texts.
#include "vocabulary/ascii_text.h"

#include <algorithm>

namespace px2dspx {

namespace {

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

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool ContainsText(std::string_view text, std::string_view part) {
  return FindFrom(text, part, 0, SameChar) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  // The exact search of the library is much faster than a search with a comparison function.
  std::string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t hit = text.find(from); hit != std::string_view::npos;
       hit = text.find(from, pos)) {
    result.append(text.substr(pos, hit - pos));
    result.append(to);
    pos = hit + from.size();
  }
  result.append(text.substr(pos));
  return result;
}

void EraseAll(std::string& text, std::string_view part) {
  if (part.empty()) return;
  std::size_t hit = text.find(part);
  if (hit == std::string::npos) return;
  // Each piece between occurrences moves down over what was removed before it; the search
  // always runs ahead of the moved pieces.
  std::size_t out = hit;
  std::size_t in = hit + part.size();
  for (;;) {
    hit = text.find(part, in);
    const std::size_t end = hit == std::string::npos ? text.size() : hit;
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(in),
              text.begin() + static_cast<std::ptrdiff_t>(end),
              text.begin() + static_cast<std::ptrdiff_t>(out));
    out += end - in;
    if (hit == std::string::npos) break;
    in = hit + part.size();
  }
  text.resize(out);
}

std::string ReplaceAllText(std::string_view text, std::string_view from, std::string_view to) {
  return Replace(text, from, to, SameChar);
}

namespace {

// Sixteen bytes with A..Z turned into a..z: a loop of fixed length over a copy, which the
// compiler turns into a few vector steps.
inline void LowerBlock16(const char* text, char* out) {
  unsigned char block[16];
  std::memcpy(block, text, sizeof block);
  for (unsigned char& c : block) {
    c = static_cast<unsigned char>(c | (static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0));
  }
  std::memcpy(out, block, sizeof block);
}

}  // namespace

void LowerAsciiTo(std::string_view text, char* out) {
  const std::size_t n = text.size();
  if (n >= 16) {
    // Sixteen bytes at a time, the last sixteen once more for a shorter rest.
    for (std::size_t i = 0; i + 16 <= n; i += 16) LowerBlock16(text.data() + i, out + i);
    LowerBlock16(text.data() + n - 16, out + n - 16);
    return;
  }
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) out[i] = FoldAscii(text[i]);
    return;
  }
  for (std::size_t i = 0; i + 8 <= n; i += 8) {
    const std::uint64_t word = LowerWord(LoadWord(text.data() + i));
    std::memcpy(out + i, &word, sizeof word);
  }
  // The last eight bytes once more, which covers a shorter rest without a byte loop.
  const std::uint64_t last = LowerWord(LoadWord(text.data() + n - 8));
  std::memcpy(out + n - 8, &last, sizeof last);
}

void AssignLowerAscii(std::string& out, std::string_view text) {
  out.resize(text.size());
  LowerAsciiTo(text, out.data());
}

std::size_t FindByAnchor(std::string_view text, std::string_view part, std::size_t anchor,
                         std::size_t from) {
  if (part.empty() || from > text.size()) return text.find(part, from);
  for (std::size_t at = text.find(part[anchor], from + anchor); at != std::string_view::npos;
       at = text.find(part[anchor], at + 1)) {
    const std::size_t start = at - anchor;
    // No later occurrence fits either once this one runs past the end.
    if (text.size() - start < part.size()) return std::string_view::npos;
    if (text.compare(start, part.size(), part) == 0) return start;
  }
  return std::string_view::npos;
}

}  // namespace px2dspx
