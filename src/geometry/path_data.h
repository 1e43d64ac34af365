// A two-dimensional vector path: building operations, transform, text form and cached bounds.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "geometry/path_types.h"

namespace px2dspx {

// The entries of a path, in order. Up to kInlineEntries of them (a usual shape outline) live
// inside the object; a longer path keeps them all on the heap.
class TPathEntries {
 public:
  TPathEntries() = default;
  // Copying re-points the copy at its own storage; there is no separate move.
  TPathEntries(const TPathEntries& other) { CopyFrom(other); }
  TPathEntries& operator=(const TPathEntries& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~TPathEntries() { Release(); }

  std::size_t size() const { return static_cast<std::size_t>(end_ - data_); }
  bool empty() const { return end_ == data_; }
  const TPathPoint& operator[](std::size_t i) const { return data_[i]; }
  TPathPoint& operator[](std::size_t i) { return data_[i]; }
  const TPathPoint& back() const { return end_[-1]; }
  const TPathPoint* begin() const { return data_; }
  const TPathPoint* end() const { return end_; }
  TPathPoint* begin() { return data_; }
  TPathPoint* end() { return end_; }

  void push_back(const TPathPoint& entry) {
    if (end_ == storageEnd_) Grow(size() + 1);
    std::construct_at(end_, entry);
    ++end_;
  }
  // Removes every entry; the storage stays.
  void clear() { end_ = data_; }
  // Room for n entries without further growth.
  void reserve(std::size_t n) {
    if (n > capacity()) Grow(n);
  }

 private:
  static constexpr std::size_t kInlineEntries = 16;

  std::size_t capacity() const { return static_cast<std::size_t>(storageEnd_ - data_); }
  // Moves the entries to heap storage for at least n entries (twice the room there was, or more).
  void Grow(std::size_t n);
  void CopyFrom(const TPathEntries& other);
  // Frees the heap storage, if any.
  void Release();

  std::array<TPathPoint, kInlineEntries> inline_;
  TPathPoint* data_ = inline_.data();
  TPathPoint* end_ = inline_.data();
  TPathPoint* storageEnd_ = inline_.data() + kInlineEntries;
};

// One path as a flat list of tagged points. Curves are stored as three CurveTo entries (two
// control points and the end), arcs as such curves; the current point is the last entry's point.
// Every coordinate is a 32-bit float; arithmetic that leaves that range raises PathError.
class TPathData {
 public:
  TPathData() = default;

  // Number of entries (each point of a curve and each close counts).
  std::size_t Count() const { return FPathData.size(); }
  // Point of the last entry, or (0, 0) for an empty path.
  TPointF LastPoint() const { return FPathData.empty() ? TPointF{} : FPathData.back().Point; }
  // Entry i, 0 <= i < Count().
  const TPathPoint& Point(std::size_t i) const { return FPathData[i]; }

  // Starts a subpath at p (or at the current point + p).
  void MoveTo(TPointF p) {
    Append(TPathPointKind::MoveTo, p);
    FStartPoint = p;
    NotifyChanged(true);
  }
  void MoveToRel(TPointF p) { MoveTo(LastPoint() + p); }
  // Straight line to p (or to the current point + p).
  void LineTo(TPointF p) {
    Append(TPathPointKind::LineTo, p);
    NotifyChanged(true);
  }
  void LineToRel(TPointF p) { LineTo(LastPoint() + p); }
  // Horizontal line to x (or by x), keeping the current Y.
  void HLineTo(float x);
  void HLineToRel(float x);
  // Vertical line to y (or by y), keeping the current X.
  void VLineTo(float y);
  void VLineToRel(float y);
  // Cubic curve; the relative form measures all three points from the current point.
  void CurveTo(TPointF controlPoint1, TPointF controlPoint2, TPointF endPoint) {
    Append(TPathPointKind::CurveTo, controlPoint1);
    Append(TPathPointKind::CurveTo, controlPoint2);
    Append(TPathPointKind::CurveTo, endPoint);
    NotifyChanged(true);
  }
  void CurveToRel(TPointF controlPoint1, TPointF controlPoint2, TPointF endPoint);
  // Cubic curve whose first control point is the second-to-last entry reflected about the last
  // one when the path holds more than two entries, else controlPoint2 itself.
  void SmoothCurveTo(TPointF controlPoint2, TPointF endPoint);
  void SmoothCurveToRel(TPointF controlPoint2, TPointF endPoint);
  // Closes the subpath: a Close entry holding the start point of the latest move.
  void ClosePath() {
    Append(TPathPointKind::Close, FStartPoint);
    NotifyChanged(true);
  }

  // Transforms every entry except Close entries; the start point of the latest move stays.
  void ApplyMatrix(const TMatrix& m);

  // Rectangle around all non-close points (curve control points included), at least 0.001 wide
  // and high; (0, 0, 0, 0) for an empty path. Cached until the next change.
  TRectF GetBounds() const;

  // Text form: "M1,2 L3,4 C... Z " with every entry followed by a blank; empty for an empty path.
  std::string Data() const;
  // Replaces the entries by those of a path text (UTF-8). Raises PathError for a bad number, a
  // value past the 32-bit range or an arc with a zero radius; the entries built before stay.
  void SetData(std::string_view utf8Text);

  // Marks the cached bounds stale when recalcBounds is true.
  void NotifyChanged(bool recalcBounds) {
    if (recalcBounds) FRecalcBounds = true;
  }

 private:
  friend class TPathParser;
  friend class TPathDataTestPeer;

  void Append(TPathPointKind kind, TPointF point) {
    FPathData.push_back(TPathPoint::Create(kind, point));
  }
  TPointF SmoothDelta() const;

  // Elliptical arc from p1 to p2 with radii r, the ellipse's x-axis rotated by angle degrees;
  // the flags choose one of the four arcs. Appended as cubic curves.
  void AddEndpointArc(TPointF p1, TPointF r, float angle, bool largeArc, bool sweep, TPointF p2);
  // Arc of the axis-aligned ellipse around center from startAngle sweeping by sweepAngle
  // (degrees), in pieces of at most a quarter turn.
  void AddCenterArc(TPointF center, TPointF radius, float startAngle, float sweepAngle);
  // The work of AddCenterArc, which the endpoint form shares without a call. This and the
  // next are inline, defined beside their only users.
  inline void AppendCenterArc(TPointF center, TPointF radius, float startAngle, float sweepAngle);
  // One cubic curve for an arc piece (radians).
  inline void AddArcSegment(float cx, float cy, float rx, float ry, float start, float sweep);

  TPointF FStartPoint;
  TPathEntries FPathData;
  mutable bool FRecalcBounds = true;
  mutable TRectF FBounds;
};

}  // namespace px2dspx
