// The drawing API's graphics objects, pens and brushes: the pixel model of lines,
// outlines and fills, aliased and antialiased, alpha compositing, which surface a
// graphics object draws on, and the statuses of bad arguments and dead handles.
#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "window_test_fixture.h"

#include <cmath>
#include <string>

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t black = 0x000000;

class DrawGraphicsTest : public WindowSystemTest {
protected:
    // A graphics object on the canvas in the smoothing mode.
    GpGraphics graphicsOn(const DrawCanvas& canvas, GpSmoothingMode mode)
    {
        GpGraphics graphics {};
        EXPECT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
        EXPECT_EQ(gdipSetSmoothingMode(graphics, mode), GpStatus::Ok);
        return graphics;
    }
    GpPen pen(Argb colour, float width)
    {
        GpPen made {};
        EXPECT_EQ(gdipCreatePen1(colour, width, GpUnit::Pixel, made), GpStatus::Ok);
        return made;
    }
    GpBrush brush(Argb colour)
    {
        GpBrush made {};
        EXPECT_EQ(gdipCreateSolidFill(colour, made), GpStatus::Ok);
        return made;
    }
    // The canvas as a picture of '#' (white) and '.' (black), one text per row.
    static std::vector<std::string> picture(const DrawCanvas& canvas)
    {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < canvas.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < canvas.width; ++x) {
                uint32_t p = canvas.pixel(x, y);
                row += p == white ? '#' : p == black ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(DrawGraphicsTest, OnePixelOutlineLandsOnTheOuterPixelsInEverySmoothingMode)
{
    for (GpSmoothingMode mode : { GpSmoothingMode::None, GpSmoothingMode::Default,
             GpSmoothingMode::HighQuality, GpSmoothingMode::AntiAlias }) {
        SCOPED_TRACE(static_cast<int>(mode));
        DrawCanvas canvas(8, 5);
        GpGraphics graphics = graphicsOn(canvas, mode);
        GpPen outline = pen(0xFFFFFFFF, 1);
        EXPECT_EQ(gdipDrawRectangle(graphics, outline, 0, 0, 7, 4), GpStatus::Ok);
        std::vector<std::string> expected { "########", "#......#", "#......#", "#......#", "########" };
        EXPECT_EQ(picture(canvas), expected);
        EXPECT_EQ(gdipDeletePen(outline), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
    }
}

TEST_F(DrawGraphicsTest, AliasedFillCoversThePixelsWhoseCentresItHolds)
{
    struct Case {
        const char* name;
        RectF rect;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "whole surface", { 0, 0, 6, 4 }, { "######", "######", "######", "######" } },
        { "inner", { 1, 1, 3, 2 }, { "......", ".###..", ".###..", "......" } },
        { "half-pixel start skips the first centre", { 0.5f, 0.5f, 2, 2 },
            { "......", ".##...", ".##...", "......" } },
        { "past the edges is cut off", { -3, 2, 5, 9 }, { "......", "......", "##....", "##...." } },
        { "zero size draws nothing", { 2, 2, 0, 0 }, { "......", "......", "......", "......" } },
        { "less than a pixel between centres draws nothing", { 1.2f, 1.2f, 0.6f, 0.6f },
            { "......", "......", "......", "......" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCanvas canvas(6, 4);
        GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::None);
        GpBrush fill = brush(0xFFFFFFFF);
        EXPECT_EQ(
            gdipFillRectangle(graphics, fill, c.rect.x, c.rect.y, c.rect.width, c.rect.height), GpStatus::Ok);
        EXPECT_EQ(picture(canvas), c.expected);
        EXPECT_EQ(gdipDeleteBrush(fill), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
    }
}

TEST_F(DrawGraphicsTest, AntialiasedFillBlendsTheHalfCoveredEdgePixels)
{
    DrawCanvas canvas(8, 8);
    GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::HighQuality);
    GpBrush fill = brush(0xFFFFFFFF);
    ASSERT_EQ(gdipFillRectangle(graphics, fill, 2, 2, 4, 4), GpStatus::Ok);
    // Pixel centres 2..6 lie on the rectangle's edges or inside: 2 and 6 are half
    // covered, their corners a quarter, 3..5 fully.
    auto level = [&](int32_t x, int32_t y) { return greenOf(canvas.pixel(x, y)); };
    for (int32_t y = 3; y <= 5; ++y)
        for (int32_t x = 3; x <= 5; ++x)
            EXPECT_EQ(level(x, y), 255) << x << "," << y;
    for (int32_t i = 3; i <= 5; ++i) {
        EXPECT_NEAR(level(i, 2), 128, 2);
        EXPECT_NEAR(level(i, 6), 128, 2);
        EXPECT_NEAR(level(2, i), 128, 2);
        EXPECT_NEAR(level(6, i), 128, 2);
    }
    EXPECT_NEAR(level(2, 2), 64, 2);
    EXPECT_NEAR(level(6, 6), 64, 2);
    EXPECT_EQ(level(1, 3), 0);
    EXPECT_EQ(level(7, 3), 0);
    EXPECT_EQ(level(3, 7), 0);
}

TEST_F(DrawGraphicsTest, AliasedLinesCoverTheirRowOrColumnIncludingBothEnds)
{
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "along row 0", 0, 0, 9, 0, { "##########", "..........", "..........", ".........." } },
        { "along row 2, inner", 2, 2, 6, 2, { "..........", "..........", "..#####...", ".........." } },
        { "backwards", 6, 2, 2, 2, { "..........", "..........", "..#####...", ".........." } },
        { "down column 9", 9, 0, 9, 3, { ".........#", ".........#", ".........#", ".........#" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCanvas canvas(10, 4);
        GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::None);
        GpPen line = pen(0xFFFFFFFF, 1);
        EXPECT_EQ(gdipDrawLine(graphics, line, c.x1, c.y1, c.x2, c.y2), GpStatus::Ok);
        EXPECT_EQ(picture(canvas), c.expected);
        EXPECT_EQ(gdipDeletePen(line), GpStatus::Ok);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
    }
}

TEST_F(DrawGraphicsTest, AntialiasedLineHasFlatEndsHalfCoveringTheEndPixels)
{
    DrawCanvas canvas(10, 3);
    GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::HighQuality);
    GpPen line = pen(0xFFFFFFFF, 1);
    ASSERT_EQ(gdipDrawLine(graphics, line, 1, 1, 8, 1), GpStatus::Ok);
    for (int32_t x = 2; x <= 7; ++x)
        EXPECT_EQ(canvas.pixel(x, 1), white) << x;
    EXPECT_NEAR(greenOf(canvas.pixel(1, 1)), 128, 2);
    EXPECT_NEAR(greenOf(canvas.pixel(8, 1)), 128, 2);
    EXPECT_EQ(canvas.pixel(0, 1), black);
    EXPECT_EQ(canvas.pixel(9, 1), black);
    for (int32_t x = 0; x < 10; ++x) {
        EXPECT_EQ(canvas.pixel(x, 0), black);
        EXPECT_EQ(canvas.pixel(x, 2), black);
    }
}

TEST_F(DrawGraphicsTest, WiderPenAndPointUnitsScaleTheStroke)
{
    // 3 px centred on row 2 covers rows 1..3; 1.5 pt is 2 px at 96 dpi, rows 1..2 of
    // a line on the grid line between them (y = 1.5).
    DrawCanvas canvas(6, 5);
    GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::None);
    GpPen wide = pen(0xFFFFFFFF, 3);
    ASSERT_EQ(gdipDrawLine(graphics, wide, 1, 2, 4, 2), GpStatus::Ok);
    // The ends of an aliased line stop at the edges of its end pixels, however wide.
    std::vector<std::string> expected { "......", ".####.", ".####.", ".####.", "......" };
    EXPECT_EQ(picture(canvas), expected);

