// Areas as bands of disjoint half-open rectangles, the form regions are measured,
// compared, scanned and clipped with, and the boolean operations on them. Internal to
// the region code of platform/draw (draw_region*.cpp).
#pragma once

#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/geometry/draw_geometry_internal.h"

#include <vector>

namespace plat::draw {

// Rows [y0, y1) of x intervals [xs[2i], xs[2i+1]), sorted and disjoint; bands are
// sorted, disjoint, never empty, and neighbours with the same intervals are merged.
struct AreaBand {
    double y0 = 0;
    double y1 = 0;
    std::vector<double> xs;
};
using Area = std::vector<AreaBand>;

constexpr double infiniteOrigin = -4194304.0;
constexpr double infiniteSize = 8388608.0;

Area areaOfRect(double x0, double y0, double x1, double y1);
Area combineAreas(const Area& a, const Area& b, GpCombineMode mode);
// The path filled at whole-unit resolution: cell [c, c+1) x [r, r+1) is in when the
// point (c + sample, r + sample) lies in the filled path. Bounded to the infinite
// rectangle and to 4096 cells right of and below the path's top-left (16 MB of mask).
Area areaOfPath(const PathData& path, double sample);
// Snaps every interval to the cells whose sample points it holds.
Area snapArea(const Area& area, double sample);

// The region's area after the matrix (cells sampled at `sample`).
Area areaOfRegion(const RegionTree& region, const cairo_matrix_t& matrix, double sample);

} // namespace plat::draw
