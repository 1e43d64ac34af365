// Decoding of a legacy display file held in memory: header, object records and string objects.
#include "inspect/legacy_file_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "legacy/ansi_text.h"
#include "legacy/record_layout.h"
#include "legacy/string_objects.h"
#include "vocabulary/bacnet_names.h"

namespace px2dspx {

// Push-button action codes and go-to style words, as the button encoder writes them.
using namespace button_action;  // NOLINT(google-build-using-namespace)

namespace {

namespace cp = common_part;
namespace lb = limit_block;
namespace om = omni_record;
namespace nb = nav_button;

namespace se = string_entry;

constexpr std::size_t kEndMarkerSize = end_marker::kSize;
constexpr std::size_t kStringEntryHeader = se::kHeadSize;
// The omni link's target device as the signed field reads it: none, or the display's own.
constexpr std::int64_t kNoLinkDevice = static_cast<std::int32_t>(kNoDeviceWord);
constexpr std::int64_t kOwnLinkDevice = -1;

// Bounded little-endian reads from one range of bytes (the file, or one record).
class ByteRange {
 public:
  explicit ByteRange(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  bool Has(std::size_t offset, std::size_t width) const {
    return offset <= bytes_.size() && width <= bytes_.size() - offset;
  }
  // Unsigned value of width (at most 8) bytes.
  std::uint64_t Unsigned(std::size_t offset, std::size_t width) const {
    Check(offset, width);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      value |= static_cast<std::uint64_t>(bytes_[offset + i]) << (8 * i);
    }
    return value;
  }
  std::span<const std::uint8_t> Sub(std::size_t offset, std::size_t width) const {
    Check(offset, width);
    return bytes_.subspan(offset, width);
  }

 private:
  // Every caller tests the room first; this keeps a missed test from reading past the bytes.
  void Check(std::size_t offset, std::size_t width) const {
    if (!Has(offset, width)) throw std::logic_error("read outside the decoded bytes");
  }

