// Texts attached to object records and written after them, and the omni item XML fragment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/record_writer.h"

namespace px2dspx {

// Selects one value of the omni item XML fragment.
enum tXmlTag : std::uint8_t { xtagGeom = 0, xtagLabel = 1, xTagUrl = 2 };

// The item fragment format: five LF-ended lines with three "%s" placeholders (geometry, label,
// link URL).
extern const std::string_view OmniItemXml;
// OmniItemXml with its three placeholders filled in, as they are.
std::string FormatOmniItemXml(std::string_view geom, std::string_view label, std::string_view url);

// A text attached to an object record.
class tStringObj {
 public:
  // Keeps the text as given (the file's AddStringObject appends the NUL); Size is its length.
  tStringObj(std::uint16_t objType, std::uint16_t link, std::string text);

  std::uint16_t ObjType;
  // 0-based number of the object record the text belongs to.
  std::uint16_t Link;
  // Byte length of Text when the object was added, its final NUL included.
  std::uint32_t Size;
  // Single-byte text.
  std::string Text;

  // Whether Text holds an item fragment.
  bool HasXml() const;
  // One value of the item fragment in Text (converted to UTF-8), or empty.
  std::string FindXml(tXmlTag tag) const;
  // Rewrites one value of the item fragment (str is UTF-8) without a trailing NUL; returns the
  // change of Text's byte length, or 0 when Text holds no fragment. Size is left as it was.
  std::int32_t UpdateXml(tXmlTag tag, std::string_view str);
};

// String-object type codes.
inline constexpr std::uint16_t kStringLaunchCommand = 2;
inline constexpr std::uint16_t kStringLaunchParams = 3;
inline constexpr std::uint16_t kStringOmniItem = 4;
inline constexpr std::uint16_t kStringTrendUri = 5;

// The owning list of string objects, in the order they were added.
using tStringObjList = std::vector<tStringObj>;

// Serialises the list as the string-object area at the start of the writer's record; returns
// the number of bytes written.
std::uint32_t WriteStringObjects(const tStringObjList& list, RecordWriter& destination);
// Deletes every item of the list.
void ClearStringObjects(tStringObjList& list);

}  // namespace px2dspx
