// Fills and clearing of the drawing API: rectangles, polygons in both fill modes,
// ellipses, pies, closed curves, paths and regions cover the pixels whose centres
// they hold; overlaps blend once; clearing replaces; bad arguments are refused.
#include "draw_shapes_fixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace plattest {
namespace {

using namespace plat;

using DrawShapesFillTest = DrawShapesTest;

// Each case draws on a canvas of its own and the whole picture is compared, so a pixel painted
// outside the shape fails the case just as a missing one does.
TEST_F(DrawShapesFillTest, FilledShapesCoverThePixelsWhoseCentresTheyHold)
{
    // The shape runs from x 2 to 6 and from y 1 to 4, yet fills columns 2 to 5 and rows 1 to 3.
    // The right and bottom edges are left out, so a width of 4 gives 4 columns.
    const std::vector<std::string> block { "........", "..####..", "..####..", "..####..", "........" };
    const PointF square[] = { { 2, 1 }, { 6, 1 }, { 6, 4 }, { 2, 4 } };
    const PointI squareI[] = { { 2, 1 }, { 6, 1 }, { 6, 4 }, { 2, 4 } };
    struct Case {
        const char* name;
        // Some of the lambdas capture the point arrays, which a plain function pointer could not
        // hold. The call waits until the loop has made a canvas for it.
        std::function<GpStatus(GpGraphics, GpBrush)> fill;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "integer rectangle", [](GpGraphics g, GpBrush b) { return gdipFillRectangleI(g, b, 2, 1, 4, 3); },
            block },
        { "rectangles",
            [](GpGraphics g, GpBrush b) {
                // The two rectangles meet at y 2: the first fills row 1, the second rows 2 and 3.
                // Together they must give the block without a gap.
                const RectF rects[] = { { 2, 1, 4, 1 }, { 2, 2, 4, 2 } };
                return gdipFillRectangles(g, b, rects, 2);
            },
            block },
        { "integer rectangles",
            [](GpGraphics g, GpBrush b) {
                // A 1 by 1 rectangle is one pixel, here the first and the last of the canvas.
                const RectI rects[] = { { 0, 0, 1, 1 }, { 7, 4, 1, 1 } };
                return gdipFillRectanglesI(g, b, rects, 2);
            },
            { "#.......", "........", "........", "........", ".......#" } },
        { "polygon",
            [&](GpGraphics g, GpBrush b) { return gdipFillPolygon(g, b, square, 4, GpFillMode::Alternate); },
            block },
        { "integer polygon",
            [&](GpGraphics g, GpBrush b) { return gdipFillPolygonI(g, b, squareI, 4, GpFillMode::Winding); },
            block },
        { "two points fill nothing",
            [&](GpGraphics g, GpBrush b) { return gdipFillPolygon(g, b, square, 2, GpFillMode::Alternate); },
            std::vector<std::string>(5, "........") },
        { "closed curve of tension 0",
            [&](GpGraphics g, GpBrush b) {
                // With tension 0 the curve runs straight from point to point and closes itself, so
                // it has to match the polygon through the same points.
                return gdipFillClosedCurve2(g, b, square, 4, 0, GpFillMode::Alternate);
            },
            block },
        { "integer closed curve of tension 0",
            [&](GpGraphics g, GpBrush b) {
                // The outline does not cross itself, so winding and alternate agree here and
                // either mode may be used.
                return gdipFillClosedCurve2I(g, b, squareI, 4, 0, GpFillMode::Winding);
            },
            block },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCanvas canvas(8, 5);
        GpGraphics graphics = graphicsOn(canvas);
        // EXPECT rather than ASSERT, so that a failing case does not end the test before the later
        // ones have run.
        EXPECT_EQ(c.fill(graphics, brush()), GpStatus::Ok);
        EXPECT_EQ(picture(canvas), c.expected);
    }
}

