// GfxGraphics's image operations: each places the picture where the drawing API
// does (points, integer rectangles, parallelograms, parts), image attributes and
// cached bitmaps pass through as native objects, the metafile enumerations report
// NotImplemented, and bad point counts give InvalidParameter.
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_image.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_status.h"
#include "gfx_test_canvas.h"
#include "platform/draw/image/draw_image_drawing.h"

#include <functional>

namespace gfxtest {
namespace {

constexpr uint32_t white = 0xFFFFFF, red = 0xFF0000, blue = 0x0000FF;
constexpr int32_t statusInvalidParameter = 2, statusNotImplemented = 6;

class GfxGraphicsImagesTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        ASSERT_EQ(image.loadImageBytes(pngOf(2, 1, { red, blue })), 1);
    }
    void TearDown() override
    {
        image.destroy();
        GfxTest::TearDown();
    }
    GfxImage image;
};

TEST_F(GfxGraphicsImagesTest, EachFormPlacesThePicture)
{
    GfxNativeObject none;
    struct Case {
        const char* name;
        std::function<int32_t(GfxGraphics&)> call;
        int32_t x, y; // where the red pixel lands; the blue one is right of it
    } cases[] = {
        { "point", [&](GfxGraphics& g) { return g.drawImage(image, 3, 2); }, 3, 2 },
        { "integer point", [&](GfxGraphics& g) { return g.drawImageI(image, 1, 0); }, 1, 0 },
        { "integer rectangle", [&](GfxGraphics& g) { return g.drawImageRectI(image, 4, 3, 2, 1); }, 4, 3 },
        { "points",
            [&](GfxGraphics& g) {
                std::vector<plat::PointF> points { { 2, 1 }, { 4, 1 }, { 2, 2 } };
                return g.drawImagePoints(image, points);
            },
            2, 1 },
        { "integer points",
            [&](GfxGraphics& g) {
                std::vector<plat::PointI> points { { 0, 3 }, { 2, 3 }, { 0, 4 } };
                return g.drawImagePointsI(image, points);
            },
            0, 3 },
        { "point and source", [&](GfxGraphics& g) { return g.drawImagePointRect(image, 5, 0, 0, 0, 2, 1); },
            5, 0 },
        { "integer point and source",
            [&](GfxGraphics& g) { return g.drawImagePointRectI(image, 1, 1, 0, 0, 2, 1); }, 1, 1 },
        { "part with attributes",
            [&](GfxGraphics& g) { return g.drawImageRectRect(image, 2, 2, 2, 1, 0, 0, 2, 1, none); }, 2, 2 },
        { "integer part with attributes",
            [&](GfxGraphics& g) { return g.drawImageRectRectI(image, 3, 0, 2, 1, 0, 0, 2, 1, none); }, 3, 0 },
        { "points and part",
            [&](GfxGraphics& g) {
                std::vector<plat::PointF> points { { 0, 0 }, { 2, 0 }, { 0, 1 } };
                return g.drawImagePointsRect(image, points, 0, 0, 2, 1, none);
            },
            0, 0 },
        { "integer points and part",
            [&](GfxGraphics& g) {
                std::vector<plat::PointI> points { { 4, 4 }, { 6, 4 }, { 4, 5 } };
                return g.drawImagePointsRectI(image, points, 0, 0, 2, 1, none);
            },
            4, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(7, 6, white);
        GfxGraphics graphics;
        ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
        EXPECT_EQ(c.call(graphics), 1);
        EXPECT_EQ(lastGdiplusStatus, 0);
        EXPECT_EQ(canvas.pixel(c.x, c.y), red);
        EXPECT_EQ(canvas.pixel(c.x + 1, c.y), blue);
        EXPECT_EQ(canvas.countOther(white), 2);
        graphics.destroy();
    }
}

TEST_F(GfxGraphicsImagesTest, AttributesAndCachedBitmapsAreNativeObjects)
{
    Canvas canvas(4, 2, white);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    plat::GpImageAttributes made {};
    ASSERT_EQ(plat::gdipCreateImageAttributes(made), plat::GpStatus::Ok);
    ASSERT_EQ(plat::gdipSetImageAttributesColorKeys(
                  made, plat::GpColorAdjustType::Default, true, 0xFFF00000, 0xFFFF1010),
        plat::GpStatus::Ok);
    GfxNativeObject attributes(static_cast<uint32_t>(made));
    EXPECT_EQ(graphics.drawImageRectRect(image, 0, 0, 2, 1, 0, 0, 2, 1, attributes), 1);
    EXPECT_EQ(canvas.pixel(0, 0), white) << "the colour key hid red";
    EXPECT_EQ(canvas.pixel(1, 0), blue);
    EXPECT_EQ(plat::gdipDisposeImageAttributes(made), plat::GpStatus::Ok);
    EXPECT_EQ(graphics.drawImageRectRect(image, 0, 0, 2, 1, 0, 0, 2, 1, attributes), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);

    plat::GpCachedBitmap cached {};
    ASSERT_EQ(plat::gdipCreateCachedBitmap(image.image(), graphics.graphics(), cached), plat::GpStatus::Ok);
    GfxNativeObject bitmap(static_cast<uint32_t>(cached));
    EXPECT_EQ(graphics.drawCachedBitmap(bitmap, 2, 1), 1);
    EXPECT_EQ(canvas.pixel(2, 1), red);
    EXPECT_EQ(canvas.pixel(3, 1), blue);
    EXPECT_EQ(plat::gdipDeleteCachedBitmap(cached), plat::GpStatus::Ok);
    graphics.destroy();
}

TEST_F(GfxGraphicsImagesTest, BadCountsEmptyObjectsAndMetafilesFail)
{
    Canvas canvas(4, 4, white);
    GfxGraphics graphics;
    ASSERT_EQ(graphics.createFromHdc(canvas.dc()), 1);
    GfxGraphics noGraphics;
    GfxImage noImage;
    GfxNativeObject none;
    std::vector<plat::PointF> two { { 0, 0 }, { 1, 0 } };
    std::vector<plat::PointF> empty;
    std::vector<plat::PointI> fourI { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    int calls = 0;
    plat::EnumerateMetafileProc callback = [](int32_t, uint32_t, uint32_t, const uint8_t*, void* data) {
        ++*static_cast<int*>(data);
        return 1;
    };
    struct Case {
        const char* name;
        std::function<int32_t()> call;
        int32_t status;
    } cases[] = {
        { "two points", [&] { return graphics.drawImagePoints(image, two); }, statusInvalidParameter },
        { "no points", [&] { return graphics.drawImagePoints(image, empty); }, statusInvalidParameter },
        { "four points", [&] { return graphics.drawImagePointsI(image, fourI); }, statusNotImplemented },
        { "no image", [&] { return graphics.drawImage(noImage, 0, 0); }, statusInvalidParameter },
        { "no graphics", [&] { return noGraphics.drawImageI(image, 0, 0); }, statusInvalidParameter },
        { "no cached bitmap", [&] { return graphics.drawCachedBitmap(none, 0, 0); }, statusInvalidParameter },
        { "metafile to a point",
            [&] {
                return graphics.enumerateMetafileDestPoint(none, plat::PointF {}, callback, &calls, none);
            },
            statusNotImplemented },
        { "metafile to points",
            [&] {
                std::vector<plat::PointF> points { { 0, 0 }, { 1, 0 }, { 0, 1 } };
                return graphics.enumerateMetafileDestPoints(none, points, callback, &calls, none);
            },
            statusNotImplemented },
        { "metafile part to a rectangle",
            [&] {
                return graphics.enumerateMetafileSrcRectDestRect(
                    none, plat::RectF {}, plat::RectF {}, 2, callback, &calls, none);
            },
            statusNotImplemented },
        { "metafile part to integer points",
            [&] {
                std::vector<plat::PointI> points { { 0, 0 } };
                return graphics.enumerateMetafileSrcRectDestPointsI(
                    none, points, plat::RectI {}, 2, callback, &calls, none);
            },
            statusNotImplemented },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lastGdiplusStatus = 0;
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(lastGdiplusStatus, c.status);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(canvas.countOther(white), 0);
    graphics.destroy();
}

} // namespace
} // namespace gfxtest
