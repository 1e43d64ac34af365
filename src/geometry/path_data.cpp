// Path building, transform, text form and bounds.
#include "geometry/path_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "geometry/path_error.h"
#include "geometry/path_parser.h"

namespace px2dspx {
namespace {

// Bounds start from these finite values, so a coordinate beyond them on the far side is ignored.
constexpr float kBoundsStart = 65535.0f;
// Smallest width and height of the bounds.
constexpr double kMinExtent = 0.001;

// Appends the coordinate in general notation, up to 15 significant digits, "." as decimal point.
void AppendCoordinate(std::string& out, float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    static_cast<double>(value), std::chars_format::general, 15);
  out.append(buffer.data(), result.ptr);
}

void AppendPoint(std::string& out, TPointF p) {
  AppendCoordinate(out, p.X);
  out += ',';
  AppendCoordinate(out, p.Y);
  out += ' ';
}

}  // namespace

void TPathEntries::Grow(std::size_t n) {
  const std::size_t count = size();
  const std::size_t room = std::max(n, 2 * capacity());
  TPathPoint* const storage = std::allocator<TPathPoint>().allocate(room);
  std::uninitialized_copy(data_, end_, storage);
  Release();
  data_ = storage;
  end_ = storage + count;
  storageEnd_ = storage + room;
}

void TPathEntries::CopyFrom(const TPathEntries& other) {
  clear();
  reserve(other.size());
  end_ = std::uninitialized_copy(other.begin(), other.end(), data_);
}

void TPathEntries::Release() {
  if (data_ != inline_.data()) std::allocator<TPathPoint>().deallocate(data_, capacity());
}

void TPathData::HLineTo(float x) { LineTo({x, LastPoint().Y}); }

void TPathData::HLineToRel(float x) { LineToRel({x, 0.0f}); }

void TPathData::VLineTo(float y) { LineTo({LastPoint().X, y}); }

void TPathData::VLineToRel(float y) { LineToRel({0.0f, y}); }

void TPathData::CurveToRel(TPointF controlPoint1, TPointF controlPoint2, TPointF endPoint) {
  const TPointF last = LastPoint();
  // All three sums first: an overflow leaves the path unchanged.
  const TPointF c1 = last + controlPoint1;
  const TPointF c2 = last + controlPoint2;
  const TPointF end = last + endPoint;
  CurveTo(c1, c2, end);
}

TPointF TPathData::SmoothDelta() const {
  // The last entry minus the one before it, whatever their kinds.
  return FPathData[FPathData.size() - 1].Point - FPathData[FPathData.size() - 2].Point;
}

void TPathData::SmoothCurveTo(TPointF controlPoint2, TPointF endPoint) {
  const TPointF first = FPathData.size() > 2 ? LastPoint() + SmoothDelta() : controlPoint2;
  CurveTo(first, controlPoint2, endPoint);
}

void TPathData::SmoothCurveToRel(TPointF controlPoint2, TPointF endPoint) {
  const TPointF first = FPathData.size() > 2 ? SmoothDelta() : controlPoint2;
  CurveToRel(first, controlPoint2, endPoint);
}

void TPathData::ApplyMatrix(const TMatrix& m) {
  for (TPathPoint& entry : FPathData) {
    if (entry.Kind != TPathPointKind::Close) entry.Point = Transform(entry.Point, m);
  }
  NotifyChanged(true);
}

TRectF TPathData::GetBounds() const {
  if (FPathData.empty()) return TRectF{};
  if (!FRecalcBounds) return FBounds;

  // X and Y side by side in the two lanes of one value, so that a point is compared in one step;
  // each lane takes the point's coordinate where it is below the lowest (above the highest) so far.
  using Pair = float __attribute__((vector_size(8)));
  Pair low = {kBoundsStart, kBoundsStart};
  Pair high = {-kBoundsStart, -kBoundsStart};
  for (const TPathPoint& entry : FPathData) {
    if (entry.Kind == TPathPointKind::Close) continue;
    const Pair p = {entry.Point.X, entry.Point.Y};
    low = p < low ? p : low;
    high = p > high ? p : high;
  }
  TRectF r{low[0], low[1], high[0], high[1]};
  const float width = ToSingle(static_cast<double>(r.Right) - r.Left);
  if (std::fabs(width) <= kMinExtent) r.Right = ToSingle(r.Left + kMinExtent);
  const float height = ToSingle(static_cast<double>(r.Bottom) - r.Top);
  if (std::fabs(height) <= kMinExtent) r.Bottom = ToSingle(r.Top + kMinExtent);

  FBounds = r;
  FRecalcBounds = false;
  return r;
}

std::string TPathData::Data() const {
  std::string out;
  if (FPathData.empty()) return out;
  out.reserve(FPathData.size() * 12);
  const std::size_t n = FPathData.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TPathPoint& entry = FPathData[i];
    switch (entry.Kind) {
      case TPathPointKind::MoveTo:
        out += 'M';
        AppendPoint(out, entry.Point);
        break;
      case TPathPointKind::LineTo:
        out += 'L';
        AppendPoint(out, entry.Point);
        break;
      case TPathPointKind::CurveTo: {
        // A curve's three entries make one command; the cursor moves past the other two.
        out += 'C';
        const std::size_t end = i + 3 < n ? i + 3 : n;
        for (std::size_t j = i; j < end; ++j) AppendPoint(out, FPathData[j].Point);
        i = end - 1;
        break;
      }
      case TPathPointKind::Close:
        out += "Z ";
        break;
    }
  }
  return out;
}

void TPathData::SetData(std::string_view utf8Text) {
  TPathParser parser(*this);
  parser.Parse(utf8Text);
}

}  // namespace px2dspx
