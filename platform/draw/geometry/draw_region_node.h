// The node of a region tree (see draw_geometry_internal.h). Internal to the region
// code of platform/draw.
#pragma once

#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/geometry/draw_region_area.h"

namespace plat::draw {

struct RegionNode {
    enum class Kind { Empty, Infinite, Rect, Path, Rects, Combine };
    Kind kind = Kind::Empty;
    RectF rect; // Rect
    PathData path; // Path
    Area area; // Rects: rectangles, from a tree collapsed when it grew deep
    GpCombineMode mode = GpCombineMode::Union; // Combine: left `mode` right
    RegionTree left;
    RegionTree right;
    int32_t depth = 1;
};

} // namespace plat::draw
