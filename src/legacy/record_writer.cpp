// Bounds-checked little-endian access to one record of the legacy file image.
#include "legacy/record_writer.h"

#include <bit>
#include <cstring>

namespace px2dspx {

FileImageFullError::FileImageFullError()
    : std::runtime_error("the converted file would exceed 1048575 bytes") {}

void RecordWriter::Check(std::size_t offset, std::size_t width) const {
  if (offset > room_ || width > room_ - offset) throw FileImageFullError();
}

void RecordWriter::U8(std::size_t offset, std::uint8_t value) {
  Check(offset, 1);
  record_[offset] = value;
}

void RecordWriter::U16(std::size_t offset, std::uint16_t value) {
  Check(offset, 2);
  record_[offset] = static_cast<std::uint8_t>(value);
  record_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void RecordWriter::I16(std::size_t offset, std::int16_t value) {
  U16(offset, static_cast<std::uint16_t>(value));
}

void RecordWriter::U32(std::size_t offset, std::uint32_t value) {
  Check(offset, 4);
  for (std::size_t i = 0; i < 4; ++i) record_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void RecordWriter::I32(std::size_t offset, std::int32_t value) {
  U32(offset, static_cast<std::uint32_t>(value));
}

void RecordWriter::F64(std::size_t offset, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Check(offset, 8);
  for (std::size_t i = 0; i < 8; ++i) record_[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void RecordWriter::Bytes(std::size_t offset, std::string_view bytes) {
  Check(offset, bytes.size());
  if (!bytes.empty()) std::memcpy(record_ + offset, bytes.data(), bytes.size());
}

void RecordWriter::Fill(std::size_t offset, std::size_t count, std::uint8_t value) {
  Check(offset, count);
  if (count != 0) std::memset(record_ + offset, value, count);
}

std::uint8_t RecordWriter::GetU8(std::size_t offset) const {
  Check(offset, 1);
  return record_[offset];
}

std::uint16_t RecordWriter::GetU16(std::size_t offset) const {
  Check(offset, 2);
  return static_cast<std::uint16_t>(record_[offset] | (record_[offset + 1] << 8));
}

std::uint32_t RecordWriter::GetU32(std::size_t offset) const {
  Check(offset, 4);
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(record_[offset + i]) << (8 * i);
  return value;
}

}  // namespace px2dspx
