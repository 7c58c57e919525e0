// Matrices and paths of the drawing API: transforms compose in the order asked for,
// inversion and point mapping, the figures and point types paths build, arcs landing
// on their angles, curves through their points, and the statuses of bad arguments.
#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/geometry/draw_geometry_internal.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plattest {
namespace {

using namespace plat;

std::array<float, 6> elementsOf(GpMatrix matrix)
{
    std::array<float, 6> e {};
    EXPECT_EQ(gdipGetMatrixElements(matrix, e.data()), GpStatus::Ok);
    return e;
}

PointF mapped(GpMatrix matrix, PointF p)
{
    EXPECT_EQ(gdipTransformMatrixPoints(matrix, &p, 1), GpStatus::Ok);
    return p;
}

TEST(DrawMatrixTest, OperationsComposeInTheOrderAsked)
{
    // Point (1, 0) through translate(10, 0) and scale(2, 3): prepending the scale applies
    // it first ((2, 0) + 10 = (12, 0)); appending applies it after ((11, 0) * 2 = (22, 0)).
    struct Case {
        const char* name;
        GpMatrixOrder order;
        PointF expected;
    };
    const Case cases[] = {
        { "prepend", GpMatrixOrder::Prepend, { 12, 0 } },
        { "append", GpMatrixOrder::Append, { 22, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpMatrix m {};
        ASSERT_EQ(gdipCreateMatrix(m), GpStatus::Ok);
        ASSERT_EQ(gdipTranslateMatrix(m, 10, 0, GpMatrixOrder::Append), GpStatus::Ok);
        ASSERT_EQ(gdipScaleMatrix(m, 2, 3, c.order), GpStatus::Ok);
        PointF p = mapped(m, { 1, 0 });
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_EQ(gdipDeleteMatrix(m), GpStatus::Ok);
    }

    // Multiply follows the same rule with another matrix.
    GpMatrix a {}, b {};
    ASSERT_EQ(gdipCreateMatrix2(1, 0, 0, 1, 5, 0, a), GpStatus::Ok); // translate (5, 0)
    ASSERT_EQ(gdipCreateMatrix2(0, 1, -1, 0, 0, 0, b), GpStatus::Ok); // quarter turn
    ASSERT_EQ(gdipMultiplyMatrix(a, b, GpMatrixOrder::Append), GpStatus::Ok);
    PointF p = mapped(a, { 1, 0 }); // (6, 0) turned: (0, 6)
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 6, 1e-6);
    EXPECT_EQ(gdipMultiplyMatrix(a, GpMatrix {}, GpMatrixOrder::Append), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipMultiplyMatrix(a, b, static_cast<GpMatrixOrder>(2)), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteMatrix(a), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteMatrix(b), GpStatus::Ok);
}

TEST(DrawMatrixTest, RotationIsClockwiseOnScreenAndExactAtRightAngles)
{
    GpMatrix m {};
    ASSERT_EQ(gdipCreateMatrix(m), GpStatus::Ok);
    ASSERT_EQ(gdipRotateMatrix(m, 90, GpMatrixOrder::Prepend), GpStatus::Ok);
    std::array<float, 6> e = elementsOf(m);
    EXPECT_EQ(e, (std::array<float, 6> { 0, 1, -1, 0, 0, 0 }));
    PointI pi { 3, 0 };
    ASSERT_EQ(gdipTransformMatrixPointsI(m, &pi, 1), GpStatus::Ok);
    EXPECT_EQ(pi.x, 0);
    EXPECT_EQ(pi.y, 3); // x axis onto the downward y axis
    ASSERT_EQ(gdipShearMatrix(m, 0, 0, GpMatrixOrder::Append), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteMatrix(m), GpStatus::Ok);
}

TEST(DrawMatrixTest, InvertIdentityEqualityAndVectors)
{
    GpMatrix m {}, copy {};
    ASSERT_EQ(gdipCreateMatrix2(2, 0, 0, 4, 6, 8, m), GpStatus::Ok);
    ASSERT_EQ(gdipCloneMatrix(m, copy), GpStatus::Ok);
    bool equal = false, identity = true, invertible = false;
    ASSERT_EQ(gdipIsMatrixEqual(m, copy, equal), GpStatus::Ok);
    EXPECT_TRUE(equal);
    ASSERT_EQ(gdipIsMatrixInvertible(m, invertible), GpStatus::Ok);
    EXPECT_TRUE(invertible);
    ASSERT_EQ(gdipInvertMatrix(m), GpStatus::Ok);
    PointF p = mapped(m, { 8, 12 });
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1);
    ASSERT_EQ(gdipMultiplyMatrix(m, copy, GpMatrixOrder::Append), GpStatus::Ok);
    ASSERT_EQ(gdipIsMatrixIdentity(m, identity), GpStatus::Ok);
    EXPECT_TRUE(identity);

    PointF v { 1, 1 };
    ASSERT_EQ(gdipVectorTransformMatrixPoints(copy, &v, 1), GpStatus::Ok);
    EXPECT_FLOAT_EQ(v.x, 2); // no translation
    EXPECT_FLOAT_EQ(v.y, 4);

    // A singular matrix is refused and left as it was.
    ASSERT_EQ(gdipSetMatrixElements(m, 1, 2, 2, 4, 0, 0), GpStatus::Ok);
    EXPECT_EQ(gdipInvertMatrix(m), GpStatus::InvalidParameter);
    EXPECT_EQ(elementsOf(m), (std::array<float, 6> { 1, 2, 2, 4, 0, 0 }));

    // Bad counts, nulls, non-finite values and dead matrices.
    EXPECT_EQ(gdipTransformMatrixPoints(m, &p, 0), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipTransformMatrixPoints(m, nullptr, 1), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipSetMatrixElements(m, NAN, 0, 0, 1, 0, 0), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipGetMatrixElements(m, nullptr), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteMatrix(m), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteMatrix(m), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipScaleMatrix(m, 1, 1, GpMatrixOrder::Prepend), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteMatrix(copy), GpStatus::Ok);
}

TEST(DrawMatrixTest, ThreePointFormMapsTheRectangleOntoTheParallelogram)
{
    PointF points[3] = { { 10, 20 }, { 30, 20 }, { 10, 60 } };
    GpMatrix m {};
    ASSERT_EQ(gdipCreateMatrix3({ 0, 0, 2, 4 }, points, m), GpStatus::Ok);
    PointF corner = mapped(m, { 2, 4 });
    EXPECT_FLOAT_EQ(corner.x, 30);
    EXPECT_FLOAT_EQ(corner.y, 60);
    EXPECT_EQ(gdipDeleteMatrix(m), GpStatus::Ok);
    EXPECT_EQ(gdipCreateMatrix3({ 0, 0, 0, 4 }, points, m), GpStatus::InvalidParameter);
}

// ---- Paths.

struct PathContents {
    std::vector<PointF> points;
    std::vector<uint8_t> types;
};

PathContents contentsOf(GpPath path)
{
    int32_t count = -1;
    EXPECT_EQ(gdipGetPointCount(path, count), GpStatus::Ok);
    PathContents c;
    c.points.resize(static_cast<size_t>(count));
    c.types.resize(static_cast<size_t>(count));
    if (count > 0) {
        EXPECT_EQ(gdipGetPathPoints(path, c.points.data(), count), GpStatus::Ok);
        EXPECT_EQ(gdipGetPathTypes(path, c.types.data(), count), GpStatus::Ok);
    }
    return c;
}

TEST(DrawPathTest, FiguresGetTheirPointTypes)
{
    GpPath path {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, path), GpStatus::Ok);
    // An open figure continues: the second line starts with a line point.
    ASSERT_EQ(gdipAddPathLine(path, 0, 0, 10, 0), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathLine(path, 10, 5, 20, 5), GpStatus::Ok);
    // A rectangle is a closed figure of its own.
    ASSERT_EQ(gdipAddPathRectangle(path, 1, 2, 3, 4), GpStatus::Ok);
    // After a closed figure the next line starts a figure.
    ASSERT_EQ(gdipAddPathLine(path, 7, 7, 8, 8), GpStatus::Ok);
    ASSERT_EQ(gdipClosePathFigure(path), GpStatus::Ok);
    PathContents c = contentsOf(path);
    const std::vector<uint8_t> expected = { 0, 1, 1, 1, 0, 1, 1, 0x81, 0, 0x81 };
    EXPECT_EQ(c.types, expected);
    ASSERT_EQ(c.points.size(), 10u);
    EXPECT_FLOAT_EQ(c.points[7].x, 1); // the rectangle ends at its bottom-left
    EXPECT_FLOAT_EQ(c.points[7].y, 6);

