// Encoders of the objects that show or command one bound point: value displays and check boxes.
#include "encoders/value_objects.h"

#include <string>

#include "encoders/common_fields.h"
#include "legacy/ansi_text.h"
#include "legacy/field_writers.h"
#include "legacy/record_layout.h"
#include "vocabulary/ascii_text.h"

namespace px2dspx {

namespace {

// The value record shared by read-only and prompted values; they differ in the scroll bars and
// in whether the point may be commanded.
void EncodeValue(const tPxData& bag, LegacyFile& file, bool readOnly) {
  RecordWriter rec = file.CurRecord();
  WriteLayout(bag, rec);
  WriteAppearance(bag, rec, readOnly);
  WriteStateColors(bag, rec);
  WritePointFields(bag, rec, readOnly);
  WriteFactorPrecision(bag, rec);
  WriteStateTexts(bag, rec);

  const std::string_view units = bag.Value(op_units);
  const std::uint8_t mode = UnitsMode(units);
  Put(rec, value_record::kUnitsMode, mode);
  if (mode == 1) WriteTextField(rec, AsTextField(value_record::kUnits), AnsiText(units));
}

}  // namespace

void EncodeReadOnly(const tPxData& bag, LegacyFile& file) { EncodeValue(bag, file, true); }

void EncodePrompted(const tPxData& bag, LegacyFile& file) { EncodeValue(bag, file, false); }

void EncodeCheckBox(const tPxData& bag, LegacyFile& file) {
  RecordWriter rec = file.CurRecord();
  WriteLayout(bag, rec);
  WriteAppearance(bag, rec, false);
  // Text to the left of the box replaces the horizontal alignment.
  if (SameText(bag.Value(op_textToIconAlign), "left")) {
    const auto style = static_cast<std::uint16_t>(rec.GetU16(common_part::kStyle.offset) &
                                                  ~common_part::kStyleHAlignBits);
    Put(rec, common_part::kStyle, style | common_part::kStyleTextLeft);
  }
  WritePointFields(bag, rec, false);
  WriteWidgetText(bag, rec, dotCheckbox);
}

}  // namespace px2dspx
