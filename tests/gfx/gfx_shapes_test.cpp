// GfxGraphics's lines, shapes, paths, regions and fills through the layer: arrays of
// records cross as a contiguous copy and come back unchanged, each operation leaves
// its pixels, empty arrays and objects without native handles fail with
// InvalidParameter in lastGdiplusStatus.
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_region.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "gfx_test_canvas.h"
#include "platform/draw/flat_api.h"

#include <functional>

namespace gfxtest {
namespace {

using plat::PointF;
using plat::PointI;
using plat::RectF;
using plat::RectI;

constexpr uint32_t white = 0xFFFFFF, black = 0x000000;
constexpr int32_t smoothingNone = 3;

class GfxShapesTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        ASSERT_EQ(pen.createPen1(0xFFFFFFFF, 1, 2), 1);
        ASSERT_EQ(brush.createSolidFill(0xFFFFFFFF), 1);
    }
    void TearDown() override
    {
        graphics.destroy();
        pen.destroy();
        brush.destroy();
        GfxTest::TearDown();
    }
    void begin(const Canvas& canvas)
    {
        ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
        ASSERT_EQ(graphics.setSmoothingMode(smoothingNone), 1);
    }
    static std::string row(const Canvas& canvas, int32_t y)
    {
        std::string text;
        for (int32_t x = 0; x < canvas.width(); ++x) {
            uint32_t p = canvas.pixel(x, y);
            text += p == white ? '#' : p == black ? '.' : '?';
        }
        return text;
    }
    GfxGraphics graphics;
    GfxPen pen;
    GfxSolidBrush brush;
};

