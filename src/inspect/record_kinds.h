// Object codes of the legacy records: which kind and which field layout each code stands for.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "legacy/record_layout.h"
#include "legacy/record_writer.h"
#include "vocabulary/display_kinds.h"

namespace px2dspx {

// The field layouts that follow the common part of a record.
enum class RecordLayout : std::uint8_t {
  CommonOnly,  // trend log, date-time, unknown codes
  TextTail,    // text, group box, check box, launch button: text at 119
  Value,       // read-only and prompted values
  TwoState,    // two-state and animated pictures: folders and slots 1 to 4
  Analog,      // analog picture: folders, slots 1 to 8, range keys
  UserImage,   // user image: folders and slot 1
  Omni,        // omni graphic
  NavButton,   // every other push button: navigation fields, caption at 157
};

// A named bit of the style word.
struct StyleBit {
  std::uint16_t mask;
  std::string_view name;
};

// One known object code.
struct RecordKind {
  std::uint16_t code;
  // Name used in listings and in the JSON "kind" member.
  std::string_view name;
  // The display object kind whose template carries the code (dotButton for every button).
  btDispObjType kind;
  RecordLayout layout;
  // The style bits that the kind's writers set, by name.
  std::span<const StyleBit> styleBits;
};

// Name and layout of an object code. Codes with low byte 04 that are not listed are push
// buttons of the navigation layout ("button"); any other unlisted code is "unknown" with the
// common part only.
RecordKind KindOfCode(std::uint16_t code);

// Every listed code.
std::span<const RecordKind> KnownRecordKinds();

// Whether a code is a push button (low byte 04).
constexpr bool IsButtonCode(std::uint16_t code) {
  return (code & 0xFF) == object_code::kButtonType;
}

// The fields a layout holds after the common part, from the shared record tables, in offset
// order. The omni graphic's limit blocks appear as their 28-byte Bytes fields.
std::span<const Field> OwnFieldsOf(RecordLayout layout);

}  // namespace px2dspx
