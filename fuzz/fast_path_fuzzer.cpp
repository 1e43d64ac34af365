// Fuzz harness: each fast path and its plain rule on the same text, and each rule rewritten as a
// single one against the rule as it stood before; traps when they differ. The first byte picks
// the pair, the rest is the text.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "encoders/common_fields.h"
#include "geometry/path_error.h"
#include "geometry/path_parser.h"
#include "inspect/value_format.h"
#include "legacy/ansi_text.h"
#include "legacy/color_names.h"
#include "legacy/field_writers.h"
#include "legacy/record_writer.h"
#include "legacy/value_conversions.h"
#include "px/attribute_collection.h"
#include "px/image_map.h"
#include "px/nav_links.h"
#include "px/ord_translation.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/byte_words.h"
#include "vocabulary/display_kinds.h"
#include "vocabulary/name_index.h"
#include "vocabulary/point_ref.h"
#include "vocabulary/text_helpers.h"

namespace {

using namespace px2dspx;

void Require(bool same) {
  if (!same) std::abort();
}

bool SameRef(const PointRef& a, const PointRef& b) {
  return a.device == b.device && a.ownDevice == b.ownDevice && a.objectType == b.objectType &&
         a.instance == b.instance && a.property == b.property && a.ownObject == b.ownObject &&
         a.hasIndex == b.hasIndex && a.index == b.index;
}

void Ord(std::string_view text) {
  std::string fast = "x";
  std::string plain = "x";
  if (!AppendUsualOrdPointRef(fast, text)) {
    Require(fast == "x");
    return;
  }
  AppendAnyOrdPointRef(plain, text);
  Require(fast == plain);
}

// ParseAnyPointRef as it stood before it became the one reading of point references: the text
// lowered, then each part cut by FetchToken.
namespace point_ref_before {

constexpr std::uint16_t kDeviceObjectType = 8;
constexpr std::uint16_t kPresentValue = 85;
constexpr std::uint16_t kPropertyNotFound = 65535;

// Reads a text of one to nine decimal digits, the usual number of a reference; false for any
// other text. Such a text is a number the integer conversion reads the same way, and it cannot
// overflow.
bool ReadShortDecimal(std::string_view text, std::int32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  std::int32_t result = 0;
  for (const char c : text) {
    const int digit = c - '0';
    if (digit < 0 || digit > 9) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

std::int32_t IntOrZero(std::string_view token) {
  std::int32_t value = 0;
  if (ReadShortDecimal(token, value)) return value;
  return TextToInt(token, value) ? value : 0;
}

// Length of the run of at most nine decimal digits that source opens with, and their value.
std::size_t LeadingDigits(std::string_view source, std::int32_t& value) {
  const std::size_t limit = source.size() < 9 ? source.size() : 9;
  std::size_t i = 0;
  std::int32_t result = 0;
  for (; i < limit; ++i) {
    const int digit = source[i] - '0';
    if (digit < 0 || digit > 9) break;
    result = result * 10 + digit;
  }
  value = result;
  return i;
}

// Whether source opens with a run of one to nine digits that the separator or the end of
// source follows; then the run is cut off source with the separator, as FetchToken would cut
// it, and its value is what the integer conversion reads from it.
bool CutShortDecimal(std::string_view& source, char separator, std::int32_t& value) {
  std::int32_t digits = 0;
  const std::size_t n = LeadingDigits(source, digits);
  if (n == 0) return false;
  if (n == source.size()) {
    source = {};
  } else if (source[n] == separator) {
    source.remove_prefix(n + 1);
  } else {
    return false;
  }
  value = digits;
  return true;
}

// The same for a run that follows the letter; the letter and a digit open every prefixed
// number.
bool CutPrefixedShortDecimal(std::string_view& source, char letter, char separator,
                             std::int32_t& value) {
  if (source.size() < 2 || source[0] != letter) return false;
  std::string_view rest = source.substr(1);
  if (!CutShortDecimal(rest, separator, value)) return false;
  source = rest;
  return true;
}

// FetchToken, then IntOrZero of the token; the usual token of a few digits is read as it is
// cut.
std::int32_t CutInt(std::string_view& source, char separator) {
  std::int32_t value = 0;
  if (CutShortDecimal(source, separator, value)) return value;
  return IntOrZero(FetchToken(source, separator));
}

// PrefixedNumber of a text that begins with its letter and a digit: the letter followed by
// nothing but a few digits is read directly (the digits are the whole number, leading zeros
// included), any other text by the number filter.
std::uint16_t PrefixedOrDefault(std::string_view text, std::uint16_t fallback) {
  std::int32_t value = 0;
  if (ReadShortDecimal(text.substr(1), value)) return static_cast<std::uint16_t>(value);
  return PrefixedNumber(text, fallback);
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// IsPrefixedNumber, inline for the two tests of every reference.
constexpr bool StartsWithLetterAndDigit(std::string_view text, char letter) {
  return text.size() >= 2 && text[0] == letter && IsDigit(text[1]);
}

// The general reading of a reference of any shape.
PointRef ParseAnyPointRef(std::string_view text) {
  PointRef ref;
  // References are short: lower-cased on the stack, on the heap only when they are not.
  const LoweredAscii<64> lowered(text);
  std::string_view s = lowered.View();

  // A reference without a device part names the display's own device, unless it is a bare number.
  const std::size_t colon = s.find(':');
  ref.ownDevice = s.starts_with("samedev") || (colon == std::string_view::npos && !IsNumeric(s));
  if (!ref.ownDevice) {
    // The device part is what FetchToken cuts at the colon.
    std::string_view device = s;
    if (colon == std::string_view::npos) {
      s = {};
    } else {
      device = s.substr(0, colon);
      s.remove_prefix(colon + 1);
    }
    std::int32_t value = 0;
    if (!ReadShortDecimal(device, value)) value = IntOrZero(FetchToken(device, ':'));
    ref.device = value;
  }

  const std::string_view typeText = FetchToken(s, '-');
  if (StartsWithLetterAndDigit(typeText, 't')) {
    ref.objectType = PrefixedOrDefault(typeText, 0);
  } else if (const int type = ObjTypeIndex(typeText); type != -1) {
    ref.objectType = static_cast<std::uint16_t>(type);
  } else if (typeText.find("sameobj") != std::string_view::npos ||
             typeText.find("tmplobjinstance") != std::string_view::npos) {
    ref.ownObject = true;
  }
  if (s.empty()) return ref;

  // A device object has no instance part; the display's own object takes its instance from the
  // display.
  if (ref.objectType != kDeviceObjectType && !ref.ownObject) ref.instance = CutInt(s, '-');
  if (s.empty()) return ref;

  // The usual property, "p" and its number, is read as it is cut.
  if (std::int32_t number = 0; CutPrefixedShortDecimal(s, 'p', '[', number)) {
    ref.property = static_cast<std::uint16_t>(number);
  } else {
    const std::string_view propertyText = FetchToken(s, '[');
    if (StartsWithLetterAndDigit(propertyText, 'p')) {
      ref.property = PrefixedOrDefault(propertyText, kPresentValue);
    } else {
      const int property = PropertyIdOf(propertyText);
      ref.property = property == -1 ? kPropertyNotFound : static_cast<std::uint16_t>(property);
    }
  }

  ref.hasIndex = s.find(']') != std::string_view::npos;
  if (ref.hasIndex) ref.index = static_cast<std::uint8_t>(CutInt(s, ']'));
  return ref;
}

}  // namespace point_ref_before

void Ref(std::string_view text) {
  Require(SameRef(ParsePointRef(text), point_ref_before::ParseAnyPointRef(text)));
}

void Layout(std::string_view text, char separator) {
  if (!IsPlainSeparator(separator)) return;
  constexpr std::size_t kCount = 4;
  std::int32_t fast[kCount] = {};
  std::string_view fastRest = text;
  const std::size_t done = FetchUnsignedPlainInts(fastRest, separator, fast, kCount);
  std::string_view plainRest = text;
  for (std::size_t i = 0; i < done; ++i) Require(fast[i] == FetchRoundedInt(plainRest, separator));
  Require(fastRest.size() == plainRest.size());
}

// PxColorOfText as it stood before it became one rule: its plain rule, which read every colour
// text (the usual hexadecimal and functional forms went through a shortcut beside it).
std::uint8_t AlphaPercentBefore(double alpha) {
  const double percent = std::nearbyint(alpha * 100.0);  // default rounding: half to even
  if (!std::isfinite(percent)) return 0;
  double low = std::fmod(percent, 256.0);
  if (low < 0) low += 256.0;
  return static_cast<std::uint8_t>(static_cast<int>(low) & 0xFF);
}

std::size_t NinthCharacterRestBefore(std::string_view text) {
  std::size_t characters = 0;
  std::size_t fourth = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (characters == 3) fourth = i;
    ++characters;
  }
  return characters == 9 ? fourth : std::string_view::npos;
}

PxColorResult PxColorOfTextBefore(std::string_view text) {
  constexpr ColorValue kWhite = 0xFFFFFF;
  PxColorResult result;
  result.colorAlpha = 1;
  result.colorTransparent = SameText(text, "transparent");
  if (result.colorTransparent) {
    result.color = kWhite;
    return result;
  }
  if (text[0] == '#') {
    if (const std::size_t rest = NinthCharacterRestBefore(text); rest != std::string_view::npos) {
      const std::string_view kept = text.substr(rest);
      std::array<char, 7> rgb{'#'};
      kept.copy(rgb.data() + 1, 6);
      result.color =
          kept.size() == 6 ? HexColor(std::string_view(rgb.data(), rgb.size())) : HexColor(kept);
    } else {
      result.color = HexColor(text);
    }
    return result;
  }
  if (text.find('(') == std::string_view::npos) {
    if (const auto named = ColorOfName(text)) {
      result.color = *named;
      return result;
    }
  }
  std::string_view rest = text;
  FetchToken(rest, '(');
  const std::int32_t red = FetchInt(rest, ',');
  const std::int32_t green = FetchInt(rest, ',');
  std::int32_t blue = 0;
  double alpha = 0.0;
  if (rest.find(',') == std::string_view::npos && rest.find(')') != std::string_view::npos) {
    blue = FetchInt(rest, ')');
    alpha = 1.0;
  } else {
    blue = FetchInt(rest, ',');
    alpha = FetchFloat(rest, ')');
  }
  result.colorAlpha = AlphaPercentBefore(alpha);
  result.color = (static_cast<ColorValue>(red) & 0xFF) |
                 ((static_cast<ColorValue>(green) & 0xFF) << 8) |
                 ((static_cast<ColorValue>(blue) & 0xFF) << 16);
  return result;
}

void Colour(std::string_view text) {
  if (text.empty()) return;
  const PxColorResult now = PxColorOfText(text);
  const PxColorResult before = PxColorOfTextBefore(text);
  Require(now.color == before.color && now.colorAlpha == before.colorAlpha &&
          now.colorTransparent == before.colorTransparent);
}

// PxFloat and PxInt as they stood before each became one pass: the plain rules, which read every
// text through NumberText and the general conversions.
bool IsPlainDecimalBefore(std::string_view text) {
  bool point = false;
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

double PxFloatBefore(std::string_view text) {
  double value = 0.0;
  // No text at all holds no number.
  if (text.empty()) return 0.0;
  if (IsPlainDecimalBefore(text)) return TextToFloat(text, value) ? value : 0.0;
  if (!TextToFloat(NumberText(text, false), value)) return 0.0;
  return value;
}

std::int32_t PxIntBefore(std::string_view text) {
  if (text.empty()) return 0;
  const std::string digits = NumberText(text, true);
  std::int32_t value = 0;
  if (digits.empty() || !TextToInt(digits, value)) return 0;
  return value;
}

void Numbers(std::string_view text) {
  Require(PxInt(text) == PxIntBefore(text));
  const double now = PxFloat(text);
  const double before = PxFloatBefore(text);
  // Compared as bits, so that a sign of zero counts too (no NaN is ever read).
  Require(std::signbit(now) == std::signbit(before) && now == before);
}

void Map(std::string_view text) {
  if (const std::optional<std::string_view> image = MapImageInPlace(text)) {
    Require(*image == MapImage(text));
  }
}

// Two records of the same bytes, written by two rules and compared.
struct RecordPair {
  static constexpr std::size_t kSize = 2048;  // past the last field any pair writes
  std::array<std::uint8_t, kSize> a;
  std::array<std::uint8_t, kSize> b;
  RecordWriter first{a.data(), kSize};
  RecordWriter second{b.data(), kSize};

  RecordPair() {
    a.fill(0xA5);
    b.fill(0xA5);
  }
  bool Same() const { return a == b; }
};

// The helpers of WriteAnyFont as they stood before, from the field writers.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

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

void WriteFontFields(RecordWriter& record, std::string_view face, bool sized, std::int32_t size,
                     bool bold, bool italic) {
  namespace cp = common_part;
  WriteFontFace(record, face);
  if (sized) {
    const auto points = static_cast<std::int16_t>(static_cast<std::uint16_t>(size));
    const std::int32_t height = -(points * 96 / 72);
    record.I16(cp::kFontHeight.offset,
               static_cast<std::int16_t>(static_cast<std::uint16_t>(height)));
  }
  if (bold) record.I16(cp::kFontWeight.offset, 700);
  if (italic) record.U8(cp::kFontItalic.offset, 1);
}

// WriteAnyFont as it stood before the font text had one reading.
void WriteAnyFontBefore(RecordWriter& record, std::string_view font) {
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
  std::int32_t size = 0;
  // The number is read from the size word as it stands: the letters of "pt" are never part of
  // a number, so dropping them first would change nothing.
  const bool usable =
      sized && (PlainPointSize(sizeWord, size) || TextToInt(NumberText(sizeWord, true), size));
  WriteFontFields(record, face, usable, size, bold, italic);
}

void Font(std::string_view text) {
  RecordPair records;
  WriteFont(records.first, text);
  WriteAnyFontBefore(records.second, text);
  Require(records.Same());
}

// WriteFontFace as it stood before it read only the bytes its field keeps: the face converted
// whole, then cut.
void WriteFontFaceBefore(RecordWriter& record, std::string_view face) {
  WriteTextField(record, AsTextField(common_part::kFontFace), AnsiText(face));
  record.U8(common_part::kFontCharset.offset, 0);
}

void FontFace(std::string_view text) {
  RecordPair records;
  WriteFontFace(records.first, text);
  WriteFontFaceBefore(records.second, text);
  Require(records.Same());
}

// WriteImageName as it stood before it took the lower-cased name: any single-byte name, lowered
// on the stack.
constexpr std::array<std::string_view, 4> kImageTypesBefore = {".bmp", ".jpg", ".png", ".gif"};

bool NamesImageTypeBefore(std::string_view name) {
  for (std::size_t dot = name.find('.'); dot != std::string_view::npos;
       dot = name.find('.', dot + 1)) {
    for (const std::string_view type : kImageTypesBefore) {
      if (StartsWithText(name.substr(dot), type)) return true;
    }
  }
  return false;
}

bool EndsWithImageTypeBefore(std::string_view lower) {
  for (const std::string_view type : kImageTypesBefore) {
    if (lower.ends_with(type)) return true;
  }
  return false;
}

void WriteImageNameBefore(RecordWriter& record, int n, std::string_view name) {
  constexpr std::size_t kSlotWidth = picture_record::kImageSlots[0].width;
  constexpr std::size_t kLongest = kSlotWidth - 1;
  const TextField slot = picture_record::ImageSlot(n);
  if (name.empty()) {
    WriteTextField(record, slot, {});
    return;
  }
  std::array<char, kSlotWidth + 4> text;
  std::size_t length = std::min(name.size(), kLongest);
  LowerAsciiTo(name.substr(0, length), text.data());
  const bool typed =
      EndsWithImageTypeBefore(std::string_view(text.data(), length)) || NamesImageTypeBefore(name);
  if (!typed && name.size() >= 2) {
    constexpr std::string_view kDefaultType = ".bmp";
    for (std::size_t i = 0; i < kDefaultType.size() && length < kLongest; ++i) {
      text[length++] = kDefaultType[i];
    }
  }
  WriteTextField(record, slot, std::string_view(text.data(), length));
}

void PictureName(std::string_view text, int slot) {
  // The writer takes the lowered name; the rule before lowered any name itself.
  RecordPair records;
  WriteImageName(records.first, slot, LowerAscii(text));
  WriteImageNameBefore(records.second, slot, text);
  Require(records.Same());
}

// FindBitmapsFolder and AppendImageFileRef as they stood before the one rule: the marker found
// by the library search, the text cut, lowered, and every "/bitmaps" removed.
std::size_t FindBitmapsFolderBefore(std::string_view text, std::size_t from) {
  constexpr std::string_view kBitmapsFolder = "/bitmaps";
  const auto load = LoadWord;
  static_assert(kBitmapsFolder.size() == sizeof(std::uint64_t));
  if (text.size() < kBitmapsFolder.size()) return std::string_view::npos;
  const std::size_t lastStart = text.size() - kBitmapsFolder.size();
  const std::uint64_t folder = load(kBitmapsFolder.data());
  for (std::size_t pos = from; pos <= lastStart; pos += 8) {
    for (std::uint64_t slashes = BytesEqualTo(load(text.data() + pos), '/'); slashes != 0;
         slashes &= slashes - 1) {
      const std::size_t at = pos + FirstFlagged(slashes);
      if (at > lastStart) return std::string_view::npos;
      if (load(text.data() + at) == folder) return at;
    }
  }
  return std::string_view::npos;
}

void AppendImageFileRefBefore(std::string& out, std::string_view value) {
  constexpr std::string_view kMarker = "repjobfile:";
  constexpr std::string_view kBitmapsFolder = "/bitmaps";
  const std::size_t at = value.find(kMarker);
  if (at == std::string_view::npos) return;
  std::string_view ref = value.substr(at + kMarker.size());
  ref = ref.substr(0, ref.find(')'));
  // Lower-cased whole, then rid of every "/bitmaps" left to right, as EraseAll does.
  const std::size_t start = out.size();
  out.resize(start + ref.size());
  LowerAsciiTo(ref, out.data() + start);
  const std::string_view lowered = std::string_view(out).substr(start);
  std::size_t next = FindBitmapsFolderBefore(lowered, 0);
  if (next == std::string_view::npos) return;
  // Each piece between two occurrences moves left over the removed ones; the search goes on in
  // the text not yet moved.
  std::size_t write = start + next;
  std::size_t read = next + kBitmapsFolder.size();
  for (;;) {
    next = FindBitmapsFolderBefore(lowered, read);
    const std::size_t end = next == std::string_view::npos ? lowered.size() : next;
    std::memmove(out.data() + write, out.data() + start + read, end - read);
    write += end - read;
    if (next == std::string_view::npos) break;
    read = next + kBitmapsFolder.size();
  }
  out.resize(write);
}

void ImageReference(std::string_view text) {
  std::string before = "x";
  AppendImageFileRefBefore(before, text);
  std::string built = "x";
  AppendImageFileRef(built, text);
  Require(built == before);
  Require(ImageFileRef(text) == std::string_view(before).substr(1));
  if (const std::optional<std::string_view> ref = ImageFileRefInPlace(text)) {
    Require(*ref == std::string_view(before).substr(1));
  }
}

// KindOfWidget as it stood before its one folded lookup: the exact spelling, then the lookup
// ignoring case.
btDispObjType KindOfWidgetBefore(std::string_view name) {
  static const NameIndex<64> kWidgetIndex(WidgetNames);
  static const SpellingTable<kDispObjTypeCount, 7> kWidgetSpellings(WidgetNames);
  int found = kWidgetSpellings.FindIn(name, name.size());
  if (found < 0) found = kWidgetIndex.Find(WidgetNames, name);
  return found < 0 ? dotDisplay : static_cast<btDispObjType>(found);
}

void WidgetName(std::string_view text) { Require(KindOfWidget(text) == KindOfWidgetBefore(text)); }

// AppendFileWithoutDisplays as it stood before its one reading: each occurrence found by the
// search at the places of its "y", and the pieces between them appended.
void AppendFileWithoutDisplaysBefore(std::string& out, std::string_view file) {
  constexpr std::string_view kDisplaysWord = "/displays";
  constexpr std::size_t kDisplaysAnchor = 7;
  std::size_t pos = 0;
  for (std::size_t hit = FindByAnchor(file, kDisplaysWord, kDisplaysAnchor);
       hit != std::string_view::npos;
       hit = FindByAnchor(file, kDisplaysWord, kDisplaysAnchor, pos)) {
    out.append(file.substr(pos, hit - pos));
    pos = hit + kDisplaysWord.size();
  }
  out.append(file.substr(pos));
}

void StationLink(std::string_view text) {
  NavLinkView fast;
  if (CutUsualNavLink(text, fast)) {
    const NavLinkView plain = CutAnyNavLink(text);
    Require(fast.device == plain.device && fast.objectType == plain.objectType &&
            fast.instance == plain.instance && fast.file == plain.file);
  }
  std::string file = "x";
  std::string before = "x";
  AppendFileWithoutDisplays(file, text);
  AppendFileWithoutDisplaysBefore(before, text);
  Require(file == before);
}

// SetObjectText as it stood before it became one rule: the usual text without a line-break
// marker written as it stands, any other expanded in a copy and cut.
struct TextTailBefore {
  btDispObjType kind;
  Field field;
  std::uint16_t fixedSize;
};

constexpr std::array kTextTailsBefore{
    TextTailBefore{dotText, text_record::kText, text_record::kSize},
    TextTailBefore{dotGroupbox, text_record::kText, text_record::kSize},
    TextTailBefore{dotCheckbox, text_record::kText, text_record::kSize},
    TextTailBefore{dotBtnXapp, text_record::kText, text_record::kSize},
    TextTailBefore{dotButton, nav_button::kCaption, nav_button::kSize},
};

const TextTailBefore& TailOfBefore(btDispObjType kind) {
  const auto* tail = std::find_if(kTextTailsBefore.begin(), kTextTailsBefore.end(),
                                  [kind](const TextTailBefore& t) { return t.kind == kind; });
  if (tail == kTextTailsBefore.end()) throw std::invalid_argument("object kind has no text tail");
  return *tail;
}

std::string ExpandLineBreaksBefore(std::string ansi) {
  constexpr std::string_view kLineBreakMarker = "%%LF%%";
  if (ansi.find(kLineBreakMarker) == std::string::npos) return ansi;
  return ReplaceAll(ansi, kLineBreakMarker, "\r\n");
}

void FitObjectTextBefore(RecordWriter& rec, btDispObjType kind, std::string& ansi) {
  const TextTailBefore& tail = TailOfBefore(kind);
  const std::size_t longest = tail.field.width - 1;
  if (ansi.size() > longest) ansi.resize(longest);
  Put(rec, common_part::kRecordLength, static_cast<std::uint32_t>(tail.fixedSize + ansi.size()));
}

void SetObjectTextBefore(RecordWriter& rec, btDispObjType kind, std::string_view text) {
  const AnsiText converted(text);
  const std::string_view ansi = converted;
  const TextTailBefore& tail = TailOfBefore(kind);
  if (ansi.find("%%LF%%") == std::string_view::npos) {
    // The usual text has no line break to expand: it is cut and written as it stands.
    const std::string_view kept = ansi.substr(0, tail.field.width - 1);
    Put(rec, common_part::kRecordLength, static_cast<std::uint32_t>(tail.fixedSize + kept.size()));
    WriteTextField(rec, AsTextField(tail.field), kept);
    return;
  }
  std::string expanded = ExpandLineBreaksBefore(std::string(ansi));
  FitObjectTextBefore(rec, kind, expanded);
  WriteTextField(rec, AsTextField(tail.field), expanded);
}

// ReadAnyPathNumber as it stood before it became the one reader of path numbers: the token cut
// as the grammar cuts it, then converted.
namespace path_number_before {

enum CharClass : std::uint8_t {
  Digit = 8,
  NumberChar = 16,
};

constexpr std::array<std::uint8_t, 256> kCharClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<unsigned char>(c)] |= Digit | NumberChar;
  classes[static_cast<unsigned char>('.')] |= NumberChar;
  classes[static_cast<unsigned char>('e')] |= NumberChar;
  return classes;
}();

bool Is(char c, std::uint8_t what) {
  return (kCharClasses[static_cast<unsigned char>(c)] & what) != 0;
}

constexpr std::uint32_t kMaxExactMantissa = std::uint32_t{1} << 24;
constexpr std::int64_t kMaxExactPower = 10;
constexpr std::array<float, kMaxExactPower + 1> kExactPowers = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                                1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

unsigned DigitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

void AppendDigit(std::uint64_t& mantissa, unsigned digit) {
  if (mantissa <= kMaxExactMantissa) mantissa = mantissa * 10 + digit;
}

float ExactValue(std::uint32_t mantissa, std::size_t fractionDigits, bool negative) {
  const auto digits = static_cast<float>(mantissa);
  const float magnitude = fractionDigits > 0 ? digits / kExactPowers[fractionDigits] : digits;
  return negative ? -magnitude : magnitude;
}

[[noreturn]] void RaiseConvertError(std::string_view token) {
  throw PathError(PathError::Kind::Convert,
                  "'" + std::string(token) + "' is not a valid floating point value");
}

float ConvertNumber(std::string_view token) {
  const std::size_t n = token.size();
  std::size_t i = 0;
  const bool negative = i < n && token[i] == '-';
  if (negative) ++i;
  const std::size_t intBegin = i;
  while (i < n && Is(token[i], Digit)) ++i;
  const std::size_t intEnd = i;
  std::size_t fracBegin = i;
  std::size_t fracEnd = i;
  bool hasPoint = false;
  if (i < n && token[i] == '.') {
    hasPoint = true;
    fracBegin = ++i;
    while (i < n && Is(token[i], Digit)) ++i;
    fracEnd = i;
  }
  const bool hasDigits = intEnd > intBegin || fracEnd > fracBegin;
  if (!hasDigits && !hasPoint) RaiseConvertError(token);
  const std::size_t mantissaEnd = i;

  std::int64_t exponent = 0;
  bool exponentDigits = false;
  if (i < n && token[i] == 'e') {
    ++i;
    const bool exponentNegative = i < n && token[i] == '-';
    if (exponentNegative) ++i;
    while (i < n && Is(token[i], Digit)) {
      if (exponent >= 500) RaiseConvertError(token);
      exponent = exponent * 10 + (token[i] - '0');
      exponentDigits = true;
      ++i;
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (i != n) RaiseConvertError(token);

  if (!hasDigits) return negative ? -0.0f : 0.0f;

  std::uint64_t mantissa = 0;
  for (std::size_t k = intBegin; k < fracEnd; ++k) {
    if (k != intEnd) AppendDigit(mantissa, DigitValue(token[k]));
  }
  const std::int64_t scale = exponent - static_cast<std::int64_t>(fracEnd - fracBegin);
  if (mantissa <= kMaxExactMantissa && scale >= -kMaxExactPower && scale <= kMaxExactPower) {
    if (scale <= 0) {
      return ExactValue(static_cast<std::uint32_t>(mantissa), static_cast<std::size_t>(-scale),
                        negative);
    }
    const float magnitude =
        static_cast<float>(mantissa) * kExactPowers[static_cast<std::size_t>(scale)];
    return negative ? -magnitude : magnitude;
  }

  const std::size_t convertEnd = exponentDigits ? n : mantissaEnd;
  const char* const convertLast = token.data() + convertEnd;
  float value = 0.0f;
  const auto result = std::from_chars(token.data(), convertLast, value);
  if (result.ec == std::errc() && result.ptr == convertLast) return value;
  if (result.ec != std::errc::result_out_of_range) RaiseConvertError(token);

  std::int64_t magnitude = 0;
  bool found = false;
  for (std::size_t k = intBegin; k < intEnd && !found; ++k) {
    if (token[k] != '0') {
      magnitude = static_cast<std::int64_t>(intEnd - k) - 1;
      found = true;
    }
  }
  for (std::size_t k = fracBegin; k < fracEnd && !found; ++k) {
    if (token[k] != '0') {
      magnitude = -static_cast<std::int64_t>(k - fracBegin) - 1;
      found = true;
    }
  }
  if (found && magnitude + exponent >= 0) RaiseFloatError(PathError::Kind::Overflow);
  return negative ? -0.0f : 0.0f;
}

const char* NumberTokenEnd(const char* const start, const char* const end) {
  const char* p = start;
  while (p != end) {
    const char c = *p;
    if (c == '-') {
      if (p != start && p[-1] != 'e') break;
    } else if (!Is(c, NumberChar)) {
      break;
    }
    ++p;
  }
  return p;
}

float ReadAnyPathNumber(const char*& cursor, const char* end) {
  const char* const tokenEnd = NumberTokenEnd(cursor, end);
  const float value =
      ConvertNumber(std::string_view(cursor, static_cast<std::size_t>(tokenEnd - cursor)));
  cursor = tokenEnd;
  return value;
}

}  // namespace path_number_before

// A path number read by the one reader and by the rule before it: the same value to the bit and
// the same cursor, or the same error.
struct PathNumberReading {
  float value = 0.0f;
  const char* cursor = nullptr;
  bool failed = false;
  PathError::Kind kind = PathError::Kind::Convert;
  std::string message;
};

template <typename Reader>
PathNumberReading ReadPathNumberWith(std::string_view text, Reader read) {
  PathNumberReading reading;
  reading.cursor = text.data();
  try {
    reading.value = read(reading.cursor, text.data() + text.size());
  } catch (const PathError& error) {
    reading.failed = true;
    reading.kind = error.ErrorKind();
    reading.message = error.what();
  }
  return reading;
}

void PathNumber(std::string_view text) {
  const PathNumberReading one = ReadPathNumberWith(text, ReadPathNumber);
  const PathNumberReading before = ReadPathNumberWith(text, path_number_before::ReadAnyPathNumber);
  Require(one.failed == before.failed && one.kind == before.kind && one.message == before.message);
  if (!one.failed) {
    Require(one.cursor == before.cursor && std::signbit(one.value) == std::signbit(before.value) &&
            one.value == before.value);
  }
}

// ObjTypeAbbrevOfName as it stood before its one lookup in any letter case, by its plain rule:
// the general lookup of the name ignoring case, and the abbreviation of the row found.
std::string_view ObjTypeAbbrevOfNameBefore(std::string_view name) {
  static const std::vector<std::string>& kObjTypeNameLines = ObjTypeNames();
  static const NameIndex<256> kObjTypeNameIndex(kObjTypeNameLines);
  const std::vector<std::string>& abbrevs = ObjTypeAbbrevs();
  const int row = kObjTypeNameIndex.Find(kObjTypeNameLines, name);
  if (row < 0 || static_cast<std::size_t>(row) >= abbrevs.size()) return {};
  return abbrevs[static_cast<std::size_t>(row)];
}

void TypeName(std::string_view text) {
  Require(ObjTypeAbbrevOfName(text) == ObjTypeAbbrevOfNameBefore(text));
}

void ObjectText(std::string_view text, std::uint8_t pick) {
  const btDispObjType kind = kTextTailsBefore[pick % kTextTailsBefore.size()].kind;
  RecordPair records;
  SetObjectText(records.first, kind, text);
  SetObjectTextBefore(records.second, kind, text);
  Require(records.Same());
}

// The text of a real as the reader wrote it before whole numbers took the integer conversion:
// the shortest text of the double, or nan, inf and -inf.
std::string RealTextBefore(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Reals from the text: its first eight bytes as a double's bits, and the text read as a number
// and kept in hundredths, as the preview rounds (whole numbers and their neighbours come often).
void RealNumber(std::string_view text) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, text.data(), std::min(text.size(), sizeof bits));
  std::vector<double> values{std::bit_cast<double>(bits)};
  double read = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), read).ec == std::errc()) {
    values.push_back(read);
    values.push_back(std::round(read * 100.0) / 100.0);
    values.push_back(std::nextafter(read, 0.0));
  }
  for (const double value : values) {
    std::string fast;
    AppendRealText(fast, value);
    Require(fast == RealTextBefore(value));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The text gets its own buffer of its size, so that a read past it is found.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The last value of the first byte picks the reals of the reader, so that every other value
  // keeps the pair it picked before.
  if (data[0] == 0xFF) {
    RealNumber(text);
    return 0;
  }
  switch (data[0] % 15) {
    case 0:
      Ord(text);
      break;
    case 1:
      Ref(text);
      break;
    case 2:
      Layout(text, static_cast<char>(data[0] / 15 % 2 == 0 ? ',' : ' ' + 1 + data[0] % 15));
      break;
    case 3:
      Colour(text);
      break;
    case 4:
      Numbers(text);
      break;
    case 5:
      Map(text);
      break;
    case 6:
      Font(text);
      break;
    case 7:
      FontFace(text);
      break;
    case 8:
      PictureName(text, 1 + data[0] / 15 % 8);
      break;
    case 9:
      ImageReference(text);
      break;
    case 10:
      WidgetName(text);
      break;
    case 11:
      StationLink(text);
      break;
    case 12:
      ObjectText(text, data[0] / 15);
      break;
    case 13:
      TypeName(text);
      break;
    case 14:
      PathNumber(text);
      break;
  }
  return 0;
}
