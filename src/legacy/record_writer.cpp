// Bounds-checked little-endian access to one record of the legacy file image.
#include "legacy/record_writer.h"

#include <bit>
#include <cstring>

namespace px2dspx {

// Raises the out-of-range error and holds the accessors not inlined in the header, which pass
// Check before they touch the record, so a refused call leaves it as it was.
FileImageFullError::FileImageFullError()
    : std::runtime_error("the converted file would exceed 1048575 bytes") {}

void RecordWriter::RaiseFull() { throw FileImageFullError(); }

void RecordWriter::F64(std::size_t offset, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Check(offset, 8);
  Store(offset, bits);
}

void RecordWriter::Fill(std::size_t offset, std::size_t count, std::uint8_t value) {
  Check(offset, count);
  // A count of 0 passes Check even at offset == room; memset must not be given a null record.
  if (count != 0) std::memset(record_ + offset, value, count);
}

std::uint32_t RecordWriter::GetU32(std::size_t offset) const {
  Check(offset, 4);
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(record_[offset + i]) << (8 * i);
  return value;
}

}  // namespace px2dspx