    PointF last {};
    ASSERT_EQ(gdipGetPathLastPoint(path, last), GpStatus::Ok);
    EXPECT_FLOAT_EQ(last.x, 8);

    RectF bounds {};
    ASSERT_EQ(gdipGetPathWorldBounds(path, bounds, GpMatrix {}, GpPen {}), GpStatus::Ok);
    EXPECT_FLOAT_EQ(bounds.x, 0);
    EXPECT_FLOAT_EQ(bounds.y, 0);
    EXPECT_FLOAT_EQ(bounds.width, 20);
    EXPECT_FLOAT_EQ(bounds.height, 8);

    // Clone keeps everything; reset empties and goes back to Alternate.
    GpPath copy {};
    ASSERT_EQ(gdipClonePath(path, copy), GpStatus::Ok);
    ASSERT_EQ(gdipSetPathFillMode(copy, GpFillMode::Winding), GpStatus::Ok);
    EXPECT_EQ(contentsOf(copy).types, expected);
    ASSERT_EQ(gdipResetPath(copy), GpStatus::Ok);
    GpFillMode mode = GpFillMode::Winding;
    ASSERT_EQ(gdipGetPathFillMode(copy, mode), GpStatus::Ok);
    EXPECT_EQ(mode, GpFillMode::Alternate);
    EXPECT_TRUE(contentsOf(copy).points.empty());
    EXPECT_EQ(gdipGetPathLastPoint(copy, last), GpStatus::InvalidParameter);

