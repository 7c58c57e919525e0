// GfxGraphics's state, transform, clip, saved-state and container operations: each
// forwards to its call (settings read back, clips and transforms seen in the pixels,
// new matrices and regions handed to their targets), and each fails with the
// documented status on an object without a native graphics object.
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_image.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_region.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "gfx_test_canvas.h"
#include "platform/draw/geometry/draw_geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace gfxtest {
namespace {

constexpr uint32_t white = 0xFFFFFF, black = 0x000000;
constexpr int32_t statusOk = 0, statusInvalidParameter = 2, statusObjectBusy = 4, statusNotImplemented = 6;
constexpr int32_t orderAppend = 1, modeIntersect = 1, modeExclude = 4;

class GfxGraphicsStateTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        canvas = std::make_unique<Canvas>(10, 10, black);
        ASSERT_EQ(graphics.createFromHdc(canvas->dc()), 1);
        ASSERT_EQ(brush.createSolidFill(0xFFFFFFFF), 1);
    }
    void TearDown() override
    {
        brush.destroy();
        graphics.destroy();
        canvas.reset();
        GfxTest::TearDown();
    }
    std::unique_ptr<Canvas> canvas;
    GfxGraphics graphics;
    GfxSolidBrush brush;
};

TEST_F(GfxGraphicsStateTest, SettingsReadBack)
{
    struct Case {
        const char* name;
        std::function<int32_t(int32_t)> set;
        std::function<int32_t()> get;
        int32_t value;
    };
    const Case cases[] = {
        { "compositing mode", [&](int32_t v) { return graphics.setCompositingMode(v); },
            [&] { return graphics.getCompositingMode(); }, 1 },
        { "compositing quality", [&](int32_t v) { return graphics.setCompositingQuality(v); },
            [&] { return graphics.getCompositingQuality(); }, 3 },
        { "smoothing", [&](int32_t v) { return graphics.setSmoothingMode(v); },
            [&] { return graphics.getSmoothingMode(); }, 2 },
        { "text hint", [&](int32_t v) { return graphics.setTextRenderingHint(v); },
            [&] { return graphics.getTextRenderingHint(); }, 4 },
        { "interpolation", [&](int32_t v) { return graphics.setInterpolationMode(v); },
            [&] { return graphics.getInterpolationMode(); }, 7 },
        { "pixel offset", [&](int32_t v) { return graphics.setPixelOffsetMode(v); },
            [&] { return graphics.getPixelOffsetMode(); }, 3 },
        { "page unit", [&](int32_t v) { return graphics.setPageUnit(v); },
            [&] { return graphics.getPageUnit(); }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(c.value), 1);
        EXPECT_EQ(c.get(), c.value);
        EXPECT_EQ(c.set(99), 0);
        EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    }
    int32_t x = 0, y = 0;
    ASSERT_EQ(graphics.setRenderingOrigin(2, 3), 1);
    ASSERT_EQ(graphics.getRenderingOrigin(x, y), 1);
    EXPECT_EQ(x + y, 5);
    ASSERT_EQ(graphics.setPageScale(2), 1);
    EXPECT_FLOAT_EQ(graphics.getPageScale(), 2);
    EXPECT_FLOAT_EQ(graphics.getDpiX(), 96);
    EXPECT_FLOAT_EQ(graphics.getDpiY(), 96);
    EXPECT_EQ(graphics.getNearestColor(0xFF102030), 0xFF102030u);
    EXPECT_EQ(graphics.flush(), 1);
    EXPECT_EQ(graphics.comment({ 1, 2, 3 }), 1);

    // Points go through the page scale; an empty array is refused.
    std::vector<plat::PointF> points { { 1, 2 } };
    ASSERT_EQ(graphics.transformPoints(2, 0, points), 1);
    EXPECT_FLOAT_EQ(points[0].y, 4);
    std::vector<plat::PointI> ints { { 4, 4 } };
    ASSERT_EQ(graphics.transformPointsI(0, 2, ints), 1);
    EXPECT_EQ(ints[0].x, 2);
    ints.clear();
    EXPECT_EQ(graphics.transformPointsI(0, 2, ints), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
}

TEST_F(GfxGraphicsStateTest, TransformsAndClipsShowInThePixels)
{
    ASSERT_EQ(graphics.translateWorldTransform(2, 0), 1);
    ASSERT_EQ(graphics.scaleWorldTransform(2, 2, orderAppend), 1); // (x + 2) * 2
    ASSERT_EQ(graphics.fillRectangle(brush, 0, 0, 1, 1), 1);
    EXPECT_EQ(canvas->pixel(4, 0), white);
    EXPECT_EQ(canvas->pixel(5, 1), white);
    EXPECT_EQ(canvas->pixel(3, 0), black);

    // The world transform comes back as a new matrix, which can be set again.
    GfxNativeObject matrix;
    ASSERT_EQ(graphics.getWorldTransform(matrix), 1);
    ASSERT_NE(matrix.getHandle(), 0u);
    float e[6];
    ASSERT_EQ(
        plat::gdipGetMatrixElements(static_cast<plat::GpMatrix>(matrix.getHandle()), e), plat::GpStatus::Ok);
    EXPECT_FLOAT_EQ(e[0], 2);
    EXPECT_FLOAT_EQ(e[4], 4);
    ASSERT_EQ(graphics.resetWorldTransform(), 1);
    ASSERT_EQ(graphics.rotateWorldTransform(90), 1);
    ASSERT_EQ(graphics.setWorldTransform(matrix), 1);
    ASSERT_EQ(graphics.multiplyWorldTransform(matrix), 1);
    EXPECT_EQ(plat::gdipDeleteMatrix(static_cast<plat::GpMatrix>(matrix.getHandle())), plat::GpStatus::Ok);
    ASSERT_EQ(graphics.resetWorldTransform(), 1);

    // Clips: a rectangle less a hole; the clip comes back as a new region.
    GfxSolidBrush blackBrush;
    ASSERT_EQ(blackBrush.createSolidFill(0xFF000000), 1);
    ASSERT_EQ(graphics.fillRectangle(blackBrush, 0, 0, 10, 10), 1);
    blackBrush.destroy();
    ASSERT_EQ(graphics.setClipRectI(1, 1, 4, 4), 1);
    ASSERT_EQ(graphics.setClipRect(2, 2, 1, 1, modeExclude), 1);
    ASSERT_EQ(graphics.fillRectangle(brush, 0, 0, 10, 10), 1);
    EXPECT_EQ(canvas->countOther(black), 15);
    EXPECT_EQ(canvas->pixel(2, 2), black);
    GfxRegion clip;
    ASSERT_EQ(graphics.getClip(clip), 1);
    EXPECT_EQ(clip.isVisibleRegionPoint(2, 2, graphics), 0);
    EXPECT_EQ(clip.isVisibleRegionPoint(1, 1, graphics), 1);
    EXPECT_EQ(graphics.getClipBoundsI().width, 4);
    EXPECT_FLOAT_EQ(graphics.getClipBounds().x, 1);
    EXPECT_EQ(graphics.getVisibleClipBoundsI().height, 4);
    EXPECT_FLOAT_EQ(graphics.getVisibleClipBounds().y, 1);
    EXPECT_EQ(graphics.isVisiblePoint(1, 1), 1);
    EXPECT_EQ(graphics.isVisiblePointI(2, 2), 0);
    EXPECT_EQ(graphics.isVisibleRect(0, 0, 2, 2), 1);
    EXPECT_EQ(graphics.isVisibleRectI(6, 6, 2, 2), 0);
    EXPECT_EQ(graphics.isClipEmpty(), 0);
    EXPECT_EQ(graphics.isVisibleClipEmpty(), 0);

    // Saved states and containers give numbers to go back with.
    uint32_t state = graphics.saveGraphics();
    ASSERT_NE(state, 0u);
    ASSERT_EQ(graphics.translateClip(10, 0), 1);
    ASSERT_EQ(graphics.translateClipI(0, 10), 1);
    EXPECT_EQ(graphics.isVisibleClipEmpty(), 1);
    ASSERT_EQ(graphics.restoreGraphics(state), 1);
    EXPECT_EQ(graphics.isVisiblePoint(1, 1), 1);
    uint32_t container = graphics.beginContainer({ 0, 0, 10, 10 }, { 0, 0, 5, 5 });
    ASSERT_NE(container, 0u);
    uint32_t containerI = graphics.beginContainerI({ 0, 0, 1, 1 }, { 0, 0, 1, 1 });
    uint32_t container2 = graphics.beginContainer2();
    ASSERT_NE(containerI, 0u);
    ASSERT_NE(container2, 0u);
    EXPECT_EQ(graphics.endContainer(container2), 1);
    EXPECT_EQ(graphics.endContainer(container), 1);
    EXPECT_EQ(graphics.endContainer(containerI), 0); // ended with its outer container

    GfxRegion region;
    ASSERT_EQ(region.createRegionRectI({ 0, 0, 3, 3 }), 1);
    ASSERT_EQ(graphics.setClipRegion(region, modeIntersect), 1);
    GfxGraphics other;
    ASSERT_EQ(other.createFromHdc(canvas->dc(), 1, 0), 1); // the HDC2 form
    ASSERT_EQ(other.setClipGraphics(graphics), 1);
    EXPECT_EQ(other.getClipBoundsI().width, 2);
    EXPECT_EQ(other.setClipHrgn(7), 0);
    EXPECT_EQ(lastGdiplusStatus, statusNotImplemented);
    plat::GpPath path {};
    ASSERT_EQ(plat::gdipCreatePath(plat::GpFillMode::Alternate, path), plat::GpStatus::Ok);
    ASSERT_EQ(plat::gdipAddPathRectangle(path, 0, 0, 1, 1), plat::GpStatus::Ok);
    ASSERT_EQ(other.setClipPath(GfxNativeObject(static_cast<uint32_t>(path))), 1);
    EXPECT_EQ(other.getClipBoundsI().width, 1);
    ASSERT_EQ(other.resetClip(), 1);
    EXPECT_EQ(other.isVisiblePointI(9, 9), 1);
    EXPECT_EQ(plat::gdipDeletePath(path), plat::GpStatus::Ok);
    other.destroy();
    region.destroy();
    clip.destroy();
}

TEST_F(GfxGraphicsStateTest, WindowsImagesAndTheDeviceContext)
{
    plat::Hdc hdc = graphics.getDc();
    EXPECT_EQ(hdc, canvas->dc());
    EXPECT_EQ(graphics.fillRectangle(brush, 0, 0, 1, 1), 0);
    EXPECT_EQ(lastGdiplusStatus, statusObjectBusy);
    EXPECT_EQ(graphics.releaseDc(hdc), 1);
    EXPECT_EQ(graphics.releaseDc(hdc), 0);

    GfxImage image;
    ASSERT_EQ(image.loadImageBytes(pngOf(2, 2, { 0, 0, 0, 0 })), 1);
    GfxGraphics onImage;
    ASSERT_EQ(onImage.getImageGraphicsContext(image), 1);
    ASSERT_EQ(onImage.fillRectangle(brush, 0, 0, 1, 2), 1);
    EXPECT_EQ(onImage.getDc(), 0u);
    EXPECT_EQ(lastGdiplusStatus, statusNotImplemented);
    ASSERT_EQ(graphics.drawImageRect(image, 0, 0, 2, 2), 1);
    EXPECT_EQ(canvas->pixel(0, 1), white);
    EXPECT_EQ(canvas->pixel(1, 1), black);
    onImage.destroy();
    image.destroy();

    GfxGraphics onWindow;
    EXPECT_EQ(onWindow.createFromHwnd(0), 0);
    EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    EXPECT_EQ(onWindow.getHandle(), 0u);
    EXPECT_EQ(onWindow.createFromHwnd(0, 1), 0);
}

TEST_F(GfxGraphicsStateTest, WithoutANativeGraphicsEveryOperationFails)
{
    GfxGraphics empty;
    GfxNativeObject none;
    GfxRegion region;
    int32_t x = 5, y = 5;
    std::vector<plat::PointF> points { { 1, 1 } };
    std::vector<plat::PointI> ints { { 1, 1 } };
    struct Case {
        const char* name;
        std::function<int64_t()> call;
    };
    const Case cases[] = {
        { "flush", [&] { return empty.flush(); } },
        { "getDc", [&] { return empty.getDc(); } },
        { "releaseDc", [&] { return empty.releaseDc(1); } },
        { "getCompositingMode", [&] { return empty.getCompositingMode(); } },
        { "setCompositingMode", [&] { return empty.setCompositingMode(0); } },
        { "getRenderingOrigin", [&] { return empty.getRenderingOrigin(x, y) + x + y; } },
        { "setRenderingOrigin", [&] { return empty.setRenderingOrigin(0, 0); } },
        { "getCompositingQuality", [&] { return empty.getCompositingQuality(); } },
        { "setCompositingQuality", [&] { return empty.setCompositingQuality(0); } },
        { "getSmoothingMode", [&] { return empty.getSmoothingMode(); } },
        { "setTextRenderingHint", [&] { return empty.setTextRenderingHint(0); } },
        { "getTextRenderingHint", [&] { return empty.getTextRenderingHint(); } },
        { "setInterpolationMode", [&] { return empty.setInterpolationMode(0); } },
        { "getInterpolationMode", [&] { return empty.getInterpolationMode(); } },
        { "setPixelOffsetMode", [&] { return empty.setPixelOffsetMode(0); } },
        { "getPixelOffsetMode", [&] { return empty.getPixelOffsetMode(); } },
        { "setWorldTransform", [&] { return empty.setWorldTransform(none); } },
        { "getWorldTransform", [&] { return empty.getWorldTransform(none) + none.getHandle(); } },
        { "resetWorldTransform", [&] { return empty.resetWorldTransform(); } },
        { "multiplyWorldTransform", [&] { return empty.multiplyWorldTransform(none); } },
        { "translateWorldTransform", [&] { return empty.translateWorldTransform(1, 1); } },
        { "scaleWorldTransform", [&] { return empty.scaleWorldTransform(1, 1); } },
        { "rotateWorldTransform", [&] { return empty.rotateWorldTransform(1); } },
        { "setPageUnit", [&] { return empty.setPageUnit(2); } },
        { "getPageUnit", [&] { return empty.getPageUnit(); } },
        { "setPageScale", [&] { return empty.setPageScale(1); } },
        { "getPageScale", [&] { return static_cast<int64_t>(empty.getPageScale()); } },
        { "getDpiX", [&] { return static_cast<int64_t>(empty.getDpiX()); } },
        { "getDpiY", [&] { return static_cast<int64_t>(empty.getDpiY()); } },
        { "transformPoints", [&] { return empty.transformPoints(0, 2, points); } },
        { "transformPointsI", [&] { return empty.transformPointsI(0, 2, ints); } },
        { "getNearestColor", [&] { return empty.getNearestColor(0xFF000000); } },
        { "setClipGraphics", [&] { return empty.setClipGraphics(empty); } },
        { "setClipPath", [&] { return empty.setClipPath(none); } },
        { "setClipRect", [&] { return empty.setClipRect(0, 0, 1, 1); } },
        { "setClipRectI", [&] { return empty.setClipRectI(0, 0, 1, 1); } },
        { "setClipRegion", [&] { return empty.setClipRegion(region); } },
        { "setClipHrgn", [&] { return empty.setClipHrgn(0); } },
        { "resetClip", [&] { return empty.resetClip(); } },
        { "translateClip", [&] { return empty.translateClip(1, 1); } },
        { "translateClipI", [&] { return empty.translateClipI(1, 1); } },
        { "getClip", [&] { return empty.getClip(region) + region.getHandle(); } },
        { "getClipBounds", [&] { return static_cast<int64_t>(empty.getClipBounds().width); } },
        { "getClipBoundsI", [&] { return empty.getClipBoundsI().width; } },
        { "getVisibleClipBounds", [&] { return static_cast<int64_t>(empty.getVisibleClipBounds().width); } },
        { "getVisibleClipBoundsI", [&] { return empty.getVisibleClipBoundsI().width; } },
        { "isClipEmpty", [&] { return empty.isClipEmpty(); } },
        { "isVisibleClipEmpty", [&] { return empty.isVisibleClipEmpty(); } },
        { "isVisiblePoint", [&] { return empty.isVisiblePoint(0, 0); } },
        { "isVisiblePointI", [&] { return empty.isVisiblePointI(0, 0); } },
        { "isVisibleRect", [&] { return empty.isVisibleRect(0, 0, 1, 1); } },
        { "isVisibleRectI", [&] { return empty.isVisibleRectI(0, 0, 1, 1); } },
        { "saveGraphics", [&] { return empty.saveGraphics(); } },
        { "restoreGraphics", [&] { return empty.restoreGraphics(1); } },
        { "beginContainer",
            [&] {
                return empty.beginContainer({ 0, 0, 1, 1 }, { 0, 0, 1, 1 });
            } },
        { "beginContainerI",
            [&] {
                return empty.beginContainerI({ 0, 0, 1, 1 }, { 0, 0, 1, 1 });
            } },
        { "beginContainer2", [&] { return empty.beginContainer2(); } },
        { "endContainer", [&] { return empty.endContainer(1); } },
        { "comment", [&] { return empty.comment({ 1 }); } },
        { "createFromHdc", [&] { return empty.createFromHdc(0) + empty.getHandle(); } },
        { "getImageGraphicsContext",
            [&] { return empty.getImageGraphicsContext(GfxImage {}) + empty.getHandle(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lastGdiplusStatus = -1;
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(lastGdiplusStatus, statusInvalidParameter);
    }
    EXPECT_EQ(points[0].x, 1); // a failed transform leaves the points alone
    lastGdiplusStatus = statusOk;
    EXPECT_EQ(empty.deleteGraphics(), 0);
    EXPECT_EQ(lastGdiplusStatus, statusOk); // nothing was called
}

} // namespace
} // namespace gfxtest
