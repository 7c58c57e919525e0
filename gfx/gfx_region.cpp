// GfxRegion over the drawing API's regions (platform/draw/geometry/draw_geometry.h).
#include "gfx/gfx_region.h"

#include "gfx/gfx_graphics.h"
#include "gfx/gfx_status.h"
#include "platform/draw/geometry/draw_geometry.h"

namespace {

plat::GpPath pathOf(const GfxNativeObject& path) { return static_cast<plat::GpPath>(path.getHandle()); }
plat::GpMatrix matrixOf(const GfxNativeObject& matrix)
{
    return static_cast<plat::GpMatrix>(matrix.getHandle());
}
plat::GpCombineMode modeOf(int32_t mode) { return static_cast<plat::GpCombineMode>(mode); }

// A boolean getter's result: 1 only when the call succeeded and said true.
int32_t truth(plat::GpStatus status, bool value) { return storeGdiplusStatus(status) && value ? 1 : 0; }

template <typename Rect, typename Scan>
uint32_t scans(plat::GpRegion region, std::vector<Rect>& rects, const GfxNativeObject& matrix, Scan scan)
{
    rects.clear();
    uint32_t count = 0;
    if (!storeGdiplusStatus(plat::gdipGetRegionScansCount(region, count, matrixOf(matrix))))
        return 0;
    rects.assign(count, Rect {});
    int32_t filled = static_cast<int32_t>(count);
    if (!storeGdiplusStatus(scan(region, rects.data(), filled, matrixOf(matrix)))) {
        rects.clear();
        return 0;
    }
    rects.resize(static_cast<size_t>(filled));
    return static_cast<uint32_t>(filled);
}

} // namespace

int32_t GfxRegion::deleteRegion()
{
    if (m_region == plat::GpRegion {})
        return 0;
    int32_t ok = storeGdiplusStatus(plat::gdipDeleteRegion(m_region));
    setHandle(0);
    return ok;
}

int32_t GfxRegion::createRegion()
{
    plat::GpRegion region {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateRegion(region));
    setHandle(static_cast<uint32_t>(region));
    return ok;
}

int32_t GfxRegion::createRegionRect(const plat::RectF& rect)
{
    plat::GpRegion region {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateRegionRect(rect, region));
    setHandle(static_cast<uint32_t>(region));
    return ok;
}

int32_t GfxRegion::createRegionRectI(const plat::RectI& rect)
{
    plat::GpRegion region {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateRegionRectI(rect, region));
    setHandle(static_cast<uint32_t>(region));
    return ok;
}

int32_t GfxRegion::createRegionPath(const GfxNativeObject& path)
{
    plat::GpRegion region {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateRegionPath(pathOf(path), region));
    setHandle(static_cast<uint32_t>(region));
    return ok;
}

int32_t GfxRegion::createRegionHrgn(plat::Hgdiobj hrgn)
{
    plat::GpRegion region {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateRegionHrgn(hrgn, region));
    setHandle(static_cast<uint32_t>(region));
    return ok;
}

int32_t GfxRegion::createRegionRgnData(const std::vector<uint8_t>& data)
{
    plat::GpRegion region {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateRegionRgnData(
        data.empty() ? nullptr : data.data(), static_cast<int32_t>(data.size()), region));
    setHandle(static_cast<uint32_t>(region));
    return ok;
}

int32_t GfxRegion::cloneRegion(GfxRegion& target) const
{
    plat::GpRegion region {};
    int32_t ok = storeGdiplusStatus(plat::gdipCloneRegion(m_region, region));
    target.setHandle(static_cast<uint32_t>(region));
    return ok;
}

int32_t GfxRegion::setInfinite() { return storeGdiplusStatus(plat::gdipSetInfinite(m_region)); }

int32_t GfxRegion::setEmpty() { return storeGdiplusStatus(plat::gdipSetEmpty(m_region)); }

int32_t GfxRegion::combineRegionRect(const plat::RectF& rect, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipCombineRegionRect(m_region, rect, modeOf(mode)));
}

int32_t GfxRegion::combineRegionRectI(const plat::RectI& rect, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipCombineRegionRectI(m_region, rect, modeOf(mode)));
}

int32_t GfxRegion::combineRegionRegion(const GfxRegion& other, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipCombineRegionRegion(m_region, other.region(), modeOf(mode)));
}

int32_t GfxRegion::combineRegionPath(const GfxNativeObject& path, int32_t mode)
{
    return storeGdiplusStatus(plat::gdipCombineRegionPath(m_region, pathOf(path), modeOf(mode)));
}