  std::span<const std::uint8_t> bytes_;
};

std::string_view AsChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Whether the bytes begin as a text document does: with "<", or with a UTF-8 byte-order mark.
bool LooksLikeXml(std::string_view bytes) {
  return bytes.starts_with('<') || bytes.starts_with("\xEF\xBB\xBF");
}

bool SameField(const Field& a, const Field& b) { return a.offset == b.offset && a.name == b.name; }

// The colour fields: shown as #RRGGBB.
constexpr std::array kColorFields{
    header_record::kBackgroundColor,
    cp::kForeground,
    cp::kBackground,
    value_record::kActiveColor,
    value_record::kInactiveColor,
    value_record::kNullColor,
    om::kFillColorCopy,
    om::kHighColor,
    om::kMidColor,
    om::kLowColor,
};

bool IsColorField(const Field& field) {
  return std::any_of(kColorFields.begin(), kColorFields.end(),
                     [&field](const Field& c) { return SameField(c, field); });
}

std::int64_t SignExtend(std::uint64_t value, std::uint32_t width) {
  if (width == 2) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<std::int64_t>(value);
}

// Reads one field of a range whose first byte is offset 0 of the field table into a value as
// made by default, where it is kept; color tells whether the field is one of the colour fields.
void FillField(FieldValue& value, const ByteRange& range, const Field& field, std::string_view name,
               bool color) {
  value.name = name;
  value.offset = field.offset;
  value.width = field.width;
  if (field.offset >= range.Size()) {
    value.state = ValueState::Absent;
  }
  switch (field.type) {
    case FieldType::Text: {
      value.kind = ValueKind::Text;
      if (value.state == ValueState::Absent) break;
      const std::size_t room = std::min<std::size_t>(field.width, range.Size() - field.offset);
      const std::span<const std::uint8_t> bytes = range.Sub(field.offset, room);
      const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
      // A text without its NUL is whole only when it fills its field.
      if (nul == bytes.end() && room < field.width) value.state = ValueState::Truncated;
      value.text = AnsiToUtf8(AsChars(bytes.first(static_cast<std::size_t>(nul - bytes.begin()))));
      return;
    }
    case FieldType::Bytes:
      value.kind = ValueKind::Bytes;
      break;
    case FieldType::F64:
      value.kind = ValueKind::Real;
      break;
    case FieldType::U8:
    case FieldType::U16:
    case FieldType::I16:
    case FieldType::U32:
    case FieldType::I32:
      value.kind = color ? ValueKind::Color : ValueKind::Integer;
      break;
  }
  if (value.state == ValueState::Absent) return;
  if (!range.Has(field.offset, field.width)) {
    value.state = ValueState::Truncated;
    return;
  }
  if (field.type == FieldType::Bytes) {
    value.text = std::string(AsChars(range.Sub(field.offset, field.width)));
  } else if (field.type == FieldType::F64) {
    value.real = std::bit_cast<double>(range.Unsigned(field.offset, 8));
  } else {
    const std::uint64_t raw = range.Unsigned(field.offset, field.width);
    const bool isSigned = field.type == FieldType::I16 || field.type == FieldType::I32;
    value.integer = isSigned ? SignExtend(raw, field.width) : static_cast<std::int64_t>(raw);
  }
}

FieldValue ReadField(const ByteRange& range, const Field& field, std::string_view name) {
  FieldValue value;
  FillField(value, range, field, name, IsColorField(field));
  return value;
}

// Where a point reference keeps its parts: the common part, or a limit block.
struct PointFields {
  Field device;
  Field ownDevice;
  Field objectType;
  Field instance;
  Field property;
  Field hasIndex;
  Field index;
  Field propertyHigh;
};

constexpr PointFields kRecordPoint{cp::kDeviceInstance, cp::kOwnDevice,     cp::kObjectType,
                                   cp::kObjectInstance, cp::kPropertyId,    cp::kHasIndex,
                                   cp::kArrayIndex,     cp::kPropertyIdHigh};

constexpr PointFields BlockPoint(const Field& block) {
  return {InBlock(block, lb::kDeviceInstance), InBlock(block, lb::kOwnDevice),
          InBlock(block, lb::kObjectType),     InBlock(block, lb::kObjectInstance),
          InBlock(block, lb::kPropertyId),     InBlock(block, lb::kHasIndex),
          InBlock(block, lb::kArrayIndex),     InBlock(block, lb::kPropertyIdHigh)};
}

// Object part of a reference: abbreviation and instance, or the display's own object.
std::string ObjectText(std::uint64_t type, std::uint64_t instance) {
  if (type == cp::kOwnObjectType) return "own object";
  std::string abbrev = ObjTypeAbbrev(static_cast<int>(type));
  if (abbrev.empty()) abbrev = "T" + std::to_string(type);
  return abbrev + "-" + std::to_string(instance);
}

// The point reference in its textual form: device ":" object "-P" property ["[" index "]"].
FieldValue ReadPoint(const ByteRange& range, const PointFields& p, std::string_view name) {
  FieldValue value;
  value.name = name;
  value.kind = ValueKind::Point;
  value.offset = p.device.offset;
  value.width = p.propertyHigh.offset + p.propertyHigh.width - p.device.offset;
  if (p.device.offset >= range.Size()) {
    value.state = ValueState::Absent;
    return value;
  }
  if (!range.Has(value.offset, value.width)) {
    value.state = ValueState::Truncated;
    return value;
  }
  const auto get = [&range](const Field& f) { return range.Unsigned(f.offset, f.width); };
  std::string text =
      get(p.ownDevice) == cp::kOwnDeviceMarker ? "own device" : std::to_string(get(p.device));
  text += ":" + ObjectText(get(p.objectType), get(p.instance));
  // The wide field holds identifiers above 255; 255 itself is FF with a wide value of 0.
  std::uint64_t property = get(p.property);
  if (property == cp::kWidePropertyMarker && get(p.propertyHigh) != 0)
    property = get(p.propertyHigh);
  text += "-P" + std::to_string(property);
  if (get(p.hasIndex) != 0) text += "[" + std::to_string(get(p.index)) + "]";
  value.text = std::move(text);
  return value;
}

// The style word with the names of the bits the kind's writers set; the other bits show only in
// the word itself.
FieldValue ReadStyle(const ByteRange& range, const RecordKind& kind) {
  FieldValue value = ReadField(range, cp::kStyle, cp::kStyle.name);
  value.kind = ValueKind::Style;
  if (value.state != ValueState::Present) return value;
  for (const StyleBit& bit : kind.styleBits) {
    if ((value.integer & bit.mask) != 0) value.bits.emplace_back(bit.name);
  }
  return value;
}

// Common-part fields that are shown through the point reference or the record's own line.
bool ShownElsewhere(const Field& field) {
  constexpr std::array kFolded{cp::kRecordLength, cp::kObjectCode,     cp::kDeviceInstance,
                               cp::kOwnDevice,    cp::kObjectType,     cp::kObjectInstance,
                               cp::kPropertyId,   cp::kHasIndex,       cp::kArrayIndex,
                               cp::kFontBlock,    cp::kPropertyIdHigh, cp::kKindArea};
  return std::any_of(kFolded.begin(), kFolded.end(),
                     [&field](const Field& f) { return SameField(f, field); });
}

// How the reader takes one field of a record's table, worked out once for each table.
struct FieldStep {
  enum class Action : std::uint8_t { Skip, Plain, Style, Point, LimitBlock };
  Action action = Action::Skip;
  // For Plain: whether the field is a colour field.
  bool color = false;
  // For LimitBlock: the block's number in kLimitBlocks.
  std::size_t block = 0;
};

// The steps of the common part, one for each field of its table.
const std::array<FieldStep, cp::kAll.size()>& CommonSteps() {
  static const std::array<FieldStep, cp::kAll.size()> kSteps = [] {
    std::array<FieldStep, cp::kAll.size()> made{};
    for (std::size_t i = 0; i < cp::kAll.size(); ++i) {
      const Field& field = cp::kAll[i];
      if (SameField(field, cp::kStyle)) {
        made[i].action = FieldStep::Action::Style;
      } else if (SameField(field, cp::kDeviceInstance)) {
        made[i].action = FieldStep::Action::Point;
      } else if (!ShownElsewhere(field)) {
        made[i] = {FieldStep::Action::Plain, IsColorField(field), 0};
      }
    }
    return made;
  }();
  return kSteps;
}

void ReadCommonPart(const ByteRange& range, const RecordKind& kind, FieldValues& out) {
  const std::array<FieldStep, cp::kAll.size()>& steps = CommonSteps();
  for (std::size_t i = 0; i < cp::kAll.size(); ++i) {
    const Field& field = cp::kAll[i];
    switch (steps[i].action) {
      case FieldStep::Action::Style:
        out.values.push_back(ReadStyle(range, kind));
        break;
      case FieldStep::Action::Point:
        out.values.push_back(ReadPoint(range, kRecordPoint, "point"));
        break;
      case FieldStep::Action::Plain:
        FillField(out.values.emplace_back(), range, field, field.name, steps[i].color);
        break;
      case FieldStep::Action::Skip:
      case FieldStep::Action::LimitBlock:
        break;
    }
  }
}

constexpr std::array kLimitBlocks{om::kUpperSetpoint, om::kUpperExtent, om::kLowerSetpoint,
                                  om::kLowerExtent};

// The number of the limit block in kLimitBlocks, or kLimitBlocks.size() for any other field.
std::size_t LimitBlockOf(const Field& field) {
  return static_cast<std::size_t>(
      std::find_if(kLimitBlocks.begin(), kLimitBlocks.end(),
                   [&field](const Field& b) { return SameField(b, field); }) -
      kLimitBlocks.begin());
}

// The names of a limit block's values: the block's name, a dot and the value's name.
struct LimitNames {
  std::string holdsPoint;
  std::string point;
  std::string constant;
};

// The names of each limit block's values, in the order of kLimitBlocks, made once.
const std::array<LimitNames, kLimitBlocks.size()>& LimitBlockNames() {
  static const std::array<LimitNames, kLimitBlocks.size()> kNames = [] {
    std::array<LimitNames, kLimitBlocks.size()> made;
    for (std::size_t i = 0; i < kLimitBlocks.size(); ++i) {
      const std::string prefix = std::string(kLimitBlocks[i].name) + ".";
      made[i] = {prefix + std::string(lb::kHoldsPoint.name), prefix + "point",
                 prefix + std::string(lb::kConstant.name)};
    }
    return made;
  }();
  return kNames;
}

// A limit block (number block of kLimitBlocks): its kind byte, the point it names and its
// constant.
void ReadLimitBlock(const ByteRange& range, std::size_t block, FieldValues& out) {
  const Field& field = kLimitBlocks[block];
  const LimitNames& names = LimitBlockNames()[block];
  out.values.push_back(ReadField(range, InBlock(field, lb::kHoldsPoint), names.holdsPoint));
  out.values.push_back(ReadPoint(range, BlockPoint(field), names.point));
  out.values.push_back(ReadField(range, InBlock(field, lb::kConstant), names.constant));
}

// The steps of each layout's own fields, one for each field of OwnFieldsOf(layout).
const std::vector<FieldStep>& OwnSteps(RecordLayout layout) {
  static const std::array<std::vector<FieldStep>, kRecordLayoutCount> kSteps = [] {
    std::array<std::vector<FieldStep>, kRecordLayoutCount> made;
    for (std::size_t l = 0; l < kRecordLayoutCount; ++l) {
      for (const Field& field : OwnFieldsOf(static_cast<RecordLayout>(l))) {
        const std::size_t block = LimitBlockOf(field);
        made[l].push_back(block < kLimitBlocks.size()
                              ? FieldStep{FieldStep::Action::LimitBlock, false, block}
                              : FieldStep{FieldStep::Action::Plain, IsColorField(field), 0});
      }
    }
    return made;
  }();
  return kSteps[static_cast<std::size_t>(layout)];
}

void ReadOwnFields(const ByteRange& range, RecordLayout layout, FieldValues& out) {
  const std::span<const Field> fields = OwnFieldsOf(layout);
  const std::vector<FieldStep>& steps = OwnSteps(layout);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (steps[i].action == FieldStep::Action::LimitBlock) {
      ReadLimitBlock(range, steps[i].block, out);
    } else {
      FillField(out.values.emplace_back(), range, fields[i], fields[i].name, steps[i].color);
    }
  }
}

FieldValue Derived(std::string_view name, std::string text) {
  FieldValue value;
  value.name = name;
  value.kind = ValueKind::Text;
  value.text = std::move(text);
  return value;
}

// The string objects attached to one record, first of each type.
struct AttachedStrings {
  const LegacyString* launchCommand = nullptr;
  const LegacyString* trendUri = nullptr;
  const LegacyString* omniItem = nullptr;
};

// The fields of a link: a navigation button's or an omni graphic's.
struct LinkFields {
  Field folder1;
  Field folder2;
  Field number;
  Field kind;
};
constexpr LinkFields kButtonLink{nb::kFolder1, nb::kFolder2, nb::kTargetNumber, nb::kTargetKind};
constexpr LinkFields kOmniLink{om::kLinkFolder1, om::kLinkFolder2, om::kLinkTargetNumber,
                               om::kLinkTargetKind};

// The target a link's values store: folders and number as present (empty and 0 otherwise), and
// the kind, -1 when absent.
LinkTarget StoredTarget(const FieldValues& f, const LinkFields& link) {
  return LinkTarget{std::string(f.TextOr(link.folder1.name)),
                    std::string(f.TextOr(link.folder2.name)), f.IntOr(link.number.name, 0),
                    f.IntOr(link.kind.name, -1)};
}

// What a push button does, by its object code.
struct ButtonActionName {
  std::uint16_t code;
  std::string_view action;
};
constexpr std::array kButtonActions{
    ButtonActionName{kCodeLaunchButton, "launch"},
    ButtonActionName{kCodeDisplayButton, "open display"},
    ButtonActionName{kCodeDeviceTemplateButton, "open device template"},
    ButtonActionName{kCodeObjectTemplateButton, "open object template"},
};

std::string_view ButtonAction(const LegacyRecord& rec) {
  if (rec.objectCode == kCodeGoToButton) {
    // The style word tells top from previous; a template button without a target keeps its
    // target kind.
    const std::int64_t style = rec.fields.IntOr(cp::kStyle.name, -1);
    const std::int64_t targetKind = rec.fields.IntOr(nb::kTargetKind.name, -1);
    if (style == kStyleTopButton) return "top";
    if (style == kStylePreviousButton) return "previous";
    if (targetKind == target_kind::kDeviceTemplate) return "open device template";
    if (targetKind == target_kind::kObjectTemplate) return "open object template";
    return "go to";
  }
  const auto* found =
      std::find_if(kButtonActions.begin(), kButtonActions.end(),
                   [&rec](const ButtonActionName& a) { return a.code == rec.objectCode; });
  return found == kButtonActions.end() ? "unknown action" : found->action;
}

void AddButtonValues(LegacyRecord& rec, const AttachedStrings& attached) {
  const std::string action(ButtonAction(rec));
  std::string target;
  if (rec.objectCode == kCodeLaunchButton) {
    if (attached.launchCommand != nullptr) target = attached.launchCommand->text;
  } else if (action == "top" || action == "previous") {
    target = action;
  } else {
    target = TargetFileName(StoredTarget(rec.fields, kButtonLink));
    const FieldValue* point = rec.fields.Find("point");
    const bool withPoint = point != nullptr && point->state == ValueState::Present;
    if (rec.objectCode == kCodeDeviceTemplateButton && withPoint) {
      target += "|" + point->text.substr(0, point->text.find(':'));
    } else if (rec.objectCode == kCodeObjectTemplateButton && withPoint) {
      target += "|" + point->text;
    }
  }
  rec.fields.values.push_back(Derived("action", action));
  rec.fields.values.push_back(Derived("target", std::move(target)));
}

// The omni item's values come from its entry's bytes as they are, the NUL included.
void AddOmniValues(LegacyRecord& rec, const AttachedStrings& attached, const ByteRange& file) {
  std::optional<std::array<std::string, 3>> item;
  if (attached.omniItem != nullptr) {
    const LegacyString& s = *attached.omniItem;
    item = tStringObj(s.type, s.record,
                      std::string(AsChars(file.Sub(s.offset + kStringEntryHeader, s.size))))
               .XmlValues();
    rec.fields.values.push_back(Derived("geometry", (*item)[xtagGeom]));
    rec.fields.values.push_back(Derived("label", (*item)[xtagLabel]));
    rec.fields.values.push_back(Derived("url", (*item)[xTagUrl]));
  }
  const FieldValues& f = rec.fields;
  std::string target;
  if (f.IntOr(om::kLinkToFile.name, 0) == 1) {
    target = TargetFileName(StoredTarget(f, kOmniLink));
    const std::int64_t kind = f.IntOr(om::kLinkTargetKind.name, -1);
    const std::int64_t device = f.IntOr(om::kLinkTargetDevice.name, kNoLinkDevice);
    const std::string deviceText = device == kOwnLinkDevice ? "own device" : std::to_string(device);
    if (kind == target_kind::kDeviceTemplate && device != kNoLinkDevice) {
      target += "|" + deviceText;
    } else if (kind == target_kind::kObjectTemplate) {
      target += "|" + deviceText + ":" +
                ObjectText(static_cast<std::uint64_t>(f.IntOr(om::kLinkTargetObjectType.name, 0)),
                           static_cast<std::uint64_t>(f.IntOr(om::kLinkTargetInstance.name, 0)));
    }
  } else if (item) {
    target = (*item)[xTagUrl];
  }
  if (!target.empty()) rec.fields.values.push_back(Derived("target", std::move(target)));
}

// Values that come from the string objects or from several fields.
void AddDerivedValues(LegacyRecord& rec, const AttachedStrings& attached, const ByteRange& file) {
  if (!rec.hasCode) return;
  if (rec.kind.kind == dotButton) {
    AddButtonValues(rec, attached);
  } else if (rec.kind.layout == RecordLayout::Omni) {
    AddOmniValues(rec, attached, file);
  } else if (rec.kind.kind == dotTrendLog && attached.trendUri != nullptr) {
    rec.fields.values.push_back(Derived("uri", attached.trendUri->text));
  }
}

LegacyRecord DecodeRecord(std::span<const std::uint8_t> bytes, std::size_t index,
                          std::size_t offset) {
  const ByteRange range(bytes);
  LegacyRecord rec;
  rec.index = index;
  rec.offset = offset;
  rec.length =
      static_cast<std::uint16_t>(range.Unsigned(cp::kRecordLength.offset, cp::kRecordLength.width));
  rec.hasCode = range.Has(cp::kObjectCode.offset, cp::kObjectCode.width);
  if (rec.hasCode) {
    rec.objectCode =
        static_cast<std::uint16_t>(range.Unsigned(cp::kObjectCode.offset, cp::kObjectCode.width));
    rec.kind = KindOfCode(rec.objectCode);
  } else {
    rec.kind = KindOfCode(0);
  }
  // Room for every field and a few derived values, so that the values are not moved as they come.
  constexpr std::size_t kDerivedRoom = 8;
  rec.fields.values.reserve(cp::kAll.size() + OwnFieldsOf(rec.kind.layout).size() + kDerivedRoom);
  ReadCommonPart(range, rec.kind, rec.fields);
  ReadOwnFields(range, rec.kind.layout, rec.fields);
  return rec;
}

// Follows the records' length words from the header to the string area, raising on a length
// that breaks the chain, and returns how many records end there. Nothing is stored, so that a
// file of many tiny records is refused for its count before a single record is decoded.
std::size_t CountRecords(const ByteRange& file, std::size_t area) {
  std::size_t count = 0;
  for (std::size_t pos = header_record::kSize; pos < area; ++count) {
    if (area - pos < cp::kRecordLength.width) {
      throw MalformedFileError(
          pos, "record length word runs past the string area at " + std::to_string(area));
    }
    const std::size_t length =
        file.Unsigned(pos + cp::kRecordLength.offset, cp::kRecordLength.width);
    if (length < cp::kRecordLength.width) {
      throw MalformedFileError(pos, "record length " + std::to_string(length) + " is below 2");
    }
    if (length > area - pos) {
      throw MalformedFileError(pos, "record of " + std::to_string(length) +
                                        " bytes runs past the string area at " +
                                        std::to_string(area));
    }
    pos += length;
  }
  return count;
}

FieldValues DecodeHeader(const ByteRange& file) {
  const ByteRange header(file.Sub(0, header_record::kSize));
  FieldValues out;
  for (const Field& field : header_record::kAll) {
    if (field.type == FieldType::Bytes) continue;
    out.values.push_back(ReadField(header, field, field.name));
  }
  return out;
}

}  // namespace