    EXPECT_EQ(gdipDeletePath(copy), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePath(path), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePath(path), GpStatus::InvalidParameter);
}

TEST(DrawPathTest, BadCountsAndDeadPathsAreInvalidParameter)
{
    GpPath path {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Winding, path), GpStatus::Ok);
    PointF pts[5] = { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 }, { 4, 0 } };
    struct Case {
        const char* name;
        GpStatus status;
    };
    const Case cases[] = {
        { "lines 0", gdipAddPathLine2(path, pts, 0) },
        { "beziers 3", gdipAddPathBeziers(path, pts, 3) },
        { "beziers 5", gdipAddPathBeziers(path, pts, 5) },
        { "curve 1", gdipAddPathCurve(path, pts, 1) },
        { "closed curve 2", gdipAddPathClosedCurve(path, pts, 2) },
        { "polygon 2", gdipAddPathPolygon(path, pts, 2) },
        { "curve3 past the end", gdipAddPathCurve3(path, pts, 5, 3, 2, 0.5f) },
        { "null points", gdipAddPathLine2(path, nullptr, 2) },
        { "rectangles 0", gdipAddPathRectangles(path, nullptr, 0) },
        { "nan line", gdipAddPathLine(path, NAN, 0, 1, 1) },
        { "fill mode 2", gdipSetPathFillMode(path, static_cast<GpFillMode>(2)) },
        { "dead path", gdipAddPathLine(GpPath {}, 0, 0, 1, 1) },
        { "points count mismatch", gdipGetPathPoints(path, pts, 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, GpStatus::InvalidParameter);
    }
    EXPECT_TRUE(contentsOf(path).points.empty()); // nothing was added by a refused call
    EXPECT_EQ(gdipDeletePath(path), GpStatus::Ok);
}

