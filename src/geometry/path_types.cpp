// Tolerant comparison and checked arithmetic of path points.
#include "geometry/path_types.h"

#include <algorithm>
#include <cmath>

#include "geometry/path_error.h"

namespace px2dspx {

bool SameValue(float a, float b) {
  float tolerance = std::min(std::fabs(a), std::fabs(b)) * 1.25e-6f;
  if (tolerance == 0.0f) tolerance = 6.25e-37f;
  return std::fabs(static_cast<double>(a) - b) <= tolerance;
}

bool operator==(TPointF a, TPointF b) { return SameValue(a.X, b.X) && SameValue(a.Y, b.Y); }

TPointF operator+(TPointF a, TPointF b) {
  return {ToSingle(static_cast<double>(a.X) + b.X), ToSingle(static_cast<double>(a.Y) + b.Y)};
}

TPointF operator-(TPointF a, TPointF b) {
  return {ToSingle(static_cast<double>(a.X) - b.X), ToSingle(static_cast<double>(a.Y) - b.Y)};
}

TPointF Transform(TPointF p, const TMatrix& m) {
  const double x = p.X;
  const double y = p.Y;
  return {ToSingle(x * m.m11 + y * m.m21 + m.m31), ToSingle(x * m.m12 + y * m.m22 + m.m32)};
}

}  // namespace px2dspx