MalformedFileError::MalformedFileError(std::size_t offset, const std::string& what)
    : std::runtime_error("malformed file at offset " + std::to_string(offset) + ": " + what),
      offset_(offset) {}

MalformedFileError::MalformedFileError(const std::string& message, std::size_t offset)
    : std::runtime_error(message), offset_(offset) {}

NotDisplayFileError::NotDisplayFileError()
    : MalformedFileError("not a display file (it looks like an XML document)", 0) {}

const FieldValue* FieldValues::Find(std::string_view name) const {
  const auto found = std::find_if(values.begin(), values.end(),
                                  [name](const FieldValue& v) { return v.name == name; });
  return found == values.end() ? nullptr : &*found;
}

std::int64_t FieldValues::IntOr(std::string_view name, std::int64_t fallback) const {
  const FieldValue* value = Find(name);
  return value != nullptr && value->state == ValueState::Present ? value->integer : fallback;
}

std::string_view FieldValues::TextOr(std::string_view name) const {
  const FieldValue* value = Find(name);
  return value != nullptr && value->state == ValueState::Present ? std::string_view(value->text)
                                                                 : std::string_view();
}

LegacyFileModel DecodeLegacyFile(std::span<const std::uint8_t> bytes) {
  const ByteRange file(bytes);
  LegacyFileModel model;
  model.fileSize = bytes.size();

  // A display file begins with its header's length word, whose low byte is neither of these.
  if (LooksLikeXml(AsChars(bytes))) throw NotDisplayFileError();
  if (!file.Has(0, header_record::kSize)) {
    throw MalformedFileError(0, "the header needs " + std::to_string(header_record::kSize) +
                                    " bytes, the file has " + std::to_string(bytes.size()));
  }
  const std::uint64_t headerLength =
      file.Unsigned(header_record::kLength.offset, header_record::kLength.width);
  if (headerLength != header_record::kSize) {
    throw MalformedFileError(header_record::kLength.offset,
                             "header length word is " + std::to_string(headerLength) + ", not " +
                                 std::to_string(header_record::kSize));
  }
  model.header = DecodeHeader(file);
  model.bytes.assign(bytes.begin(), bytes.end());
  model.recordCount = static_cast<std::uint16_t>(
      file.Unsigned(header_record::kObjectCount.offset, header_record::kObjectCount.width));
  const std::uint64_t area =
      file.Unsigned(header_record::kStringArea.offset, header_record::kStringArea.width);
  const std::size_t end = bytes.size() - kEndMarkerSize;  // at least 392: the header fits
  if (area < header_record::kSize || area > end) {
    throw MalformedFileError(header_record::kStringArea.offset,
                             "string-area offset " + std::to_string(area) +
                                 " lies outside the records and string objects (" +
                                 std::to_string(header_record::kSize) + " to " +
                                 std::to_string(end) + ")");
  }
  model.stringAreaOffset = static_cast<std::uint32_t>(area);
  if (file.Unsigned(end, kEndMarkerSize) != end_marker::kWord) {
    throw MalformedFileError(end, "the file does not end with the end marker FF FF");
  }

  const std::size_t counted = CountRecords(file, area);
  if (counted != model.recordCount) {
    throw MalformedFileError(area, "the header counts " + std::to_string(model.recordCount) +
                                       " records, " + std::to_string(counted) +
                                       " end at the string area");
  }
  // The chain is whole and counted: every record lies within the string area.
  model.records.reserve(counted);
  std::size_t pos = header_record::kSize;
  while (pos < area) {
    model.records.push_back(RecordPlace{.offset = pos});
    pos += file.Unsigned(pos + cp::kRecordLength.offset, cp::kRecordLength.width);
  }

  while (pos < end) {
    if (end - pos < kStringEntryHeader) {
      throw MalformedFileError(
          pos, "string object header runs past the end marker at " + std::to_string(end));
    }
    LegacyString entry;
    entry.offset = pos;
    entry.type = static_cast<std::uint16_t>(file.Unsigned(pos + se::kType.offset, se::kType.width));
    entry.record =
        static_cast<std::uint16_t>(file.Unsigned(pos + se::kRecord.offset, se::kRecord.width));
    entry.size =
        static_cast<std::uint32_t>(file.Unsigned(pos + se::kTextSize.offset, se::kTextSize.width));
    if (entry.size > end - pos - kStringEntryHeader) {
      throw MalformedFileError(pos, "string object of " + std::to_string(entry.size) +
                                        " bytes runs past the end marker at " +
                                        std::to_string(end));
    }
    std::string_view raw = AsChars(file.Sub(pos + kStringEntryHeader, entry.size));
    if (!raw.empty() && raw.back() == '\0') raw.remove_suffix(1);
    entry.text = AnsiToUtf8(raw);
    pos += kStringEntryHeader + entry.size;
    model.strings.push_back(std::move(entry));
  }

  // The first string object of each type that names a record belongs to it.
  constexpr std::size_t kNone = RecordPlace::kNoString;
  for (std::size_t i = 0; i < model.strings.size(); ++i) {
    const LegacyString& s = model.strings[i];
    if (s.record >= model.records.size()) continue;
    RecordPlace& place = model.records[s.record];
    if (s.type == kStringLaunchCommand && place.launchCommand == kNone) place.launchCommand = i;
    if (s.type == kStringTrendUri && place.trendUri == kNone) place.trendUri = i;
    if (s.type == kStringOmniItem && place.omniItem == kNone) place.omniItem = i;
  }
  return model;
}

