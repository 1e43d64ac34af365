// BACnet object-type names, their abbreviations and BACnet property names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {

// Object-type names; the position is the object type number (61 entries).
const std::vector<std::string>& ObjTypeNames();
// Abbreviations parallel to ObjTypeNames (60 entries, many empty).
const std::vector<std::string>& ObjTypeAbbrevs();
// Property names; the position is the property identifier (223 entries, some empty).
const std::vector<std::string>& PropertyIdNames();

// Object type number named by an abbreviation or a name (ASCII case ignored), or -1.
int ObjTypeIndex(std::string_view text);
// Object type number named by a name, not an abbreviation (ASCII case ignored), or -1.
int ObjTypeNameIndex(std::string_view text);
// Abbreviation of the object type named by a name (not an abbreviation; ASCII case ignored);
// empty when the name is unknown or its type has no abbreviation.
std::string_view ObjTypeAbbrevOfName(std::string_view name);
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
