// Texts attached to object records and written after them, and the omni item XML fragment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/record_layout.h"
#include "legacy/record_writer.h"

namespace px2dspx {

// Selects one value of the omni item XML fragment.
enum tXmlTag : std::uint8_t { xtagGeom = 0, xtagLabel = 1, xTagUrl = 2 };

// The item fragment format: five LF-ended lines with three "%s" placeholders (geometry, label,
// link URL).
extern const std::string_view kOmniItemXml;
// kOmniItemXml with its three placeholders filled in, as they are.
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
  // The three values of the item fragment (UTF-8), indexed by tXmlTag, read in one pass; all
  // empty when Text holds no fragment.
  std::array<std::string, 3> XmlValues() const;
  // Rewrites one value of the item fragment (str is UTF-8) without a trailing NUL; returns the
  // change of Text's byte length, or 0 when Text holds no fragment. Size is left as it was.
  std::int32_t UpdateXml(tXmlTag tag, std::string_view str);
};

// String-object type codes.
inline constexpr std::uint16_t kStringLaunchCommand = 2;
inline constexpr std::uint16_t kStringLaunchParams = 3;
inline constexpr std::uint16_t kStringOmniItem = 4;
inline constexpr std::uint16_t kStringTrendUri = 5;

// The string objects of one document, in the order they were added, kept as the string-object
// area itself: one growing buffer of entries (type, record number, byte length, text) instead of
// one allocation per text. Indexing gives a copy of an entry as a tStringObj.
class StringObjectList {
 public:
  // Room for an area as large as a whole file is set aside once, so the area rarely moves while
  // it grows (the system hands the pages out only as they are written).
  StringObjectList();

  // Appends an entry whose text is given as it is to be written (final NUL included).
  void Add(std::uint16_t objType, std::uint16_t link, std::string_view text);
  // Appends an entry whose text is the single-byte text followed by one NUL.
  void AddWithNul(std::uint16_t objType, std::uint16_t link, std::string_view ansi);
  // Appends an item fragment entry: FormatOmniItemXml of the three UTF-8 values, converted to
  // the legacy code page and followed by one NUL, written straight into the area.
  void AddOmniItem(std::uint16_t link, std::string_view geom, std::string_view label,
                   std::string_view url);

  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  // A copy of entry i, 0 <= i < size().
  tStringObj operator[](std::size_t i) const;
  // A copy of the last entry; the list must not be empty.
  tStringObj back() const { return (*this)[size() - 1]; }
  // Removes every entry, keeping the buffer's room for the next document.
  void clear();
  // The serialised area: every entry in order.
  std::string_view Area() const { return {area_.get(), size_}; }
  // Offset of entry i in Area().
  std::size_t EntryStart(std::size_t i) const { return starts_[i]; }

 private:
  // Makes room at the end of the area for an entry whose text takes at most `most` bytes;
  // returns the entry's offset.
  std::size_t BeginEntry(std::size_t most);
  // Where the text of the entry at start goes.
  char* TextAt(std::size_t start) { return area_.get() + start + kHead; }
  // Completes the entry begun at start, whose text ends at end: cuts the room off there and
  // writes the entry's head.
  void EndEntry(std::size_t start, std::uint16_t objType, std::uint16_t link, const char* end);

  // Each entry: the head (type, record number, text length), then the text.
  static constexpr std::size_t kHead = string_entry::kHeadSize;
  // The area's bytes: size_ of them written, room for capacity_ (not zero-filled).
  std::unique_ptr<char[]> area_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> starts_;  // offset of each entry in area_
};

// Serialises the list as the string-object area at the start of the writer's record; returns
// the number of bytes written.
std::uint32_t WriteStringObjects(const StringObjectList& list, RecordWriter& destination);
// Deletes every item of the list.
void ClearStringObjects(StringObjectList& list);

}  // namespace px2dspx