TEST_F(GfxShapesTest, EachOperationLeavesItsPixels)
{
    std::vector<PointF> line { { 1, 2 }, { 4, 2 }, { 6, 2 } };
    std::vector<PointI> lineI { { 1, 2 }, { 6, 2 } };
    std::vector<PointF> bezier { { 1, 2 }, { 2, 2 }, { 5, 2 }, { 6, 2 } };
    std::vector<PointI> bezierI { { 1, 2 }, { 2, 2 }, { 5, 2 }, { 6, 2 } };
    std::vector<RectF> bar { { 1, 2, 6, 1 } };
    std::vector<RectI> barI { { 1, 2, 6, 1 } };
    std::vector<PointF> barCorners { { 1, 2 }, { 7, 2 }, { 7, 3 }, { 1, 3 } };
    std::vector<PointI> barCornersI { { 1, 2 }, { 7, 2 }, { 7, 3 }, { 1, 3 } };
    const std::string drawn = ".######.";
    struct Case {
        const char* name;
        std::function<int32_t()> draw;
        std::string row2;
    };
    const Case cases[] = {
        { "lineI", [&] { return graphics.drawLineI(pen, 1, 2, 6, 2); }, drawn },
        { "lines", [&] { return graphics.drawLines(pen, line); }, drawn },
        { "linesI", [&] { return graphics.drawLinesI(pen, lineI); }, drawn },
        { "bezier", [&] { return graphics.drawBezier(pen, 1, 2, 2, 2, 5, 2, 6, 2); }, drawn },
        { "bezierI", [&] { return graphics.drawBezierI(pen, 1, 2, 2, 2, 5, 2, 6, 2); }, drawn },
        { "beziers", [&] { return graphics.drawBeziers(pen, bezier); }, drawn },
        { "beziersI", [&] { return graphics.drawBeziersI(pen, bezierI); }, drawn },
        { "curve", [&] { return graphics.drawCurve(pen, line); }, drawn },
        { "curveI", [&] { return graphics.drawCurveI(pen, lineI); }, drawn },
        { "curve2", [&] { return graphics.drawCurve2(pen, line, 1); }, drawn },
        { "curve2I", [&] { return graphics.drawCurve2I(pen, lineI, 1); }, drawn },
        { "curve3", [&] { return graphics.drawCurve3(pen, line, 1, 1, 0.5f); }, "....###." },
        { "curve3I", [&] { return graphics.drawCurve3I(pen, lineI, 0, 1, 0.5f); }, drawn },
        { "rectangleI", [&] { return graphics.drawRectangleI(pen, 1, 2, 5, 1); }, drawn },
        { "rectangles", [&] { return graphics.drawRectangles(pen, bar); }, ".#######" },
        { "rectanglesI", [&] { return graphics.drawRectanglesI(pen, barI); }, ".#######" },
        { "polygon", [&] { return graphics.drawPolygon(pen, barCorners); }, ".#######" },
        { "polygonI", [&] { return graphics.drawPolygonI(pen, barCornersI); }, ".#######" },
        { "closed curve2 of tension 0", [&] { return graphics.drawClosedCurve2(pen, barCorners, 0); },
            ".#######" },
        { "closed curve2I of tension 0", [&] { return graphics.drawClosedCurve2I(pen, barCornersI, 0); },
            ".#######" },
        { "ellipse", [&] { return graphics.drawEllipse(pen, 1, 0, 6, 4); }, ".#.....#" },
        { "ellipseI", [&] { return graphics.drawEllipseI(pen, 1, 0, 6, 4); }, ".#.....#" },
        { "arc", [&] { return graphics.drawArc(pen, 1, 0, 6, 4, -90, 180); }, ".......#" },
        { "arcI", [&] { return graphics.drawArcI(pen, 1, 0, 6, 4, 90, 180); }, ".#......" },
        { "pie", [&] { return graphics.drawPie(pen, 1, 0, 6, 4, -90, 180); }, "....#..#" },
        { "pieI", [&] { return graphics.drawPieI(pen, 1, 0, 6, 4, -90, 180); }, "....#..#" },
        { "fill rectangle record",
            [&] {
                return graphics.fillRectangleRect(brush, { 1, 2, 6, 1 });
            },
            drawn },
        { "fill rectangleI", [&] { return graphics.fillRectangleI(brush, 1, 2, 6, 1); }, drawn },
        { "fill rectangles", [&] { return graphics.fillRectangles(brush, bar); }, drawn },
        { "fill rectanglesI", [&] { return graphics.fillRectanglesI(brush, barI); }, drawn },
        { "fill polygon", [&] { return graphics.fillPolygon(brush, barCorners); }, drawn },
        { "fill polygonI", [&] { return graphics.fillPolygonI(brush, barCornersI, 1); }, drawn },
        { "fill closed curve2", [&] { return graphics.fillClosedCurve2(brush, barCorners, 0); }, drawn },
        { "fill closed curve2I", [&] { return graphics.fillClosedCurve2I(brush, barCornersI, 0, 1); },
            drawn },
        { "fill ellipse", [&] { return graphics.fillEllipse(brush, 0, 0, 8, 4); }, "########" },
        { "fill ellipseI", [&] { return graphics.fillEllipseI(brush, 0, 0, 8, 4); }, "########" },
        { "fill pie", [&] { return graphics.fillPie(brush, 0, 0, 8, 4, -90, 180); }, "....####" },
        { "fill pieI", [&] { return graphics.fillPieI(brush, 0, 0, 8, 4, -90, 180); }, "....####" },
        { "clear", [&] { return graphics.graphicsClear(0xFFFFFFFF); }, "########" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(8, 5, black);
        begin(canvas);
        lastGdiplusStatus = 7;
        EXPECT_EQ(c.draw(), 1);
        EXPECT_EQ(lastGdiplusStatus, 0);
        EXPECT_EQ(row(canvas, 2), c.row2);
        graphics.destroy();
    }
    // The records came back as they went.
    EXPECT_EQ(line[1].x, 4.0f);
    EXPECT_EQ(bar[0].width, 6.0f);
    EXPECT_EQ(barCornersI[2].y, 3);

    // The closed-curve fills with their default tension round the corners off.
    Canvas canvas(8, 5, black);
    begin(canvas);
    EXPECT_EQ(graphics.fillClosedCurve(brush, barCorners), 1);
    EXPECT_EQ(graphics.fillClosedCurveI(brush, barCornersI), 1);
    EXPECT_EQ(graphics.drawClosedCurve(pen, barCorners), 1);
    EXPECT_EQ(graphics.drawClosedCurveI(pen, barCornersI), 1);
    EXPECT_EQ(canvas.pixel(4, 2), white);
    EXPECT_EQ(canvas.pixel(4, 0), black);
}

TEST_F(GfxShapesTest, PathsAndRegionsArePassedByTheirHandles)
{
    Canvas canvas(8, 5, black);
    begin(canvas);
    plat::GpPath made {};
    ASSERT_EQ(plat::gdipCreatePath(plat::GpFillMode::Alternate, made), plat::GpStatus::Ok);
    ASSERT_EQ(plat::gdipAddPathLine(made, 1, 2, 6, 2), plat::GpStatus::Ok);
    GfxNativeObject path(static_cast<uint32_t>(made));
    EXPECT_EQ(graphics.drawPath(pen, path), 1);
    EXPECT_EQ(row(canvas, 2), ".######.");

    ASSERT_EQ(graphics.graphicsClear(0xFF000000), 1);
    ASSERT_EQ(plat::gdipResetPath(made), plat::GpStatus::Ok);
    ASSERT_EQ(plat::gdipAddPathRectangle(made, 2, 1, 3, 3), plat::GpStatus::Ok);
    EXPECT_EQ(graphics.fillPath(brush, path), 1);
    EXPECT_EQ(row(canvas, 2), "..###...");
    EXPECT_EQ(row(canvas, 0), "........");
    ASSERT_EQ(plat::gdipDeletePath(made), plat::GpStatus::Ok);
    EXPECT_EQ(graphics.fillPath(brush, path), 0);
    EXPECT_EQ(lastGdiplusStatus, 2);

    ASSERT_EQ(graphics.graphicsClear(0xFF000000), 1);
    GfxRegion region;
    ASSERT_EQ(region.createRegionRect({ 0, 2, 3, 1 }), 1);
    EXPECT_EQ(graphics.fillRegion(brush, region), 1);
    EXPECT_EQ(row(canvas, 2), "###.....");
    EXPECT_EQ(row(canvas, 1), "........");
    region.destroy();
    EXPECT_EQ(graphics.fillRegion(brush, region), 0);
    EXPECT_EQ(lastGdiplusStatus, 2);
}

TEST_F(GfxShapesTest, EmptyArraysAndObjectsWithoutHandlesFailWithInvalidParameter)
{
    Canvas canvas(6, 6, black);
    begin(canvas);
    std::vector<PointF> none;
    std::vector<RectF> noRects;
    std::vector<PointI> noPointsI;
    std::vector<PointF> two { { 0, 0 }, { 5, 5 } };
    GfxPen noPen;
    GfxSolidBrush noBrush;
    GfxGraphics noGraphics;
    GfxNativeObject noPath;
    GfxRegion noRegion;
    const std::function<int32_t()> operations[] = {
        [&] { return graphics.drawLines(pen, none); },
        [&] { return graphics.drawLinesI(pen, noPointsI); },
        [&] { return graphics.drawBeziers(pen, two); },
        [&] { return graphics.drawRectangles(pen, noRects); },
        [&] { return graphics.drawPolygon(pen, none); },
        [&] { return graphics.drawCurve(pen, none); },
        [&] { return graphics.drawClosedCurve(pen, two); },
        [&] { return graphics.fillRectangles(brush, noRects); },
        [&] { return graphics.fillPolygon(brush, none); },
        [&] { return graphics.fillClosedCurve(brush, two); },
        [&] { return graphics.drawLines(noPen, two); },
        [&] { return graphics.drawEllipse(noPen, 0, 0, 3, 3); },
        [&] { return graphics.fillPie(noBrush, 0, 0, 3, 3, 0, 90); },
        [&] { return graphics.drawPath(pen, noPath); },
        [&] { return graphics.fillPath(brush, noPath); },
        [&] { return graphics.fillRegion(brush, noRegion); },
        [&] { return noGraphics.drawLineI(pen, 0, 0, 5, 5); },
        [&] { return noGraphics.graphicsClear(0xFFFFFFFF); },
        [&] { return noGraphics.fillEllipse(brush, 0, 0, 5, 5); },
    };
    for (size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        lastGdiplusStatus = 0;
        EXPECT_EQ(operations[i](), 0);
        EXPECT_EQ(lastGdiplusStatus, 2);
    }
    EXPECT_EQ(canvas.countOther(black), 0);
}

} // namespace
} // namespace gfxtest
