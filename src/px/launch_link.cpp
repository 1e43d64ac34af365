// The launch-link test on a button's navigation link.
#include "px/launch_link.h"

#include "vocabulary/ascii_text.h"

namespace px2dspx {

bool IsLaunchLink(const tPxData& bag) { return StartsWithText(bag.Value(op_navLink), "launch"); }

}  // namespace px2dspx