LegacyRecord LegacyFileModel::Record(std::size_t index) const {
  const RecordPlace& place = records.at(index);
  const ByteRange file(bytes);
  const std::size_t length =
      file.Unsigned(place.offset + cp::kRecordLength.offset, cp::kRecordLength.width);
  LegacyRecord rec = DecodeRecord(file.Sub(place.offset, length), index, place.offset);
  const auto string = [this](std::size_t i) {
    return i == RecordPlace::kNoString ? nullptr : &strings.at(i);
  };
  const AttachedStrings attached{string(place.launchCommand), string(place.trendUri),
                                 string(place.omniItem)};
  AddDerivedValues(rec, attached, file);
  return rec;
}

std::optional<LinkTarget> LegacyFileModel::OpenedFile(std::size_t index) const {
  const std::size_t offset = records.at(index).offset;
  const ByteRange file(bytes);
  const ByteRange range(
      file.Sub(offset, file.Unsigned(offset + cp::kRecordLength.offset, cp::kRecordLength.width)));
  if (!range.Has(cp::kObjectCode.offset, cp::kObjectCode.width)) return std::nullopt;
  const auto code =
      static_cast<std::uint16_t>(range.Unsigned(cp::kObjectCode.offset, cp::kObjectCode.width));
  const RecordKind kind = KindOfCode(code);
  const bool button = kind.kind == dotButton;
  if (!button && kind.layout != RecordLayout::Omni) return std::nullopt;

  // The record with only the values its link needs, read as Record reads them: a whole record
  // is decoded for its listing, not for the link of every button and omni graphic of a site.
  LegacyRecord rec;
  rec.hasCode = true;
  rec.objectCode = code;
  rec.kind = kind;
  const LinkFields& link = button ? kButtonLink : kOmniLink;
  // The style word tells the top and previous buttons; the flag whether an omni link names a
  // file.
  const Field& gate = button ? cp::kStyle : om::kLinkToFile;
  std::vector<FieldValue>& values = rec.fields.values;
  values.reserve(5);
  for (const Field& field : {gate, link.folder1, link.folder2, link.number, link.kind}) {
    values.push_back(ReadField(range, field, field.name));
  }

  const FieldValues& f = rec.fields;
  if (button) {
    const std::string_view action = ButtonAction(rec);
    if (action == "launch" || action == "top" || action == "previous") return std::nullopt;
  } else if (f.IntOr(om::kLinkToFile.name, 0) != 1) {
    return std::nullopt;
  }
  if (f.Find(link.number.name)->state != ValueState::Present) return std::nullopt;
  LinkTarget target = StoredTarget(f, link);
  if (button && IsButtonTemplateTarget(target)) return std::nullopt;
  return target;
}

std::string_view StringTypeName(std::uint16_t type) {
  struct TypeName {
    std::uint16_t type;
    std::string_view name;
  };
  constexpr std::array kNames{TypeName{kStringLaunchCommand, "launchCommand"},
                              TypeName{kStringLaunchParams, "launchParameters"},
                              TypeName{kStringOmniItem, "omniItem"},
                              TypeName{kStringTrendUri, "trendUri"}};
  const auto* found = std::find_if(kNames.begin(), kNames.end(),
                                   [type](const TypeName& n) { return n.type == type; });
  return found == kNames.end() ? "unknown" : found->name;
}

std::string_view BackgroundModeName(std::int64_t mode) {
  constexpr std::array<std::string_view, 4> kModes{"colour only", "image only", "image and colour",
                                                   "neither"};
  if (mode < 0 || static_cast<std::size_t>(mode) >= kModes.size()) return "unknown";
  return kModes[static_cast<std::size_t>(mode)];
}

}  // namespace px2dspx
