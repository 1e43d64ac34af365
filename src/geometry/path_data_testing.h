// Test support: entries of a path as comparable values, and access to the path's private parts.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "geometry/path_data.h"

namespace px2dspx {

// Reaches the centre-form arc operation and the bounds cache of a path.
class TPathDataTestPeer {
 public:
  static void AddCenterArc(TPathData& path, TPointF center, TPointF radius, float start,
                           float sweep) {
    path.AddCenterArc(center, radius, start, sweep);
  }
  static void OverwriteCachedBounds(TPathData& path, TRectF bounds) { path.FBounds = bounds; }
};

// One expected entry.
struct Entry {
  TPathPointKind kind;
  float x, y;
};

constexpr TPathPointKind kMove = TPathPointKind::MoveTo;
constexpr TPathPointKind kLine = TPathPointKind::LineTo;
constexpr TPathPointKind kCurve = TPathPointKind::CurveTo;
constexpr TPathPointKind kClose = TPathPointKind::Close;

// The path holds exactly these entries; coordinates within tolerance (0: bit-exact values).
inline void ExpectEntries(const TPathData& path, const std::vector<Entry>& expected,
                          std::string_view what, float tolerance = 0.0f) {
  ASSERT_EQ(path.Count(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TPathPoint& got = path.Point(i);
    EXPECT_EQ(got.Kind, expected[i].kind) << what << " entry " << i;
    if (tolerance == 0.0f) {
      EXPECT_EQ(got.Point.X, expected[i].x) << what << " entry " << i;
      EXPECT_EQ(got.Point.Y, expected[i].y) << what << " entry " << i;
    } else {
      EXPECT_NEAR(got.Point.X, expected[i].x, tolerance) << what << " entry " << i;
      EXPECT_NEAR(got.Point.Y, expected[i].y, tolerance) << what << " entry " << i;
    }
  }
}

inline void ExpectRect(const TRectF& got, const TRectF& expected, std::string_view what) {
  EXPECT_EQ(got.Left, expected.Left) << what;
  EXPECT_EQ(got.Top, expected.Top) << what;
  EXPECT_EQ(got.Right, expected.Right) << what;
  EXPECT_EQ(got.Bottom, expected.Bottom) << what;
}

}  // namespace px2dspx
