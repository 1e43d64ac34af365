// The launch-link test that decides a push button's record template.
#pragma once

#include "px/px_data.h"

namespace px2dspx {

// True when the lower-cased navigation link begins with "launch".
bool IsLaunchLink(const tPxData& bag);

}  // namespace px2dspx
