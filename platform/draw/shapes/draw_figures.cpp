// Figures into a Cairo path; see draw_figures.h.
#include "platform/draw/shapes/draw_figures.h"

#include <algorithm>

namespace plat::draw {

namespace {

// Cairo keeps coordinates in 24.8 fixed point; shapes are clamped well inside it.
constexpr double coordinateLimit = 4.0e6;

double clampCoordinate(double v) { return std::clamp(v, -coordinateLimit, coordinateLimit); }

} // namespace

void emit(cairo_t* cr, const Figures& figures)
{
    for (const Figure& figure : figures) {
        for (size_t i = 0; i < figure.points.size(); ++i) {
            FigurePoint p { clampCoordinate(figure.points[i].x), clampCoordinate(figure.points[i].y) };
            switch (figure.kinds[i]) {
            case Figure::Start:
                cairo_move_to(cr, p.x, p.y);
                break;
            case Figure::Line:
                cairo_line_to(cr, p.x, p.y);
                break;
            case Figure::Bezier:
                if (i + 2 < figure.points.size()) {
                    FigurePoint b { clampCoordinate(figure.points[i + 1].x),
                        clampCoordinate(figure.points[i + 1].y) };
                    FigurePoint c { clampCoordinate(figure.points[i + 2].x),
                        clampCoordinate(figure.points[i + 2].y) };
                    cairo_curve_to(cr, p.x, p.y, b.x, b.y, c.x, c.y);
                }
                i += 2;
                break;
            }
        }
        if (figure.closed)
            cairo_close_path(cr);
    }
}

} // namespace plat::draw
