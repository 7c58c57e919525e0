// GfxGraphics's state, transform, clip, saved-state and container operations over
// the drawing API's graphics objects (platform/draw/graphics/draw_graphics.h). The painters use
// none of them but createFromHdc.
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_image.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_region.h"
#include "gfx/gfx_status.h"
#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/graphics/draw_graphics.h"

namespace {

plat::GpMatrixOrder orderOf(int32_t order) { return static_cast<plat::GpMatrixOrder>(order); }
plat::GpCombineMode modeOf(int32_t mode) { return static_cast<plat::GpCombineMode>(mode); }
plat::GpMatrix matrixOf(const GfxNativeObject& matrix)
{
    return static_cast<plat::GpMatrix>(matrix.getHandle());
}

int32_t truth(plat::GpStatus status, bool value) { return storeGdiplusStatus(status) && value ? 1 : 0; }

// A getter of an enumeration: its value, or 0 on failure.
template <typename Enum, typename Get> int32_t getMode(plat::GpGraphics graphics, Get get)
{
    Enum value {};
    if (!storeGdiplusStatus(get(graphics, value)))
        return 0;
    return static_cast<int32_t>(value);
}

template <typename Rect, typename Get> Rect getRect(plat::GpGraphics graphics, Get get)
{
    Rect rect {};
    if (!storeGdiplusStatus(get(graphics, rect)))
        return {};
    return rect;
}

} // namespace

int32_t GfxGraphics::flush(int32_t intention)
{
    return storeGdiplusStatus(plat::gdipFlush(m_graphics, static_cast<plat::GpFlushIntention>(intention)));
}

int32_t GfxGraphics::createFromHwnd(plat::Hwnd window, int32_t icm)
{
    plat::GpGraphics graphics {};
    plat::GpStatus status = icm != 0 ? plat::gdipCreateFromHwndIcm(window, graphics)
                                     : plat::gdipCreateFromHwnd(window, graphics);
    int32_t ok = storeGdiplusStatus(status);
    setHandle(static_cast<uint32_t>(graphics));
    return ok;
}

int32_t GfxGraphics::createFromHdc(plat::Hdc hdc, int32_t flag, plat::Handle device)
{
    plat::GpGraphics graphics {};
    plat::GpStatus status = flag != 0 ? plat::gdipCreateFromHdc2(hdc, device, graphics)
                                      : plat::gdipCreateFromHdc(hdc, graphics);
    int32_t ok = storeGdiplusStatus(status);
    setHandle(static_cast<uint32_t>(graphics));
    return ok;
}

int32_t GfxGraphics::getImageGraphicsContext(const GfxImage& image)
{
    plat::GpGraphics graphics {};
    int32_t ok = storeGdiplusStatus(plat::gdipGetImageGraphicsContext(image.image(), graphics));
    setHandle(static_cast<uint32_t>(graphics));
    return ok;
}

plat::Hdc GfxGraphics::getDc()
{
    plat::Hdc hdc = 0;
    if (!storeGdiplusStatus(plat::gdipGetDC(m_graphics, hdc)))
        return 0;
    return hdc;
}

int32_t GfxGraphics::releaseDc(plat::Hdc hdc)
{
    return storeGdiplusStatus(plat::gdipReleaseDC(m_graphics, hdc));
}

int32_t GfxGraphics::getCompositingMode()
{
    return getMode<plat::GpCompositingMode>(m_graphics, plat::gdipGetCompositingMode);
}

int32_t GfxGraphics::setCompositingMode(int32_t mode)
{
    return storeGdiplusStatus(
        plat::gdipSetCompositingMode(m_graphics, static_cast<plat::GpCompositingMode>(mode)));
}

int32_t GfxGraphics::getRenderingOrigin(int32_t& x, int32_t& y)
{
    x = 0;
    y = 0;
    int32_t ox = 0, oy = 0;
    if (!storeGdiplusStatus(plat::gdipGetRenderingOrigin(m_graphics, ox, oy)))
        return 0;
    x = ox;
    y = oy;
    return 1;
}

