// Encoders of the objects without a point of their own: text, group box, date-time, trend log.
#include "encoders/text_objects.h"

#include "encoders/common_fields.h"
#include "legacy/ansi_text.h"
#include "legacy/string_objects.h"

namespace px2dspx {

namespace {

void EncodeTextBearing(const tPxData& PxData, LegacyFile& Legacy, btDispObjType kind) {
  RecordWriter rec = Legacy.CurRecord();
  WriteLayout(PxData, rec);
  WriteAppearance(PxData, rec, false);
  WriteWidgetText(PxData, rec, kind);
}

}  // namespace

void EncodeText(const tPxData& PxData, LegacyFile& Legacy) {
  EncodeTextBearing(PxData, Legacy, dotText);
}

void EncodeGroupBox(const tPxData& PxData, LegacyFile& Legacy) {
  EncodeTextBearing(PxData, Legacy, dotGroupbox);
}

void EncodeDateTime(const tPxData& PxData, LegacyFile& Legacy) {
  RecordWriter rec = Legacy.CurRecord();
  WriteLayout(PxData, rec);
  WriteAppearance(PxData, rec, false);
}

void EncodeTrendLog(const tPxData& PxData, LegacyFile& Legacy) {
  RecordWriter rec = Legacy.CurRecord();
  WriteLayout(PxData, rec);
  // The URI has no field in the record and is kept whole, however long.
  Legacy.AddStringObject(AnsiText(PxData.Value(op_uri)), kStringTrendUri);
}

}  // namespace px2dspx
