// BACnet object-type names, their abbreviations and BACnet property names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/ascii_text.h"
#include "vocabulary/name_index.h"

namespace px2dspx {

// Object-type names; the position is the object type number (61 entries).
const std::vector<std::string>& ObjTypeNames();
// Abbreviations parallel to ObjTypeNames (60 entries, many empty).
const std::vector<std::string>& ObjTypeAbbrevs();
// Property names; the position is the property identifier (223 entries, some empty).
const std::vector<std::string>& PropertyIdNames();

// Object type number named by an abbreviation or a name (ASCII case ignored), or -1.
int ObjTypeIndex(std::string_view text);
// ObjTypeIndex of each text of two ASCII letters, which the letters' case does not change, at
// (first - 'a') * 26 + (second - 'a') with the letters in lower case: point references name
// their object types so.
constexpr std::size_t kLetterPairs = 26 * 26;
extern const std::array<std::int8_t, kLetterPairs> kObjTypeOfLetterPair;
// ObjTypeIndex of the two ASCII letters (A..Z or a..z), in one step.
inline int ObjTypeOfLetters(char first, char second) {
  const auto folded = [](char c) { return static_cast<std::size_t>((c | 0x20) - 'a'); };
  return kObjTypeOfLetterPair[folded(first) * 26 + folded(second)];
}
// Object type number named by a name, not an abbreviation (ASCII case ignored), or -1.
int ObjTypeNameIndex(std::string_view text);
// The object-type names, each found in one step in any letter case, and the abbreviation of
// each name's type (empty where it has none).
inline constexpr std::size_t kObjTypeNameCount = 61;
extern const LetterNameTable<kObjTypeNameCount, 8> kObjTypeNameTable;
extern const std::array<std::string_view, kObjTypeNameCount> kObjTypeAbbrevOfName;
// Abbreviation of the object type named by a name (not an abbreviation; ASCII case ignored);
// empty when the name is unknown or its type has no abbreviation. Inline: every binding's ord
// names a type.
inline std::string_view ObjTypeAbbrevOfName(std::string_view name) {
  const int row = kObjTypeNameTable.Find(name);
  return row < 0 ? std::string_view() : kObjTypeAbbrevOfName[static_cast<std::size_t>(row)];
}
// Abbreviation of an object type number; empty beyond the list.
std::string ObjTypeAbbrev(int number);
// The same as a view of the constant list, for callers that only append it.
std::string_view ObjTypeAbbrevView(int number);
// Abbreviation of an object type number given as decimal text, or "err".
std::string ObjTypeAbbrevByNumber(std::string_view text);
// The same as a view of the constant list (or of "err").
std::string_view ObjTypeAbbrevViewByNumber(std::string_view text);
// Property identifier of a property name (ASCII case ignored), or -1.
int PropertyIdOf(std::string_view text);

}  // namespace px2dspx
