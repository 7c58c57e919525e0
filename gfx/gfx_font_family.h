// GfxFontFamily: one font family of the drawing API, found by name. Its native family
// is deleted only by deleteFontFamily, never by destroy. GfxFont makes one for a
// moment when it creates a font from a family name.
#pragma once

#include "gfx/gfx_font_collection.h"
#include "gfx/gfx_object.h"
#include "platform/draw/draw_status.h"

#include <string>

class GfxFontFamily : public GfxObject {
public:
    void destroy() override { }
    void storeHandle(uint32_t h) override { m_family = static_cast<plat::GpFontFamily>(h); }
    GfxFontFamily copy() const { return *this; }
    plat::GpFontFamily family() const { return m_family; }

    // Class operations, in table order. Results 1 on Ok, else 0; statuses go to
    // lastGdiplusStatus.

    // 0 without any call when no family is held; otherwise deletes it, clears the handle.
    int32_t deleteFontFamily();
    // The family of the GBK name among the installed fonts. Only the installed fonts
    // exist here: a collection with a native handle is refused with InvalidParameter.
    int32_t createFromName(const std::string& name, const GfxFontCollection& collection);

private:
    plat::GpFontFamily m_family {};
};
