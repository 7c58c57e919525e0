// GfxStringFormat: a string format of the drawing API. The drawing API has only the
// default format, so the painters pass an empty object (handle 0), which draw string
// takes as the null format, and destroy it afterwards.
#pragma once

#include "gfx/gfx_object.h"
#include "platform/draw/draw_status.h"

class GfxStringFormat : public GfxObject {
public:
    void destroy() override { (void)deleteStringFormat(); }
    void storeHandle(uint32_t h) override { m_format = static_cast<plat::GpStringFormat>(h); }
    GfxStringFormat copy() const { return *this; }
    plat::GpStringFormat format() const { return m_format; }

    // Class operations, in table order.

    // 0 without any call when no format is held. A handle set from outside names no
    // format the drawing API has: it is cleared, InvalidParameter is stored and the
    // result is 0.
    int32_t deleteStringFormat();

private:
    plat::GpStringFormat m_format {};
};
