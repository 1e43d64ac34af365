// Primitive writers for the fields of the header and object records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "legacy/record_layout.h"
#include "legacy/record_writer.h"

namespace px2dspx {

// Texts: every writer here takes single-byte (ANSI) text, already converted with ToAnsi, except
// WriteFontFace and WriteFont, which take UTF-8 text and convert it themselves.

// How many bytes of text a field of the width keeps, before the NUL that ends it.
constexpr std::size_t TextRoom(std::size_t width) { return width - 1; }

// Cuts single-byte text to width - 1 bytes and appends a NUL; returns the resulting byte count.
// The width is at least 1.
std::size_t FitField(std::string& ansi, std::size_t width);
// Writes at most width - 1 bytes of single-byte text and one NUL; later bytes keep their value.
// Inline: most records have several text fields, and most of them are empty.
inline void WriteTextField(RecordWriter& record, TextField field, std::string_view ansi) {
  if (ansi.empty()) {
    record.U8(field.offset, 0);  // the NUL alone
    return;
  }
  // What FitField keeps, written in place instead of through a copy.
  const std::size_t longest = TextRoom(field.width);
  record.BytesAndNul(field.offset, ansi.size() > longest ? ansi.substr(0, longest) : ansi);
}

// Lower-cased image file name, with ".bmp" appended when it names no known picture type.
std::string ImageFileName(std::string_view name);
// ImageFileName of a name without A..Z (single-byte text, already lower-cased by the caller)
// into the picture record's image slot n (1 to 8), cut to the slot; true when the slot cut it.
bool WriteImageName(RecordWriter& record, int n, std::string_view lower);

// Which names of a folder pair their fields cut.
struct FolderPairCut {
  bool first = false;
  bool second = false;
};
// Writes each non-empty folder name (single-byte text, cut to 15 characters and a NUL) and
// sets the marker byte; says which names were cut.
FolderPairCut WriteFolderPair(RecordWriter& record, FolderPairFields fields, std::string_view first,
                              std::string_view second);

// Face name (UTF-8) into the common part's font block (face, and character set 0).
void WriteFontFace(RecordWriter& record, std::string_view face);
// Parses a Px font text (UTF-8, "bold 12pt Tahoma") into the common part's font block: face,
// and the weight and italic flag when named; the character height only when the text holds a
// usable point size, otherwise it keeps its previous value.
void WriteFont(RecordWriter& record, std::string_view font);

// (word AND mask) OR bits, on a 16-bit word.
inline std::uint16_t SetWordBits(std::uint16_t word, std::uint16_t mask, std::uint16_t bits) {
  return static_cast<std::uint16_t>((word & mask) | bits);
}
// Horizontal alignment bits of a style word: right for code 1, centre for code 2.
inline std::uint16_t SetHAlign(std::uint16_t word, int code) {
  namespace cp = common_part;
  const std::uint16_t bits = code == 1   ? cp::kStyleHAlignRight
                             : code == 2 ? cp::kStyleHAlignCenter
                                         : 0;
  return SetWordBits(word, cp::kStyleKeepHAlign, bits);
}
// Vertical alignment bits of a style word: bottom for code 1, centre for code 2.
inline std::uint16_t SetVAlign(std::uint16_t word, int code) {
  namespace cp = common_part;
  const std::uint16_t bits = code == 1   ? cp::kStyleVAlignEnd
                             : code == 2 ? cp::kStyleVAlignCenter
                                         : 0;
  return SetWordBits(word, cp::kStyleKeepVAlign, bits);
}
// The common part's context-menu byte.
void WriteMenuFlags(RecordWriter& record, bool trend, bool alarm, bool schedule);
// The common part's link behaviour byte.
void WriteLinkFlags(RecordWriter& record, bool noMenu, bool newWindow, bool disableDegraded);
// The common part's device instance, 24 bits, with 0 in the own-device marker after it.
void WriteDeviceInstance(RecordWriter& record, std::int32_t device);
// The common part's command priority byte.
void WriteCommandPriority(RecordWriter& record, std::int32_t priority);

// Stores the low bytes of value, little-endian, in an integer field of up to four bytes.
inline void Put(RecordWriter& rec, const Field& field, std::uint32_t value) {
  switch (field.width) {
    case 0:
      break;
    case 1:
      rec.U8(field.offset, static_cast<std::uint8_t>(value));
      break;
    case 2:
      rec.U16(field.offset, static_cast<std::uint16_t>(value));
      break;
    case 3:
      for (std::uint32_t i = 0; i < 3; ++i) {
        rec.U8(field.offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
      }
      break;
    default:
      // Wider fields get the value in their first four bytes.
      rec.U32(field.offset, value);
      break;
  }
}

// Stores a real number in an f64 field.
inline void PutF64(RecordWriter& rec, const Field& field, double value) {
  rec.F64(field.offset, value);
}

}  // namespace px2dspx
