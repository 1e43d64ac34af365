// Test support: a file image with one display header in which object records are started,
// encoded and read back by offset.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "encoders/display_header.h"
#include "encoders/encode_object.h"
#include "legacy/file_image.h"
#include "legacy/record_templates.h"
#include "px/launch_link.h"
#include "px/px_data.h"
#include "xml/xml_document.h"

namespace px2dspx {

// Property name/value pairs of one widget, in bag order.
using Props = std::vector<std::pair<std::string_view, std::string_view>>;

class RecordFixture {
 public:
  RecordFixture() : canvas_(XmlDocument::Parse("<BtCanvasPane/>")) {
    file.WriteDisplayHeader(ReadDisplayHeader(bag, canvas_.DocumentElement()));
  }

  // Fills the bag (a font with a size follows the given properties, so that the font writer
  // always has one) and starts a record of the kind.
  void Start(btDispObjType kind, const Props& props) {
    bag.NewObject(kind);
    for (const auto& [name, value] : props) bag.AddPxData(name, value);
    bag.AddPxData("font", "8pt Arial");
    file.StartRecord(kind, IsLaunchLink(bag));
  }
  // Starts a record and runs the kind's encoder on it.
  void Encode(btDispObjType kind, const Props& props) {
    Start(kind, props);
    EncodeObject(bag, file, kind);
  }

  RecordWriter Rec() { return file.CurRecord(); }
  const std::uint8_t* Record() const { return file.legacyBuf.data() + file.legacyPos - 1; }

  std::uint8_t U8(std::size_t offset) const { return Record()[offset]; }
  std::uint16_t U16(std::size_t offset) const { return Read<std::uint16_t>(offset); }
  std::int16_t I16(std::size_t offset) const { return Read<std::int16_t>(offset); }
  std::uint32_t U32(std::size_t offset) const { return Read<std::uint32_t>(offset); }
  std::int32_t I32(std::size_t offset) const { return Read<std::int32_t>(offset); }
  double F64(std::size_t offset) const { return Read<double>(offset); }
  // The NUL-terminated text at offset.
  std::string Text(std::size_t offset) const {
    return std::string(reinterpret_cast<const char*>(Record() + offset));
  }
  std::vector<std::uint8_t> Bytes(std::size_t offset, std::size_t count) const {
    return std::vector<std::uint8_t>(Record() + offset, Record() + offset + count);
  }
  // The template bytes of the kind the record was started from.
  std::vector<std::uint8_t> TemplateBytes(btDispObjType kind, bool launch, std::size_t offset,
                                          std::size_t count) const {
    const auto image = RecordTemplate(kind, launch);
    return std::vector<std::uint8_t>(image.begin() + offset, image.begin() + offset + count);
  }

  tPxData bag;
  LegacyFile file;

 private:
  template <class T>
  T Read(std::size_t offset) const {
    T value;
    std::memcpy(&value, Record() + offset, sizeof value);  // the test hosts are little-endian
    return value;
  }
  XmlDocument canvas_;
};

// Bytes as written in a record dump.
inline std::vector<std::uint8_t> Hex(std::initializer_list<int> bytes) {
  std::vector<std::uint8_t> result;
  for (const int b : bytes) result.push_back(static_cast<std::uint8_t>(b));
  return result;
}

}  // namespace px2dspx
