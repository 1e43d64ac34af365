// Text operations that fold only the ASCII letters, and small search-and-replace helpers.
#pragma once

#include <string>
#include <string_view>

namespace px2dspx {

// Copy with A..Z turned into a..z; every other byte unchanged.
std::string LowerAscii(std::string_view text);
// Equality ignoring the case of ASCII letters; lengths must match.
bool SameText(std::string_view a, std::string_view b);
// Whether text begins with prefix, ignoring the case of ASCII letters.
bool StartsWithText(std::string_view text, std::string_view prefix);
// Whether text contains part, ignoring the case of ASCII letters.
bool ContainsText(std::string_view text, std::string_view part);
// Every occurrence of from replaced by to (exact match, left to right, no rescanning).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// The same with from matched ignoring the case of ASCII letters.
std::string ReplaceAllText(std::string_view text, std::string_view from, std::string_view to);

}  // namespace px2dspx
