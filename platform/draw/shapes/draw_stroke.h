// Stroking figures with a pen: caps (flat, square, round, triangle, anchors, custom),
// joins, miter limit, dashes, compound bands, alignment and the pen's transform, on a
// target's context. Called by the drawing functions of draw_shapes.cpp. Internal to
// platform/draw.
#pragma once

#include "platform/draw/graphics/draw_registry.h"
#include "platform/draw/shapes/draw_figures.h"

namespace plat::draw {

// Strokes the figures (world coordinates) with the pen on the target.
GpStatus strokeFigures(DrawTarget& target, const PenRecord& pen, Figures figures);

} // namespace plat::draw
