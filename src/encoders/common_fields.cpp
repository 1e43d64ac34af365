// Writers of the record fields that several display object encoders share.
#include "encoders/common_fields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "legacy/ansi_text.h"
#include "legacy/field_writers.h"
#include "legacy/record_layout.h"
#include "legacy/value_conversions.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/byte_words.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

namespace cp = common_part;

bool IsTrue(const tPxData& bag, tDispObjProperty property) { return PxBool(bag.Value(property)); }

std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Where a text-bearing kind keeps its text, and the record size without the text.
struct TextTail {
  btDispObjType kind;
  Field field;
  std::uint16_t fixedSize;
};

constexpr std::array kTextTails{
    TextTail{dotText, text_record::kText, text_record::kSize},
    TextTail{dotGroupbox, text_record::kText, text_record::kSize},
    TextTail{dotCheckbox, text_record::kText, text_record::kSize},
    TextTail{dotBtnXapp, text_record::kText, text_record::kSize},
    TextTail{dotButton, nav_button::kCaption, nav_button::kSize},
};

[[gnu::always_inline]] inline const TextTail& TailOf(btDispObjType kind) {
  const auto* tail = std::find_if(kTextTails.begin(), kTextTails.end(),
                                  [kind](const TextTail& t) { return t.kind == kind; });
  if (tail == kTextTails.end()) throw std::invalid_argument("object kind has no text tail");
  return *tail;
}

// Notes a layout that gave neither place nor size.
[[gnu::noinline, gnu::cold]] void NoteLayout(const tPxData& bag,
                                             const std::array<std::int32_t, 4>& box) {
  if (box != std::array<std::int32_t, 4>{}) return;
  bag.Notes()->noLayout = true;
  bag.Notes()->layout = bag.Value(op_layout);
}

// Notes the colours a widget's record stores, for the invisible-text warning.
[[gnu::noinline, gnu::cold]] void NoteColours(WidgetNotes& notes, ColorValue foreground,
                                              const PxColorResult& background) {
  notes.colours = ColourNote{.stored = true,
                             .foreground = foreground,
                             .background = background.color,
                             .transparent = background.colorTransparent};
}

}  // namespace

[[gnu::noinline, gnu::cold]] void NoteWidgetText(const tPxData& bag, const TextFit& fit) {
  bag.Notes()->text = fit;
  bag.Notes()->shownText = bag.Value(op_text);
}

void WriteLayout(const tPxData& bag, RecordWriter& rec) {
  std::array<std::int32_t, 4> box{};
  FetchRoundedInts(bag.Value(op_layout), ',', box.data(), box.size());
  Put(rec, cp::kLeft, static_cast<std::uint32_t>(box[0]));
  Put(rec, cp::kTop, static_cast<std::uint32_t>(box[1]));
  Put(rec, cp::kWidth, static_cast<std::uint32_t>(box[2]));
  Put(rec, cp::kHeight, static_cast<std::uint32_t>(box[3]));
  if (bag.Notes() != nullptr) [[unlikely]]
    NoteLayout(bag, box);
}

void WriteAppearance(const tPxData& bag, RecordWriter& rec, bool scrollBars) {
  WriteFont(rec, bag.Value(op_font));
  // The transparency byte follows the background conversion alone.
  const PxColorResult background = PxColor(bag.Value(op_background));
  Put(rec, cp::kBackground, background.color);
  Put(rec, cp::kTransparent, background.colorTransparent ? cp::kTransparentMark : 0);
  const ColorValue foreground = PxColor(bag.Value(op_foreground)).color;
  Put(rec, cp::kForeground, foreground);
  if (bag.Notes() != nullptr) [[unlikely]]
    NoteColours(*bag.Notes(), foreground, background);

  std::uint16_t style = rec.GetU16(cp::kStyle.offset);
  style = SetHAlign(style, PxAlign(bag.Value(op_halign)));
  style = SetVAlign(style, PxAlign(bag.Value(op_valign)));
  if (scrollBars) {
    if (IsTrue(bag, op_vscroll)) style |= cp::kStyleVScroll;
    if (IsTrue(bag, op_hscroll)) style |= cp::kStyleHScroll;
  }
  Put(rec, cp::kStyle, style);
}

void WriteStateColors(const tPxData& bag, RecordWriter& rec) {
  Put(rec, value_record::kActiveColor, PxColor(bag.Value(op_activeColor)).color);
  Put(rec, value_record::kInactiveColor, PxColor(bag.Value(op_inactiveColor)).color);
  Put(rec, value_record::kNullColor, PxColor(bag.Value(op_nullColor)).color);
}