int32_t GfxGraphics::setRenderingOrigin(int32_t x, int32_t y)
{
    return storeGdiplusStatus(plat::gdipSetRenderingOrigin(m_graphics, x, y));
}

int32_t GfxGraphics::getCompositingQuality()
{
    return getMode<plat::GpCompositingQuality>(m_graphics, plat::gdipGetCompositingQuality);
}

int32_t GfxGraphics::setCompositingQuality(int32_t quality)
{
    return storeGdiplusStatus(
        plat::gdipSetCompositingQuality(m_graphics, static_cast<plat::GpCompositingQuality>(quality)));
}

int32_t GfxGraphics::getSmoothingMode()
{
    return getMode<plat::GpSmoothingMode>(m_graphics, plat::gdipGetSmoothingMode);
}

int32_t GfxGraphics::setTextRenderingHint(int32_t hint)
{
    return storeGdiplusStatus(
        plat::gdipSetTextRenderingHint(m_graphics, static_cast<plat::GpTextRenderingHint>(hint)));
}

int32_t GfxGraphics::getTextRenderingHint()
{
    return getMode<plat::GpTextRenderingHint>(m_graphics, plat::gdipGetTextRenderingHint);
}

int32_t GfxGraphics::setInterpolationMode(int32_t mode)
{
    return storeGdiplusStatus(
        plat::gdipSetInterpolationMode(m_graphics, static_cast<plat::GpInterpolationMode>(mode)));
}

int32_t GfxGraphics::getInterpolationMode()
{
    return getMode<plat::GpInterpolationMode>(m_graphics, plat::gdipGetInterpolationMode);
}

int32_t GfxGraphics::setPixelOffsetMode(int32_t mode)
{
    return storeGdiplusStatus(
        plat::gdipSetPixelOffsetMode(m_graphics, static_cast<plat::GpPixelOffsetMode>(mode)));
}

int32_t GfxGraphics::getPixelOffsetMode()
{
    return getMode<plat::GpPixelOffsetMode>(m_graphics, plat::gdipGetPixelOffsetMode);
}

int32_t GfxGraphics::setWorldTransform(const GfxNativeObject& matrix)
{
    return storeGdiplusStatus(plat::gdipSetWorldTransform(m_graphics, matrixOf(matrix)));
}

int32_t GfxGraphics::getWorldTransform(GfxNativeObject& target)
{
    plat::GpMatrix matrix {};
    if (!storeGdiplusStatus(plat::gdipCreateMatrix(matrix))) {
        target.setHandle(0);
        return 0;
    }
    int32_t ok = storeGdiplusStatus(plat::gdipGetWorldTransform(m_graphics, matrix));
    if (!ok) {
        (void)plat::gdipDeleteMatrix(matrix);
        matrix = {};
    }
    target.setHandle(static_cast<uint32_t>(matrix));
    return ok;
}

int32_t GfxGraphics::resetWorldTransform()
{
    return storeGdiplusStatus(plat::gdipResetWorldTransform(m_graphics));
}

int32_t GfxGraphics::multiplyWorldTransform(const GfxNativeObject& matrix, int32_t order)
{
    return storeGdiplusStatus(plat::gdipMultiplyWorldTransform(m_graphics, matrixOf(matrix), orderOf(order)));
}

int32_t GfxGraphics::translateWorldTransform(float dx, float dy, int32_t order)
{
    return storeGdiplusStatus(plat::gdipTranslateWorldTransform(m_graphics, dx, dy, orderOf(order)));
}

int32_t GfxGraphics::scaleWorldTransform(float sx, float sy, int32_t order)
{
    return storeGdiplusStatus(plat::gdipScaleWorldTransform(m_graphics, sx, sy, orderOf(order)));
}

int32_t GfxGraphics::rotateWorldTransform(float angle, int32_t order)
{
    return storeGdiplusStatus(plat::gdipRotateWorldTransform(m_graphics, angle, orderOf(order)));
}

