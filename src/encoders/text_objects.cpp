// Encoders of the objects without a point of their own: text, group box, date-time, trend log.
#include "encoders/text_objects.h"

#include "encoders/common_fields.h"
#include "legacy/ansi_text.h"
#include "legacy/string_objects.h"

namespace px2dspx {

namespace {

void EncodeTextBearing(const tPxData& bag, LegacyFile& file, btDispObjType kind) {
  RecordWriter rec = file.CurRecord();
  WriteLayout(bag, rec);
  WriteAppearance(bag, rec, false);
  WriteWidgetText(bag, rec, kind);
}

}  // namespace

void EncodeText(const tPxData& bag, LegacyFile& file) { EncodeTextBearing(bag, file, dotText); }

void EncodeGroupBox(const tPxData& bag, LegacyFile& file) {
  EncodeTextBearing(bag, file, dotGroupbox);
}

void EncodeDateTime(const tPxData& bag, LegacyFile& file) {
  RecordWriter rec = file.CurRecord();
  WriteLayout(bag, rec);
  WriteAppearance(bag, rec, false);
}

void EncodeTrendLog(const tPxData& bag, LegacyFile& file) {
  RecordWriter rec = file.CurRecord();
  WriteLayout(bag, rec);
  // The URI has no field in the record and is kept whole, however long.
  file.AddStringObject(AnsiText(bag.Value(op_uri)), kStringTrendUri);
}

}  // namespace px2dspx