TEST(DrawPathTest, ArcsLandOnTheirAnglesAndCurvesPassThroughTheirPoints)
{
    // Angles are those of rays from the centre: on a 200 x 100 ellipse centred at
    // (100, 50), 0 degrees is (200, 50), 90 is (100, 100) (clockwise on screen), and 45
    // is where the ray y = x meets the ellipse.
    struct Case {
        float start, sweep;
        PointF first, last;
    };
    double r45 = 1.0 / std::sqrt(1.0 / 10000 + 1.0 / 2500); // x = y on the ellipse
    const Case cases[] = {
        { 0, 90, { 200, 50 }, { 100, 100 } }, { 0, -90, { 200, 50 }, { 100, 0 } },
        { 90, 180, { 100, 100 }, { 100, 0 } },
        { 0, 45, { 200, 50 }, { static_cast<float>(100 + r45), static_cast<float>(50 + r45) } },
        { 30, 720, { 0, 0 }, { 0, 0 } }, // a whole turn: ends where it starts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
        std::vector<PointF> b = draw::arcBeziers(0, 0, 200, 100, c.start, c.sweep);
        ASSERT_EQ((b.size() - 1) % 3, 0u);
        if (std::fabs(c.sweep) >= 360) {
            EXPECT_EQ(b.size(), 13u);
            EXPECT_NEAR(b.front().x, b.back().x, 1e-3);
            EXPECT_NEAR(b.front().y, b.back().y, 1e-3);
            continue;
        }
        EXPECT_NEAR(b.front().x, c.first.x, 1e-3);
        EXPECT_NEAR(b.front().y, c.first.y, 1e-3);
        EXPECT_NEAR(b.back().x, c.last.x, 1e-3);
        EXPECT_NEAR(b.back().y, c.last.y, 1e-3);
    }

    // An ellipse's bounds are its rectangle (the curves stay inside it).
    GpPath path {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, path), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathEllipse(path, 10, 20, 40, 30), GpStatus::Ok);
    RectF bounds {};
    ASSERT_EQ(gdipGetPathWorldBounds(path, bounds, GpMatrix {}, GpPen {}), GpStatus::Ok);
    EXPECT_NEAR(bounds.x, 10, 0.05);
    EXPECT_NEAR(bounds.y, 20, 0.05);
    EXPECT_NEAR(bounds.width, 40, 0.1);
    EXPECT_NEAR(bounds.height, 30, 0.1);
    bool inside = false;
    ASSERT_EQ(gdipIsVisiblePathPoint(path, 30, 35, GpGraphics {}, inside), GpStatus::Ok);
    EXPECT_TRUE(inside);
    ASSERT_EQ(gdipIsVisiblePathPoint(path, 11, 21, GpGraphics {}, inside), GpStatus::Ok);
    EXPECT_FALSE(inside); // the corner is outside the ellipse
    EXPECT_EQ(gdipDeletePath(path), GpStatus::Ok);

    // A cardinal spline passes through every point; tension 0 gives the polyline.
    PointF pts[4] = { { 0, 0 }, { 10, 10 }, { 20, 0 }, { 30, 10 } };
    std::vector<PointF> curve = draw::curveBeziers(pts, 4, 0, 3, 0.5f, false);
    ASSERT_EQ(curve.size(), 10u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(curve[static_cast<size_t>(3 * i)].x, pts[i].x);
        EXPECT_FLOAT_EQ(curve[static_cast<size_t>(3 * i)].y, pts[i].y);
    }
    std::vector<PointF> straight = draw::curveBeziers(pts, 4, 0, 3, 0, false);
    EXPECT_FLOAT_EQ(straight[1].x, 0); // control points on the end points
    EXPECT_FLOAT_EQ(straight[2].x, 10);
    std::vector<PointF> closed = draw::curveBeziers(pts, 4, 0, 4, 0.5f, true);
    EXPECT_EQ(closed.size(), 13u);
    EXPECT_FLOAT_EQ(closed.back().x, 0);
}

TEST(DrawPathTest, TransformAndAddPathAndThePieFigure)
{
    GpPath path {}, other {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, path), GpStatus::Ok);
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, other), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathPie(path, 0, 0, 20, 20, 0, 90), GpStatus::Ok);
    PathContents pie = contentsOf(path);
    ASSERT_EQ(pie.points.size(), 5u); // centre, arc start, one curve
    EXPECT_EQ(pie.types[0], 0);
    EXPECT_EQ(pie.types[1], 1);
    EXPECT_EQ(pie.types[4], 0x83);
    EXPECT_FLOAT_EQ(pie.points[0].x, 10);

    GpMatrix shift {};
    ASSERT_EQ(gdipCreateMatrix2(1, 0, 0, 1, 100, 0, shift), GpStatus::Ok);
    ASSERT_EQ(gdipTransformPath(path, shift), GpStatus::Ok);
    EXPECT_FLOAT_EQ(contentsOf(path).points[0].x, 110);

    ASSERT_EQ(gdipAddPathLine(other, 0, 0, 1, 0), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathLine(path, 5, 5, 6, 6), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathPath(path, other, true), GpStatus::Ok);
    PathContents joined = contentsOf(path);
    EXPECT_EQ(joined.types.size(), 9u);
    EXPECT_EQ(joined.types[7], 1); // connected: the other path's start became a line
    ASSERT_EQ(gdipAddPathPath(path, path, false), GpStatus::Ok); // itself, twice the points
    EXPECT_EQ(contentsOf(path).types.size(), 18u);
    EXPECT_EQ(gdipDeleteMatrix(shift), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePath(path), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePath(other), GpStatus::Ok);
}

} // namespace
} // namespace plattest
