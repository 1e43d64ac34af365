// Value types of path geometry: points, rectangles, matrices and tagged path entries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace px2dspx {

// A point of 32-bit coordinates.
struct TPointF {
  float X = 0.0f;
  float Y = 0.0f;
};

// A rectangle of 32-bit coordinates.
struct TRectF {
  float Left = 0.0f;
  float Top = 0.0f;
  float Right = 0.0f;
  float Bottom = 0.0f;
};

// A 3x3 matrix acting on the row vector (X, Y, 1): X' = X*m11 + Y*m21 + m31, Y' = X*m12 + Y*m22 +
// m32.
struct TMatrix {
  float m11 = 1.0f, m12 = 0.0f, m13 = 0.0f;
  float m21 = 0.0f, m22 = 1.0f, m23 = 0.0f;
  float m31 = 0.0f, m32 = 0.0f, m33 = 1.0f;
};

// What a path entry is: the start of a subpath, a line end, one of a curve's three points, a close.
enum class TPathPointKind : std::int32_t { MoveTo = 0, LineTo = 1, CurveTo = 2, Close = 3 };

// Tolerant equality of two coordinates: they may differ by 1.25e-6 of the smaller magnitude
// (6.25e-37 when that is 0).
inline bool SameValue(float a, float b) {
  float tolerance = std::min(std::fabs(a), std::fabs(b)) * 1.25e-6f;
  if (tolerance == 0.0f) tolerance = 6.25e-37f;
  return std::fabs(static_cast<double>(a) - b) <= tolerance;
}

// Both coordinates equal under SameValue.
inline bool operator==(TPointF a, TPointF b) { return SameValue(a.X, b.X) && SameValue(a.Y, b.Y); }
inline bool operator!=(TPointF a, TPointF b) { return !(a == b); }

// Coordinate-wise sum and difference, rounded to 32 bits; a result past the 32-bit range raises
// the floating-point overflow error.
TPointF operator+(TPointF a, TPointF b);
TPointF operator-(TPointF a, TPointF b);

// The point transformed by the matrix, rounded to 32 bits (overflow raises as above).
TPointF Transform(TPointF p, const TMatrix& m);

// One entry of a path.
struct TPathPoint {
  TPathPointKind Kind = TPathPointKind::MoveTo;
  TPointF Point;

  static TPathPoint Create(TPathPointKind kind, TPointF point) { return TPathPoint{kind, point}; }
};

// Same kind and tolerantly equal points.
inline bool operator==(const TPathPoint& a, const TPathPoint& b) {
  return a.Kind == b.Kind && a.Point == b.Point;
}
inline bool operator!=(const TPathPoint& a, const TPathPoint& b) { return !(a == b); }

}  // namespace px2dspx
