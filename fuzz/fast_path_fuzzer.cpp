// Fuzz harness: each fast path and its plain rule on the same text, and each rule rewritten as a
// single one against the rule as it stood before; traps when they differ. The first byte picks
// the pair, the rest is the text.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "encoders/common_fields.h"
#include "geometry/path_error.h"
#include "geometry/path_parser.h"
#include "legacy/ansi_text.h"
#include "legacy/field_writers.h"
#include "legacy/record_writer.h"
#include "legacy/value_conversions.h"
#include "px/attribute_collection.h"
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

void Ref(std::string_view text) {
  PointRef fast;
  if (ReadUsualRef(text, fast)) Require(SameRef(fast, ParseAnyPointRef(text)));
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

void Colour(std::string_view text) {
  if (text.empty()) return;
  const PxColorResult fast = PxColorOfText(text);
  const PxColorResult plain = PxColorOfAnyText(text);
  Require(fast.color == plain.color && fast.ColorAlpha == plain.ColorAlpha &&
          fast.ColorTransparent == plain.ColorTransparent);
}

void Numbers(std::string_view text) {
  Require(PxInt(text) == PxIntOfAny(text));
  const double fast = PxFloat(text);
  const double plain = PxFloatOfAny(text);
  // Compared as bits, so that a sign of zero counts too (no NaN is ever read).
  Require(std::signbit(fast) == std::signbit(plain) && fast == plain);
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

void Font(std::string_view text) {
  RecordPair records;
  if (WriteUsualFont(records.first, text)) {
    WriteAnyFont(records.second, text);
    Require(records.Same());
  } else {
    Require(records.Same());  // nothing written
  }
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

void ImageReference(std::string_view text) {
  if (const std::optional<std::string_view> ref = ImageFileRefInPlace(text)) {
    std::string plain;
    AppendImageFileRef(plain, text);
    Require(*ref == plain);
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
       hit != std::string_view::npos; hit = FindByAnchor(file, kDisplaysWord, kDisplaysAnchor, pos)) {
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

void PathNumber(std::string_view text) {
  // A number is read where no blank stands; a byte that is no number byte ends the text.
  if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '\r') return;
  const std::string ended = std::string(text) + ' ';
  const char* fast = ended.data();
  float fastValue = 0.0f;
  if (!ReadPlainPathNumber(fast, fastValue)) {
    Require(fast == ended.data());
    return;
  }
  const char* plain = ended.data();
  float plainValue = 0.0f;
  try {
    plainValue = ReadAnyPathNumber(plain, ended.data() + ended.size());
  } catch (const PathError&) {
    Require(false);
  }
  Require(fast == plain && std::signbit(fastValue) == std::signbit(plainValue) && fastValue == plainValue);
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

void TypeName(std::string_view text) { Require(ObjTypeAbbrevOfName(text) == ObjTypeAbbrevOfNameBefore(text)); }

void ObjectText(std::string_view text, std::uint8_t pick) {
  const btDispObjType kind = kTextTailsBefore[pick % kTextTailsBefore.size()].kind;
  RecordPair records;
  SetObjectText(records.first, kind, text);
  SetObjectTextBefore(records.second, kind, text);
  Require(records.Same());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The text gets its own buffer of its size, so that a read past it is found.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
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
