// The geometry behind matrices, paths and regions, for the drawing functions of
// platform/draw: putting a path or a region on a Cairo context, the curve and arc
// shapes paths and drawing calls share, and the region trees graphics objects clip
// with. Internal to platform/draw. UI thread only.
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/geometry/draw_geometry.h"

#include <cairo.h>
#include <memory>
#include <vector>

namespace plat::draw {

// ---- For the drawing calls.

// Adds the path's figures to the context's current path, in its current user
// space, and gives the fill rule of the path's fill mode. false (nothing added) for
// a dead path.
bool appendPath(cairo_t* cr, GpPath path, cairo_fill_rule_t& rule);
// Adds the region's area in the current user space as whole device pixels (those
// whose centres it holds), to fill or clip with the winding rule. An infinite
// region covers everything. false (nothing added) for a dead region.
bool appendRegion(cairo_t* cr, GpRegion region);
// A new region, the union of the rectangles (none: an empty region).
GpRegion newRegionFromRects(const std::vector<RectF>& rects);

// The Bézier points of an arc of the ellipse in (x, y, width, height): the start
// point, then three points per curve (at most 90 degrees each). Angles as
// gdipAddPathArc; a sweep past +-360 is clamped to a whole turn, and a zero sweep
// gives the start point alone.
std::vector<PointF> arcBeziers(
    float x, float y, float width, float height, float startAngle, float sweepAngle);
// The Bézier points of a cardinal spline through the points: the start point, then
// three points per segment. Open: `segments` segments from point `offset` (the
// tangents at its ends use the neighbouring points, or the end points themselves).
// Closed: every segment and back to the first point. Tension as gdipAddPathCurve2.
std::vector<PointF> curveBeziers(
    const PointF* points, int32_t count, int32_t offset, int32_t segments, float tension, bool closed);

// ---- Matrices and paths as plain values.

// The matrix's transform, or false for a dead matrix. A none matrix is identity
// (and true) when noneIsIdentity is set.
bool matrixOf(GpMatrix matrix, cairo_matrix_t& out, bool noneIsIdentity = false);
// matrix := by applied before (Prepend) or after (Append) matrix.
void combineMatrix(cairo_matrix_t& matrix, const cairo_matrix_t& by, GpMatrixOrder order);
bool validOrder(GpMatrixOrder order);
// True when the matrix has a finite inverse.
bool invertible(const cairo_matrix_t& matrix);

struct PathData {
    std::vector<PointF> points;
    std::vector<uint8_t> types;
    GpFillMode fillMode = GpFillMode::Alternate;
};
// The path's points and types, or null for a dead path.
const PathData* pathData(GpPath path);
// Adds the figures to the current path (no fill rule change).
void appendPathData(cairo_t* cr, const PathData& path);

// ---- Regions as immutable trees of rectangles, paths and combine modes; a new
// combination shares its operands.

struct RegionNode;
using RegionTree = std::shared_ptr<const RegionNode>;

RegionTree regionInfinite();
RegionTree regionEmpty();
RegionTree regionFromRect(const RectF& rect);
RegionTree regionFromPath(const PathData& path);
RegionTree combineRegions(const RegionTree& region, const RegionTree& other, GpCombineMode mode);
// An infinite region stays infinite.
RegionTree transformRegion(const RegionTree& region, const cairo_matrix_t& matrix);
bool regionIsInfinite(const RegionTree& region);
// The region tree of a live region, or null.
RegionTree regionTreeOf(GpRegion region);
GpRegion newRegion(RegionTree tree);
// Gives a live region the tree; false for a dead region.
bool setRegionTree(GpRegion region, RegionTree tree);

// The area as whole-unit cells of the context's device space, after its current
// transform: the pixel cells whose centres the area holds. Added as rectangles in
// device space; the context's transform is left as it was.
void appendRegionTree(cairo_t* cr, const RegionTree& region);
// The bounds of the region (empty: all zero), and whether it holds the point or
// touches the rectangle, in the region's own coordinates.
RectF regionBounds(const RegionTree& region);
bool regionIsEmpty(const RegionTree& region);
bool regionHoldsPoint(const RegionTree& region, double x, double y);
bool regionTouchesRect(const RegionTree& region, const RectF& rect);

} // namespace plat::draw