TEST_F(DrawShapesFillTest, FillModesDecideTheInsideOfOverlappingFigures)
{
    // A five-pointed star drawn in one stroke: its centre is inside when winding,
    // outside when alternating; its arms are inside either way.
    const PointF star[] = { { 10, 1 }, { 16, 19 }, { 1, 7 }, { 19, 7 }, { 4, 19 } };
    // The last point joins back to the first, which makes five crossing edges. The outline goes
    // round the centre twice and round an arm once: 2 is even but not zero, so just the centre
    // depends on the mode.
    for (GpFillMode mode : { GpFillMode::Alternate, GpFillMode::Winding }) {
        SCOPED_TRACE(static_cast<int>(mode));
        DrawCanvas canvas(21, 21);
        GpGraphics graphics = graphicsOn(canvas);
        ASSERT_EQ(gdipFillPolygon(graphics, brush(), star, 5, mode), GpStatus::Ok);
        EXPECT_EQ(canvas.pixel(10, 11), mode == GpFillMode::Winding ? white : black);
        // At y 4 the top arm spans x 9 to 11, so column 10 is well inside it.
        EXPECT_EQ(canvas.pixel(10, 4), white);
        // The left arm's upper edge runs along y 7, and at x 3 its lower edge is at about y 8.6.
        EXPECT_EQ(canvas.pixel(3, 7), white);
        // The left foot ends at x 4 on this row, so x 1 is outside in both modes.
        EXPECT_EQ(canvas.pixel(1, 19), black);
    }

    // The plain closed-curve fill alternates too.
    DrawCanvas canvas(21, 21);
    GpGraphics graphics = graphicsOn(canvas);
    // This call takes neither a fill mode nor a tension. The curve bulges between the points, but
    // the two pixels checked lie far enough from the outline to tell the modes apart.
    ASSERT_EQ(gdipFillClosedCurve(graphics, brush(), star, 5), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(10, 11), black);
    EXPECT_EQ(canvas.pixel(10, 4), white);
    const PointI starI[] = { { 10, 1 }, { 16, 19 }, { 1, 7 }, { 19, 7 }, { 4, 19 } };
    // Without this reset the arm pixel would still be white from the fill above, and the integer
    // call could pass without drawing.
    canvas.fill(black);
    ASSERT_EQ(gdipFillClosedCurveI(graphics, brush(), starI, 5), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(10, 11), black);
    EXPECT_EQ(canvas.pixel(10, 4), white);
}

TEST_F(DrawShapesFillTest, EllipsesAndPiesFillTheirPart)
{
    DrawCanvas canvas(21, 21);
    GpGraphics graphics = graphicsOn(canvas);
    // The box gives a circle of radius 10 about (10, 10).
    ASSERT_EQ(gdipFillEllipse(graphics, brush(), 0, 0, 20, 20), GpStatus::Ok);
    // The centre, and the four pixels 9 away from it along the axes.
    for (auto [x, y] : { std::pair { 10, 10 }, { 1, 10 }, { 10, 1 }, { 19, 10 }, { 10, 19 } })
        EXPECT_EQ(canvas.pixel(x, y), white) << x << "," << y;
    // The corner pixels are about 12.7 from the centre, beyond the radius of 10. (20, 10) is on
    // the right extreme, which is left out just as a rectangle's right edge is.
    for (auto [x, y] : { std::pair { 1, 1 }, { 19, 19 }, { 19, 1 }, { 20, 10 } })
        EXPECT_EQ(canvas.pixel(x, y), black) << x << "," << y;
    // The picture of the float call is kept as the reference for the integer call.
    std::vector<std::string> ellipse = picture(canvas);
    canvas.fill(black);
    ASSERT_EQ(gdipFillEllipseI(graphics, brush(), 0, 0, 20, 20), GpStatus::Ok);
    EXPECT_EQ(picture(canvas), ellipse);

    // A quarter from 0 degrees clockwise is the lower-right quadrant.
    for (bool integer : { false, true }) {
        SCOPED_TRACE(integer);
        canvas.fill(black);
        ASSERT_EQ(integer ? gdipFillPieI(graphics, brush(), 0, 0, 20, 20, 0, 90)
                          : gdipFillPie(graphics, brush(), 0, 0, 20, 20, 0, 90),
            GpStatus::Ok);
        // One pixel in each quadrant, all within the full circle: (14, 14) is about 5.7 from the
        // centre and (5, 5) about 7.1. A black one is therefore due to the sweep and not to the
        // outline.
        EXPECT_EQ(canvas.pixel(14, 14), white);
        EXPECT_EQ(canvas.pixel(5, 5), black);
        EXPECT_EQ(canvas.pixel(14, 5), black);
        EXPECT_EQ(canvas.pixel(5, 14), black);
    }
}

