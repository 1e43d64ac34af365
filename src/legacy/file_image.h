// The in-memory legacy file: header record, object record framing, string-object area, end marker.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "legacy/record_layout.h"
#include "legacy/record_writer.h"
#include "legacy/string_objects.h"
#include "vocabulary/display_kinds.h"

namespace px2dspx {

// Size of the file image: no legacy file may be larger.
inline constexpr std::size_t kLegacyBufSize = 1048575;

// The bytes of the file image. They come zeroed from the system, so the pages a conversion never
// reaches are never touched; once handed out for writing they are zero-filled again before the
// next document.
class ImageBytes {
 public:
  explicit ImageBytes(std::size_t size);

  std::uint8_t* data() {
    written_ = true;
    return bytes_.get();
  }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  std::uint8_t* begin() { return data(); }
  std::uint8_t* end() { return data() + size_; }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size_; }
  std::uint8_t& operator[](std::size_t i) { return data()[i]; }
  std::uint8_t operator[](std::size_t i) const { return data()[i]; }

  // Makes every byte zero again; free while nothing was handed out since the last time.
  void Clear();

 private:
  struct Release {
    void operator()(std::uint8_t* bytes) const;
  };
  std::unique_ptr<std::uint8_t[], Release> bytes_;
  std::size_t size_;
  bool written_ = false;
};

// The values of the display header record. Texts are single-byte (ANSI) text; the writer cuts
// each to its field.
struct DisplayHeader {
  std::string description;
  // The background image's two folders and file name.
  std::string imageFolder1;
  std::string imageFolder2;
  std::string imageFile;
  std::uint16_t viewWidth = 0;
  std::uint16_t viewHeight = 0;
  // Colour value: red in the low byte.
  std::uint32_t backgroundColor = 0;
  // Whether the page has a background colour, and a background image; together they make the
  // background mode.
  bool colorPresent = false;
  bool imagePresent = false;
};

// The file image and its counters for one conversion.
class LegacyFile {
 public:
  LegacyFile();

  // Resets the image and writes the display header record with the given values.
  void WriteDisplayHeader(const DisplayHeader& values);
  // Closes the open record, if any, and starts a record of the kind from its template; for
  // dotButton, launch selects the launch-button template. Kinds without a record template
  // raise std::invalid_argument.
  void StartRecord(btDispObjType kind, bool launch);
  // Counts the open record and moves past it.
  void CloseRecord() {
    ++objCount;
    const std::uint16_t length = CurRecord().GetU16(common_part::kRecordLength.offset);
    if (static_cast<std::size_t>(legacySize) + length > kLegacyBufSize) throw FileImageFullError();
    legacySize += length;
    legacyPos += length;
  }
  // Closes the last record, appends the string objects and the end marker, completes the
  // header and returns the whole file (a view of legacyBuf, valid until the next header). The
  // caller writes it out.
  std::span<const std::uint8_t> FinishFile();

  // Access to the record being built.
  RecordWriter CurRecord() {
    const auto start = std::min(static_cast<std::size_t>(legacySize), legacyBuf.size());
    return RecordWriter(legacyBuf.data() + start, legacyBuf.size() - start);
  }
  // Appends a string object (single-byte text plus one NUL) to the record being built.
  void AddStringObject(std::string_view ansi, std::uint16_t type);
  // Appends the item fragment of an omni graphic (FormatOmniItemXml of the UTF-8 values, in the
  // legacy code page, plus one NUL) to the record being built.
  void AddOmniItem(std::string_view geom, std::string_view label, std::string_view url);

  // The file image, zero-filled at each document. Every write into it is checked: a file that
  // would grow past kLegacyBufSize raises FileImageFullError.
  ImageBytes legacyBuf;
  // 1-based position of the record being built (the next free byte when none is open).
  std::int32_t legacyPos = 1;
  // Bytes of the file completed so far.
  std::int32_t legacySize = 0;
  // Object records closed so far.
  std::int32_t objCount = 0;
  // A record has been started since the header.
  bool objOpen = false;
  // Size of the string-object area, set when the file is finished.
  std::int32_t stringObjBytes = 0;
  // The string objects of this document.
  StringObjectList stringObjList;
};

}  // namespace px2dspx
