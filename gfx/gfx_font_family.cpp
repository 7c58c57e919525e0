// GfxFontFamily over the drawing API's font families (platform/draw/text/draw_text.h).
#include "gfx/gfx_font_family.h"

#include "gfx/gfx_status.h"
#include "platform/draw/text/draw_text.h"

namespace {

using FamilyMetric = plat::GpStatus (*)(plat::GpFontFamily, int32_t, uint16_t&);

int32_t readMetric(FamilyMetric metric, plat::GpFontFamily family, int32_t style)
{
    uint16_t value = 0;
    storeGdiplusStatus(metric(family, style, value));
    return value;
}

} // namespace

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
    plat::GpFontFamily family {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateFontFamilyFromName(
        toWide(name), static_cast<plat::GpFontCollection>(collection.getHandle()), family));
    setHandle(static_cast<uint32_t>(family));
    return ok;
}

int32_t GfxFontFamily::getGenericFontFamilySansSerif()
{
    plat::GpFontFamily family {};
    int32_t ok = storeGdiplusStatus(plat::gdipGetGenericFontFamilySansSerif(family));
    setHandle(static_cast<uint32_t>(family));
    return ok;
}

int32_t GfxFontFamily::getGenericFontFamilySerif()
{
    plat::GpFontFamily family {};
    int32_t ok = storeGdiplusStatus(plat::gdipGetGenericFontFamilySerif(family));
    setHandle(static_cast<uint32_t>(family));
    return ok;
}

int32_t GfxFontFamily::getGenericFontFamilyMonospace()
{
    plat::GpFontFamily family {};
    int32_t ok = storeGdiplusStatus(plat::gdipGetGenericFontFamilyMonospace(family));
    setHandle(static_cast<uint32_t>(family));
    return ok;
}

int32_t GfxFontFamily::cloneFontFamily(GfxFontFamily& target) const
{
    plat::GpFontFamily family {};
    int32_t ok = storeGdiplusStatus(plat::gdipCloneFontFamily(m_family, family));
    target.setHandle(static_cast<uint32_t>(family));
    return ok;
}

std::string GfxFontFamily::getFamilyName()
{
    char16_t name[plat::familyNameLength] = {};
    if (!storeGdiplusStatus(plat::gdipGetFamilyName(m_family, name, 0)))
        return std::string();
    return fromWide(name);
}

int32_t GfxFontFamily::isStyleAvailable(int32_t style)
{
    bool available = false;
    storeGdiplusStatus(plat::gdipIsStyleAvailable(m_family, style, available));
    return available ? 1 : 0;
}

int32_t GfxFontFamily::getEmHeight(int32_t style)
{
    return readMetric(plat::gdipGetEmHeight, m_family, style);
}

int32_t GfxFontFamily::getCellAscent(int32_t style)
{
    return readMetric(plat::gdipGetCellAscent, m_family, style);
}

int32_t GfxFontFamily::getCellDescent(int32_t style)
{
    return readMetric(plat::gdipGetCellDescent, m_family, style);
}

int32_t GfxFontFamily::getLineSpacing(int32_t style)
{
    return readMetric(plat::gdipGetLineSpacing, m_family, style);
}