int32_t GfxRegion::translateRegion(float dx, float dy)
{
    return storeGdiplusStatus(plat::gdipTranslateRegion(m_region, dx, dy));
}

int32_t GfxRegion::translateRegionI(int32_t dx, int32_t dy)
{
    return storeGdiplusStatus(plat::gdipTranslateRegionI(m_region, dx, dy));
}

int32_t GfxRegion::transformRegion(const GfxNativeObject& matrix)
{
    return storeGdiplusStatus(plat::gdipTransformRegion(m_region, matrixOf(matrix)));
}

plat::RectF GfxRegion::getRegionBounds(const GfxGraphics& graphics)
{
    plat::RectF bounds;
    if (!storeGdiplusStatus(plat::gdipGetRegionBounds(m_region, graphics.graphics(), bounds)))
        return {};
    return bounds;
}

plat::RectI GfxRegion::getRegionBoundsI(const GfxGraphics& graphics)
{
    plat::RectI bounds;
    if (!storeGdiplusStatus(plat::gdipGetRegionBoundsI(m_region, graphics.graphics(), bounds)))
        return {};
    return bounds;
}

uint32_t GfxRegion::getRegionDataSize()
{
    uint32_t size = 0;
    storeGdiplusStatus(plat::gdipGetRegionDataSize(m_region, size));
    return size;
}

std::vector<uint8_t> GfxRegion::regionData(uint32_t size, uint32_t& filled)
{
    filled = 0;
    std::vector<uint8_t> data(size);
    uint32_t written = 0;
    // An empty block is a null buffer, which the drawing call refuses.
    if (!storeGdiplusStatus(
            plat::gdipGetRegionData(m_region, data.empty() ? nullptr : data.data(), size, &written)))
        return {};
    filled = written;
    return data;
}

plat::Hgdiobj GfxRegion::getRegionHRgn(const GfxGraphics& graphics)
{
    plat::Hgdiobj hrgn = 0;
    if (!storeGdiplusStatus(plat::gdipGetRegionHRgn(m_region, graphics.graphics(), hrgn)))
        return 0;
    return hrgn;
}

int32_t GfxRegion::isEmptyRegion(const GfxGraphics& graphics)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsEmptyRegion(m_region, graphics.graphics(), result);
    return truth(status, result);
}

int32_t GfxRegion::isInfiniteRegion(const GfxGraphics& graphics)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsInfiniteRegion(m_region, graphics.graphics(), result);
    return truth(status, result);
}

int32_t GfxRegion::isEqualRegion(const GfxRegion& other, const GfxGraphics& graphics)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsEqualRegion(m_region, other.region(), graphics.graphics(), result);
    return truth(status, result);
}

int32_t GfxRegion::isVisibleRegionPoint(float x, float y, const GfxGraphics& graphics)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsVisibleRegionPoint(m_region, x, y, graphics.graphics(), result);
    return truth(status, result);
}

int32_t GfxRegion::isVisibleRegionPointI(int32_t x, int32_t y, const GfxGraphics& graphics)
{
    bool result = false;
    plat::GpStatus status = plat::gdipIsVisibleRegionPointI(m_region, x, y, graphics.graphics(), result);
    return truth(status, result);
}

int32_t GfxRegion::isVisibleRegionRect(
    float x, float y, float width, float height, const GfxGraphics& graphics)
{
    bool result = false;
    plat::GpStatus status
        = plat::gdipIsVisibleRegionRect(m_region, x, y, width, height, graphics.graphics(), result);
    return truth(status, result);
}

int32_t GfxRegion::isVisibleRegionRectI(
    int32_t x, int32_t y, int32_t width, int32_t height, const GfxGraphics& graphics)
{
    bool result = false;
    plat::GpStatus status
        = plat::gdipIsVisibleRegionRectI(m_region, x, y, width, height, graphics.graphics(), result);
    return truth(status, result);
}

uint32_t GfxRegion::getRegionScansCount(const GfxNativeObject& matrix)
{
    uint32_t count = 0;
    if (!storeGdiplusStatus(plat::gdipGetRegionScansCount(m_region, count, matrixOf(matrix))))
        return 0;
    return count;
}

uint32_t GfxRegion::regionScans(std::vector<plat::RectF>& rects, const GfxNativeObject& matrix)
{
    return scans(m_region, rects, matrix, plat::gdipGetRegionScans);
}

uint32_t GfxRegion::regionScansI(std::vector<plat::RectI>& rects, const GfxNativeObject& matrix)
{
    return scans(m_region, rects, matrix, plat::gdipGetRegionScansI);
}
