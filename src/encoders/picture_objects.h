// Encoders of the picture objects: two-state, animated, analog and plain user pictures.
#pragma once

#include "legacy/file_image.h"
#include "px/px_data.h"

namespace px2dspx {

// Two-state or animated picture (both are encoded alike): off, on, alarm-off and alarm-on images.
void EncodeBitmap(const tPxData& bag, LegacyFile& file, bool animated);
// Picture chosen by value ranges: up to five range images with their keys, plus the other and
// alarm images.
void EncodeAnalog(const tPxData& bag, LegacyFile& file);
// Plain picture without a point.
void EncodeUserImage(const tPxData& bag, LegacyFile& file);

}  // namespace px2dspx