    canvas.fill(black);
    GpPen points {};
    ASSERT_EQ(gdipCreatePen1(0xFFFFFFFF, 1.5f, GpUnit::Point, points), GpStatus::Ok);
    float width = 0;
    EXPECT_EQ(gdipGetPenWidth(points, width), GpStatus::Ok);
    EXPECT_EQ(width, 1.5f);
    ASSERT_EQ(gdipSetSmoothingMode(graphics, GpSmoothingMode::HighQuality), GpStatus::Ok);
    ASSERT_EQ(gdipDrawLine(graphics, points, -1, 1.5f, 7, 1.5f), GpStatus::Ok);
    expected = { "......", "######", "######", "......", "......" };
    EXPECT_EQ(picture(canvas), expected);

    // Width 0 is the thinnest line there is: one pixel.
    canvas.fill(black);
    GpPen thinnest = pen(0xFFFFFFFF, 0);
    ASSERT_EQ(gdipSetSmoothingMode(graphics, GpSmoothingMode::None), GpStatus::Ok);
    ASSERT_EQ(gdipDrawLine(graphics, thinnest, 0, 3, 5, 3), GpStatus::Ok);
    expected = { "......", "......", "......", "######", "......" };
    EXPECT_EQ(picture(canvas), expected);
    EXPECT_EQ(gdipDeletePen(thinnest), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePen(wide), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePen(points), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawGraphicsTest, TranslucentColoursCompositeOverTheSurface)
{
    DrawCanvas canvas(4, 4, 0x0000FF);
    GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::HighQuality);
    GpBrush halfRed = brush(0x80FF0000);
    ASSERT_EQ(gdipFillRectangle(graphics, halfRed, 0, 0, 4, 4), GpStatus::Ok);
    // Antialiased, the fill's first row and column are only half covered.
    uint32_t p = canvas.pixel(2, 3);
    EXPECT_NEAR(redOf(p), 128, 1);
    EXPECT_EQ(greenOf(p), 0);
    EXPECT_NEAR(blueOf(p), 127, 1);

