// Bounds-checked little-endian access to one record of the legacy file image.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace px2dspx {

// Raised when a conversion would write past the end of the file image; the file is then not
// written at all.
class FileImageFullError : public std::runtime_error {
 public:
  FileImageFullError();
  // Type name printed before the message on the error line.
  static const char* TypeName() { return "FileSizeError"; }
};

// Writes and reads numbers and bytes at offsets from the first byte of a record. Every access
// is checked against the room left in the image; a write past it raises FileImageFullError.
class RecordWriter {
 public:
  RecordWriter(std::uint8_t* record, std::size_t room) : record_(record), room_(room) {}

  // The fixed-width writers and readers are inline: an encoder calls them dozens of times for
  // every record.
  void U8(std::size_t offset, std::uint8_t value) {
    Check(offset, 1);
    record_[offset] = value;
  }
  void U16(std::size_t offset, std::uint16_t value) {
    Check(offset, 2);
    Store(offset, value);
  }
  void I16(std::size_t offset, std::int16_t value) {
    U16(offset, static_cast<std::uint16_t>(value));
  }
  void U32(std::size_t offset, std::uint32_t value) {
    Check(offset, 4);
    Store(offset, value);
  }
  void I32(std::size_t offset, std::int32_t value) {
    U32(offset, static_cast<std::uint32_t>(value));
  }
  void F64(std::size_t offset, double value);
  // Copies raw bytes (single-byte text without a NUL, template runs).
  void Bytes(std::size_t offset, std::string_view bytes) {
    Check(offset, bytes.size());
    Copy(record_ + offset, bytes);
  }
  // Copies single-byte text followed by one NUL; nothing is written unless both fit.
  void BytesAndNul(std::size_t offset, std::string_view bytes) {
    Check(offset, bytes.size() + 1);
    Copy(record_ + offset, bytes);
    record_[offset + bytes.size()] = 0;
  }
  // Fills count bytes with one value.
  void Fill(std::size_t offset, std::size_t count, std::uint8_t value);

  std::uint8_t GetU8(std::size_t offset) const {
    Check(offset, 1);
    return record_[offset];
  }
  std::uint16_t GetU16(std::size_t offset) const {
    Check(offset, 2);
    return static_cast<std::uint16_t>(record_[offset] | (record_[offset + 1] << 8));
  }
  std::uint32_t GetU32(std::size_t offset) const;

  // Bytes available from the record's first byte to the end of the image.
  std::size_t Room() const { return room_; }

 private:
  void Check(std::size_t offset, std::size_t width) const {
    if (offset > room_ || width > room_ - offset) RaiseFull();
  }
  [[noreturn]] static void RaiseFull();
  // Writes an unsigned value little-endian at offset, which Check has passed: in one store where
  // the machine itself is little-endian.
  template <typename Unsigned>
  void Store(std::size_t offset, Unsigned value) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(record_ + offset, &value, sizeof value);
    } else {
      for (std::size_t i = 0; i < sizeof value; ++i) {
        record_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
      }
    }
  }
  // Copies the bytes to the given place. Texts of a record are mostly a few bytes long: up to 16
  // are moved as two words that overlap, longer ones by the library copy.
  static void Copy(std::uint8_t* to, std::string_view bytes) {
    const std::size_t n = bytes.size();
    const char* from = bytes.data();
    if (n > 16) {
      std::memcpy(to, from, n);
    } else if (n >= 8) {
      CopyTwo<std::uint64_t>(to, from, n);
    } else if (n >= 4) {
      CopyTwo<std::uint32_t>(to, from, n);
    } else {
      for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<std::uint8_t>(from[i]);
    }
  }
  // The first and the last sizeof(Word) of n bytes, sizeof(Word) <= n <= 2 * sizeof(Word).
  template <typename Word>
  static void CopyTwo(std::uint8_t* to, const char* from, std::size_t n) {
    Word head;
    Word tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
  }
  std::uint8_t* record_;
  std::size_t room_;
};

}  // namespace px2dspx
