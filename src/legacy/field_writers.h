// Primitive writers for the fields of the header and object records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "legacy/record_writer.h"

namespace px2dspx {

// Texts: every writer here takes single-byte (ANSI) text, already converted with ToAnsi, except
// WriteFontFace and WriteFont, which take UTF-8 text and convert it themselves.

// Offset and width of one fixed-width text field.
struct TextField {
  std::uint32_t offset;
  std::uint32_t width;
};

// The fixed-width text fields of the header record.
inline constexpr TextField kHeaderDescription{2, 80};
inline constexpr TextField kHeaderFolder1{82, 16};
inline constexpr TextField kHeaderFolder2{98, 16};
inline constexpr TextField kHeaderImageFile{114, 209};
// The fixed-width text fields of the object records.
inline constexpr TextField kObjectText{119, 128};
inline constexpr TextField kNavButtonText{157, 48};
inline constexpr TextField kActiveText{137, 40};
inline constexpr TextField kInactiveText{177, 40};
inline constexpr TextField kNullText{217, 30};
inline constexpr TextField kValueUnits{261, 40};
inline constexpr TextField kOmniUnits{382, 40};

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
  const std::size_t longest = std::size_t{field.width} - 1;
  record.BytesAndNul(field.offset, ansi.size() > longest ? ansi.substr(0, longest) : ansi);
}

// Lower-cased image file name, with ".bmp" appended when it names no known picture type.
std::string ImageFileName(std::string_view name);
// Image file name into the 120-byte slot n (slot 1 at offset 152).
void WriteImageName(RecordWriter& record, int n, std::string_view name);
// WriteImageName of a name that is ASCII without A..Z, its own lower-case form.
void WriteLowerImageName(RecordWriter& record, int n, std::string_view name);

// Where a record keeps its two folder names and the marker byte set when they are written.
struct FolderPairFields {
  std::uint32_t first;
  std::uint32_t second;
  std::uint32_t marker;
};
inline constexpr FolderPairFields kPictureFolders{120, 136, 119};
inline constexpr FolderPairFields kNavButtonFolders{121, 137, 119};
inline constexpr FolderPairFields kOmniFolders{172, 188, 542};
// Writes each non-empty folder name (single-byte text, cut to 15 characters and a NUL) and
// sets the marker byte.
void WriteFolderPair(RecordWriter& record, FolderPairFields fields, std::string_view first,
                     std::string_view second);

// Face name (UTF-8) into the font block at offset 43 (face at 55, character set 0 at 54).
void WriteFontFace(RecordWriter& record, std::string_view face);
// Parses a Px font text (UTF-8, "bold 12pt Tahoma") into the font block at offset 43: face,
// and the weight and italic flag when named; the character height only when the text holds a
// usable point size, otherwise it keeps its previous value.
void WriteFont(RecordWriter& record, std::string_view font);

// (word AND mask) OR bits, on a 16-bit word.
inline std::uint16_t SetWordBits(std::uint16_t word, std::uint16_t mask, std::uint16_t bits) {
  return static_cast<std::uint16_t>((word & mask) | bits);
}
// Horizontal alignment bits 0x4000 / 0x8000 of a style word.
inline std::uint16_t SetHAlign(std::uint16_t word, int code) {
  const std::uint16_t bits = code == 1 ? 0x8000 : code == 2 ? 0x4000 : 0;
  return SetWordBits(word, 0x3FFF, bits);
}
// Vertical alignment bits 0x0010 / 0x0020 of a style word.
inline std::uint16_t SetVAlign(std::uint16_t word, int code) {
  const std::uint16_t bits = code == 1 ? 0x0020 : code == 2 ? 0x0010 : 0;
  return SetWordBits(word, 0xFFCF, bits);
}
// Context-menu byte at 95: trend 2, alarm 4, point schedule 1.
void WriteMenuFlags(RecordWriter& record, bool trend, bool alarm, bool schedule);
// Link behaviour byte at 97: no menu 1, new window 2, disabled when degraded 4.
void WriteLinkFlags(RecordWriter& record, bool noMenu, bool newWindow, bool disableDegraded);
// Device instance, 24 bits at 29..31, with 0 at 32.
void WriteDeviceInstance(RecordWriter& record, std::int32_t device);
// Command priority byte at 28.
void WriteCommandPriority(RecordWriter& record, std::int32_t priority);

}  // namespace px2dspx
