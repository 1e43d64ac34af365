// Tests of elliptical arcs: centre conversion, flags, rotation, quarter-turn pieces and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/path_data.h"
#include "geometry/path_data_testing.h"
#include "geometry/path_error.h"

namespace px2dspx {
namespace {

constexpr float kTolerance = 1e-4f;
// Distance of a quarter circle's control points from their end points, per unit radius.
constexpr float kQuarterKappa = 0.5522847f;
constexpr float kK5 = 5 * kQuarterKappa;
constexpr float kSqrt3x5 = 8.660254f;  // 10 * sin 60 degrees

TEST(EndpointArc, BecomesQuarterTurnCurvesOnTheChosenSide) {
  // The semicircles of radius 5 around (5, 0) from (0, 0) to (10, 0): through (5, -5) for a
  // positive sweep, through (5, 5) for a negative one.
  const std::vector<Entry> upperHalf = {
      {kMove, 0, 0},         {kCurve, 0, -kK5},  {kCurve, 5 - kK5, -5}, {kCurve, 5, -5},
      {kCurve, 5 + kK5, -5}, {kCurve, 10, -kK5}, {kCurve, 10, 0}};
  const std::vector<Entry> lowerHalf = {{kMove, 0, 0},  {kCurve, 0, kK5},     {kCurve, 5 - kK5, 5},
                                        {kCurve, 5, 5}, {kCurve, 5 + kK5, 5}, {kCurve, 10, kK5},
                                        {kCurve, 10, 0}};
  struct Case {
    const char* text;
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      // Semicircle of radius 5 around (5, 0), positive sweep: through (5, -5).
      {"M 0 0 A 5 5 0 0 1 10 0", upperHalf},
      // Negative sweep: the other half, through (5, 5).
      {"M 0 0 A 5 5 0 0 0 10 0", lowerHalf},
      // Radii too small for the chord grow to 5.
      {"M 0 0 A 1 1 0 0 1 10 0", upperHalf},
      // Flags other than exactly 1 are false.
      {"M 0 0 A 5 5 0 0 2 10 0", lowerHalf},
      {"M 0 0 A 5 5 0 0 0.5 10 0", lowerHalf},
      // Radius 10 over a chord of 10: the small arc is 60 degrees around (5, 8.66), one piece.
      {"M 0 0 A 10 10 0 0 1 10 0",
       {{kMove, 0, 0},
        {kCurve, 3.094011f, -1.786328f},
        {kCurve, 6.905989f, -1.786328f},
        {kCurve, 10, 0}}},
  };
  for (const Case& c : cases) {
    TPathData path;
    path.SetData(c.text);
    ExpectEntries(path, c.entries, c.text, kTolerance);
  }
}

TEST(EndpointArc, LargeArcTakesTheLongWayInPieces) {
  struct Case {
    const char* text;
    std::vector<Entry> pieceEnds;  // entries 3, 6, 9 and 12
  };
  const Case cases[] = {
      // Around (5, -8.66) from 120 degrees sweeping 300: 90, 90, 90 and 30 degrees.
      {"M 0 0 A 10 10 0 1 1 10 0",
       {{kCurve, 5 - kSqrt3x5, -kSqrt3x5 - 5},
        {kCurve, 10, -2 * kSqrt3x5},
        {kCurve, 5 + kSqrt3x5, -kSqrt3x5 + 5},
        {kCurve, 10, 0}}},
      // Around (5, 8.66) from -120 degrees sweeping -300.
      {"M 0 0 A 10 10 0 1 0 10 0",
       {{kCurve, 5 - kSqrt3x5, kSqrt3x5 + 5},
        {kCurve, 10, 2 * kSqrt3x5},
        {kCurve, 5 + kSqrt3x5, kSqrt3x5 - 5},
        {kCurve, 10, 0}}},
  };
  for (const Case& c : cases) {
    TPathData path;
    path.SetData(c.text);
    ASSERT_EQ(path.Count(), 13u) << c.text;
    for (std::size_t k = 0; k < 4; ++k) {
      const TPointF p = path.Point(3 * k + 3).Point;
      EXPECT_NEAR(p.X, c.pieceEnds[k].x, kTolerance) << c.text << " piece " << k;
      EXPECT_NEAR(p.Y, c.pieceEnds[k].y, kTolerance) << c.text << " piece " << k;
    }
  }

  // Small arc with negative sweep: one piece below the chord.
  TPathData small;
  small.SetData("M 0 0 A 10 10 0 0 0 10 0");
  ExpectEntries(small,
                {{kMove, 0, 0},
                 {kCurve, 3.094011f, 1.786328f},
                 {kCurve, 6.905989f, 1.786328f},
                 {kCurve, 10, 0}},
                "small arc, negative sweep", kTolerance);
}

TEST(EndpointArc, RotationTurnsTheEllipseAxes) {
  // The ellipse's long axis (10) turned onto +Y: half of it from (0, 0) to (0, 20) around
  // (0, 10), its short half-axis of 5 reached at (5, 10).
  TPathData path;
  path.SetData("M 0 0 A 10 5 90 0 1 0 20");
  ASSERT_EQ(path.Count(), 7u);
  EXPECT_NEAR(path.Point(3).Point.X, 5, kTolerance);
  EXPECT_NEAR(path.Point(3).Point.Y, 10, kTolerance);
  EXPECT_NEAR(path.Point(6).Point.X, 0, kTolerance);
  EXPECT_NEAR(path.Point(6).Point.Y, 20, kTolerance);
  const TRectF bounds = path.GetBounds();
  EXPECT_NEAR(bounds.Left, 0, kTolerance);
  EXPECT_NEAR(bounds.Right, 5, kTolerance);
}

TEST(EndpointArc, SignsOfRadiiAndRelativeEndsGiveTheSameArc) {
  TPathData reference;
  reference.SetData("M 0 0 A 5 5 0 0 1 10 0");
  for (const char* text :
       {"M 0 0 a 5 5 0 0 1 10 0", "M 0 0 A -5 5 0 0 1 10 0", "M 0 0 A 5 -5 0 0 1 10 0",
        "M 0 0 A -5 -5 0 0 1 10 0", "M0,0A5,5,0,0,1,10,0"}) {
    TPathData path;
    path.SetData(text);
    ASSERT_EQ(path.Count(), reference.Count()) << text;
    for (std::size_t i = 0; i < path.Count(); ++i) {
      EXPECT_EQ(path.Point(i).Point.X, reference.Point(i).Point.X) << text << " entry " << i;
      EXPECT_EQ(path.Point(i).Point.Y, reference.Point(i).Point.Y) << text << " entry " << i;
    }
  }
  const TRectF bounds = reference.GetBounds();
  EXPECT_NEAR(bounds.Left, 0, kTolerance);
  EXPECT_NEAR(bounds.Top, -5, kTolerance);
  EXPECT_NEAR(bounds.Right, 10, kTolerance);
  EXPECT_NEAR(bounds.Bottom, 0, kTolerance);
}

TEST(EndpointArc, EqualEndsAppendNothing) {
  // Equal under the tolerant comparison, even with a zero radius that would fail otherwise.
  for (const char* text : {"M 10 10 A 5 5 0 0 1 10 10", "M 10 10 A 5 5 0 0 1 10.000001 10",
                           "M 1 1 A 0 0 0 0 1 1 1", "M 3 4 a 5 5 0 1 1 0 0"}) {
    TPathData path;
    path.SetData(text);
    EXPECT_EQ(path.Count(), 1u) << text;
  }
  // On an empty path the arc starts at the origin.
  TPathData empty;
  empty.SetData("A 5 5 0 0 1 0 0");
  EXPECT_EQ(empty.Count(), 0u);
  TPathData fromOrigin;
  fromOrigin.SetData("A 5 5 0 0 1 10 0");
  ASSERT_EQ(fromOrigin.Count(), 6u);
  EXPECT_NEAR(fromOrigin.Point(2).Point.Y, -5, kTolerance);
}

TEST(EndpointArc, ZeroRadiusAndHugeIntermediatesFail) {
  struct Case {
    const char* text;
    PathError::Kind kind;
    const char* typeName;
    const char* message;
  };
  constexpr Case kCases[] = {
      // Offset along the zero axis: division by zero; no offset along it either: 0/0.
      {"M 0 0 A 0 5 0 0 1 10 0", PathError::Kind::DivideByZero, "FloatDivideByZeroError",
       "Floating point division by zero"},
      {"M 0 0 A 5 0 0 0 1 10 0", PathError::Kind::InvalidOperation, "FloatInvalidOperationError",
       "Invalid floating point operation"},
      {"M 0 0 A 0 5 0 0 1 0 10", PathError::Kind::InvalidOperation, "FloatInvalidOperationError",
       "Invalid floating point operation"},
      {"M 0 0 A 5 0 0 0 1 0 10", PathError::Kind::DivideByZero, "FloatDivideByZeroError",
       "Floating point division by zero"},
      {"M 0 0 A 0 0 0 0 1 10 10", PathError::Kind::DivideByZero, "FloatDivideByZeroError",
       "Floating point division by zero"},
      // Radii far beyond the chord: the centre's offset factor leaves the 32-bit range.
      {"M 0 0 A 1e30 1e30 0 0 1 1 0", PathError::Kind::Overflow, "FloatOverflowError",
       "Floating point overflow"},
  };
  for (const Case& c : kCases) {
    TPathData path;
    try {
      path.SetData(c.text);
      ADD_FAILURE() << c.text << ": no error";
    } catch (const PathError& e) {
      EXPECT_EQ(e.ErrorKind(), c.kind) << c.text;
      EXPECT_STREQ(e.TypeName(), c.typeName) << c.text;
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
    EXPECT_EQ(path.Count(), 1u) << c.text << ": the move before the arc stays";
  }
}

TEST(CenterArc, SplitsIntoQuarterTurnsWithASmallAllowanceForTheLast) {
  constexpr double kDeg = std::numbers::pi / 180.0;
  struct Case {
    float start, sweep;
    std::size_t pieces;
    double endAngle;  // degrees, where the last piece ends
  };
  constexpr Case kCases[] = {
      {0, 90, 1, 90},        {0, 90.5f, 1, 90.5}, {0, 95, 2, 95},       {0, -95, 2, -95},
      {0, 360, 4, 360},      {0, 400, 4, 360},    {0, -400, 4, -360},   {0, 270.5f, 3, 270.5},
      {0, 270.6f, 4, 270.6}, {400, 90, 1, 130},   {-400, -90, 1, -130}, {30, 180, 2, 210},
  };
  for (const Case& c : kCases) {
    TPathData path;
    TPathDataTestPeer::AddCenterArc(path, {0, 0}, {1, 1}, c.start, c.sweep);
    EXPECT_EQ(path.Count(), 3 * c.pieces) << c.start << " sweeping " << c.sweep;
    if (path.Count() == 0) continue;
    const TPointF end = path.LastPoint();
    EXPECT_NEAR(end.X, std::cos(c.endAngle * kDeg), kTolerance)
        << c.start << " sweeping " << c.sweep;
    EXPECT_NEAR(end.Y, std::sin(c.endAngle * kDeg), kTolerance)
        << c.start << " sweeping " << c.sweep;
  }

  for (float sweep : {1e-12f, -1e-12f, 0.0f}) {
    TPathData path;
    TPathDataTestPeer::AddCenterArc(path, {0, 0}, {1, 1}, 0, sweep);
    EXPECT_EQ(path.Count(), 0u) << sweep;
  }
}

TEST(CenterArc, QuarterPieceHasTheUsualControlPoints) {
  // Quarter of the ellipse with radii (2, 1) around (10, 20), from 0 to 90 degrees.
  TPathData path;
  TPathDataTestPeer::AddCenterArc(path, {10, 20}, {2, 1}, 0, 90);
  ExpectEntries(
      path,
      {{kCurve, 12, 20 + kQuarterKappa}, {kCurve, 10 + 2 * kQuarterKappa, 21}, {kCurve, 10, 21}},
      "quarter piece", 1e-5f);
}

}  // namespace
}  // namespace px2dspx
