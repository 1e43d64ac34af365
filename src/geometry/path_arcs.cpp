// Elliptical arcs of a path, approximated by cubic curves of at most a quarter turn each.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/path_data.h"
#include "geometry/path_error.h"

namespace px2dspx {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = kPi / 2.0;
// A sweep is clamped to a full turn of this 32-bit value.
constexpr float kFullTurn = 6.2831855f;
// The sweep of every piece but the last.
constexpr float kQuarterTurn = 1.5707964f;
// The last piece may exceed a quarter turn by this much rather than leave a sliver.
constexpr double kLastPieceTolerance = 0.01;
// Sweeps below this draw nothing.
constexpr double kSmallestSweep = 1e-10;

// Every quantity of the conversion is held as a 32-bit float; formulas run in double.
float F(double value) { return ToSingle(value); }

double Square(float value) { return static_cast<double>(value) * value; }

// Arc cosine of a cosine that rounding may have pushed past [-1, 1].
double ClampedArcCos(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

// The unit control polygon of an arc piece, which depends on the piece's sweep alone: its half
// sweep h, the end point (ch, sh) at +h and the inner control point (outer, y).
struct PieceShape {
  float h;
  float sh;
  float ch;
  float y;
  float outer;
};

PieceShape ComputePieceShape(float sweep) {
  const float h = F(sweep / 2.0);
  const float sh = F(std::sin(static_cast<double>(h)));
  const float ch = F(std::cos(static_cast<double>(h)));
  const float a = F(1.0 - ch);
  const float x = F(a * 4.0 / 3.0);
  const float y = F(sh - Divide(static_cast<double>(x) * ch, sh));
  const float outer = F(static_cast<double>(ch) + x);
  return {h, sh, ch, y, outer};
}

// Every piece of an arc but the last sweeps a quarter turn, so those two shapes are worked out
// once and kept.
PieceShape ShapeOfPiece(float sweep) {
  static const PieceShape kQuarterShapes[2] = {ComputePieceShape(kQuarterTurn),
                                               ComputePieceShape(-kQuarterTurn)};
  if (sweep == kQuarterTurn) return kQuarterShapes[0];
  if (sweep == -kQuarterTurn) return kQuarterShapes[1];
  return ComputePieceShape(sweep);
}

}  // namespace

[[gnu::always_inline]] inline void TPathData::AddArcSegment(float cx, float cy, float rx, float ry,
                                                            float start, float sweep) {
  // Control polygon of the unit-circle arc from -h to +h, then turned to the piece's middle
  // angle and scaled by the radii.
  const PieceShape shape = ShapeOfPiece(sweep);
  const float ss = F(std::sin(static_cast<double>(start) + shape.h));
  const float cc = F(std::cos(static_cast<double>(start) + shape.h));

  auto map = [&](float u, float v) {
    return TPointF{F(cx + rx * (static_cast<double>(u) * cc - static_cast<double>(v) * ss)),
                   F(cy + ry * (static_cast<double>(u) * ss + static_cast<double>(v) * cc))};
  };
  // The polygon's first point is the current point already.
  const TPointF c1 = map(shape.outer, -shape.y);
  const TPointF c2 = map(shape.outer, shape.y);
  const TPointF end = map(shape.ch, shape.sh);
  CurveTo(c1, c2, end);
}

[[gnu::always_inline]] inline void TPathData::AppendCenterArc(TPointF center, TPointF radius,
                                                              float startAngle, float sweepAngle) {
  float a = F(startAngle * kDegToRad);
  float w = F(sweepAngle * kDegToRad);
  // Whole turns leave the start, which keeps its sign.
  const double turns = std::trunc(a / kTwoPi);
  a = F(a - 2.0 * turns * kPi);
  if (w >= kTwoPi) {
    w = kFullTurn;
  } else if (w <= -kTwoPi) {
    w = -kFullTurn;
  }
  if (std::fabs(w) < kSmallestSweep) return;

  float total = 0.0f;
  bool last = false;
  while (!last) {
    const float prev = total;
    float piece = 0.0f;
    if (w < 0.0f) {
      piece = -kQuarterTurn;
      total = F(total - kHalfPi);
      last = total <= w + kLastPieceTolerance;
    } else {
      piece = kQuarterTurn;
      total = F(total + kHalfPi);
      last = total >= w - kLastPieceTolerance;
    }
    if (last) piece = F(static_cast<double>(w) - prev);
    AddArcSegment(center.X, center.Y, radius.X, radius.Y, a, piece);
    a = F(static_cast<double>(a) + piece);
  }
}

void TPathData::AddEndpointArc(TPointF p1, TPointF r, float angle, bool largeArc, bool sweep,
                               TPointF p2) {
  if (p1 == p2) return;
  float rx = std::fabs(r.X);
  float ry = std::fabs(r.Y);

  // The end points relative to their midpoint, in the ellipse's own axes.
  const float phi = F(angle * kDegToRad);
  // The usual unrotated ellipse needs no sine and cosine: those of +0 and -0 are +0 and -0, and 1.
  const bool upright = phi == 0.0f;
  const float s = upright ? phi : F(std::sin(static_cast<double>(phi)));
  const float c = upright ? 1.0f : F(std::cos(static_cast<double>(phi)));
  const float dx = F((static_cast<double>(p1.X) - p2.X) / 2.0);
  const float dy = F((static_cast<double>(p1.Y) - p2.Y) / 2.0);
  const float x1 = F(static_cast<double>(c) * dx + static_cast<double>(s) * dy);
  const float y1 = F(-static_cast<double>(s) * dx + static_cast<double>(c) * dy);
  const double x1Sq = Square(x1);
  const double y1Sq = Square(y1);

  // Radii too small to reach from one end to the other grow until they just do. A zero radius
  // cannot be scaled and fails here.
  const float lambda = F(Divide(x1Sq, Square(rx)) + Divide(y1Sq, Square(ry)));
  if (lambda > 1.0f) {
    const double root = std::sqrt(static_cast<double>(lambda));
    rx = F(root * rx);
    ry = F(root * ry);
  }
  const double rxSq = Square(rx);
  const double rySq = Square(ry);

  // Centre in the ellipse's axes, on the side the flags choose, then in path coordinates.
  const float sigma = largeArc == sweep ? -1.0f : 1.0f;
  const float q = F(Divide(rxSq * rySq - rxSq * y1Sq - rySq * x1Sq, rxSq * y1Sq + rySq * x1Sq));
  const float k = q >= 0.0f ? F(sigma * std::sqrt(static_cast<double>(q))) : 0.0f;
  const float cx1 = F(Divide(static_cast<double>(rx) * y1, ry) * k);
  const float cy1 = F(-Divide(static_cast<double>(ry) * x1, rx) * k);
  const float cx = F(static_cast<double>(c) * cx1 - static_cast<double>(s) * cy1 +
                     (static_cast<double>(p1.X) + p2.X) / 2.0);
  const float cy = F(static_cast<double>(s) * cx1 + static_cast<double>(c) * cy1 +
                     (static_cast<double>(p1.Y) + p2.Y) / 2.0);

  // Start and sweep angles between the unit vectors from the centre to both ends.
  const float ux = F(Divide(static_cast<double>(x1) - cx1, rx));
  const float uy = F(Divide(static_cast<double>(y1) - cy1, ry));
  const float vx = F(Divide(-static_cast<double>(x1) - cx1, rx));
  const float vy = F(Divide(-static_cast<double>(y1) - cy1, ry));
  const double uLenSq = Square(ux) + Square(uy);
  const double vLenSq = Square(vx) + Square(vy);
  const double dot = static_cast<double>(ux) * vx + static_cast<double>(uy) * vy;
  const double cross = static_cast<double>(ux) * vy - static_cast<double>(uy) * vx;
  const double cosTheta = Divide(ux, std::sqrt(uLenSq));
  const double cosDelta = Divide(dot, std::sqrt(uLenSq * vLenSq));
  // An arc cosine of a clamped cosine lies in [0, pi] and never fails, so both are taken once both
  // quotients stand, and the angles below stay far inside the 32-bit range.
  const auto thetaAbs = static_cast<float>(ClampedArcCos(cosTheta));
  const auto deltaAbs = static_cast<float>(ClampedArcCos(cosDelta));
  const float theta = uy < 0.0f ? -thetaAbs : thetaAbs;
  float delta = cross < 0.0 ? -deltaAbs : deltaAbs;
  if (!sweep && delta > 0.0f) {
    delta = static_cast<float>(delta - kTwoPi);
  } else if (sweep && delta < 0.0f) {
    delta = static_cast<float>(delta + kTwoPi);
  }

  const std::size_t first = FPathData.size();
  AppendCenterArc(TPointF{0.0f, 0.0f}, TPointF{rx, ry}, static_cast<float>(theta * kRadToDeg),
                  static_cast<float>(delta * kRadToDeg));

  // Rotate the new entries by phi and move them onto the centre.
  for (std::size_t i = first; i < FPathData.size(); ++i) {
    const double x = FPathData[i].Point.X;
    const double y = FPathData[i].Point.Y;
    FPathData[i].Point = TPointF{F(x * c - y * s + cx), F(x * s + y * c + cy)};
  }
  NotifyChanged(true);
}

void TPathData::AddCenterArc(TPointF center, TPointF radius, float startAngle, float sweepAngle) {
  AppendCenterArc(center, radius, startAngle, sweepAngle);
}

}  // namespace px2dspx