TEST_F(DrawShapesFillTest, OverlapsOfOneFillBlendOnceAndClearReplaces)
{
    DrawCanvas canvas(8, 4);
    GpGraphics graphics = graphicsOn(canvas);
    // The first covers columns 0 to 4 and the second 3 to 7, so columns 3 and 4 belong to both.
    const RectF rects[] = { { 0, 0, 5, 4 }, { 3, 0, 5, 4 } };
    ASSERT_EQ(gdipFillRectangles(graphics, brush(0x80FFFFFF), rects, 2), GpStatus::Ok);
    // White at alpha 0x80 over black gives 255 * 128 / 255 = 128; the tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(greenOf(canvas.pixel(1, 1)), 128, 1);
    // Column 4 is in the overlap. Blended twice it would be about 192 instead of 128.
    EXPECT_EQ(canvas.pixel(4, 1), canvas.pixel(1, 1));

    // Clearing replaces every pixel, translucent colour or not.
    ASSERT_EQ(gdipGraphicsClear(graphics, 0xFF0000FF), GpStatus::Ok);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.pixel(x, y), 0x0000FFu);
}

TEST_F(DrawShapesFillTest, ClearAndFillsStayInsideTheClip)
{
    DrawCanvas canvas(8, 4);
    GpGraphics graphics = graphicsOn(canvas);
    // From x 2, y 1 with size 3 by 2: columns 2 to 4 of rows 1 and 2.
    ASSERT_EQ(gdipSetClipRect(graphics, 2, 1, 3, 2, GpCombineMode::Replace), GpStatus::Ok);
    ASSERT_EQ(gdipGraphicsClear(graphics, 0xFFFFFFFF), GpStatus::Ok);
    std::vector<std::string> clipped { "........", "..###...", "..###...", "........" };
    EXPECT_EQ(picture(canvas), clipped);
    canvas.fill(black);
    // The radius is 20 about (10, 10) and the farthest canvas corner, (0, 0), is about 14.1 away.
    // The ellipse covers the whole canvas, so the clip alone shapes the result.
    ASSERT_EQ(gdipFillEllipse(graphics, brush(), -10, -10, 40, 40), GpStatus::Ok);
    EXPECT_EQ(picture(canvas), clipped);
}

