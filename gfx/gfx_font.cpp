// GfxFont over the drawing API's fonts (platform/draw/draw_text.h), with a temporary
// GfxFontFamily for the creation from a family name.
#include "gfx/gfx_font.h"

#include "gfx/gfx_font_collection.h"
#include "gfx/gfx_font_family.h"
#include "gfx/gfx_status.h"
#include "platform/draw/draw_text.h"

int32_t GfxFont::deleteFont()
{
    if (m_font == plat::GpFont {})
        return 0;
    int32_t ok = storeGdiplusStatus(plat::gdipDeleteFont(m_font));
    setHandle(0);
    return ok;
}

int32_t GfxFont::createFromFamilyName(const std::string& name, float size, int32_t style, int32_t unit)
{
    GfxFontFamily family;
    GfxFontCollection installed;
    (void)family.createFromName(name, installed);
    installed.destroy();
    plat::GpFont font {};
    int32_t ok = storeGdiplusStatus(
        plat::gdipCreateFont(family.family(), size, style, static_cast<plat::GpUnit>(unit), font));
    setHandle(static_cast<uint32_t>(font));
    // Deleting the family must not overwrite the font creation's status.
    int32_t status = lastGdiplusStatus;
    if (family.family() != plat::GpFontFamily {})
        (void)plat::gdipDeleteFontFamily(family.family());
    lastGdiplusStatus = status;
    family.destroy();
    return ok;
}

float GfxFont::getFontSize()
{
    float size = 0;
    storeGdiplusStatus(plat::gdipGetFontSize(m_font, size));
    return size;
}