    // A pen's alpha composites too, and a fully transparent colour changes nothing.
    GpPen quarterGreen {};
    ASSERT_EQ(gdipCreatePen1(0x4000FF00, 1, GpUnit::World, quarterGreen), GpStatus::Ok);
    GpBrush clear = brush(0x00FFFFFF);
    ASSERT_EQ(gdipDrawLine(graphics, quarterGreen, 0, 2, 3, 2), GpStatus::Ok);
    ASSERT_EQ(gdipFillRectangle(graphics, clear, 0, 0, 4, 4), GpStatus::Ok);
    EXPECT_NEAR(greenOf(canvas.pixel(1, 2)), 64, 1);
    EXPECT_NEAR(redOf(canvas.pixel(1, 2)), 96, 1);
    EXPECT_NEAR(blueOf(canvas.pixel(1, 2)), 95, 1);
    EXPECT_EQ(canvas.pixel(2, 3), p);
    EXPECT_EQ(gdipDeleteBrush(halfRed), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteBrush(clear), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePen(quarterGreen), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawGraphicsTest, DrawsOnTheBitmapSelectedAtEachCallAndWindowContextsPresentWhatChanged)
{
    DrawCanvas canvas(4, 4);
    GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::None);
    GpBrush fill = brush(0xFFFFFFFF);
    Hbitmap other = createCompatibleBitmap(canvas.dc, 4, 4);
    Hgdiobj first = selectObject(canvas.dc, other);
    ASSERT_EQ(gdipFillRectangle(graphics, fill, 0, 0, 2, 2), GpStatus::Ok);
    EXPECT_EQ(bitmapSurface(other)->row(1)[1] & 0xFFFFFF, white);
    selectObject(canvas.dc, first);
    EXPECT_EQ(canvas.pixel(1, 1), black);
    deleteObject(other);

    Hwnd window = makeWindow(0, 0, 20, 10);
    Hdc windowDc = getDc(window);
    GpGraphics onWindow {};
    ASSERT_EQ(gdipCreateFromHdc(windowDc, onWindow), GpStatus::Ok);
    int32_t before = backend.nativeWindow(window)->presents;
    ASSERT_EQ(gdipFillRectangle(onWindow, fill, 3, 2, 4, 5), GpStatus::Ok);
    const HeadlessBackend::NativeWindow* native = backend.nativeWindow(window);
    EXPECT_GT(native->presents, before);
    EXPECT_EQ(backend.windowPixel(window, 3, 2), 0xFFFFFFu);
    Rect presented = native->presented;
    EXPECT_LE(presented.left, 3);
    EXPECT_LE(presented.top, 2);
    EXPECT_GE(presented.right, 7);
    EXPECT_GE(presented.bottom, 7);

