// Tests of path building, the smooth-curve rule, the transform, the bounds and the text form.
#include "geometry/path_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/path_data_testing.h"
#include "geometry/path_error.h"

namespace px2dspx {
namespace {

// An empty path answers from fallbacks: LastPoint() gives (0, 0), and GetBounds() returns a zero
// rectangle before it looks at the cache or scans any entries.
TEST(TPathData, NewPathIsEmptyAndMeasuresFromTheOrigin) {
  TPathData path;
  EXPECT_EQ(path.Count(), 0u);
  EXPECT_EQ(path.LastPoint().X, 0.0f);
  EXPECT_EQ(path.LastPoint().Y, 0.0f);
  ExpectRect(path.GetBounds(), {0, 0, 0, 0}, "empty");
  EXPECT_EQ(path.Data(), "");

  // Closing needs no earlier move: the entry takes the start point a new path begins with, (0, 0),
  // and counts like any other.
  path.ClosePath();
  ExpectEntries(path, {{kClose, 0, 0}}, "close on a new path");

  TPathData relative;
  // The offset is added to LastPoint(), which is (0, 0) here, so the relative line ends at (3, 4).
  relative.LineToRel({3, 4});
  ExpectEntries(relative, {{kLine, 3, 4}}, "relative line on a new path");
}

// Each case builds on a fresh path and lists the whole expected content. ExpectEntries runs with
// zero tolerance, so the coordinates are values a float holds exactly.
TEST(TPathData, BuildingOperationsAppendTheirEntries) {
  struct Case {
    const char* what;
    std::function<void(TPathData&)> build;
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      {"moves and lines",
       [](TPathData& p) {
         p.MoveTo({1, 2});
         p.LineTo({3, 4});
         // Relative steps start from the last entry, whatever its kind: (3, 4) + (1, 1) gives the
         // move (4, 5), and the next line ends at (4 - 2, 5 + 0.5) = (2, 5.5).
         p.MoveToRel({1, 1});
         p.LineToRel({-2, 0.5f});
       },
       {{kMove, 1, 2}, {kLine, 3, 4}, {kMove, 4, 5}, {kLine, 2, 5.5f}}},
      {"horizontal and vertical lines keep the other coordinate",
       [](TPathData& p) {
         p.MoveTo({1, 2});
         p.HLineTo(5);
         p.VLineTo(7);
         p.HLineToRel(-1);
         p.VLineToRel(-3);
       },
       {{kMove, 1, 2}, {kLine, 5, 2}, {kLine, 5, 7}, {kLine, 4, 7}, {kLine, 4, 4}}},
      {"relative curve measures all three points from the point before it",
       [](TPathData& p) {
         p.MoveTo({10, 10});
         // If each point were measured from the one before it, the results would be 11, 13 and 16;
         // measured from (10, 10) they are 11, 12 and 13.
         p.CurveToRel({1, 1}, {2, 2}, {3, 3});
       },
       {{kMove, 10, 10}, {kCurve, 11, 11}, {kCurve, 12, 12}, {kCurve, 13, 13}}},
      {"close copies the start of the latest move, not the current point",
       [](TPathData& p) {
         p.MoveTo({1, 2});
         p.LineTo({5, 6});
         // MoveToRel passes the finished sum to MoveTo, so the remembered start point is the
         // absolute (6, 7) and not the offset (1, 1).
         p.MoveToRel({1, 1});
         p.LineTo({9, 9});
         p.ClosePath();
       },
       {{kMove, 1, 2}, {kLine, 5, 6}, {kMove, 6, 7}, {kLine, 9, 9}, {kClose, 6, 7}}},
  };
  for (const Case& c : cases) {
    TPathData path;
    c.build(path);
    ExpectEntries(path, c.entries, c.what);
  }
}

// The rule looks at the number of entries and not at their kinds. With more than two, the first
// control point is last + (last - previous); otherwise the second control point serves twice.
TEST(TPathData, SmoothCurveReflectsOnlyWhenMoreThanTwoEntriesExist) {
  struct Case {
    const char* what;
    std::function<void(TPathData&)> build;
    std::vector<Entry> curve;  // the last three entries
  };
  const Case cases[] = {
      {"one entry: the second control point is the first too",
       [](TPathData& p) {
         p.MoveTo({0, 0});
         p.SmoothCurveTo({10, 10}, {20, 0});
       },
       {{kCurve, 10, 10}, {kCurve, 10, 10}, {kCurve, 20, 0}}},
      {"two entries: still no reflection",
       [](TPathData& p) {
         p.MoveTo({0, 0});
         p.LineTo({10, 0});
         // Two entries are just below the threshold. A reflection would have put the first control
         // point at (20, 0).
         p.SmoothCurveTo({30, 10}, {40, 0});
       },
       {{kCurve, 30, 10}, {kCurve, 30, 10}, {kCurve, 40, 0}}},
      {"three entries: the second-to-last line end is reflected",
       [](TPathData& p) {
         p.MoveTo({0, 0});
         p.LineTo({10, 0});
         p.LineTo({20, 0});
         // The last two entries differ by (10, 0), so the first control point is (20, 0) + (10, 0)
         // = (30, 0).
         p.SmoothCurveTo({30, 10}, {40, 0});
       },
       {{kCurve, 30, 0}, {kCurve, 30, 10}, {kCurve, 40, 0}}},
      {"a move before a line is reflected like any entry",
       [](TPathData& p) {
         p.MoveTo({100, 100});
         p.MoveTo({0, 0});
         p.LineTo({10, 5});
         // The difference is taken from a move to a line: (10, 5) - (0, 0), added to (10, 5),
         // gives (20, 10).
         p.SmoothCurveTo({0, 0}, {1, 1});
       },
       {{kCurve, 20, 10}, {kCurve, 0, 0}, {kCurve, 1, 1}}},
      {"after a curve its second control point is reflected",
       [](TPathData& p) {
         p.MoveTo({0, 0});
         p.CurveTo({0, 10}, {10, 10}, {10, 0});
         // The curve left three entries, so the one before the last is its second control point
         // (10, 10). The difference (0, -10) added to (10, 0) gives (10, -10).
         p.SmoothCurveTo({20, -10}, {20, 0});
       },
       {{kCurve, 10, -10}, {kCurve, 20, -10}, {kCurve, 20, 0}}},
      {"relative, three entries: reflected, others relative to the current point",
       [](TPathData& p) {
         p.MoveTo({0, 0});
         p.LineTo({10, 0});
         p.LineTo({20, 0});
         // Here the bare difference (10, 0) goes to CurveToRel, which adds the current point (20,
         // 0) to all three points. Adding the current point beforehand as well would count it
         // twice.
         p.SmoothCurveToRel({10, 10}, {20, 0});
       },
       {{kCurve, 30, 0}, {kCurve, 30, 10}, {kCurve, 40, 0}}},
      {"relative, one entry: the second control point is the first too",
       [](TPathData& p) {
         p.MoveTo({5, 5});
         p.SmoothCurveToRel({1, 1}, {2, 0});
       },
       {{kCurve, 6, 6}, {kCurve, 6, 6}, {kCurve, 7, 5}}},
  };
  for (const Case& c : cases) {
    TPathData path;
    c.build(path);
    // Count() is unsigned, so the subtraction of 3 below would wrap around on a shorter path; the
    // assertion ends the test first.
    ASSERT_GE(path.Count(), 3u) << c.what;
    for (std::size_t i = 0; i < 3; ++i) {
      const TPathPoint& got = path.Point(path.Count() - 3 + i);
      EXPECT_EQ(got.Kind, c.curve[i].kind) << c.what;
      EXPECT_EQ(got.Point.X, c.curve[i].x) << c.what << " point " << i;
      EXPECT_EQ(got.Point.Y, c.curve[i].y) << c.what << " point " << i;
    }
  }
}

// A Close entry holds a copy of the start point, and both that copy and the remembered start point
// keep their old values through a transform.
TEST(TPathData, ApplyMatrixMovesAllButCloseEntries) {
  TPathData path;
  path.MoveTo({1, 2});
  path.LineTo({5, 6});
  path.ClosePath();
  EXPECT_EQ(path.LastPoint().X, 1.0f);
  EXPECT_EQ(path.LastPoint().Y, 2.0f);

  path.ApplyMatrix(TMatrix{1, 0, 0, 0, 1, 0, 10, 10, 1});
  ExpectEntries(path, {{kMove, 11, 12}, {kLine, 15, 16}, {kClose, 1, 2}}, "translated");
  path.ClosePath();  // the start point is not transformed either
  EXPECT_EQ(path.Point(3).Point.X, 1.0f);
  EXPECT_EQ(path.Point(3).Point.Y, 2.0f);

  // Row vector times matrix: X' = X*m11 + Y*m21 + m31, Y' = X*m12 + Y*m22 + m32.
  TPathData turned;
  turned.MoveTo({1, 2});
  // By the formula above, X' = 1*0 + 2*(-1) + 3 = 1 and Y' = 1*1 + 2*0 + 4 = 5.
  turned.ApplyMatrix(TMatrix{0, 1, 0, -1, 0, 0, 3, 4, 1});
  ExpectEntries(turned, {{kMove, 1, 5}}, "quarter turn plus translation");
}

// The rectangle encloses the stored points, not the drawn curve, and a side of 0.001 or less is
// widened by moving Right or Bottom while Left and Top stay.
TEST(TPathData, BoundsEncloseTheControlPolygonWithAMinimumExtent) {
  struct Case {
    const char* what;
    std::function<void(TPathData&)> build;
    TRectF bounds;
  };
  const Case cases[] = {
      {"single move",
       [](TPathData& p) {
         p.MoveTo({5, 5});
       },
       {5, 5, 5.001f, 5.001f}},
      {"curve control points count",
       [](TPathData& p) {
         p.MoveTo({0, 0});
         // The curve itself only reaches Y = -7.5; the top of -10 comes from its control points.
         p.CurveTo({0, -10}, {10, -10}, {10, 0});
       },
       {0, -10, 10, 0}},
      {"only close entries",
       [](TPathData& p) {
         // The path isn't empty, so the early return doesn't apply, yet every entry is skipped.
         // The start values come back unchanged as an inverted rectangle; its width of -131070 has
         // a large absolute value, so nothing is widened.
         p.ClosePath();
         p.ClosePath();
       },
       {65535, 65535, -65535, -65535}},
      {"coordinates beyond the start values",
       [](TPathData& p) {
         // 70000 isn't below the starting low of 65535, so Left and Top keep the start value while
         // Right and Bottom take the point.
         p.MoveTo({70000, 70000});
       },
       {65535, 65535, 70000, 70000}},
      {"negative beyond the start values",
       [](TPathData& p) {
         p.MoveTo({-70000, -70000});
       },
       {-70000, -70000, -65535, -65535}},
      {"close entries are skipped",
       [](TPathData& p) {
         p.MoveTo({-5, 3});
         p.LineTo({-5, 0});
         p.MoveTo({100, 100});
         p.ClosePath();
         // The other entries become (-105, -97), (-105, -100) and (0, 0). Counting the close would
         // raise Right and Bottom to 100.
         p.ApplyMatrix(TMatrix{1, 0, 0, 0, 1, 0, -100, -100, 1});  // close keeps (100, 100)
       },
       {-105, -100, 0, 0}},
      {"thin line widened only across",
       [](TPathData& p) {
         p.MoveTo({1, 2});
         // The width is about 0.0005, so Right becomes 1 + 0.001; the height of 6 is left alone.
         p.LineTo({1.0005f, 8});
       },
       {1, 2, 1.001f, 8}},
  };
  for (const Case& c : cases) {
    TPathData path;
    c.build(path);
    ExpectRect(path.GetBounds(), c.bounds, c.what);
  }
}

// The planted rectangle (7, 7, 7, 7) can't result from these points, so seeing it proves the cache
// was used, and losing it proves a fresh scan.
TEST(TPathData, BoundsAreCachedUntilTheNextChange) {
  TPathData path;
  path.MoveTo({1, 1});
  path.LineTo({4, 5});
  ExpectRect(path.GetBounds(), {1, 1, 4, 5}, "first call");

  // A second call without a change returns the cached rectangle as it stands.
  TPathDataTestPeer::OverwriteCachedBounds(path, {7, 7, 7, 7});
  ExpectRect(path.GetBounds(), {7, 7, 7, 7}, "cached");
  // Passing false leaves the stale flag as it was; it doesn't clear or set it.
  path.NotifyChanged(false);
  ExpectRect(path.GetBounds(), {7, 7, 7, 7}, "not marked stale");

  path.LineTo({-2, 3});
  ExpectRect(path.GetBounds(), {-2, 1, 4, 5}, "recomputed after a line");
  TPathDataTestPeer::OverwriteCachedBounds(path, {7, 7, 7, 7});
  // The default matrix leaves these coordinates as they are, so the planted rectangle disappears
  // only because ApplyMatrix marks the bounds stale.
  path.ApplyMatrix(TMatrix{});
  ExpectRect(path.GetBounds(), {-2, 1, 4, 5}, "recomputed after a transform");
  TPathDataTestPeer::OverwriteCachedBounds(path, {7, 7, 7, 7});
  path.NotifyChanged(true);
  ExpectRect(path.GetBounds(), {-2, 1, 4, 5}, "recomputed when marked stale");
}

// The largest finite float is about 3.4e38. Besides the error itself, each case checks how many
// entries remain after the throw.
TEST(TPathData, ResultsPastTheSingleRangeOverflow) {
  struct Case {
    const char* what;
    std::function<void(TPathData&)> build;
    std::size_t entriesLeft;
  };
  const Case cases[] = {
      {"relative line",
       [](TPathData& p) {
         p.MoveTo({3e38f, 0});
         // The sum 6e38 is formed before LineTo is entered, so nothing is appended and only the
         // move remains.
         p.LineToRel({3e38f, 0});
       },
       1},
      {"relative move",
       [](TPathData& p) {
         p.MoveTo({0, -3e38f});
         p.MoveToRel({0, -3e38f});
       },
       1},
      {"relative curve appends none of its points",
       [](TPathData& p) {
         p.MoveTo({3e38f, 0});
         // The first two points fit; only the end, at 4e38, overflows. CurveToRel forms all three
         // sums before it appends, so no partial curve is left behind.
         p.CurveToRel({0, 0}, {0, 0}, {1e38f, 0});
       },
       1},
      {"smooth reflection",
       [](TPathData& p) {
         p.MoveTo({-3e38f, 0});
         p.LineTo({0, 0});
         p.LineTo({3e38f, 0});
         // Three entries are needed to reach the reflection. The difference 3e38 still fits, but
         // adding it to the last point gives 6e38.
         p.SmoothCurveTo({0, 0}, {0, 0});
       },
       3},
      {"transform",
       [](TPathData& p) {
         p.MoveTo({1e38f, 0});
         p.ApplyMatrix(TMatrix{10, 0, 0, 0, 1, 0, 0, 0, 1});
       },
       1},
      {"width of the bounds",
       [](TPathData& p) {
         // Both ends fit in a float; their distance of 6e38 is computed in double and fails when
         // narrowed.
         p.MoveTo({-3e38f, 0});
         p.LineTo({3e38f, 0});
         p.GetBounds();
       },
       2},
  };
  for (const Case& c : cases) {
    TPathData path;
    try {
      c.build(path);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const PathError& e) {
      EXPECT_EQ(e.ErrorKind(), PathError::Kind::Overflow) << c.what;
      EXPECT_STREQ(e.what(), "Floating point overflow") << c.what;
      EXPECT_STREQ(e.TypeName(), "FloatOverflowError") << c.what;
    }
    // Checked after the handler, because the path must stay usable with its earlier entries once
    // the error has been caught.
    EXPECT_EQ(path.Count(), c.entriesLeft) << c.what;
  }
}

// Paths short enough to stay inside the object, at its limit, just past it and far past it: the
// entries stay in order through growth, copies, reuse by a new text and assignment.
TEST(TPathData, EntriesSurviveGrowthCopiesAndReuse) {
  // The path holds lines + 2 entries, and 16 fit inside the object. With 15 lines the close is the
  // entry that forces growth; with 16 it is the last line. Room then doubles, 16 to 32 to 64, so
  // 40 and 1000 lines grow repeatedly.
  for (const int lines : {0, 1, 15, 16, 40, 1000}) {
    const std::string what = std::to_string(lines) + " lines";
    TPathData path;
    path.MoveTo({-1, -2});
    std::vector<Entry> expected = {{kMove, -1, -2}};
    for (int i = 0; i < lines; ++i) {
      path.LineTo({static_cast<float>(i), static_cast<float>(2 * i)});
      expected.push_back({kLine, static_cast<float>(i), static_cast<float>(2 * i)});
    }
    path.ClosePath();
    expected.push_back({kClose, -1, -2});
    ExpectEntries(path, expected, what);

    const TPathData copy(path);
    ExpectEntries(copy, expected, what + ", copy");
    TPathData assigned;
    // The target already has an entry, which assignment must drop rather than append to.
    assigned.LineTo({5, 5});
    assigned = path;
    ExpectEntries(assigned, expected, what + ", assigned");
    const TPathData& same = assigned;
    // Source and target are one object. Without the identity check in operator=, CopyFrom would
    // clear the entries before reading them and leave the path empty.
    assigned = same;
    ExpectEntries(assigned, expected, what + ", assigned to itself");

    // A new text replaces the entries, whatever room the old ones took.
    path.SetData("M 1 2 L 3 4");
    ExpectEntries(path, {{kMove, 1, 2}, {kLine, 3, 4}}, what + ", new text");
    // The copy has storage of its own, so rewriting the original must not reach it.
    ExpectEntries(copy, expected, what + ", copy after the original changed");
  }
}

TEST(TPathData, TextFormWritesEachEntryFollowedByABlank) {
  TPathData path;
  path.MoveTo({1, 2});
  path.LineTo({3, 4});
  path.ClosePath();
  EXPECT_EQ(path.Data(), "M1,2 L3,4 Z ");

  TPathData curve;
  curve.MoveTo({0.1f, 2.5f});
  curve.CurveTo({0, -10}, {10, -10}, {-0.25f, 1e6f});
  curve.LineTo({123456789.0f, 0});
  // Floats are widened to double and written with up to 15 digits, so 0.1f shows its stored value,
  // and 123456789 appears as 123456792, the nearest float. The curve's three entries share one C.
  EXPECT_EQ(curve.Data(), "M0.100000001490116,2.5 C0,-10 10,-10 -0.25,1000000 L123456792,0 ");

  // The text reads back into the same entries.
  TPathData copy;
  // Nine significant digits are enough to identify a float, so text with up to 15 restores the
  // same values and the comparison can be exact.
  copy.SetData(curve.Data());
  ExpectEntries(copy,
                {{kMove, 0.1f, 2.5f},
                 {kCurve, 0, -10},
                 {kCurve, 10, -10},
                 {kCurve, -0.25f, 1e6f},
                 {kLine, 123456789.0f, 0}},
                "read back");
}

// SetData replaces the entries but not the remembered start point, so a text that begins with Z
// closes at (7, 8) from the old content.
TEST(TPathData, WritingDataKeepsTheStartPointOfEarlierContent) {
  TPathData path;
  path.MoveTo({7, 8});
  path.LineTo({1, 1});
  path.SetData("Z");
  ExpectEntries(path, {{kClose, 7, 8}}, "close before any move");
}

// Kinds must match exactly, while the coordinate tolerance grows with magnitude: near 1 a
// difference of 0.000001 passes and 0.00001 doesn't; near a million, 1 passes and 2 doesn't. Close
// to zero a tiny absolute limit applies, between 6e-37 and 7e-37.
TEST(TPathPoint, EqualityIsTolerant) {
  struct Case {
    TPathPoint a, b;
    bool equal;
  };
  const Case cases[] = {
      {TPathPoint::Create(kLine, {1, 1}), TPathPoint::Create(kLine, {1, 1}), true},
      {TPathPoint::Create(kLine, {1, 1}), TPathPoint::Create(kLine, {1.000001f, 1}), true},
      {TPathPoint::Create(kLine, {1, 1}), TPathPoint::Create(kLine, {1, 1.00001f}), false},
      {TPathPoint::Create(kLine, {1, 1}), TPathPoint::Create(kMove, {1, 1}), false},
      {TPathPoint::Create(kLine, {0, 0}), TPathPoint::Create(kLine, {6e-37f, -6e-37f}), true},
      {TPathPoint::Create(kLine, {0, 0}), TPathPoint::Create(kLine, {0, 7e-37f}), false},
      {TPathPoint::Create(kLine, {-1e6f, 0}), TPathPoint::Create(kLine, {-1000001.0f, 0}), true},
      {TPathPoint::Create(kLine, {-1e6f, 0}), TPathPoint::Create(kLine, {-1000002.0f, 0}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal)
        << c.a.Point.X << "," << c.a.Point.Y << " vs " << c.b.Point.X << "," << c.b.Point.Y;
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(PathError, TypeNamesAndFloatMessages) {
  struct Case {
    PathError::Kind kind;
    const char* typeName;
    const char* message;
  };
  constexpr Case kCases[] = {
      {PathError::Kind::Overflow, "FloatOverflowError", "Floating point overflow"},
      {PathError::Kind::DivideByZero, "FloatDivideByZeroError", "Floating point division by zero"},
      {PathError::Kind::InvalidOperation, "FloatInvalidOperationError",
       "Invalid floating point operation"},
  };
  for (const Case& c : kCases) {
    try {
      RaiseFloatError(c.kind);
    } catch (const PathError& e) {
      EXPECT_EQ(e.ErrorKind(), c.kind);
      EXPECT_STREQ(e.TypeName(), c.typeName);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Built directly, because RaiseFloatError would turn the Convert kind into InvalidOperation.
  EXPECT_STREQ(PathError(PathError::Kind::Convert, "x").TypeName(), "ConvertError");
}

}  // namespace
}  // namespace px2dspx
