// GfxFontFamily over the drawing API's font families (platform/draw/draw_text.h).
#include "gfx/gfx_font_family.h"

#include "gfx/gfx_status.h"
#include "platform/draw/draw_text.h"

int32_t GfxFontFamily::deleteFontFamily()
{
    if (m_family == plat::GpFontFamily {})
        return 0;
    int32_t ok = storeGdiplusStatus(plat::gdipDeleteFontFamily(m_family));
    setHandle(0);
    return ok;
}

int32_t GfxFontFamily::createFromName(const std::string& name, const GfxFontCollection& collection)
{
    if (collection.getHandle() != 0) {
        setHandle(0);
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    }
    plat::GpFontFamily family {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateFontFamilyFromName(toWide(name), family));
    setHandle(static_cast<uint32_t>(family));
    return ok;
}
