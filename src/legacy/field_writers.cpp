// Primitive writers for the fields of the header and object records.
#include "legacy/field_writers.h"

#include <algorithm>
#include <array>

#include "legacy/ansi_text.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {
namespace {

// Picture types an image file name may already name.
constexpr std::array<std::string_view, 4> kImageTypes = {".bmp", ".jpg", ".png", ".gif"};

// Font block fields, as offsets from the record's first byte.
constexpr std::size_t kFontHeight = 45;
constexpr std::size_t kFontWeight = 49;
constexpr std::size_t kFontItalic = 51;
constexpr std::size_t kFontCharSet = 54;
constexpr TextField kFontFace{55, 32};
constexpr std::int16_t kBoldWeight = 700;

// Width of each folder name field of a pair.
constexpr std::uint32_t kFolderWidth = 16;

constexpr std::size_t kMenuFlags = 95;
constexpr std::size_t kLinkFlags = 97;
constexpr std::size_t kCommandPriority = 28;
constexpr std::size_t kDeviceInstance = 29;
constexpr std::size_t kOwnDeviceMarker = 32;

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

// The usual size word, up to four digits and "pt", read without NumberText: its digits are
// the number, leading zeros adding nothing.
bool PlainPointSize(std::string_view word, std::int32_t& size) {
  constexpr std::string_view kPoints = "pt";
  if (!word.ends_with(kPoints)) return false;
  const std::string_view digits = word.substr(0, word.size() - kPoints.size());
  if (digits.empty() || digits.size() > 4) return false;
  std::int32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  size = value;
  return true;
}

}  // namespace

std::size_t FitField(std::string& ansi, std::size_t width) {
  if (ansi.size() > width - 1) ansi.resize(width - 1);
  ansi.push_back('\0');
  return ansi.size();
}

void WriteTextField(RecordWriter& record, TextField field, std::string_view ansi) {
  // What FitField keeps, written in place instead of through a copy.
  const std::size_t longest = std::size_t{field.width} - 1;
  record.BytesAndNul(field.offset, ansi.size() > longest ? ansi.substr(0, longest) : ansi);
}

namespace {

// Whether a file name already names a picture type, letter case ignored. Every type starts with
// ".": only the places of a "." are compared with the types.
bool NamesImageType(std::string_view name) {
  for (std::size_t dot = name.find('.'); dot != std::string_view::npos;
       dot = name.find('.', dot + 1)) {
    for (const std::string_view type : kImageTypes) {
      if (StartsWithText(name.substr(dot), type)) return true;
    }
  }
  return false;
}

}  // namespace

std::string ImageFileName(std::string_view name) {
  std::string lower = LowerAscii(name);
  if (!NamesImageType(name) && lower.size() >= 2) lower += ".bmp";
  return lower;
}

void WriteImageName(RecordWriter& record, int n, std::string_view name) {
  // ImageFileName written in place: the lower-cased name, and ".bmp" after an untyped one,
  // cut to the slot like any text field.
  constexpr std::size_t kSlotWidth = 120;
  constexpr std::size_t kLongest = kSlotWidth - 1;
  const TextField slot{static_cast<std::uint32_t>(32 + 120 * n), 120};
  // Most pictures a record has room for are not given: their slot gets the empty text.
  if (name.empty()) {
    WriteTextField(record, slot, {});
    return;
  }
  const bool typed = NamesImageType(name);
  std::array<char, kSlotWidth + 4> text;
  std::size_t length = std::min(name.size(), kLongest);
  LowerAsciiTo(name.substr(0, length), text.data());
  if (!typed && name.size() >= 2) {
    constexpr std::string_view kDefaultType = ".bmp";
    for (std::size_t i = 0; i < kDefaultType.size() && length < kLongest; ++i) {
      text[length++] = kDefaultType[i];
    }
  }
  WriteTextField(record, slot, std::string_view(text.data(), length));
}

void WriteFolderPair(RecordWriter& record, FolderPairFields fields, std::string_view first,
                     std::string_view second) {
  if (!first.empty()) WriteTextField(record, {fields.first, kFolderWidth}, first);
  if (!second.empty()) WriteTextField(record, {fields.second, kFolderWidth}, second);
  record.U8(fields.marker, 1);
}

void WriteFontFace(RecordWriter& record, std::string_view face) {
  WriteTextField(record, kFontFace, AnsiText(face));
  record.U8(kFontCharSet, 0);
}

void WriteFont(RecordWriter& record, std::string_view font) {
  std::string_view face = "Arial";
  bool bold = false;
  bool italic = false;
  bool sized = false;
  std::string_view sizeWord;
  std::string_view rest = font;
  while (!rest.empty()) {
    const std::string_view word = FetchToken(rest, ' ');
    if (SameText(word, "bold")) {
      bold = true;
    } else if (SameText(word, "italic")) {
      italic = true;
    } else if (word.find("pt") != std::string_view::npos) {
      // The size word; everything after it is the face name.
      sizeWord = word;
      face = TrimBlanks(rest);
      rest = {};
      sized = true;
    }
  }
  WriteFontFace(record, face);
  std::int32_t size = 0;
  // The number is read from the size word as it stands: the letters of "pt" are never part of
  // a number, so dropping them first would change nothing.
  if (sized && (PlainPointSize(sizeWord, size) || TextToInt(NumberText(sizeWord, true), size))) {
    // Points at 96 dots per inch, as a negative character height; the size is a 16-bit value.
    const auto points = static_cast<std::int16_t>(static_cast<std::uint16_t>(size));
    const std::int32_t height = -(points * 96 / 72);
    record.I16(kFontHeight, static_cast<std::int16_t>(static_cast<std::uint16_t>(height)));
  }
  if (bold) record.I16(kFontWeight, kBoldWeight);
  if (italic) record.U8(kFontItalic, 1);
}

std::uint16_t SetWordBits(std::uint16_t word, std::uint16_t mask, std::uint16_t bits) {
  return static_cast<std::uint16_t>((word & mask) | bits);
}

std::uint16_t SetHAlign(std::uint16_t word, int code) {
  const std::uint16_t bits = code == 1 ? 0x8000 : code == 2 ? 0x4000 : 0;
  return SetWordBits(word, 0x3FFF, bits);
}

std::uint16_t SetVAlign(std::uint16_t word, int code) {
  const std::uint16_t bits = code == 1 ? 0x0020 : code == 2 ? 0x0010 : 0;
  return SetWordBits(word, 0xFFCF, bits);
}

void WriteMenuFlags(RecordWriter& record, bool trend, bool alarm, bool schedule) {
  record.U8(kMenuFlags, static_cast<std::uint8_t>((trend ? 2 : 0) + (alarm ? 4 : 0) + (schedule ? 1 : 0)));
}

void WriteLinkFlags(RecordWriter& record, bool noMenu, bool newWindow, bool disableDegraded) {
  record.U8(kLinkFlags,
            static_cast<std::uint8_t>((noMenu ? 1 : 0) + (newWindow ? 2 : 0) + (disableDegraded ? 4 : 0)));
}

void WriteDeviceInstance(RecordWriter& record, std::int32_t device) {
  const auto bits = static_cast<std::uint32_t>(device);
  record.U8(kOwnDeviceMarker, 0);
  for (std::size_t i = 0; i < 3; ++i) {
    record.U8(kDeviceInstance + i, static_cast<std::uint8_t>(bits >> (8 * i)));
  }
}

void WriteCommandPriority(RecordWriter& record, std::int32_t priority) {
  record.U8(kCommandPriority, static_cast<std::uint8_t>(priority));
}

}  // namespace px2dspx
