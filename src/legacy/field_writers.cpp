// Primitive writers for the fields of the header and object records.
#include "legacy/field_writers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "legacy/ansi_text.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/byte_words.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {
namespace {

// Picture types an image file name may already name.
constexpr std::array<std::string_view, 4> kImageTypes = {".bmp", ".jpg", ".png", ".gif"};

namespace cp = common_part;

constexpr TextField kFontFace = AsTextField(cp::kFontFace);
constexpr std::int16_t kBoldWeight = 700;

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
  const char* const end = digits.data() + digits.size();
  if (ReadDigits(digits.data(), end, value) != end) return false;
  size = value;
  return true;
}

// Any other size word: the integer of the number it holds. Apart from the usual word, so that
// the copy NumberText makes is set up only for such words.
[[gnu::noinline]] std::optional<std::int32_t> AnyPointSize(std::string_view word) {
  std::int32_t size = 0;
  if (!TextToInt(NumberText(word, true), size)) return std::nullopt;
  return size;
}

}  // namespace

std::size_t FitField(std::string& ansi, std::size_t width) {
  if (ansi.size() > width - 1) ansi.resize(width - 1);
  ansi.push_back('\0');
  return ansi.size();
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

// Whether a lower-cased file name ends with a picture type.
bool EndsWithImageType(std::string_view lower) {
  for (const std::string_view type : kImageTypes) {
    if (lower.ends_with(type)) return true;
  }
  return false;
}

using picture_record::ImageSlot;

}  // namespace

std::string ImageFileName(std::string_view name) {
  std::string lower = LowerAscii(name);
  if (!NamesImageType(name) && lower.size() >= 2) lower += ".bmp";
  return lower;
}

namespace {

constexpr std::size_t kImageSlotWidth = picture_record::kImageSlots[0].width;

// A name (cut to the slot as kept) that does not end with a picture type: as it stands when it
// names one elsewhere, else with ".bmp" after it, as far as the slot has room. True when the
// slot cut the name or its ".bmp".
[[gnu::noinline]] bool WriteUntypedImageName(RecordWriter& record, TextField slot,
                                             std::string_view lower, std::string_view kept) {
  if (NamesImageType(lower)) {
    WriteTextField(record, slot, kept);
    return kept.size() < lower.size();
  }
  constexpr std::string_view kDefaultType = ".bmp";
  std::array<char, kImageSlotWidth> text;
  std::copy(kept.begin(), kept.end(), text.begin());
  const std::size_t typed = std::min(kept.size() + kDefaultType.size(), TextRoom(kImageSlotWidth));
  std::copy_n(kDefaultType.begin(), typed - kept.size(), text.begin() + kept.size());
  WriteTextField(record, slot, std::string_view(text.data(), typed));
  return lower.size() + kDefaultType.size() > typed;
}

}  // namespace

bool WriteImageName(RecordWriter& record, int n, std::string_view lower) {
  // ImageFileName written in place: the name, and ".bmp" after an untyped one, cut to the slot
  // like any text field. Most slots a record has room for are not given and get the empty text;
  // the usual name ends with its type and is written as it stands.
  const TextField slot = ImageSlot(n);
  const std::string_view kept = lower.substr(0, std::min(lower.size(), TextRoom(kImageSlotWidth)));
  if (lower.size() >= 2 && !EndsWithImageType(kept)) {
    return WriteUntypedImageName(record, slot, lower, kept);
  }
  WriteTextField(record, slot, kept);
  return kept.size() < lower.size();
}

FolderPairCut WriteFolderPair(RecordWriter& record, FolderPairFields fields, std::string_view first,
                              std::string_view second) {
  if (!first.empty()) WriteTextField(record, {fields.first, kFolderNameWidth}, first);
  if (!second.empty()) WriteTextField(record, {fields.second, kFolderNameWidth}, second);
  record.U8(fields.marker, 1);
  return FolderPairCut{.first = first.size() > TextRoom(kFolderNameWidth),
                       .second = second.size() > TextRoom(kFolderNameWidth)};
}

