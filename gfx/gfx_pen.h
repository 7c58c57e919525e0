// GfxPen: one pen of the drawing API, for outlines and lines. The painters create it
// with a colour and width, hand it to GfxGraphics, and delete it in the same paint.
#pragma once

#include "gfx/gfx_object.h"
#include "platform/draw/draw_status.h"

class GfxPen : public GfxObject {
public:
    void destroy() override { (void)deletePen(); }
    void storeHandle(uint32_t h) override { m_pen = static_cast<plat::GpPen>(h); }
    GfxPen copy() const { return *this; }
    plat::GpPen pen() const { return m_pen; }

    // Class operations, in table order. Results 1 when the drawing call returned Ok,
    // else 0; every call leaves its status in lastGdiplusStatus.

    // 0 without any call when no pen is held; otherwise deletes it and clears the handle.
    int32_t deletePen();
    // A pen of the ARGB colour and width in `unit` (a GpUnit value).
    int32_t createPen1(uint32_t argb, float width, int32_t unit = 0);
    // The pen's width and colour; 0 when the call failed.
    float getPenWidth();
    uint32_t getPenColor();

private:
    plat::GpPen m_pen {};
};
