// The Gfx objects the painters draw with, on small memory surfaces read back pixel by
// pixel: fills, 1-px outlines, lines, text at a point; the statuses of bad arguments,
// unknown font families and deleting twice; the handle cells kept equal.
#include "gfx/gfx_font.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "gfx/gfx_string_format.h"
#include "gfx_test_canvas.h"

#include <functional>
#include <string>

namespace gfxtest {
namespace {

constexpr uint32_t white = 0xFFFFFF, black = 0x000000, red = 0xFF0000, blue = 0x0000FF;
constexpr int32_t smoothingHighQuality = 2, smoothingNone = 3;
constexpr int32_t statusInvalidParameter = 2;

class GfxGraphicsTest : public GfxTest {
protected:
    // A graphics object on the canvas with the smoothing mode.
    void begin(const Canvas& canvas, int32_t smoothing = smoothingHighQuality)
    {
        ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
        ASSERT_EQ(graphics.setSmoothingMode(smoothing), 1);
    }
    void TearDown() override
    {
        graphics.destroy();
        GfxTest::TearDown();
    }
    GfxGraphics graphics;
};

TEST_F(GfxGraphicsTest, FillRectangleCoversItsPixelsOnly)
{
    Canvas canvas(8, 8, white);
    begin(canvas, smoothingNone);
    GfxSolidBrush brush;
    ASSERT_EQ(brush.createSolidFill(0xFF000000 | red), 1);
    EXPECT_EQ(brush.getHandle(), static_cast<uint32_t>(brush.brush()));
    EXPECT_EQ(graphics.fillRectangle(brush, 2, 3, 4, 2), 1);
    EXPECT_EQ(lastGdiplusStatus, 0);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(canvas.pixel(x, y), inside ? red : white) << x << "," << y;
        }
    EXPECT_EQ(brush.deleteBrush(), 1);
}

TEST_F(GfxGraphicsTest, OnePixelOutlineLandsOnTheOuterPixels)
{
    // The painters' frame: (0, 0, w-1, h-1) with a 1-px pen, antialiased.
    Canvas canvas(7, 5, white);
    begin(canvas);
    GfxPen pen;
    ASSERT_EQ(pen.createPen1(0xFF000000 | blue, 1), 1);
    EXPECT_EQ(pen.getPenWidth(), 1.0f);
    EXPECT_EQ(graphics.drawRectangle(pen, 0, 0, 6, 4), 1);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            bool edge = x == 0 || x == 6 || y == 0 || y == 4;
            EXPECT_EQ(canvas.pixel(x, y), edge ? blue : white) << x << "," << y;
        }
    pen.destroy();
    EXPECT_EQ(pen.getHandle(), 0u);
}

TEST_F(GfxGraphicsTest, LinesCoverTheirPixels)
{
    struct Case {
        const char* name;
        int32_t smoothing;
        float x1, y1, x2, y2;
        int32_t fromX, toX, fromY, toY; // pixels that must be the pen's colour
    } cases[] = {
        { "aliased horizontal, both ends", smoothingNone, 0, 2, 9, 2, 0, 9, 2, 2 },
        { "aliased vertical", smoothingNone, 4, 1, 4, 4, 4, 4, 1, 4 },
        { "antialiased horizontal, inner part", smoothingHighQuality, 0, 2, 9, 2, 1, 8, 2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(10, 6, white);
        begin(canvas, c.smoothing);
        GfxPen pen;
        ASSERT_EQ(pen.createPen1(0xFF000000 | black, 1), 1);
        EXPECT_EQ(graphics.drawLine(pen, c.x1, c.y1, c.x2, c.y2), 1);
        for (int32_t y = c.fromY; y <= c.toY; ++y)
            for (int32_t x = c.fromX; x <= c.toX; ++x)
                EXPECT_EQ(canvas.pixel(x, y), black) << x << "," << y;
        // Rows two away from the line stay untouched.
        for (int32_t x = 0; x < 10; ++x) {
            if (c.fromY >= 2) {
                EXPECT_EQ(canvas.pixel(x, c.fromY - 2), white) << x;
            }
            if (c.toY + 2 < 6) {
                EXPECT_EQ(canvas.pixel(x, c.toY + 2), white) << x;
            }
        }
        pen.destroy();
        graphics.destroy();
    }
}

// Text pixels depend on the installed fonts: only where the ink lies is checked.
TEST_F(GfxGraphicsTest, TextAtAPointInksBelowAndRightOfIt)
{
    Canvas canvas(60, 30, white);
    begin(canvas);
    GfxFont font;
    ASSERT_EQ(font.createFromFamilyName("宋体", 12, 0, 2), 1);
    EXPECT_EQ(font.getFontSize(), 12.0f);
    GfxSolidBrush brush;
    ASSERT_EQ(brush.createSolidFill(0xFF000000 | black), 1);
    GfxStringFormat format; // empty: the default format
    EXPECT_EQ(graphics.drawString("网络广播", font, plat::RectF { 10, 8, 0, 0 }, format, brush), 1);
    EXPECT_EQ(lastGdiplusStatus, 0);
    int32_t ink = 0, outside = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 60; ++x)
            if (canvas.pixel(x, y) != white) {
                ++ink;
                outside += (x < 10 || y < 8) ? 1 : 0;
            }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(outside, 0);
    // The same text as UTF-16 draws the same pixels again.
    Canvas second(60, 30, white);
    GfxGraphics other;
    ASSERT_EQ(other.createFromHdc(second.dc()), 1);
    ASSERT_EQ(other.setSmoothingMode(smoothingHighQuality), 1);
    EXPECT_EQ(other.drawStringWide(u"网络广播", font, plat::RectF { 10, 8, 0, 0 }, format, brush), 1);
    EXPECT_EQ(second.countOther(white), ink);
    other.destroy();
    font.destroy();
    brush.destroy();
    format.destroy();
}