namespace {

constexpr std::size_t kLongestFace = kFontFace.width - 1;

// Whether a short text is ASCII: its words, the last one ending with the text, or for a text of
// four to seven bytes the half-words at either end.
bool IsAsciiFace(std::string_view text) {
  const std::size_t n = text.size();
  const char* const p = text.data();
  if (n >= 8) {
    std::uint64_t seen = LoadWord(p + n - 8);
    for (std::size_t i = 0; i + 8 < n; i += 8) seen |= LoadWord(p + i);
    return NonAsciiBytes(seen) == 0;
  }
  if (n >= 4) return NonAsciiBytes(LoadHalfWord(p) | LoadHalfWord(p + n - 4)) == 0;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A face that is not ASCII as far as the field keeps it, converted on the stack. The field keeps
// kLongestFace characters, each made of at most four bytes of UTF-8 and read from no further, so
// only that many bytes are converted.
[[gnu::noinline]] void WriteConvertedFace(RecordWriter& record, std::string_view face) {
  constexpr std::size_t kCounted = 4 * kLongestFace;
  std::array<char, kCounted> ansi;
  const char* const end = WriteAnsi(ansi.data(), face.substr(0, kCounted));
  WriteTextField(record, kFontFace,
                 std::string_view(ansi.data(), static_cast<std::size_t>(end - ansi.data())));
}

}  // namespace

void WriteFontFace(RecordWriter& record, std::string_view face) {
  // ASCII stands for itself in the code page: a face that is ASCII as far as the field keeps it
  // is written as it stands.
  const std::string_view kept = face.substr(0, std::min(face.size(), kLongestFace));
  if (IsAsciiFace(kept)) {
    WriteTextField(record, kFontFace, kept);
  } else {
    WriteConvertedFace(record, face);
  }
  record.U8(cp::kFontCharset.offset, 0);
}

namespace {

// The font block fields of a parsed font text: face, the character height when a size is given,
// weight and italic flag when named.
[[gnu::always_inline]] inline void WriteFontFields(RecordWriter& record, std::string_view face,
                                                   bool sized, std::int32_t size, bool bold,
                                                   bool italic) {
  WriteFontFace(record, face);
  if (sized) {
    // Points at 96 dots per inch, as a negative character height; the size is a 16-bit value.
    const auto points = static_cast<std::int16_t>(static_cast<std::uint16_t>(size));
    const std::int32_t height = -(points * 96 / 72);
    record.I16(cp::kFontHeight.offset,
               static_cast<std::int16_t>(static_cast<std::uint16_t>(height)));
  }
  if (bold) record.I16(cp::kFontWeight.offset, kBoldWeight);
  if (italic) record.U8(cp::kFontItalic.offset, 1);
}

}  // namespace

// Word by word: "bold" and "italic" in any case and order, then the size word (the first that
// holds "pt") and the face after it. Words after the size word are part of the face; a text
// without a size word names Arial and keeps the character height.
void WriteFont(RecordWriter& record, std::string_view font) {
  bool bold = false;
  bool italic = false;
  const std::size_t n = font.size();
  std::size_t at = 0;
  while (at < n) {
    // A word runs up to the next blank; bytes of code 32 or below before it are no part of it.
    if (IsBlankOrControl(font[at])) {
      ++at;
      continue;
    }
    const std::string_view word = font.substr(at, FindByte(font.substr(at), ' '));
    at += word.size() + 1;
    // The usual size word ends with "pt" and is told first; "bold" and "italic" hold no "pt".
    std::int32_t size = 0;
    const bool plain = PlainPointSize(word, size);
    if (!plain && !word.ends_with("pt")) {
      if (SameText(word, "bold")) {
        bold = true;
        continue;
      }
      if (SameText(word, "italic")) {
        italic = true;
        continue;
      }
      if (word.find("pt") == std::string_view::npos) continue;
    }
    // The size word, and the face after it. The number is read from the size word as it stands:
    // the letters of "pt" are never part of a number, so dropping them first would change nothing.
    bool usable = plain;
    if (const std::optional<std::int32_t> other = plain ? std::nullopt : AnyPointSize(word)) {
      size = *other;
      usable = true;
    }
    const std::string_view face = at < n ? TrimBlanks(font.substr(at)) : std::string_view();
    WriteFontFields(record, face, usable, size, bold, italic);
    return;
  }
  WriteFontFields(record, "Arial", false, 0, bold, italic);
}

void WriteMenuFlags(RecordWriter& record, bool trend, bool alarm, bool schedule) {
  record.U8(cp::kContextMenus.offset,
            static_cast<std::uint8_t>((trend ? cp::kMenuTrend : 0) + (alarm ? cp::kMenuAlarm : 0) +
                                      (schedule ? cp::kMenuSchedule : 0)));
}

void WriteLinkFlags(RecordWriter& record, bool noMenu, bool newWindow, bool disableDegraded) {
  record.U8(cp::kLinkFlags.offset,
            static_cast<std::uint8_t>((noMenu ? cp::kLinkNoMenu : 0) +
                                      (newWindow ? cp::kLinkNewWindow : 0) +
                                      (disableDegraded ? cp::kLinkDisableDegraded : 0)));
}

void WriteDeviceInstance(RecordWriter& record, std::int32_t device) {
  // The three instance bytes and the marker after them are one little-endian word.
  static_assert(cp::kOwnDevice.offset == cp::kDeviceInstance.offset + cp::kDeviceInstance.width);
  record.U32(cp::kDeviceInstance.offset, static_cast<std::uint32_t>(device) & 0xFFFFFF);
}

void WriteCommandPriority(RecordWriter& record, std::int32_t priority) {
  record.U8(cp::kCommandPriority.offset, static_cast<std::uint8_t>(priority));
}

}  // namespace px2dspx
