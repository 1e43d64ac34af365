// The in-memory legacy file: header record, object record framing, string-object area, end marker.
#include "legacy/file_image.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "legacy/ansi_text.h"
#include "legacy/field_writers.h"
#include "legacy/header_layout.h"
#include "legacy/record_templates.h"
#include "legacy/value_conversions.h"
#include "px/attribute_collection.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {
namespace {

// Smallest view width and height.
constexpr std::int32_t kMinViewSize = 5;
// Background mode by (colour present ? 1 : 0) + (image present ? 2 : 0).
constexpr std::array<std::uint8_t, 4> kBackgroundModes = {3, 0, 1, 2};
// The background colour that means "no colour".
constexpr std::string_view kNoBackgroundColor = "#00000000";

std::uint16_t ViewSize(std::string& text) {
  return static_cast<std::uint16_t>(std::max(FetchRoundedInt(text, ','), kMinViewSize));
}

}  // namespace

tImageBytes::tImageBytes(std::size_t size)
    : bytes_(static_cast<std::uint8_t*>(std::calloc(size, 1))), size_(size) {
  if (!bytes_) throw std::bad_alloc();
}

void tImageBytes::Release::operator()(std::uint8_t* bytes) const { std::free(bytes); }

void tImageBytes::Clear() {
  if (!written_) return;
  std::memset(bytes_.get(), 0, size_);
  written_ = false;
}

tLegacyFile::tLegacyFile() : LegacyBuf(kLegacyBufSize) {}

void tLegacyFile::WriteDisplayHeader(tPxData& PxData, XmlNode canvas) {
  LegacyBuf.Clear();
  ObjOpen = false;
  LegacyPos = 1;
  ObjCount = 0;
  LegacySize = 0;
  StringObjBytes = 0;
  ClearStringObjects(StringObjList);

  RecordWriter header = CurRecord();
  const auto image = HeaderTemplate();
  header.Bytes(0, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));

  PxData.ClearAll();
  PxData.AddAttributesToList(dotDisplay, canvas, 0);
  std::string viewSize(PxData.Value(op_viewSize));
  const std::string backgroundColor(PxData.Value(op_backgroundColor));
  std::string imageRef = ImageFileRef(PxData.Value(op_backgroundImage));
  if (imageRef.find('/') == std::string::npos) imageRef.clear();

  const std::uint16_t width = ViewSize(viewSize);
  const std::uint16_t height = ViewSize(viewSize);
  header.U16(kHdrViewWidth.offset, width);
  header.U16(kHdrViewHeight.offset, height);

  const bool colorPresent = !SameText(backgroundColor, kNoBackgroundColor);
  header.U32(kHdrBackgroundColor.offset, PxColor(backgroundColor).color);

  header.U8(kHdrFormat.offset, 2);
  const std::size_t mode = (colorPresent ? 1 : 0) + (imageRef.empty() ? 0 : 2);
  header.U8(kHdrBackgroundMode.offset, kBackgroundModes[mode]);

  const std::string folder1 = FetchToken(imageRef, '/');
  const std::string folder2 = FetchToken(imageRef, '/');
  const std::string file = FetchToken(imageRef, '/');
  WriteTextField(header, TextFieldOf(kHdrImageFolder1), AnsiText(folder1));
  WriteTextField(header, TextFieldOf(kHdrImageFolder2), AnsiText(folder2));
  WriteTextField(header, TextFieldOf(kHdrImageFile), AnsiText(file));
  WriteTextField(header, TextFieldOf(kHdrDescription), AnsiText(PxData.Value(op_displayDescription)));

  LegacyPos += static_cast<std::int32_t>(kHeaderSize);
  LegacySize += static_cast<std::int32_t>(kHeaderSize);
}

void tLegacyFile::StartRecord(btDispObjType kind, bool launch) {
  const auto image = RecordTemplate(kind, launch);
  if (image.empty()) throw std::invalid_argument("no record template for kind " + std::to_string(kind));
  if (ObjOpen) CloseRecord();
  // The whole template in one copy.
  const auto start = std::min(static_cast<std::size_t>(LegacySize), LegacyBuf.size());
  if (image.size() > LegacyBuf.size() - start) throw FileImageFullError();
  std::memcpy(LegacyBuf.data() + start, image.data(), image.size());
  ObjOpen = true;
}

std::span<const std::uint8_t> tLegacyFile::FinishFile() {
  if (ObjOpen) CloseRecord();
  RecordWriter area = CurRecord();
  const auto areaBytes = static_cast<std::int32_t>(WriteStringObjects(StringObjList, area));
  LegacyPos += areaBytes;
  LegacySize += areaBytes;
  StringObjBytes += areaBytes;

  CurRecord().Fill(0, 2, 0xFF);
  LegacyPos += 2;
  LegacySize += 2;

  RecordWriter header(LegacyBuf.data(), LegacyBuf.size());
  header.U32(kHdrStringArea.offset, static_cast<std::uint32_t>(LegacySize - (StringObjBytes + 2)));
  header.U16(kHdrObjectCount.offset, static_cast<std::uint16_t>(ObjCount));
  return std::span<const std::uint8_t>(LegacyBuf.data(), static_cast<std::size_t>(LegacySize));
}

void tLegacyFile::AddStringObject(std::string_view ansi, std::uint16_t type) {
  StringObjList.AddWithNul(type, static_cast<std::uint16_t>(ObjCount), ansi);
}

void tLegacyFile::AddOmniItem(std::string_view geom, std::string_view label, std::string_view url) {
  StringObjList.AddOmniItem(static_cast<std::uint16_t>(ObjCount), geom, label, url);
}

}  // namespace px2dspx
