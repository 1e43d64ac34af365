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
    if (end_ == storage_end_) Grow(size() + 1);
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

  std::size_t capacity() const { return static_cast<std::size_t>(storage_end_ - data_); }
  // Moves the entries to heap storage for at least n entries (twice the room there was, or more).
  void Grow(std::size_t n);
  void CopyFrom(const TPathEntries& other);
  // Frees the heap storage, if any.
  void Release();

  std::array<TPathPoint, kInlineEntries> inline_;
  TPathPoint* data_ = inline_.data();
  TPathPoint* end_ = inline_.data();
  TPathPoint* storage_end_ = inline_.data() + kInlineEntries;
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

  // Starts a subpath at P (or at the current point + P).
  void MoveTo(TPointF P) {
    Append(TPathPointKind::MoveTo, P);
    FStartPoint = P;
    NotifyChanged(true);
  }
  void MoveToRel(TPointF P) { MoveTo(LastPoint() + P); }
  // Straight line to P (or to the current point + P).
  void LineTo(TPointF P) {
    Append(TPathPointKind::LineTo, P);
    NotifyChanged(true);
  }
  void LineToRel(TPointF P) { LineTo(LastPoint() + P); }
  // Horizontal line to X (or by X), keeping the current Y.
  void HLineTo(float X);
  void HLineToRel(float X);
  // Vertical line to Y (or by Y), keeping the current X.
  void VLineTo(float Y);
  void VLineToRel(float Y);
  // Cubic curve; the relative form measures all three points from the current point.
  void CurveTo(TPointF ControlPoint1, TPointF ControlPoint2, TPointF EndPoint) {
    Append(TPathPointKind::CurveTo, ControlPoint1);
    Append(TPathPointKind::CurveTo, ControlPoint2);
    Append(TPathPointKind::CurveTo, EndPoint);
    NotifyChanged(true);
  }
  void CurveToRel(TPointF ControlPoint1, TPointF ControlPoint2, TPointF EndPoint);
  // Cubic curve whose first control point is the second-to-last entry reflected about the last
  // one when the path holds more than two entries, else ControlPoint2 itself.
  void SmoothCurveTo(TPointF ControlPoint2, TPointF EndPoint);
  void SmoothCurveToRel(TPointF ControlPoint2, TPointF EndPoint);
  // Closes the subpath: a Close entry holding the start point of the latest move.
  void ClosePath() {
    Append(TPathPointKind::Close, FStartPoint);
    NotifyChanged(true);
  }

  // Transforms every entry except Close entries; the start point of the latest move stays.
  void ApplyMatrix(const TMatrix& M);

  // Rectangle around all non-close points (curve control points included), at least 0.001 wide
  // and high; (0, 0, 0, 0) for an empty path. Cached until the next change.
  TRectF GetBounds() const;

  // Text form: "M1,2 L3,4 C... Z " with every entry followed by a blank; empty for an empty path.
  std::string Data() const;
  // Replaces the entries by those of a path text (UTF-8). Raises PathError for a bad number, a
  // value past the 32-bit range or an arc with a zero radius; the entries built before stay.
  void SetData(std::string_view utf8_text);

  // Marks the cached bounds stale when RecalcBounds is true.
  void NotifyChanged(bool RecalcBounds) {
    if (RecalcBounds) FRecalcBounds = true;
  }

 private:
  friend class TPathParser;
  friend class TPathDataTestPeer;

  void Append(TPathPointKind kind, TPointF point) {
    FPathData.push_back(TPathPoint::Create(kind, point));
  }
  TPointF SmoothDelta() const;

  // Elliptical arc from P1 to P2 with radii R, the ellipse's x-axis rotated by Angle degrees;
  // the flags choose one of the four arcs. Appended as cubic curves.
  void AddEndpointArc(TPointF P1, TPointF R, float Angle, bool LargeArc, bool Sweep, TPointF P2);
  // Arc of the axis-aligned ellipse around Center from StartAngle sweeping by SweepAngle
  // (degrees), in pieces of at most a quarter turn.
  void AddCenterArc(TPointF Center, TPointF Radius, float StartAngle, float SweepAngle);
  // The work of AddCenterArc, which the endpoint form shares without a call. This and the
  // next are inline, defined beside their only users.
  inline void AppendCenterArc(TPointF Center, TPointF Radius, float StartAngle, float SweepAngle);
  // One cubic curve for an arc piece (radians).
  inline void AddArcSegment(float CX, float CY, float RX, float RY, float Start, float Sweep);

  TPointF FStartPoint;
  TPathEntries FPathData;
  mutable bool FRecalcBounds = true;
  mutable TRectF FBounds;
};

}  // namespace px2dspx
