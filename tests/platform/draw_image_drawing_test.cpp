// Drawing images at points, into parallelograms and parts, with image attributes
// (colour matrix, colour key, threshold, gamma, tiling), cached bitmaps, and the
// metafile enumerations that are not available. Pictures are small and of flat
// colours, drawn unscaled, so whole pixels can be compared exactly.
#include "draw_test_canvas.h"
#include "platform/draw/flat_api.h"
#include "window_test_fixture.h"

#include <cmath>
#include <functional>

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t white = 0xFFFFFF, red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;

class DrawImageDrawingTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        // 4 x 2: left half red, right half blue.
        std::vector<uint32_t> pixels = { 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000,
            0xFFFF0000, 0xFF0000FF, 0xFF0000FF };
        std::vector<uint8_t> png = pngOf(4, 2, pixels);
        ASSERT_EQ(gdipLoadImageFromBytes(png, image), GpStatus::Ok);
    }
    void TearDown() override
    {
        EXPECT_EQ(gdipDisposeImage(image), GpStatus::Ok);
        WindowSystemTest::TearDown();
    }
    // Draws on a fresh white canvas and returns it.
    void draw(
        DrawCanvas& canvas, const std::function<GpStatus(GpGraphics)>& call, GpStatus expected = GpStatus::Ok)
    {
        canvas.fill(white);
        GpGraphics graphics {};
        ASSERT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
        EXPECT_EQ(call(graphics), expected);
        EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
    }
    GpImage image {};
};

TEST_F(DrawImageDrawingTest, PointsAndRectanglesPlaceTheImageAtItsSize)
{
    DrawCanvas canvas(10, 6, white);
    struct Case {
        const char* name;
        std::function<GpStatus(GpGraphics)> call;
        int32_t left, top; // where the 4 x 2 picture lands unscaled
    } cases[] = {
        { "at a point", [&](GpGraphics g) { return gdipDrawImage(g, image, 3, 2); }, 3, 2 },
        { "at an integer point", [&](GpGraphics g) { return gdipDrawImageI(g, image, 1, 4); }, 1, 4 },
        { "integer rectangle", [&](GpGraphics g) { return gdipDrawImageRectI(g, image, 5, 0, 4, 2); }, 5, 0 },
        { "points of a rectangle",
            [&](GpGraphics g) {
                const PointF points[] = { { 2, 1 }, { 6, 1 }, { 2, 3 } };
                return gdipDrawImagePoints(g, image, points, 3);
            },
            2, 1 },
        { "integer points",
            [&](GpGraphics g) {
                const PointI points[] = { { 0, 0 }, { 4, 0 }, { 0, 2 } };
                return gdipDrawImagePointsI(g, image, points, 3);
            },
            0, 0 },
        { "whole image by point and source rectangle",
            [&](GpGraphics g) { return gdipDrawImagePointRectI(g, image, 6, 4, 0, 0, 4, 2, GpUnit::Pixel); },
            6, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(canvas, c.call);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 10; ++x) {
                bool inside = x >= c.left && x < c.left + 4 && y >= c.top && y < c.top + 2;
                uint32_t expected = !inside ? white : (x - c.left < 2 ? red : blue);
                EXPECT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
            }
    }
}

