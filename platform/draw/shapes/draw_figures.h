// Outlines as figures in world coordinates: what the shape functions build, the
// stroker strokes (draw_stroke.h) and the fills hand to Cairo. Internal to
// platform/draw.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace plat::draw {

// Shape space puts pixel centres on integers: a pixel's edge is half a unit away.
constexpr double halfPixel = 0.5;

struct FigurePoint {
    double x = 0;
    double y = 0;
};

// One figure: a start point, then per segment one point (a line) or three (a cubic
// Bézier), as `kinds` says for each point.
struct Figure {
    enum Kind : uint8_t { Start, Line, Bezier };
    std::vector<FigurePoint> points;
    std::vector<Kind> kinds;
    bool closed = false;

    void start(double x, double y)
    {
        points.push_back({ x, y });
        kinds.push_back(Start);
    }
    void lineTo(double x, double y)
    {
        points.push_back({ x, y });
        kinds.push_back(Line);
    }
    void bezierTo(FigurePoint a, FigurePoint b, FigurePoint c)
    {
        for (FigurePoint p : { a, b, c }) {
            points.push_back(p);
            kinds.push_back(Bezier);
        }
    }
};
using Figures = std::vector<Figure>;

// Adds the figures to the context's current path (coordinates clamped to what Cairo
// can hold).
void emit(cairo_t* cr, const Figures& figures);

} // namespace plat::draw
