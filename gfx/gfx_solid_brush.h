// GfxSolidBrush: one solid-fill brush of the drawing API, for fills and text. Its
// brush handle and solid-fill handle are one native object and always hold the same
// value. The painters create, use and delete it within one paint.
#pragma once

#include "gfx/gfx_object.h"
#include "platform/draw/draw_status.h"

class GfxSolidBrush : public GfxObject {
public:
    // destroy deletes through deleteBrush, the second class operation.
    void destroy() override { (void)deleteBrush(); }
    void storeHandle(uint32_t h) override
    {
        m_brush = static_cast<plat::GpBrush>(h);
        storeFill(h);
    }
    GfxSolidBrush copy() const { return *this; }
    plat::GpBrush brush() const { return m_brush; }

    // Class operations, in table order. Results 1 on Ok, else 0 (getters: the value
    // read); statuses go to lastGdiplusStatus.

    // Stores h as the solid-fill handle; no drawing call.
    void storeFill(uint32_t h) { m_fill = static_cast<plat::GpSolidFill>(h); }
    // 0 without any call when no brush is held; otherwise deletes it, clears the handles.
    int32_t deleteBrush();
    // A copy of the brush, handed to `target` (which then owns it).
    int32_t cloneBrush(GfxSolidBrush& target) const;
    // A GpBrushType value: 0 (solid colour) for every brush there is; 0 on failure too.
    int32_t getBrushType();
    // A brush filling with the ARGB colour.
    int32_t createSolidFill(uint32_t argb);
    int32_t setSolidFillColor(uint32_t argb);
    // The fill colour; 0 when the call failed.
    uint32_t getSolidFillColor();

private:
    plat::GpBrush m_brush {};
    plat::GpSolidFill m_fill {};
};
