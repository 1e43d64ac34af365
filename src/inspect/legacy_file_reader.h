// Decoding of a legacy display file held in memory: header, object records and string objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/link_target.h"
#include "legacy/record_kinds.h"

namespace px2dspx {

// Raised when the bytes are not a well-formed legacy file; offset is the file offset of the
// structure (header, header field, record, string object, end marker) that could not be
// decoded. The message reads "malformed file at offset N: what".
class MalformedFileError : public std::runtime_error {
 public:
  MalformedFileError(std::size_t offset, const std::string& what);
  std::size_t Offset() const { return offset_; }

 protected:
  // For a refusal worded otherwise: the message as it is given.
  MalformedFileError(const std::string& message, std::size_t offset);

 private:
  std::size_t offset_;
};

// Raised when the bytes are no display file at all but a text document, such as the page a
// display file is made from: they begin with "<" or a UTF-8 byte-order mark. The message reads
// "not a display file (it looks like an XML document)"; the offset is 0.
class NotDisplayFileError : public MalformedFileError {
 public:
  NotDisplayFileError();
};

// Whether a field lies within its record.
enum class ValueState : std::uint8_t {
  Present,
  // The record ends inside the field (a text without its NUL, a number cut short).
  Truncated,
  // The record ends before the field.
  Absent,
};

// How a decoded value is to be shown.
enum class ValueKind : std::uint8_t {
  Integer,  // integer
  Real,     // real
  Text,     // text (UTF-8)
  Bytes,    // text holds the raw bytes
  Color,    // integer holds the colour value (red in the low byte)
  Style,    // integer holds the style word, bits the names of its set bits
  Point,    // text holds the point reference, such as 1234:AV-7-P87[8]
};

// One value of the header or of a record, named as in the shared field tables; values taken
// from the string objects or made of several fields (the point reference, a button's target)
// carry their own names.
struct FieldValue {
  // The name lives in the field tables or in the reader's own tables, never in the value.
  std::string_view name;
  // Offset from the first byte of the record (or of the file, for the header) and width; 0 and
  // 0 for values that are not read from one field.
  std::uint32_t offset = 0;
  std::uint32_t width = 0;
  ValueKind kind = ValueKind::Integer;
  ValueState state = ValueState::Present;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
  std::vector<std::string_view> bits;
};

// The values of the header, or of one record, in listing order.
struct FieldValues {
  std::vector<FieldValue> values;

  // The value of that name, or nullptr.
  const FieldValue* Find(std::string_view name) const;
  // Integer of a present value of that name, else fallback.
  std::int64_t IntOr(std::string_view name, std::int64_t fallback) const;
  // Text of a present value of that name, else empty.
  std::string_view TextOr(std::string_view name) const;
};

// One object record with its values.
struct LegacyRecord {
  // 0-based number, the one string objects name.
  std::size_t index = 0;
  // File offset of its first byte, and its length word.
  std::size_t offset = 0;
  std::uint16_t length = 0;
  // The u16 at record offset 10; false when the record is too short to hold it.
  bool hasCode = false;
  std::uint16_t objectCode = 0;
  RecordKind kind{};
  FieldValues fields;
};

// One entry of the string-object area.
struct LegacyString {
  std::size_t offset = 0;
  std::uint16_t type = 0;
  // 0-based number of the record it belongs to.
  std::uint16_t record = 0;
  std::uint32_t size = 0;
  // The text (UTF-8) without the NUL that ends it.
  std::string text;
};

// Where one record lies, and the string objects it takes by their number in the strings (or
// kNoString). Its values are decoded when the record is asked for.
struct RecordPlace {
  static constexpr std::size_t kNoString = static_cast<std::size_t>(-1);
  std::size_t offset = 0;
  std::size_t launchCommand = kNoString;
  std::size_t trendUri = kNoString;
  std::size_t omniItem = kNoString;
};

// A whole decoded file. It keeps the file's bytes and decodes a record's values only when that
// record is asked for, so that the model stays within a few times the file's size however small
// its records are.
struct LegacyFileModel {
  std::size_t fileSize = 0;
  FieldValues header;
  std::uint16_t recordCount = 0;
  std::uint32_t stringAreaOffset = 0;
  std::vector<RecordPlace> records;
  std::vector<LegacyString> strings;
  std::vector<std::uint8_t> bytes;

  // Record number index (below records.size()) with its values.
  LegacyRecord Record(std::size_t index) const;
  // The file record number index opens, as its link stores it: a navigation button's target or
  // a linked omni graphic's. None for any other record, for launch, top and previous buttons,
  // for a button that keeps its template's target as one without a link does, and for a record
  // that ends before the target's number. Only the link's fields are decoded.
  std::optional<LinkTarget> OpenedFile(std::size_t index) const;
};

// Decodes a display, template or error file from its bytes. Never reads outside the bytes nor,
// for a record's fields, outside the record. Raises MalformedFileError (NotDisplayFileError for
// an XML document).
LegacyFileModel DecodeLegacyFile(std::span<const std::uint8_t> bytes);

// Name of a string-object type ("trendUri" for 5), or "unknown".
std::string_view StringTypeName(std::uint16_t type);
// Name of a background mode ("colour only" for 0), or "unknown".
std::string_view BackgroundModeName(std::int64_t mode);

}  // namespace px2dspx
