// Fuzz harness: the path text parser and the bounds of what it builds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "geometry/path_data.h"
#include "geometry/path_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  px2dspx::TPathData path;
  try {
    path.SetData(text);
  } catch (const px2dspx::PathError&) {
    // Bad numbers, overflows and zero radii are refusals, not faults.
  }
  try {
    const px2dspx::TRectF bounds = path.GetBounds();
    // Either a real rectangle, or the start values of a path holding only closes.
    if (path.Count() > 0 && !(bounds.Left <= bounds.Right || bounds.Left == 65535.0f)) {
      __builtin_trap();
    }
  } catch (const px2dspx::PathError&) {
    // An extent past the 32-bit range is a refusal too.
  }
  (void)path.Data();
  return 0;
}
