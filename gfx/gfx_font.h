// GfxFont: one font of the drawing API, for draw string. The painters create it from
// a skin's GBK family name and a pixel size for one paint and delete it again.
#pragma once

#include "gfx/gfx_object.h"
#include "platform/draw/draw_status.h"

#include <string>

class GfxFont : public GfxObject {
public:
    void destroy() override { (void)deleteFont(); }
    void storeHandle(uint32_t h) override { m_font = static_cast<plat::GpFont>(h); }
    GfxFont copy() const { return *this; }
    plat::GpFont font() const { return m_font; }

    // Class operations, in table order (those the painters use so far). Results 1 on
    // Ok, else 0; statuses go to lastGdiplusStatus.

    // 0 without any call when no font is held; otherwise deletes it, clears the handle.
    int32_t deleteFont();
    // A font of the installed family with the GBK name, at `size` in `unit` (a GpUnit
    // value; 0, World, is pixels) with the style bits. An unknown family leaves the
    // handle 0 and returns 0 (the status is that of the font creation refusing the
    // missing family). The family is made and deleted again within the call.
    int32_t createFromFamilyName(const std::string& name, float size, int32_t style = 0, int32_t unit = 0);
    // The em size; 0 when the call failed.
    float getFontSize();

private:
    plat::GpFont m_font {};
};
