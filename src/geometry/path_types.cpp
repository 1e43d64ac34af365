// Checked arithmetic of path points.
#include "geometry/path_types.h"

#include "geometry/path_error.h"

namespace px2dspx {

// Coordinates are computed in double and narrowed once by ToSingle, so a large intermediate
// product in Transform matters only if the final sum misses the 32-bit range.
TPointF operator+(TPointF a, TPointF b) {
  return {ToSingle(static_cast<double>(a.X) + b.X), ToSingle(static_cast<double>(a.Y) + b.Y)};
}

TPointF operator-(TPointF a, TPointF b) {
  return {ToSingle(static_cast<double>(a.X) - b.X), ToSingle(static_cast<double>(a.Y) - b.Y)};
}

// The third matrix column is not read.
TPointF Transform(TPointF p, const TMatrix& m) {
  const double x = p.X;
  const double y = p.Y;
  return {ToSingle(x * m.m11 + y * m.m21 + m.m31), ToSingle(x * m.m12 + y * m.m22 + m.m32)};
}

}  // namespace px2dspx
