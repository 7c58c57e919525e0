// Matrices, paths and regions of the flat 2-D drawing API: the geometry the graphics
// objects transform, draw, fill and clip with. Called by the gfx layer (GfxRegion,
// GfxGraphics, GfxPen) and by the drawing functions through draw_geometry_internal.h.
// Values follow GDI+'s flat functions of the same names. UI thread only.
#pragma once

#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"

#include <cstdint>

namespace plat {

// How a path's figures are filled: Alternate is even-odd, Winding nonzero.
enum class GpFillMode : int32_t {
    Alternate = 0,
    Winding = 1,
};

// How a new area combines with a region (or a graphics object's clip). Complement
// keeps the part of the new area outside the old one; Exclude the part of the old
// area outside the new one.
enum class GpCombineMode : int32_t {
    Replace = 0,
    Intersect = 1,
    Union = 2,
    Xor = 3,
    Exclude = 4,
    Complement = 5,
};

// A path's point types: the low three bits say what the point is, the high bits
// mark it.
constexpr uint8_t PathPointTypeStart = 0;
constexpr uint8_t PathPointTypeLine = 1;
constexpr uint8_t PathPointTypeBezier = 3;
constexpr uint8_t PathPointTypePathTypeMask = 0x07;
constexpr uint8_t PathPointTypeDashMode = 0x10;
constexpr uint8_t PathPointTypePathMarker = 0x20;
constexpr uint8_t PathPointTypeCloseSubpath = 0x80;

// Every function: InvalidParameter for a dead object, a null array, a count out of
// range or a non-finite number; outputs are written only when the result is Ok.

// ---- Matrices: [m11 m12; m21 m22; dx dy], a point maps to
// (m11 x + m21 y + dx, m12 x + m22 y + dy). Prepend applies the new transform
// before the matrix's own, Append after it.
[[nodiscard]] GpStatus gdipCreateMatrix(GpMatrix& out); // identity
[[nodiscard]] GpStatus gdipCreateMatrix2(
    float m11, float m12, float m21, float m22, float dx, float dy, GpMatrix& out);
// The matrix mapping the rectangle onto the parallelogram of three points (its
// top-left, top-right and bottom-left corners' images). InvalidParameter for an
// empty rectangle.
[[nodiscard]] GpStatus gdipCreateMatrix3(const RectF& rect, const PointF* points, GpMatrix& out);
[[nodiscard]] GpStatus gdipCreateMatrix3I(const RectI& rect, const PointI* points, GpMatrix& out);
[[nodiscard]] GpStatus gdipCloneMatrix(GpMatrix matrix, GpMatrix& out);
[[nodiscard]] GpStatus gdipDeleteMatrix(GpMatrix matrix);
[[nodiscard]] GpStatus gdipSetMatrixElements(
    GpMatrix matrix, float m11, float m12, float m21, float m22, float dx, float dy);
// elements: m11, m12, m21, m22, dx, dy.
[[nodiscard]] GpStatus gdipGetMatrixElements(GpMatrix matrix, float elements[6]);
[[nodiscard]] GpStatus gdipMultiplyMatrix(GpMatrix matrix, GpMatrix other, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipTranslateMatrix(GpMatrix matrix, float dx, float dy, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipScaleMatrix(GpMatrix matrix, float sx, float sy, GpMatrixOrder order);
// Degrees, clockwise on the screen (y grows downwards).
[[nodiscard]] GpStatus gdipRotateMatrix(GpMatrix matrix, float angle, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipShearMatrix(GpMatrix matrix, float shearX, float shearY, GpMatrixOrder order);
// InvalidParameter (matrix unchanged) when it has no inverse.
[[nodiscard]] GpStatus gdipInvertMatrix(GpMatrix matrix);
// In place; count at least 1.
[[nodiscard]] GpStatus gdipTransformMatrixPoints(GpMatrix matrix, PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipTransformMatrixPointsI(GpMatrix matrix, PointI* points, int32_t count);
// Without the translation.
[[nodiscard]] GpStatus gdipVectorTransformMatrixPoints(GpMatrix matrix, PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipVectorTransformMatrixPointsI(GpMatrix matrix, PointI* points, int32_t count);
[[nodiscard]] GpStatus gdipIsMatrixInvertible(GpMatrix matrix, bool& result);
[[nodiscard]] GpStatus gdipIsMatrixIdentity(GpMatrix matrix, bool& result);
[[nodiscard]] GpStatus gdipIsMatrixEqual(GpMatrix matrix, GpMatrix other, bool& result);

// ---- Paths: figures of points with GDI+'s point types. Adding to a path continues
// its open figure (a line from its last point) unless a figure was just started or
// closed; rectangles, ellipses, pies, polygons and closed curves are closed figures
// of their own. Angles are degrees clockwise from the x axis; an arc's angles are
// those of rays from the ellipse's centre, and a sweep of 360 or more is the whole
// ellipse.
[[nodiscard]] GpStatus gdipCreatePath(GpFillMode fillMode, GpPath& out);
// A path of the given points and types (count at least 1; the first type is taken
// as a start).
[[nodiscard]] GpStatus gdipCreatePath2(
    const PointF* points, const uint8_t* types, int32_t count, GpFillMode fillMode, GpPath& out);
[[nodiscard]] GpStatus gdipCreatePath2I(
    const PointI* points, const uint8_t* types, int32_t count, GpFillMode fillMode, GpPath& out);
[[nodiscard]] GpStatus gdipClonePath(GpPath path, GpPath& out);
[[nodiscard]] GpStatus gdipDeletePath(GpPath path);
// Empties the path and sets its fill mode to Alternate.
[[nodiscard]] GpStatus gdipResetPath(GpPath path);
[[nodiscard]] GpStatus gdipGetPointCount(GpPath path, int32_t& count);
// Copies the points (types); count must equal the path's point count.
[[nodiscard]] GpStatus gdipGetPathPoints(GpPath path, PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipGetPathPointsI(GpPath path, PointI* points, int32_t count);
[[nodiscard]] GpStatus gdipGetPathTypes(GpPath path, uint8_t* types, int32_t count);
[[nodiscard]] GpStatus gdipGetPathFillMode(GpPath path, GpFillMode& fillMode);
[[nodiscard]] GpStatus gdipSetPathFillMode(GpPath path, GpFillMode fillMode);
// InvalidParameter for an empty path.
[[nodiscard]] GpStatus gdipGetPathLastPoint(GpPath path, PointF& point);
[[nodiscard]] GpStatus gdipStartPathFigure(GpPath path);
[[nodiscard]] GpStatus gdipClosePathFigure(GpPath path);
[[nodiscard]] GpStatus gdipClosePathFigures(GpPath path);

[[nodiscard]] GpStatus gdipAddPathLine(GpPath path, float x1, float y1, float x2, float y2);
[[nodiscard]] GpStatus gdipAddPathLineI(GpPath path, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Connected lines; count at least 1.
[[nodiscard]] GpStatus gdipAddPathLine2(GpPath path, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipAddPathLine2I(GpPath path, const PointI* points, int32_t count);
[[nodiscard]] GpStatus gdipAddPathArc(
    GpPath path, float x, float y, float width, float height, float startAngle, float sweepAngle);
[[nodiscard]] GpStatus gdipAddPathArcI(
    GpPath path, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
[[nodiscard]] GpStatus gdipAddPathBezier(
    GpPath path, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
[[nodiscard]] GpStatus gdipAddPathBezierI(GpPath path, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
    int32_t x3, int32_t y3, int32_t x4, int32_t y4);
// A start point and three points per further curve: count is 3n + 1, n >= 1.
[[nodiscard]] GpStatus gdipAddPathBeziers(GpPath path, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipAddPathBeziersI(GpPath path, const PointI* points, int32_t count);
// Cardinal splines through the points (count at least 2; tension 0.5 unless given,
// 0 gives straight lines). Curve3 draws `segments` segments from point `offset`,
// shaped by the points around them.
[[nodiscard]] GpStatus gdipAddPathCurve(GpPath path, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipAddPathCurveI(GpPath path, const PointI* points, int32_t count);
[[nodiscard]] GpStatus gdipAddPathCurve2(GpPath path, const PointF* points, int32_t count, float tension);
[[nodiscard]] GpStatus gdipAddPathCurve2I(GpPath path, const PointI* points, int32_t count, float tension);
[[nodiscard]] GpStatus gdipAddPathCurve3(
    GpPath path, const PointF* points, int32_t count, int32_t offset, int32_t segments, float tension);
[[nodiscard]] GpStatus gdipAddPathCurve3I(
    GpPath path, const PointI* points, int32_t count, int32_t offset, int32_t segments, float tension);
// A closed cardinal spline (count at least 3).
[[nodiscard]] GpStatus gdipAddPathClosedCurve(GpPath path, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipAddPathClosedCurveI(GpPath path, const PointI* points, int32_t count);
[[nodiscard]] GpStatus gdipAddPathClosedCurve2(
    GpPath path, const PointF* points, int32_t count, float tension);
[[nodiscard]] GpStatus gdipAddPathClosedCurve2I(
    GpPath path, const PointI* points, int32_t count, float tension);
// A closed figure, clockwise from the top-left corner; an empty rectangle adds
// nothing.
[[nodiscard]] GpStatus gdipAddPathRectangle(GpPath path, float x, float y, float width, float height);
[[nodiscard]] GpStatus gdipAddPathRectangleI(
    GpPath path, int32_t x, int32_t y, int32_t width, int32_t height);
[[nodiscard]] GpStatus gdipAddPathRectangles(GpPath path, const RectF* rects, int32_t count);
[[nodiscard]] GpStatus gdipAddPathRectanglesI(GpPath path, const RectI* rects, int32_t count);
[[nodiscard]] GpStatus gdipAddPathEllipse(GpPath path, float x, float y, float width, float height);
[[nodiscard]] GpStatus gdipAddPathEllipseI(GpPath path, int32_t x, int32_t y, int32_t width, int32_t height);
// The arc and the lines from its ends to the centre.
[[nodiscard]] GpStatus gdipAddPathPie(
    GpPath path, float x, float y, float width, float height, float startAngle, float sweepAngle);
[[nodiscard]] GpStatus gdipAddPathPieI(
    GpPath path, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
// A closed figure of the points; count at least 3.
[[nodiscard]] GpStatus gdipAddPathPolygon(GpPath path, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipAddPathPolygonI(GpPath path, const PointI* points, int32_t count);
// Appends the other path's figures; with connect, its first figure continues this
// path's open figure.
[[nodiscard]] GpStatus gdipAddPathPath(GpPath path, GpPath other, bool connect);

// The bounds of the path's points after the matrix (none: identity), widened by half
// the pen's width when a pen is given. An empty path gives an empty rectangle.
[[nodiscard]] GpStatus gdipGetPathWorldBounds(GpPath path, RectF& bounds, GpMatrix matrix, GpPen pen);
[[nodiscard]] GpStatus gdipGetPathWorldBoundsI(GpPath path, RectI& bounds, GpMatrix matrix, GpPen pen);
// Transforms the points; a none matrix leaves the path as it is.
[[nodiscard]] GpStatus gdipTransformPath(GpPath path, GpMatrix matrix);
// Whether the point lies inside the filled path (its fill mode). The graphics
// object may be none.
[[nodiscard]] GpStatus gdipIsVisiblePathPoint(
    GpPath path, float x, float y, GpGraphics graphics, bool& result);
[[nodiscard]] GpStatus gdipIsVisiblePathPointI(
    GpPath path, int32_t x, int32_t y, GpGraphics graphics, bool& result);

// ---- Regions: areas built from rectangles and paths by the combine modes. A
// point belongs to a rectangle (x, y, w, h) when x <= px < x + w and y <= py < y + h,
// so a region (0, 0, 10, 10) covers pixels 0..9 of each axis. A path's area is that
// of its fill at whole-pixel resolution: the pixels whose centres the filled path
// holds, each as the unit square from its centre (at most 4096 x 4096 of them from
// the path's top-left, in whatever space the area is taken). The infinite region is
// (-4194304, -4194304, 8388608, 8388608). The graphics object the queries take only
// has to be live (they work in the region's own coordinates).
[[nodiscard]] GpStatus gdipCreateRegion(GpRegion& out); // infinite
[[nodiscard]] GpStatus gdipCreateRegionRect(const RectF& rect, GpRegion& out);
[[nodiscard]] GpStatus gdipCreateRegionRectI(const RectI& rect, GpRegion& out);
[[nodiscard]] GpStatus gdipCreateRegionPath(GpPath path, GpRegion& out);
// From bytes of gdipGetRegionData. InvalidParameter for data that is not such bytes.
[[nodiscard]] GpStatus gdipCreateRegionRgnData(const uint8_t* data, int32_t size, GpRegion& out);
// There are no GDI regions on this platform: InvalidParameter for 0, NotImplemented
// for any other handle.
[[nodiscard]] GpStatus gdipCreateRegionHrgn(Hgdiobj hrgn, GpRegion& out);
[[nodiscard]] GpStatus gdipCloneRegion(GpRegion region, GpRegion& out);
[[nodiscard]] GpStatus gdipDeleteRegion(GpRegion region);
[[nodiscard]] GpStatus gdipSetInfinite(GpRegion region);
[[nodiscard]] GpStatus gdipSetEmpty(GpRegion region);
[[nodiscard]] GpStatus gdipCombineRegionRect(GpRegion region, const RectF& rect, GpCombineMode mode);
[[nodiscard]] GpStatus gdipCombineRegionRectI(GpRegion region, const RectI& rect, GpCombineMode mode);
[[nodiscard]] GpStatus gdipCombineRegionPath(GpRegion region, GpPath path, GpCombineMode mode);
// The other region may be the region itself.
[[nodiscard]] GpStatus gdipCombineRegionRegion(GpRegion region, GpRegion other, GpCombineMode mode);
[[nodiscard]] GpStatus gdipTranslateRegion(GpRegion region, float dx, float dy);
[[nodiscard]] GpStatus gdipTranslateRegionI(GpRegion region, int32_t dx, int32_t dy);
// An infinite region stays infinite.
[[nodiscard]] GpStatus gdipTransformRegion(GpRegion region, GpMatrix matrix);
// The smallest rectangle holding the region; an empty region gives (0, 0, 0, 0).
// The integer form rounds outwards.
[[nodiscard]] GpStatus gdipGetRegionBounds(GpRegion region, GpGraphics graphics, RectF& bounds);
[[nodiscard]] GpStatus gdipGetRegionBoundsI(GpRegion region, GpGraphics graphics, RectI& bounds);
// The bytes gdipGetRegionData writes: an 8-byte header (the size of the rest and a
// CRC-32 of it), then the region's combine tree.
[[nodiscard]] GpStatus gdipGetRegionDataSize(GpRegion region, uint32_t& size);
// InsufficientBuffer when bufferSize is too small; `filled` (may be null) gets the
// bytes written.
[[nodiscard]] GpStatus gdipGetRegionData(
    GpRegion region, uint8_t* buffer, uint32_t bufferSize, uint32_t* filled);
// Ok with 0 for an infinite region; NotImplemented otherwise (no GDI regions here).
[[nodiscard]] GpStatus gdipGetRegionHRgn(GpRegion region, GpGraphics graphics, Hgdiobj& hrgn);
[[nodiscard]] GpStatus gdipIsEmptyRegion(GpRegion region, GpGraphics graphics, bool& result);
[[nodiscard]] GpStatus gdipIsInfiniteRegion(GpRegion region, GpGraphics graphics, bool& result);
// Whether both cover the same area.
[[nodiscard]] GpStatus gdipIsEqualRegion(GpRegion region, GpRegion other, GpGraphics graphics, bool& result);
[[nodiscard]] GpStatus gdipIsVisibleRegionPoint(
    GpRegion region, float x, float y, GpGraphics graphics, bool& result);
[[nodiscard]] GpStatus gdipIsVisibleRegionPointI(
    GpRegion region, int32_t x, int32_t y, GpGraphics graphics, bool& result);
// Whether any part of the rectangle is in the region.
[[nodiscard]] GpStatus gdipIsVisibleRegionRect(
    GpRegion region, float x, float y, float width, float height, GpGraphics graphics, bool& result);
[[nodiscard]] GpStatus gdipIsVisibleRegionRectI(
    GpRegion region, int32_t x, int32_t y, int32_t width, int32_t height, GpGraphics graphics, bool& result);
// The region after the matrix (none: identity) as disjoint rectangles, top to
// bottom, left to right in each band. Scans copies at most `count` of them and sets
// `count` to the number written.
[[nodiscard]] GpStatus gdipGetRegionScansCount(GpRegion region, uint32_t& count, GpMatrix matrix);
[[nodiscard]] GpStatus gdipGetRegionScans(GpRegion region, RectF* rects, int32_t& count, GpMatrix matrix);
[[nodiscard]] GpStatus gdipGetRegionScansI(GpRegion region, RectI* rects, int32_t& count, GpMatrix matrix);

} // namespace plat