// Scaled up 4 times, the red | blue edge is a blend under the default interpolation and a
// hard step under nearest neighbour, whichever call draws it.
TEST_F(DrawImageDrawingTest, EveryImageCallHonoursTheInterpolationMode)
{
    DrawCanvas canvas(16, 8, white);
    const PointF corners[] = { { 0, 0 }, { 16, 0 }, { 0, 8 } };
    const struct Case {
        const char* name;
        std::function<GpStatus(GpGraphics)> call;
    } cases[] = {
        { "rectangle", [&](GpGraphics g) { return gdipDrawImageRect(g, image, 0, 0, 16, 8); } },
        { "integer rectangle", [&](GpGraphics g) { return gdipDrawImageRectI(g, image, 0, 0, 16, 8); } },
        { "rectangle from a rectangle",
            [&](GpGraphics g) {
                return gdipDrawImageRectRect(g, image, 0, 0, 16, 8, 0, 0, 4, 2, GpUnit::Pixel);
            } },
        { "rectangle from a rectangle, with attributes",
            [&](GpGraphics g) {
                return gdipDrawImageRectRect(g, image, 0, 0, 16, 8, 0, 0, 4, 2, GpUnit::Pixel, {});
            } },
        { "integer rectangle from a rectangle",
            [&](GpGraphics g) {
                return gdipDrawImageRectRectI(g, image, 0, 0, 16, 8, 0, 0, 4, 2, GpUnit::Pixel, {});
            } },
        { "points", [&](GpGraphics g) { return gdipDrawImagePoints(g, image, corners, 3); } },
        { "points from a rectangle",
            [&](GpGraphics g) {
                return gdipDrawImagePointsRect(g, image, corners, 3, 0, 0, 4, 2, GpUnit::Pixel, {});
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(canvas, c.call);
        const uint32_t blended = canvas.pixel(7, 4);
        EXPECT_NE(blended, red);
        EXPECT_NE(blended, blue);
        draw(canvas, [&](GpGraphics g) {
            EXPECT_EQ(gdipSetInterpolationMode(g, GpInterpolationMode::NearestNeighbor), GpStatus::Ok);
            return c.call(g);
        });
        EXPECT_EQ(canvas.pixel(7, 4), red);
        EXPECT_EQ(canvas.pixel(8, 4), blue);
    }
}

TEST_F(DrawImageDrawingTest, AParallelogramMirrorsAndTurnsAndAPartDrawsAlone)
{
    DrawCanvas canvas(8, 8, white);
    // Upper-right and upper-left swapped: mirrored, blue on the left.
    draw(canvas, [&](GpGraphics g) {
        const PointF points[] = { { 4, 0 }, { 0, 0 }, { 4, 2 } };
        return gdipDrawImagePoints(g, image, points, 3);
    });
    EXPECT_EQ(canvas.pixel(0, 0), blue);
    EXPECT_EQ(canvas.pixel(3, 1), red);
    // A quarter turn: the image's top row runs down column 1, its left end at the top.
    draw(canvas, [&](GpGraphics g) {
        const PointF points[] = { { 2, 0 }, { 2, 4 }, { 0, 0 } };
        return gdipDrawImagePoints(g, image, points, 3);
    });
    EXPECT_EQ(canvas.pixel(1, 0), red);
    EXPECT_EQ(canvas.pixel(0, 3), blue);
    EXPECT_EQ(canvas.pixel(2, 0), white);
    EXPECT_EQ(canvas.pixel(0, 4), white);
    // The right half alone, scaled to 4 x 4.
    draw(canvas, [&](GpGraphics g) {
        return gdipDrawImageRectRect(g, image, 1, 1, 4, 4, 2, 0, 2, 2, GpUnit::Pixel, GpImageAttributes {});
    });
    EXPECT_EQ(canvas.pixel(1, 1), blue);
    EXPECT_EQ(canvas.pixel(4, 4), blue);
    EXPECT_EQ(canvas.pixel(5, 1), white);
    // The same through the points form.
    draw(canvas, [&](GpGraphics g) {
        const PointI points[] = { { 0, 0 }, { 2, 0 }, { 0, 2 } };
        return gdipDrawImagePointsRectI(g, image, points, 3, 0, 0, 2, 2, GpUnit::Pixel, GpImageAttributes {});
    });
    EXPECT_EQ(canvas.pixel(0, 0), red);
    EXPECT_EQ(canvas.pixel(1, 1), red);
    EXPECT_EQ(canvas.pixel(2, 0), white);
}

TEST_F(DrawImageDrawingTest, ImageAttributesChangeTheColoursDrawn)
{
    DrawCanvas canvas(4, 2, white);
    ColorMatrix swap; // red <-> blue
    swap.m[0][2] = 1;
    swap.m[2][0] = 1;
    swap.m[1][1] = 1;
    swap.m[3][3] = 1;
    struct Case {
        const char* name;
        std::function<GpStatus(GpImageAttributes)> set;
        uint32_t left, right; // the halves' colours afterwards
    } cases[] = {
        { "no settings", [](GpImageAttributes) { return GpStatus::Ok; }, red, blue },
        { "colour matrix swapping red and blue",
            [&](GpImageAttributes a) {
                return gdipSetImageAttributesColorMatrix(
                    a, GpColorAdjustType::Default, true, &swap, nullptr, GpColorMatrixFlags::Default);
            },
            blue, red },
        { "bitmap settings win over default ones",
            [&](GpImageAttributes a) {
                (void)gdipSetImageAttributesColorMatrix(
                    a, GpColorAdjustType::Default, true, &swap, nullptr, GpColorMatrixFlags::Default);
                return gdipSetImageAttributesColorKeys(
                    a, GpColorAdjustType::Bitmap, true, 0xFF0000F0, 0xFF1010FF);
            },
            red, white },
        { "colour key makes red transparent",
            [](GpImageAttributes a) {
                return gdipSetImageAttributesColorKeys(
                    a, GpColorAdjustType::Default, true, 0xFFF00000, 0xFFFF1010);
            },
            white, blue },
        { "gamma leaves 0 and 1 alone",
            [](GpImageAttributes a) {
                return gdipSetImageAttributesGamma(a, GpColorAdjustType::Default, true, 2.2f);
            },
            red, blue },
        { "threshold above every channel",
            [](GpImageAttributes a) {
                return gdipSetImageAttributesThreshold(a, GpColorAdjustType::Default, true, 1.0f);
            },
            0x000000, 0x000000 },
        { "a setting switched off again",
            [&](GpImageAttributes a) {
                (void)gdipSetImageAttributesColorMatrix(
                    a, GpColorAdjustType::Default, true, &swap, nullptr, GpColorMatrixFlags::Default);
                return gdipSetImageAttributesColorMatrix(
                    a, GpColorAdjustType::Default, false, nullptr, nullptr, GpColorMatrixFlags::Default);
            },
            red, blue },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpImageAttributes attributes {};
        ASSERT_EQ(gdipCreateImageAttributes(attributes), GpStatus::Ok);
        ASSERT_EQ(c.set(attributes), GpStatus::Ok);
        // A clone draws the same.
        GpImageAttributes clone {};
        ASSERT_EQ(gdipCloneImageAttributes(attributes, clone), GpStatus::Ok);
        EXPECT_EQ(gdipDisposeImageAttributes(attributes), GpStatus::Ok);
        draw(canvas, [&](GpGraphics g) {
            return gdipDrawImageRectRectI(g, image, 0, 0, 4, 2, 0, 0, 4, 2, GpUnit::Pixel, clone);
        });
        EXPECT_EQ(canvas.pixel(0, 0), c.left);
        EXPECT_EQ(canvas.pixel(3, 1), c.right);
        EXPECT_EQ(gdipDisposeImageAttributes(clone), GpStatus::Ok);
    }
}

TEST_F(DrawImageDrawingTest, TilingRepeatsTheImageBeyondItsEdges)
{
    DrawCanvas canvas(8, 2, white);
    GpImageAttributes attributes {};
    ASSERT_EQ(gdipCreateImageAttributes(attributes), GpStatus::Ok);
    // Clamped (the default), a source twice as wide draws the image once.
    draw(canvas, [&](GpGraphics g) {
        return gdipDrawImageRectRect(g, image, 0, 0, 8, 2, 0, 0, 8, 2, GpUnit::Pixel, attributes);
    });
    EXPECT_EQ(canvas.pixel(4, 0), white);
    ASSERT_EQ(gdipSetImageAttributesWrapMode(attributes, GpWrapMode::Tile, 0, false), GpStatus::Ok);
    draw(canvas, [&](GpGraphics g) {
        return gdipDrawImageRectRect(g, image, 0, 0, 8, 2, 0, 0, 8, 2, GpUnit::Pixel, attributes);
    });
    EXPECT_EQ(canvas.pixel(4, 0), red);
    EXPECT_EQ(canvas.pixel(7, 1), blue);
    EXPECT_EQ(gdipDisposeImageAttributes(attributes), GpStatus::Ok);
    EXPECT_EQ(gdipDisposeImageAttributes(attributes), GpStatus::InvalidParameter);
}

TEST_F(DrawImageDrawingTest, ACachedBitmapKeepsItsPixelsAfterTheImageGoes)
{
    DrawCanvas canvas(6, 4, white);
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
    GpCachedBitmap cached {};
    ASSERT_EQ(gdipCreateCachedBitmap(image, graphics, cached), GpStatus::Ok);
    GpImage other {};
    std::vector<uint8_t> png = pngOf(1, 1, { 0xFF00FF00 });
    ASSERT_EQ(gdipLoadImageFromBytes(png, other), GpStatus::Ok);
    GpCachedBitmap single {};
    ASSERT_EQ(gdipCreateCachedBitmap(other, graphics, single), GpStatus::Ok);
    ASSERT_EQ(gdipDisposeImage(other), GpStatus::Ok);
    EXPECT_EQ(gdipDrawCachedBitmap(graphics, cached, 2, 1), GpStatus::Ok);
    EXPECT_EQ(gdipDrawCachedBitmap(graphics, single, 0, 3), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(2, 1), red);
    EXPECT_EQ(canvas.pixel(5, 2), blue);
    EXPECT_EQ(canvas.pixel(1, 1), white);
    EXPECT_EQ(canvas.pixel(0, 3), green);
    EXPECT_EQ(gdipDeleteCachedBitmap(cached), GpStatus::Ok);
    EXPECT_EQ(gdipDeleteCachedBitmap(single), GpStatus::Ok);
    EXPECT_EQ(gdipDrawCachedBitmap(graphics, cached, 0, 0), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteCachedBitmap(cached), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipCreateCachedBitmap(other, graphics, cached), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

TEST_F(DrawImageDrawingTest, BadArgumentsAndMetafilesAreRefused)
{
    DrawCanvas canvas(4, 4, white);
    GpGraphics graphics {};
    ASSERT_EQ(gdipCreateFromHdc(canvas.dc, graphics), GpStatus::Ok);
    const PointF three[] = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
    const PointF four[] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    const float nan = std::nanf("");
    int calls = 0;
    EnumerateMetafileProc callback = [](int32_t, uint32_t, uint32_t, const uint8_t*, void* data) {
        ++*static_cast<int*>(data);
        return 1;
    };
    struct Case {
        const char* name;
        GpStatus status;
        GpStatus expected;
    } cases[] = {
        { "two points", gdipDrawImagePoints(graphics, image, three, 2), GpStatus::InvalidParameter },
        { "four points", gdipDrawImagePoints(graphics, image, four, 4), GpStatus::NotImplemented },
        { "no points", gdipDrawImagePoints(graphics, image, nullptr, 3), GpStatus::InvalidParameter },
        { "dead image", gdipDrawImage(graphics, GpImage { 5 }, 0, 0), GpStatus::InvalidParameter },
        { "NaN point", gdipDrawImage(graphics, image, nan, 0), GpStatus::InvalidParameter },
        { "empty source", gdipDrawImagePointRect(graphics, image, 0, 0, 0, 0, 0, 2, GpUnit::Pixel),
            GpStatus::InvalidParameter },
        { "source in inches", gdipDrawImagePointRect(graphics, image, 0, 0, 0, 0, 1, 1, GpUnit::Inch),
            GpStatus::NotImplemented },
        { "dead attributes",
            gdipDrawImageRectRect(
                graphics, image, 0, 0, 4, 4, 0, 0, 4, 2, GpUnit::Pixel, GpImageAttributes { 9 }),
            GpStatus::InvalidParameter },
        { "no graphics", gdipDrawImage(GpGraphics {}, image, 0, 0), GpStatus::InvalidParameter },
        { "attribute type out of range",
            gdipSetImageAttributesGamma(GpImageAttributes { 9 }, GpColorAdjustType { 7 }, true, 1),
            GpStatus::InvalidParameter },
        { "enumerate to a point",
            gdipEnumerateMetafileDestPoint(graphics, GpMetafile {}, PointF {}, callback, &calls, {}),
            GpStatus::NotImplemented },
        { "enumerate a part into a rectangle",
            gdipEnumerateMetafileSrcRectDestRectI(
                graphics, GpMetafile {}, RectI {}, RectI {}, GpUnit::Pixel, callback, &calls, {}),
            GpStatus::NotImplemented },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, c.expected);
    }
    EXPECT_EQ(calls, 0);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.pixel(x, y), white);
    EXPECT_EQ(gdipDeleteGraphics(graphics), GpStatus::Ok);
}

} // namespace
} // namespace plattest