int32_t GfxGraphics::setPageUnit(int32_t unit)
{
    return storeGdiplusStatus(plat::gdipSetPageUnit(m_graphics, static_cast<plat::GpUnit>(unit)));
}

int32_t GfxGraphics::getPageUnit() { return getMode<plat::GpUnit>(m_graphics, plat::gdipGetPageUnit); }

int32_t GfxGraphics::setPageScale(float scale)
{
    return storeGdiplusStatus(plat::gdipSetPageScale(m_graphics, scale));
}

float GfxGraphics::getPageScale()
{
    float scale = 0;
    if (!storeGdiplusStatus(plat::gdipGetPageScale(m_graphics, scale)))
        return 0;
    return scale;
}

float GfxGraphics::getDpiX()
{
    float dpi = 0;
    if (!storeGdiplusStatus(plat::gdipGetDpiX(m_graphics, dpi)))
        return 0;
    return dpi;
}

float GfxGraphics::getDpiY()
{
    float dpi = 0;
    if (!storeGdiplusStatus(plat::gdipGetDpiY(m_graphics, dpi)))
        return 0;
    return dpi;
}

int32_t GfxGraphics::transformPoints(int32_t destSpace, int32_t srcSpace, std::vector<plat::PointF>& points)
{
    return storeGdiplusStatus(plat::gdipTransformPoints(m_graphics,
        static_cast<plat::GpCoordinateSpace>(destSpace), static_cast<plat::GpCoordinateSpace>(srcSpace),
        points.empty() ? nullptr : points.data(), static_cast<int32_t>(points.size())));
}

int32_t GfxGraphics::transformPointsI(int32_t destSpace, int32_t srcSpace, std::vector<plat::PointI>& points)
{
    return storeGdiplusStatus(plat::gdipTransformPointsI(m_graphics,
        static_cast<plat::GpCoordinateSpace>(destSpace), static_cast<plat::GpCoordinateSpace>(srcSpace),
        points.empty() ? nullptr : points.data(), static_cast<int32_t>(points.size())));
}

uint32_t GfxGraphics::getNearestColor(uint32_t argb)
{
    plat::Argb colour = argb;
    if (!storeGdiplusStatus(plat::gdipGetNearestColor(m_graphics, colour)))
        return 0;
    return colour;
}

int32_t GfxGraphics::setClipGraphics(const GfxGraphics& source, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipSetClipGraphics(m_graphics, source.graphics(), modeOf(mode)));
}

int32_t GfxGraphics::setClipPath(const GfxNativeObject& path, int32_t mode)
{
    return storeGdiplusStatus(
        plat::gdipSetClipPath(m_graphics, static_cast<plat::GpPath>(path.getHandle()), modeOf(mode)));
}

int32_t GfxGraphics::setClipRect(float x, float y, float width, float height, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipSetClipRect(m_graphics, x, y, width, height, modeOf(mode)));
}

int32_t GfxGraphics::setClipRectI(int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipSetClipRectI(m_graphics, x, y, width, height, modeOf(mode)));
}

int32_t GfxGraphics::setClipRegion(const GfxRegion& region, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipSetClipRegion(m_graphics, region.region(), modeOf(mode)));
}

int32_t GfxGraphics::setClipHrgn(plat::Hgdiobj hrgn, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipSetClipHrgn(m_graphics, hrgn, modeOf(mode)));
}

int32_t GfxGraphics::resetClip() { return storeGdiplusStatus(plat::gdipResetClip(m_graphics)); }

int32_t GfxGraphics::translateClip(float dx, float dy)
{
    return storeGdiplusStatus(plat::gdipTranslateClip(m_graphics, dx, dy));
}

int32_t GfxGraphics::translateClipI(int32_t dx, int32_t dy)
{
    return storeGdiplusStatus(plat::gdipTranslateClipI(m_graphics, dx, dy));
}