TEST_F(GfxGraphicsTest, UnknownFontFamilyLeavesNoFont)
{
    GfxFont font;
    EXPECT_EQ(font.createFromFamilyName("No Such Family Anywhere", 12), 0);
    EXPECT_EQ(font.getHandle(), 0u);
    EXPECT_EQ(font.font(), plat::GpFont {});
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter); // the font creation refused the missing family
    EXPECT_EQ(font.deleteFont(), 0);
}

TEST_F(GfxGraphicsTest, BadArgumentsReturnZeroWithTheStatus)
{
    Canvas canvas(4, 4, white);
    begin(canvas);
    GfxPen pen;
    ASSERT_EQ(pen.createPen1(0xFF000000, 1), 1);
    GfxSolidBrush brush;
    ASSERT_EQ(brush.createSolidFill(0xFF000000), 1);
    GfxPen noPen;
    GfxSolidBrush noBrush;
    GfxGraphics noGraphics;
    struct Case {
        const char* name;
        std::function<int32_t()> call;
    } cases[] = {
        { "graphics on no context",
            [] {
                GfxGraphics g;
                return g.createFromHdc(0);
            } },
        { "negative pen width",
            [] {
                GfxPen p;
                return p.createPen1(0xFF000000, -1);
            } },
        { "fill with no brush", [&] { return graphics.fillRectangle(noBrush, 0, 0, 2, 2); } },
        { "line with no pen", [&] { return graphics.drawLine(noPen, 0, 0, 2, 2); } },
        { "negative fill size", [&] { return graphics.fillRectangle(brush, 0, 0, -2, 2); } },
        { "outline on no graphics", [&] { return noGraphics.drawRectangle(pen, 0, 0, 2, 2); } },
        { "bad smoothing mode", [&] { return graphics.setSmoothingMode(-1); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lastGdiplusStatus = 0;
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    }
    EXPECT_EQ(canvas.countOther(white), 0);
    pen.destroy();
    brush.destroy();
}

TEST_F(GfxGraphicsTest, DeletingTwiceReturnsZeroTheSecondTime)
{
    Canvas canvas(2, 2, white);
    GfxGraphics made;
    GfxPen pen;
    GfxSolidBrush brush;
    GfxFont font;
    GfxStringFormat format;
    ASSERT_EQ(made.createFromHdc(canvas.dc()), 1);
    ASSERT_EQ(pen.createPen1(0xFF000000, 1), 1);
    ASSERT_EQ(brush.createSolidFill(0xFF000000), 1);
    ASSERT_EQ(font.createFromFamilyName("SimSun", 9), 1);
    struct Case {
        const char* name;
        std::function<int32_t()> remove;
        int32_t first;
    } cases[] = {
        { "graphics", [&] { return made.deleteGraphics(); }, 1 },
        { "pen", [&] { return pen.deletePen(); }, 1 },
        { "solid brush", [&] { return brush.deleteBrush(); }, 1 },
        { "font", [&] { return font.deleteFont(); }, 1 },
        { "empty string format", [&] { return format.deleteStringFormat(); }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.remove(), c.first);
        lastGdiplusStatus = 77;
        EXPECT_EQ(c.remove(), 0);
        EXPECT_EQ(lastGdiplusStatus, 77) << "the second delete called the drawing API";
    }
    EXPECT_EQ(made.getHandle(), 0u);
    EXPECT_EQ(brush.brush(), plat::GpBrush {});
}

TEST_F(GfxGraphicsTest, SetHandleKeepsTheHandleCellsEqual)
{
    GfxSolidBrush brush;
    brush.setHandle(42);
    EXPECT_EQ(brush.getHandle(), 42u);
    EXPECT_EQ(static_cast<uint32_t>(brush.brush()), 42u);
    // The fill handle is the one set and get colour use: a made-up one is refused.
    EXPECT_EQ(brush.getSolidFillColor(), 0u);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    brush.setHandle(0);
    ASSERT_EQ(brush.createSolidFill(0xFF112233), 1);
    GfxSolidBrush copy = brush.copy();
    EXPECT_EQ(copy.getSolidFillColor(), 0xFF112233u);
    EXPECT_EQ(copy.setSolidFillColor(0xFF445566), 1);
    EXPECT_EQ(brush.getSolidFillColor(), 0xFF445566u) << "a copy shares the native brush";
    EXPECT_EQ(brush.deleteBrush(), 1);
    EXPECT_EQ(copy.deleteBrush(), 0) << "the shared brush is gone already";
}

} // namespace
} // namespace gfxtest
