// Encoder of omni graphics: extent from the path geometry, point, colours, limits and link.
#include "encoders/omni_graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "encoders/common_fields.h"
#include "geometry/path_data.h"
#include "legacy/ansi_text.h"
#include "legacy/field_writers.h"
#include "legacy/record_layout.h"
#include "legacy/string_objects.h"
#include "legacy/value_conversions.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/point_ref.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

namespace cp = common_part;
namespace om = omni_record;
namespace lb = limit_block;

constexpr std::uint32_t kNone32 = 0xFFFFFFFF;
constexpr std::uint16_t kNone16 = 0xFFFF;

// Link target kinds, by the suffix of the target file's name.
constexpr std::uint8_t kTargetDisplay = target_kind::kDisplay;
constexpr std::uint8_t kTargetDevice = target_kind::kDeviceTemplate;
constexpr std::uint8_t kTargetObject = target_kind::kObjectTemplate;

// Low 16 bits of the largest integer not greater than value, for any finite value: the
// remainder of the exact division by 2^16 needs no integer conversion that could overflow.
// The usual value already lies in 0..65535, where the conversion alone rounds down.
std::uint16_t FloorLow16(double value) {
  if (value >= 0.0 && value < 65536.0) return static_cast<std::uint16_t>(value);
  if (!std::isfinite(value)) return 0;
  double low = std::fmod(std::floor(value), 65536.0);
  if (low < 0) low += 65536.0;
  return static_cast<std::uint16_t>(low);
}

std::uint8_t Flag(const tPxData& bag, tDispObjProperty property) {
  return PxBool(bag.Value(property)) ? 1 : 0;
}

// Left, top, width and height from the bounds of the shape's path.
std::array<std::uint16_t, 4> MeasureGeometry(std::string_view geometry) {
  TPathData path;
  path.SetData(geometry);
  const TRectF bounds = path.GetBounds();
  const double left = bounds.Left;
  const double top = bounds.Top;
  return {FloorLow16(left), FloorLow16(top), FloorLow16(static_cast<double>(bounds.Right) - left),
          FloorLow16(static_cast<double>(bounds.Bottom) - top)};
}

// Position and size from the bounds of the shape's path.
void WriteGeometryExtent(const tPxData& bag, RecordWriter& rec) {
  const std::array<std::uint16_t, 4> extent = MeasureGeometry(bag.Value(op_geom));
  Put(rec, cp::kLeft, extent[0]);
  Put(rec, cp::kTop, extent[1]);
  Put(rec, cp::kWidth, extent[2]);
  Put(rec, cp::kHeight, extent[3]);
}

// The block form of a point reference.
void WriteBlockPointRef(RecordWriter& rec, const Field& block, const PointRef& ref) {
  if (ref.ownDevice) {
    Put(rec, InBlock(block, lb::kOwnDevice), cp::kOwnDeviceMarker);
    rec.U32(block.offset + lb::kDevicePrefix.offset, 0xFFFFFF00);
  } else {
    Put(rec, InBlock(block, lb::kOwnDevice), 0);
    Put(rec, InBlock(block, lb::kDeviceInstance), static_cast<std::uint32_t>(ref.device));
  }
  if (ref.ownObject) {
    Put(rec, InBlock(block, lb::kObjectType), kNone16);
    Put(rec, InBlock(block, lb::kObjectInstance), kNone32);
  } else {
    Put(rec, InBlock(block, lb::kObjectType), ref.objectType.value_or(cp::kTemplateObjectType));
    Put(rec, InBlock(block, lb::kObjectInstance), static_cast<std::uint32_t>(ref.instance));
  }
  Put(rec, InBlock(block, lb::kPropertyId), ref.property & 0xFF);
  if (ref.hasIndex) {
    Put(rec, InBlock(block, lb::kHasIndex), 1);
    Put(rec, InBlock(block, lb::kArrayIndex), ref.index);
  } else {
    Put(rec, InBlock(block, lb::kHasIndex), 0);
  }
  if (ref.property > cp::kLargestNarrowProperty) {
    Put(rec, InBlock(block, lb::kPropertyId), cp::kWidePropertyMarker);
    Put(rec, InBlock(block, lb::kPropertyIdHigh), ref.property);
  } else {
    Put(rec, InBlock(block, lb::kPropertyIdHigh), 0);
  }
}

// A limit: a point reference when the value looks like one, else a constant.
void WriteValueBlock(const tPxData& bag, RecordWriter& rec, const Field& block,
                     tDispObjProperty property) {
  const std::string_view value = bag.Value(property);
  if (std::any_of(value.begin(), value.end(), [](char c) { return c == '-' || c == ':'; })) {
    Put(rec, InBlock(block, lb::kHoldsPoint), 1);
    WriteBlockPointRef(rec, block, ParsePointRef(value));
  } else {
    Put(rec, InBlock(block, lb::kHoldsPoint), 0);
    std::string_view text = value;
    PutF64(rec, InBlock(block, lb::kConstant), FetchFloat(text, ','));
  }
}

// A limit colour and, right after it, its opacity.
void WriteLimitColor(const tPxData& bag, RecordWriter& rec, tDispObjProperty property,
                     const Field& color, const Field& opacity) {
  const PxColorResult result = PxColor(bag.Value(property));
  Put(rec, color, result.color);
  Put(rec, opacity, result.colorAlpha);
}

