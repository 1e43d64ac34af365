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
#include "legacy/color_names.h"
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
  result.ColorAlpha = 1;
  result.ColorTransparent = SameText(text, "transparent");
  if (result.ColorTransparent) {
    result.color = kWhite;
    return result;
  }
  if (text[0] == '#') {
    if (const std::size_t rest = NinthCharacterRestBefore(text); rest != std::string_view::npos) {
      const std::string_view kept = text.substr(rest);
      std::array<char, 7> rgb{'#'};
      kept.copy(rgb.data() + 1, 6);
      result.color = kept.size() == 6 ? HexColor(std::string_view(rgb.data(), rgb.size()))
                                      : HexColor(kept);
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
  result.ColorAlpha = AlphaPercentBefore(alpha);
  result.color = (static_cast<ColorValue>(red) & 0xFF) | ((static_cast<ColorValue>(green) & 0xFF) << 8) |
                 ((static_cast<ColorValue>(blue) & 0xFF) << 16);
  return result;
}

void Colour(std::string_view text) {
  if (text.empty()) return;
  const PxColorResult now = PxColorOfText(text);
  const PxColorResult before = PxColorOfTextBefore(text);
  Require(now.color == before.color && now.ColorAlpha == before.ColorAlpha &&
          now.ColorTransparent == before.ColorTransparent);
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

void Font(std::string_view text) {
  RecordPair records;
  if (WriteUsualFont(records.first, text)) {
    WriteAnyFont(records.second, text);
    Require(records.Same());
  } else {
    Require(records.Same());  // nothing written
  }
}

void FontFace(std::string_view text) {
  RecordPair records;
  if (WriteUsualFontFace(records.first, text)) {
    WriteAnyFontFace(records.second, text);
  }
  Require(records.Same());
}

void PictureName(std::string_view text, int slot) {
  // The lower-case writer takes ASCII names without A..Z only.
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z')) return;
  }
  RecordPair records;
  WriteLowerImageName(records.first, slot, text);
  WriteImageName(records.second, slot, text);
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

void StationLink(std::string_view text) {
  NavLinkView fast;
  if (CutUsualNavLink(text, fast)) {
    const NavLinkView plain = CutAnyNavLink(text);
    Require(fast.device == plain.device && fast.objectType == plain.objectType &&
            fast.instance == plain.instance && fast.file == plain.file);
  }
  std::string fastFile = "x";
  std::string plainFile = "x";
  if (AppendUsualFileWithoutDisplays(fastFile, text)) {
    AppendFileWithoutDisplays(plainFile, text);
    Require(fastFile == plainFile);
  } else {
    Require(fastFile == "x");
  }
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