int32_t GfxGraphics::getClip(GfxRegion& target)
{
    plat::GpRegion region {};
    if (!storeGdiplusStatus(plat::gdipCreateRegion(region))) {
        target.setHandle(0);
        return 0;
    }
    int32_t ok = storeGdiplusStatus(plat::gdipGetClip(m_graphics, region));
    if (!ok) {
        (void)plat::gdipDeleteRegion(region);
        region = {};
    }
    target.setHandle(static_cast<uint32_t>(region));
    return ok;
}

plat::RectF GfxGraphics::getClipBounds() { return getRect<plat::RectF>(m_graphics, plat::gdipGetClipBounds); }

plat::RectI GfxGraphics::getClipBoundsI()
{
    return getRect<plat::RectI>(m_graphics, plat::gdipGetClipBoundsI);
}

plat::RectF GfxGraphics::getVisibleClipBounds()
{
    return getRect<plat::RectF>(m_graphics, plat::gdipGetVisibleClipBounds);
}

plat::RectI GfxGraphics::getVisibleClipBoundsI()
{
    return getRect<plat::RectI>(m_graphics, plat::gdipGetVisibleClipBoundsI);
}

int32_t GfxGraphics::isClipEmpty()
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsClipEmpty(m_graphics, result);
    return truth(status, result);
}

int32_t GfxGraphics::isVisibleClipEmpty()
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsVisibleClipEmpty(m_graphics, result);
    return truth(status, result);
}

int32_t GfxGraphics::isVisiblePoint(float x, float y)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsVisiblePoint(m_graphics, x, y, result);
    return truth(status, result);
}

int32_t GfxGraphics::isVisiblePointI(int32_t x, int32_t y)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsVisiblePointI(m_graphics, x, y, result);
    return truth(status, result);
}

int32_t GfxGraphics::isVisibleRect(float x, float y, float width, float height)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsVisibleRect(m_graphics, x, y, width, height, result);
    return truth(status, result);
}

int32_t GfxGraphics::isVisibleRectI(int32_t x, int32_t y, int32_t width, int32_t height)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsVisibleRectI(m_graphics, x, y, width, height, result);
    return truth(status, result);
}

uint32_t GfxGraphics::saveGraphics()
{
    plat::GraphicsState state = 0;
    if (!storeGdiplusStatus(plat::gdipSaveGraphics(m_graphics, state)))
        return 0;
    return state;
}

int32_t GfxGraphics::restoreGraphics(uint32_t state)
{
    return storeGdiplusStatus(plat::gdipRestoreGraphics(m_graphics, state));
}

uint32_t GfxGraphics::beginContainer(const plat::RectF& dstRect, const plat::RectF& srcRect, int32_t unit)
{
    plat::GraphicsContainer state = 0;
    if (!storeGdiplusStatus(
            plat::gdipBeginContainer(m_graphics, dstRect, srcRect, static_cast<plat::GpUnit>(unit), state)))
        return 0;
    return state;
}

uint32_t GfxGraphics::beginContainerI(const plat::RectI& dstRect, const plat::RectI& srcRect, int32_t unit)
{
    plat::GraphicsContainer state = 0;
    if (!storeGdiplusStatus(
            plat::gdipBeginContainerI(m_graphics, dstRect, srcRect, static_cast<plat::GpUnit>(unit), state)))
        return 0;
    return state;
}

uint32_t GfxGraphics::beginContainer2()
{
    plat::GraphicsContainer state = 0;
    if (!storeGdiplusStatus(plat::gdipBeginContainer2(m_graphics, state)))
        return 0;
    return state;
}

int32_t GfxGraphics::endContainer(uint32_t state)
{
    return storeGdiplusStatus(plat::gdipEndContainer(m_graphics, state));
}

int32_t GfxGraphics::comment(const std::vector<uint8_t>& data)
{
    return storeGdiplusStatus(plat::gdipComment(
        m_graphics, static_cast<uint32_t>(data.size()), data.empty() ? nullptr : data.data()));
}