void WriteOwnDevice(RecordWriter& rec) {
  rec.U32(cp::kCommandPriority.offset, kNoDeviceWord);
  Put(rec, cp::kOwnDevice, cp::kOwnDeviceMarker);
}

void WriteOwnObject(RecordWriter& rec) {
  Put(rec, cp::kObjectType, cp::kOwnObjectType);
  Put(rec, cp::kObjectInstance, cp::kOwnObjectInstance);
}

void WritePointRef(RecordWriter& rec, const PointRef& ref) {
  if (ref.ownDevice) {
    WriteOwnDevice(rec);
  } else {
    WriteDeviceInstance(rec, ref.device);
  }
  if (ref.ownObject) {
    WriteOwnObject(rec);
  } else {
    // An object part that names no known type keeps the type the templates carry.
    Put(rec, cp::kObjectType, ref.objectType.value_or(cp::kTemplateObjectType));
    Put(rec, cp::kObjectInstance, static_cast<std::uint32_t>(ref.instance));
  }
  Put(rec, cp::kPropertyId, ref.property);
  if (ref.hasIndex) {
    Put(rec, cp::kHasIndex, 1);
    Put(rec, cp::kArrayIndex, ref.index);
  } else {
    Put(rec, cp::kHasIndex, 0);
  }
  if (ref.property > cp::kLargestNarrowProperty) {
    Put(rec, cp::kPropertyId, cp::kWidePropertyMarker);
    Put(rec, cp::kPropertyIdHigh, ref.property);
  } else {
    Put(rec, cp::kPropertyIdHigh, 0);
  }
}

std::string StoredPointText(const PointRef& ref) {
  // The device field keeps the instance's low bytes, as many as it is wide.
  constexpr std::uint32_t kDeviceMask = (std::uint32_t{1} << (8 * cp::kDeviceInstance.width)) - 1;
  std::string text = ref.ownDevice
                         ? std::string("own device")
                         : std::to_string(static_cast<std::uint32_t>(ref.device) & kDeviceMask);
  text += ':';
  if (ref.ownObject) {
    text += "own object";
  } else {
    const int type = ref.objectType.value_or(cp::kTemplateObjectType);
    std::string abbrev = ObjTypeAbbrev(type);
    if (abbrev.empty()) abbrev = "T" + std::to_string(type);
    text += abbrev + "-" + std::to_string(static_cast<std::uint32_t>(ref.instance));
  }
  text += "-P" + std::to_string(ref.property);
  if (ref.hasIndex) text += "[" + std::to_string(ref.index) + "]";
  return text;
}

void WritePointFields(const tPxData& bag, RecordWriter& rec, bool pointOnly) {
  WritePointRef(rec, ParsePointRef(bag.Value(op_point)));
  std::string_view priority = bag.Value(op_commandPriority);
  if (priority.empty()) priority = "8";
  WriteCommandPriority(rec, PxInt(priority));
  if (pointOnly) return;
  if (IsTrue(bag, op_confirmedDataEntry)) {
    Put(rec, cp::kStyle, rec.GetU16(cp::kStyle.offset) | cp::kStyleConfirmedEntry);
  }
  Put(rec, cp::kSecurityLevel, LowByte(PxInt(bag.Value(op_securityLevel))));
}

void WriteFactorPrecision(const tPxData& bag, RecordWriter& rec) {
  PutF64(rec, value_record::kDisplayFactor, PxFloat(bag.Value(op_displayFactor)));
  Put(rec, value_record::kPrecision, LowByte(PxInt(bag.Value(op_precision))));
}

void WriteContextMenus(const tPxData& bag, RecordWriter& rec) {
  WriteMenuFlags(rec, IsTrue(bag, op_trendContextMenu), IsTrue(bag, op_alarmContextMenu),
                 IsTrue(bag, op_ptSchedContextMenu));
}

void WritePictureFlags(const tPxData& bag, RecordWriter& rec) {
  std::uint16_t style = rec.GetU16(cp::kStyle.offset);
  if (IsTrue(bag, op_readOnly)) style |= cp::kStyleReadOnly;
  if (IsTrue(bag, op_scaleToFit)) style |= cp::kStyleScaleToFit;
  Put(rec, cp::kStyle, style);
}

