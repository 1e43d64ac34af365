// Encoders of the objects that show or command one bound point: value displays and check boxes.
#pragma once

#include "legacy/file_image.h"
#include "px/px_data.h"

namespace px2dspx {

// Read-only value display; its point is shown, never commanded.
void EncodeReadOnly(const tPxData& bag, LegacyFile& file);
// Prompted value entry; adds the confirmed-entry bit and the security level.
void EncodePrompted(const tPxData& bag, LegacyFile& file);
// Check box with its caption as the text tail.
void EncodeCheckBox(const tPxData& bag, LegacyFile& file);

}  // namespace px2dspx
