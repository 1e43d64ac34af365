// Encoders of the objects without a point of their own: text, group box, date-time, trend log.
#pragma once

#include "legacy/file_image.h"
#include "px/px_data.h"

namespace px2dspx {

// Static text: position, appearance and the text tail.
void EncodeText(const tPxData& bag, LegacyFile& file);
// Group box: position, appearance and its title as the text tail.
void EncodeGroupBox(const tPxData& bag, LegacyFile& file);
// Date-and-time display: position and appearance; the rest of its record is fixed.
void EncodeDateTime(const tPxData& bag, LegacyFile& file);
// Web view of a trend log: position, and the view's URI as a string object.
void EncodeTrendLog(const tPxData& bag, LegacyFile& file);

}  // namespace px2dspx
