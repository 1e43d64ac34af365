// Encoder of push buttons: navigation to displays and templates, and program launch.
#pragma once

#include "legacy/file_image.h"
#include "px/px_data.h"

namespace px2dspx {

// Fills a push button record from its navigation link; launch buttons add their command line
// and (empty) parameters as string objects.
void EncodeButton(const tPxData& PxData, LegacyFile& Legacy);

}  // namespace px2dspx