namespace {

// One text of a value record from its UTF-8 property text; most are not given.
void WriteStateText(RecordWriter& rec, const Field& field, std::string_view text) {
  if (text.empty()) {
    WriteTextField(rec, AsTextField(field), {});
  } else {
    WriteTextField(rec, AsTextField(field), AnsiText(text));
  }
}

}  // namespace

void WriteStateTexts(const tPxData& bag, RecordWriter& rec) {
  WriteStateText(rec, value_record::kActiveText, bag.Value(op_activeText));
  WriteStateText(rec, value_record::kInactiveText, bag.Value(op_inactiveText));
  WriteStateText(rec, value_record::kNullText, bag.Value(op_nullText));
}

std::uint8_t UnitsMode(std::string_view units) {
  if (SameText(units, "<?>")) return 3;
  return units.empty() ? 0 : 1;
}

std::uint8_t UnitsMode(std::string& units) {
  const std::uint8_t mode = UnitsMode(std::string_view(units));
  if (mode == 3) units.clear();
  return mode;
}

namespace {

// Fits the text to the kind's text tail and gives what is kept to write, which may view scratch.
template <typename Write>
TextFit FitObjectText(btDispObjType kind, std::string_view text, Write write) {
  constexpr std::string_view kLineBreakMarker = "%%LF%%";
  const AnsiText converted(text);
  const std::string_view ansi = converted;
  // The text with every line-break marker turned into CR LF, cut to what the kind's text tail
  // holds.
  const TextTail& tail = TailOf(kind);
  TextFit fit;
  fit.replaced = converted.Replaced();
  const auto keep = [&](std::string_view expanded) {
    const std::string_view kept = expanded.substr(0, tail.field.width - 1);
    fit.lost = expanded.size() - kept.size();
    write(tail, kept);
  };
  // A text without a marker, the usual text, is its own expansion.
  if (ansi.find(kLineBreakMarker) == std::string_view::npos) {
    keep(ansi);
  } else {
    keep(ReplaceAll(ansi, kLineBreakMarker, "\r\n"));
  }
  return fit;
}

}  // namespace

TextFit SetObjectText(RecordWriter& rec, btDispObjType kind, std::string_view text) {
  // The record length word matches the kept text.
  return FitObjectText(kind, text, [&rec](const TextTail& tail, std::string_view kept) {
    Put(rec, cp::kRecordLength, static_cast<std::uint32_t>(tail.fixedSize + kept.size()));
    WriteTextField(rec, AsTextField(tail.field), kept);
  });
}

namespace {

// A piece of a picture value without its leading characters of code 32 or below, as FetchToken
// leaves its tokens.
std::string_view TrimPieceStart(std::string_view piece) {
  std::size_t start = 0;
  while (start < piece.size() && static_cast<unsigned char>(piece[start]) <= 32) ++start;
  return piece.substr(start);
}

// FetchToken's cut, with the library's search for the separator: the file-name piece, which
// usually runs to the end of the value, is longer than a plain loop suits.
std::string_view FetchLongToken(std::string_view& source, char separator) {
  const std::size_t at = source.find(separator);
  const std::string_view token = source.substr(0, at);
  source = at == std::string_view::npos ? std::string_view() : source.substr(at + 1);
  return TrimPieceStart(token);
}

// Whether a text is ASCII without any of A..Z, so that neither the code page nor lower-casing
// changes it. Eight bytes at a time, the last eight once more, the flags of all words gathered
// before one test.
bool IsLowerAscii(std::string_view text) {
  const auto notLower = [text](std::size_t at) {
    const std::uint64_t word = LoadWord(text.data() + at);
    return NonAsciiBytes(word) | UpperBytes(word);
  };
  const std::size_t n = text.size();
  if (n < 8) {
    for (const char c : text) {
      if (static_cast<unsigned char>(c) >= 0x80 || FoldAscii(c) != c) return false;
    }
    return true;
  }
  std::uint64_t seen = notLower(n - 8);
  for (std::size_t i = 0; i + 8 < n; i += 8) seen |= notLower(i);
  return seen == 0;
}

}  // namespace

ImageRef SplitImageRef(std::string_view value) {
  std::string_view rest = value;
  ImageRef ref;
  ref.lowerAscii = IsLowerAscii(value);
  ref.firstFolder = FetchToken(rest, '/');
  ref.secondFolder = FetchToken(rest, '/');
  ref.fileName = FetchLongToken(rest, '|');
  ref.key = FetchToken(rest, '*');
  return ref;
}

}  // namespace px2dspx
