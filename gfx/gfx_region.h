// GfxRegion: one region of the drawing API, an area of rectangles and paths combined
// by the combine modes, used to clip a GfxGraphics, fill, or measure text ranges.
// Nothing in the painters makes one; the layer completes the drawing API's regions.
#pragma once

#include "gfx/gfx_native_object.h"
#include "gfx/gfx_object.h"
#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"

#include <cstdint>
#include <vector>

class GfxGraphics;

class GfxRegion : public GfxObject {
public:
    void destroy() override { (void)deleteRegion(); }
    void storeHandle(uint32_t h) override { m_region = static_cast<plat::GpRegion>(h); }
    GfxRegion copy() const { return *this; }
    plat::GpRegion region() const { return m_region; }

    // Class operations, in table order. Results 1 when the drawing call returned Ok,
    // else 0; getters give the value read (0, false or a zeroed record on failure).
    // Every call leaves its status in lastGdiplusStatus. Combine modes are
    // GpCombineMode values (0 Replace ... 5 Complement); paths and matrices are
    // passed as native objects (handle 0: none).

    // 0 without any call when no region is held; otherwise deletes it, clears the handle.
    int32_t deleteRegion();
    // An infinite region.
    int32_t createRegion();
    int32_t createRegionRect(const plat::RectF& rect);
    int32_t createRegionRectI(const plat::RectI& rect);
    int32_t createRegionPath(const GfxNativeObject& path);
    // Fails: there are no GDI regions on this platform (NotImplemented; 0 is
    // InvalidParameter).
    int32_t createRegionHrgn(plat::Hgdiobj hrgn);
    // From the bytes regionData gives.
    int32_t createRegionRgnData(const std::vector<uint8_t>& data);
    // A copy of the region, handed to `target` (which then owns it).
    int32_t cloneRegion(GfxRegion& target) const;
    int32_t setInfinite();
    int32_t setEmpty();
    int32_t combineRegionRect(const plat::RectF& rect, int32_t mode);
    int32_t combineRegionRectI(const plat::RectI& rect, int32_t mode);
    int32_t combineRegionRegion(const GfxRegion& other, int32_t mode);
    int32_t combineRegionPath(const GfxNativeObject& path, int32_t mode);
    int32_t translateRegion(float dx, float dy);
    int32_t translateRegionI(int32_t dx, int32_t dy);
    int32_t transformRegion(const GfxNativeObject& matrix);
    // The bounds; a zeroed rectangle on failure.
    plat::RectF getRegionBounds(const GfxGraphics& graphics);
    plat::RectI getRegionBoundsI(const GfxGraphics& graphics);
    // The byte size of regionData; 0 on failure.
    uint32_t getRegionDataSize();
    // A new byte block of `size` bytes holding the region's data (empty on failure);
    // `filled` gets the bytes written (0 on failure).
    std::vector<uint8_t> regionData(uint32_t size, uint32_t& filled);
    // 0 for an infinite region (Ok); otherwise fails with NotImplemented.
    plat::Hgdiobj getRegionHRgn(const GfxGraphics& graphics);
    // 1 when true, 0 when false or on failure.
    int32_t isEmptyRegion(const GfxGraphics& graphics);
    int32_t isInfiniteRegion(const GfxGraphics& graphics);
    int32_t isEqualRegion(const GfxRegion& other, const GfxGraphics& graphics);
    int32_t isVisibleRegionPoint(float x, float y, const GfxGraphics& graphics);
    int32_t isVisibleRegionPointI(int32_t x, int32_t y, const GfxGraphics& graphics);
    int32_t isVisibleRegionRect(float x, float y, float width, float height, const GfxGraphics& graphics);
    int32_t isVisibleRegionRectI(
        int32_t x, int32_t y, int32_t width, int32_t height, const GfxGraphics& graphics);
    // The number of scan rectangles after the matrix; 0 on failure.
    uint32_t getRegionScansCount(const GfxNativeObject& matrix);
    // The caller's array is replaced by the scan rectangles; the result is their
    // count (0 on failure, the array then empty).
    uint32_t regionScans(std::vector<plat::RectF>& rects, const GfxNativeObject& matrix);
    uint32_t regionScansI(std::vector<plat::RectI>& rects, const GfxNativeObject& matrix);

private:
    plat::GpRegion m_region {};
};