TEST_F(DrawShapesFillTest, PathsAndRegionsFillTheirArea)
{
    DrawCanvas canvas(8, 5);
    GpGraphics graphics = graphicsOn(canvas);
    GpPath path {};
    // The fixture keeps no list of paths or regions, so the test deletes these itself.
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, path), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathRectangle(path, 1, 1, 6, 3), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathRectangle(path, 3, 2, 2, 1), GpStatus::Ok);
    ASSERT_EQ(gdipFillPath(graphics, brush(), path), GpStatus::Ok);
    // Alternate: the inner rectangle is a hole.
    std::vector<std::string> holed { "........", ".######.", ".##..##.", ".######.", "........" };
    EXPECT_EQ(picture(canvas), holed);
    canvas.fill(black);
    // The mode belongs to the path, so the same two figures are filled anew. The inner rectangle
    // is now wound round twice, which is not zero, and the hole closes.
    ASSERT_EQ(gdipSetPathFillMode(path, GpFillMode::Winding), GpStatus::Ok);
    ASSERT_EQ(gdipFillPath(graphics, brush(), path), GpStatus::Ok);
    EXPECT_EQ(picture(canvas)[2], ".######.");
    ASSERT_EQ(gdipDeletePath(path), GpStatus::Ok);
    // Graphics and brush are live, so the deleted path is what gets refused.
    EXPECT_EQ(gdipFillPath(graphics, brush(), path), GpStatus::InvalidParameter);

    // A region of two rectangles, one cut out: exactly its pixels.
    canvas.fill(black);
    GpRegion region {};
    ASSERT_EQ(gdipCreateRegionRect(RectF { 1, 1, 6, 3 }, region), GpStatus::Ok);
    // Taking columns 3 and 4 out of row 2 leaves the same pixels as the alternate path above.
    ASSERT_EQ(gdipCombineRegionRect(region, RectF { 3, 2, 2, 1 }, GpCombineMode::Exclude), GpStatus::Ok);
    ASSERT_EQ(gdipFillRegion(graphics, brush(), region), GpStatus::Ok);
    EXPECT_EQ(picture(canvas), holed);

    // An infinite region covers everything.
    ASSERT_EQ(gdipSetInfinite(region), GpStatus::Ok);
    // No reset is needed first, since every pixel is expected to turn white.
    ASSERT_EQ(gdipFillRegion(graphics, brush(), region), GpStatus::Ok);
    EXPECT_EQ(picture(canvas), std::vector<std::string>(5, "########"));
    ASSERT_EQ(gdipDeleteRegion(region), GpStatus::Ok);
    EXPECT_EQ(gdipFillRegion(graphics, brush(), region), GpStatus::InvalidParameter);
}

TEST_F(DrawShapesFillTest, BadArgumentsAreRefusedAndFillNothing)
{
    DrawCanvas canvas(6, 6);
    GpGraphics graphics = graphicsOn(canvas);
    GpBrush live = brush();
    GpBrush dead {};
    // Made directly and not through brush(), so the fixture does not hold this handle and will not
    // delete it again.
    ASSERT_EQ(gdipCreateSolidFill(0xFFFFFFFF, dead), GpStatus::Ok);
    ASSERT_EQ(gdipDeleteBrush(dead), GpStatus::Ok);
    const PointF points[] = { { 0, 0 }, { 5, 0 }, { 5, 5 } };
    // With a count of 0 the count is at fault, with a count of 1 the height of -2.
    const RectF negative[] = { { 0, 0, 2, -2 } };
    struct Case {
        const char* name;
        GpStatus status;
    };
    // The statuses are plain values, so all the calls run while this table is built, on the one
    // canvas. The loop below merely compares results.
    const Case cases[] = {
        { "no rectangles", gdipFillRectangles(graphics, live, negative, 0) },
        { "rectangle of negative height", gdipFillRectangles(graphics, live, negative, 1) },
        { "integer rectangle of negative width", gdipFillRectangleI(graphics, live, 0, 0, -1, 1) },
        { "polygon of one point", gdipFillPolygon(graphics, live, points, 1, GpFillMode::Alternate) },
        { "polygon without points", gdipFillPolygon(graphics, live, nullptr, 3, GpFillMode::Alternate) },
        { "polygon in a made-up fill mode", gdipFillPolygon(graphics, live, points, 3, GpFillMode { 2 }) },
        { "closed curve of two points", gdipFillClosedCurve(graphics, live, points, 2) },
        { "ellipse with a dead brush", gdipFillEllipse(graphics, dead, 0, 0, 4, 4) },
        { "pie at NaN", gdipFillPie(graphics, live, std::nanf(""), 0, 4, 4, 0, 90) },
        { "path of none", gdipFillPath(graphics, live, GpPath {}) },
        { "region of none", gdipFillRegion(graphics, live, GpRegion {}) },
        { "clear on no graphics", gdipGraphicsClear(GpGraphics {}, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, GpStatus::InvalidParameter);
    }
    // The live brush is white, so a pixel painted by a refused call would show as '#'.
    EXPECT_EQ(picture(canvas), std::vector<std::string>(6, "......"));
}

} // namespace
} // namespace plattest
