// Dispatch of a started object record to the encoder of its kind.
#pragma once

#include "encoders/common_fields.h"
#include "legacy/file_image.h"
#include "px/px_data.h"
#include "vocabulary/display_kinds.h"

namespace px2dspx {

// Runs the encoder of the kind on the record just started; kinds without an encoder do nothing.
void EncodeObject(const tPxData& bag, LegacyFile& file, btDispObjType kind);

}  // namespace px2dspx
