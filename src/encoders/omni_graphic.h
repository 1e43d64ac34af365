// Encoder of omni graphics: free-form shapes bound to a point, with limits, labels and links.
#pragma once

#include "legacy/file_image.h"
#include "px/px_data.h"

namespace px2dspx {

// Fills an omni graphic record from its path geometry and properties and adds its item XML as a
// string object.
void EncodeOmniGraphic(const tPxData& bag, LegacyFile& file);

}  // namespace px2dspx
