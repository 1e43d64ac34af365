// The in-memory legacy file: header record, object record framing, string-object area, end marker.
#include "legacy/file_image.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "legacy/field_writers.h"
#include "legacy/record_templates.h"

namespace px2dspx {
namespace {

namespace hr = header_record;

// Background mode by (colour present ? 1 : 0) + (image present ? 2 : 0).
constexpr std::array<std::uint8_t, 4> kBackgroundModes = {
    hr::kModeNeither, hr::kModeColorOnly, hr::kModeImageOnly, hr::kModeImageAndColor};

}  // namespace

// calloc reports failure with a null pointer, which becomes std::bad_alloc here, so data() needs
// no null check.
ImageBytes::ImageBytes(std::size_t size)
    : bytes_(static_cast<std::uint8_t*>(std::calloc(size, 1))), size_(size) {
  if (!bytes_) throw std::bad_alloc();
}

void ImageBytes::Release::operator()(std::uint8_t* bytes) const { std::free(bytes); }

// Only the non-const data() sets written_, so a pointer kept from before a Clear must not be
// written through afterwards: the next Clear could return early and leave those bytes in place.
void ImageBytes::Clear() {
  if (!written_) return;
  std::memset(bytes_.get(), 0, size_);
  written_ = false;
}

LegacyFile::LegacyFile() : legacyBuf(kLegacyBufSize) {}

void LegacyFile::WriteDisplayHeader(const DisplayHeader& values) {
  legacyBuf.Clear();
  objOpen = false;
  legacyPos = 1;
  objCount = 0;
  // CurRecord starts at legacySize, so this reset must come before the header writer is made.
  legacySize = 0;
  stringObjBytes = 0;
  ClearStringObjects(stringObjList);

  RecordWriter header = CurRecord();
  const auto image = HeaderTemplate();
  header.Bytes(0, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));

  header.U16(hr::kViewWidth.offset, values.viewWidth);
  header.U16(hr::kViewHeight.offset, values.viewHeight);
  header.U32(hr::kBackgroundColor.offset, values.backgroundColor);
  header.U8(hr::kFormat.offset, hr::kFormatWritten);
  const std::size_t mode = (values.colorPresent ? 1 : 0) + (values.imagePresent ? 2 : 0);
  // The sum is a table index, not the stored byte: colour and image give 1 + 2 = 3, which selects
  // kModeImageAndColor.
  header.U8(hr::kBackgroundMode.offset, kBackgroundModes[mode]);

  WriteTextField(header, AsTextField(hr::kImageFolder1), values.imageFolder1);
  WriteTextField(header, AsTextField(hr::kImageFolder2), values.imageFolder2);
  WriteTextField(header, AsTextField(hr::kImageFile), values.imageFile);
  WriteTextField(header, AsTextField(hr::kDescription), values.description);

  legacyPos += static_cast<std::int32_t>(hr::kSize);
  legacySize += static_cast<std::int32_t>(hr::kSize);
}

// The kind is checked before the open record is closed, so an unknown kind leaves the image and
// the counters unchanged.
void LegacyFile::StartRecord(btDispObjType kind, bool launch) {
  const auto image = RecordTemplate(kind, launch);
  if (image.empty())
    throw std::invalid_argument("no record template for kind " + std::to_string(kind));
  // Closing advances legacySize by the length word stored in the record, so a record that grew
  // needs its final length before the next start, and the new start is computed after this call.
  if (objOpen) CloseRecord();
  // The whole template in one copy.
  const auto start = std::min(static_cast<std::size_t>(legacySize), legacyBuf.size());
  if (image.size() > legacyBuf.size() - start) throw FileImageFullError();
  std::memcpy(legacyBuf.data() + start, image.data(), image.size());
  objOpen = true;
}

std::span<const std::uint8_t> LegacyFile::FinishFile() {
  if (objOpen) CloseRecord();
  RecordWriter area = CurRecord();
  const auto areaBytes = static_cast<std::int32_t>(WriteStringObjects(stringObjList, area));
  legacyPos += areaBytes;
  legacySize += areaBytes;
  stringObjBytes += areaBytes;

  constexpr auto kMarkerSize = static_cast<std::int32_t>(end_marker::kSize);
  CurRecord().Fill(0, end_marker::kSize, end_marker::kByte);
  legacyPos += kMarkerSize;
  legacySize += kMarkerSize;

  // CurRecord has moved past the end marker by now, so the header is reached from the start of the
  // buffer.
  RecordWriter header(legacyBuf.data(), legacyBuf.size());
  // With one 127-byte record and a 13-byte string entry, legacySize is 536 and the area starts at
  // 536 - (13 + 2) = 521. Without entries the offset is that of the end marker.
  header.U32(hr::kStringArea.offset,
             static_cast<std::uint32_t>(legacySize - (stringObjBytes + kMarkerSize)));
  header.U16(hr::kObjectCount.offset, static_cast<std::uint16_t>(objCount));
  return std::span<const std::uint8_t>(legacyBuf.data(), static_cast<std::size_t>(legacySize));
}

// objCount counts closed records, so it is the zero-based number of the open one. Texts must be
// added before the next StartRecord, or they would name the wrong record.
void LegacyFile::AddStringObject(std::string_view ansi, std::uint16_t type) {
  stringObjList.AddWithNul(type, static_cast<std::uint16_t>(objCount), ansi);
}

void LegacyFile::AddOmniItem(std::string_view geom, std::string_view label, std::string_view url) {
  stringObjList.AddOmniItem(static_cast<std::uint16_t>(objCount), geom, label, url);
}

}  // namespace px2dspx