void WriteLimits(const tPxData& bag, RecordWriter& rec) {
  if (!bag.omniLimitsSet) {
    Put(rec, om::kLimitsPresent, 0);
    return;
  }
  Put(rec, om::kLimitsPresent, 1);
  WriteValueBlock(bag, rec, om::kUpperSetpoint, op_upperSetpoint);
  WriteValueBlock(bag, rec, om::kUpperExtent, op_upperExtent);
  WriteValueBlock(bag, rec, om::kLowerSetpoint, op_lowerSetpoint);
  WriteValueBlock(bag, rec, om::kLowerExtent, op_lowerExtent);
  WriteLimitColor(bag, rec, op_highColor, om::kHighColor, om::kHighOpacity);
  WriteLimitColor(bag, rec, op_midColor, om::kMidColor, om::kMidOpacity);
  WriteLimitColor(bag, rec, op_lowColor, om::kLowColor, om::kLowOpacity);
}

// Device, object type and instance of the link's target, by its kind.
void WriteLinkTarget(RecordWriter& rec, std::uint8_t targetKind, std::string_view targetRef) {
  if (targetKind == kTargetDevice) {
    if (targetRef.empty()) {
      Put(rec, om::kLinkTargetDevice, kNoDeviceWord);
    } else {
      Put(rec, om::kLinkTargetDevice, static_cast<std::uint32_t>(ParsePointRef(targetRef).device));
      Put(rec, om::kLinkTargetInstance, kNone32);
    }
  } else if (targetKind == kTargetObject) {
    const PointRef ref = ParsePointRef(targetRef);
    Put(rec, om::kLinkTargetDevice,
        ref.ownDevice ? kNone32 : static_cast<std::uint32_t>(ref.device));
    Put(rec, om::kLinkTargetObjectType, ref.objectType.value_or(cp::kTemplateObjectType));
    Put(rec, om::kLinkTargetInstance, static_cast<std::uint32_t>(ref.instance));
    Put(rec, om::kLinkObjectReserved1, 0);
    Put(rec, om::kLinkObjectReserved2, 0);
  } else {
    Put(rec, om::kLinkTargetDevice, kNoDeviceWord);
    Put(rec, om::kLinkTargetObjectType, kNone16);
    Put(rec, om::kLinkTargetInstance, kNone32);
  }
}

// The link fields; returns the URL the item XML carries (for links that name no Px file).
std::string WriteLink(const tPxData& bag, RecordWriter& rec) {
  const std::string_view value = bag.Value(op_navLink);
  Put(rec, om::kLinkToFile, 0);
  if (value.empty()) return {};
  // The lower-case link; a usual one is folded on the stack.
  const LoweredAscii<256> lowered(value);
  const std::string_view link = lowered.View();
  if (link.find(".px") == std::string_view::npos) return ReplaceAll(link, "launch|", "");

  Put(rec, om::kLinkToFile, 1);
  // "folder1/folder2/file|target reference"
  std::string_view rest = link;
  const std::string_view firstFolder = FetchToken(rest, '/');
  const std::string_view secondFolder = FetchToken(rest, '/');
  std::string_view fileName = FetchToken(rest, '|');
  WriteFolderPair(rec, om::kLinkFolders, AnsiText(firstFolder), AnsiText(secondFolder));
  // The file's number is the part of its name before "_", its kind the part after it.
  Put(rec, om::kLinkTargetNumber, static_cast<std::uint32_t>(FetchInt(fileName, '_')));
  const std::string_view suffix = FetchToken(fileName, '.');
  if (SameText(suffix, "disp")) {
    Put(rec, om::kLinkTargetKind, kTargetDisplay);
  } else if (SameText(suffix, "dev")) {
    Put(rec, om::kLinkTargetKind, kTargetDevice);
  } else if (SameText(suffix, "obj")) {
    Put(rec, om::kLinkTargetKind, kTargetObject);
  }
  WriteLinkTarget(rec, rec.GetU8(om::kLinkTargetKind.offset), rest);
  return {};
}

}  // namespace

void EncodeOmniGraphic(const tPxData& bag, LegacyFile& file) {
  RecordWriter rec = file.CurRecord();
  WriteGeometryExtent(bag, rec);

  WritePointRef(rec, ParsePointRef(bag.Value(op_point)));
  Put(rec, cp::kCommandPriority, 8);
  WriteFont(rec, bag.Value(op_font));

  Put(rec, om::kUseValue, Flag(bag, op_useValue));
  Put(rec, om::kShowPoint, Flag(bag, op_showPoint));
  Put(rec, om::kShowText, Flag(bag, op_showText));
  Put(rec, om::kShowTooltip, Flag(bag, op_showTooltip));

  Put(rec, cp::kForeground, PxColor(bag.Value(op_foreground)).color);
  const PxColorResult fill = PxColor(bag.Value(op_fill));
  Put(rec, cp::kBackground, fill.color);
  Put(rec, om::kFillColorCopy, fill.color);
  Put(rec, om::kFillOpacity, fill.colorAlpha);

  Put(rec, cp::kLinkFlags,
      SameText(bag.Value(op_degradeBehavior), "disable") ? cp::kLinkDisableDegraded : 0);
  Put(rec, om::kPrecision, static_cast<std::uint32_t>(PxInt(bag.Value(op_precision))));

  std::string units(bag.Value(op_units));
  const std::uint8_t unitsMode = UnitsMode(units);
  Put(rec, om::kUnitsMode, unitsMode);
  if (unitsMode == 1) WriteTextField(rec, AsTextField(om::kUnits), AnsiText(units));

  WriteLimits(bag, rec);
  const std::string url = WriteLink(bag, rec);
  file.AddOmniItem(bag.Value(op_geom), bag.Value(op_text), url);
}

}  // namespace px2dspx