    // Once the context is gone the graphics object fails instead of drawing.
    releaseDc(window, windowDc);
    EXPECT_EQ(gdipFillRectangle(onWindow, fill, 0, 0, 1, 1), GpStatus::Win32Error);
    EXPECT_EQ(gdipDeleteGraphics(onWindow), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteBrush(fill), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawGraphicsTest, StartupTokensAreIndependentAndDrawingNeedsNone)
{
    uint32_t first = 0;
    uint32_t second = 0;
    ASSERT_EQ(gdiplusStartup(first), GpStatus::Ok);
    ASSERT_EQ(gdiplusStartup(second), GpStatus::Ok);
    EXPECT_NE(first, second);
    gdiplusShutdown(first);
    gdiplusShutdown(first);
    gdiplusShutdown(0xDEAD);
    uint32_t refused = 7;
    EXPECT_EQ(gdiplusStartup(refused, 2), GpStatus::UnsupportedGdiplusVersion);
    EXPECT_EQ(refused, 0u);
    gdiplusShutdown(second);

    DrawCanvas canvas(2, 2);
    GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::None);
    GpBrush fill = brush(0xFFFFFFFF);
    EXPECT_EQ(gdipFillRectangle(graphics, fill, 0, 0, 2, 2), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(1, 1), white);
    EXPECT_EQ(gdipDeleteBrush(fill), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawGraphicsTest, BadArgumentsAndDeadHandlesGiveInvalidParameterAndDrawNothing)
{
    DrawCanvas canvas(4, 4);
    GpGraphics graphics = graphicsOn(canvas, GpSmoothingMode::None);
    GpPen livePen = pen(0xFFFFFFFF, 1);
    GpBrush liveBrush = brush(0xFFFFFFFF);
    GpPen deadPen = pen(0xFFFFFFFF, 1);
    GpBrush deadBrush = brush(0xFFFFFFFF);
    GpGraphics deadGraphics = graphicsOn(canvas, GpSmoothingMode::None);
    ASSERT_EQ(gdipDeletePen(deadPen), GpStatus::Ok);
    ASSERT_EQ(gdipDeleteBrush(deadBrush), GpStatus::Ok);
    ASSERT_EQ(gdipDeleteGraphics(deadGraphics), GpStatus::Ok);
    const float nan = std::nanf("");

    struct Case {
        const char* name;
        GpStatus status;
    };
    GpPen created {};
    GpGraphics fromNothing {};
    GpSmoothingMode mode {};
    const Case cases[] = {
        { "line with a deleted pen", gdipDrawLine(graphics, deadPen, 0, 0, 3, 3) },
        { "line with a made-up pen", gdipDrawLine(graphics, GpPen { 12345 }, 0, 0, 3, 3) },
        { "line with a brush's id as pen",
            gdipDrawLine(graphics, GpPen { static_cast<uint32_t>(liveBrush) }, 0, 0, 3, 3) },
        { "line on a deleted graphics", gdipDrawLine(deadGraphics, livePen, 0, 0, 3, 3) },
        { "line on no graphics", gdipDrawLine(GpGraphics {}, livePen, 0, 0, 3, 3) },
        { "line to NaN", gdipDrawLine(graphics, livePen, 0, 0, nan, 3) },
        { "outline of negative width", gdipDrawRectangle(graphics, livePen, 0, 0, -2, 3) },
        { "outline with a deleted pen", gdipDrawRectangle(graphics, deadPen, 0, 0, 2, 3) },
        { "fill of negative height", gdipFillRectangle(graphics, liveBrush, 0, 0, 2, -1) },
        { "fill with a deleted brush", gdipFillRectangle(graphics, deadBrush, 0, 0, 2, 2) },
        { "fill at infinity", gdipFillRectangle(graphics, liveBrush, INFINITY, 0, 2, 2) },
        { "pen of negative width", gdipCreatePen1(0xFFFFFFFF, -1, GpUnit::Pixel, created) },
        { "pen of NaN width", gdipCreatePen1(0xFFFFFFFF, nan, GpUnit::Pixel, created) },
        { "pen in display units", gdipCreatePen1(0xFFFFFFFF, 1, GpUnit::Display, created) },
        { "graphics on no context", gdipCreateFromHdc(0, fromNothing) },
        { "graphics on a made-up context", gdipCreateFromHdc(0x7FFF1234, fromNothing) },
        { "smoothing mode invalid", gdipSetSmoothingMode(graphics, GpSmoothingMode::Invalid) },
        { "smoothing mode past the last", gdipSetSmoothingMode(graphics, GpSmoothingMode { 7 }) },
        { "smoothing mode of a deleted graphics", gdipGetSmoothingMode(deadGraphics, mode) },
        { "colour of a deleted brush", gdipSetSolidFillColor(deadBrush, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, GpStatus::InvalidParameter);
    }
    EXPECT_EQ(created, GpPen {});
    EXPECT_EQ(fromNothing, GpGraphics {});
    EXPECT_EQ(gdipGetSmoothingMode(graphics, mode), GpStatus::Ok);
    EXPECT_EQ(mode, GpSmoothingMode::None);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.pixel(x, y), black);

    // Deleting twice is refused the second time, for every kind.
    EXPECT_EQ(gdipDeletePen(livePen), GpStatus::Ok);
    EXPECT_EQ(gdipDeletePen(livePen), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteBrush(liveBrush), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteBrush(liveBrush), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::InvalidParameter);
}

TEST_F(DrawGraphicsTest, TheScreenContextAcceptsDrawingButHasNoPixels)
{
    Hdc screen = getDc(0);
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(screen, graphics), GpStatus::Ok);
    GpBrush fill = brush(0xFFFFFFFF);
    EXPECT_EQ(gdipFillRectangle(graphics, fill, 0, 0, 10, 10), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteBrush(fill), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
    releaseDc(0, screen);
}

} // namespace
} // namespace plattest
