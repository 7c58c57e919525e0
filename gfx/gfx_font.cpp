// GfxFont over the drawing API's fonts (platform/draw/text/draw_text.h), with a temporary
// GfxFontFamily for the creation from a family name and the GDI font records for
// the creations from the default GUI font and device contexts.
#include "gfx/gfx_font.h"

#include "gfx/gfx_font_collection.h"
#include "gfx/gfx_font_family.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_status.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// GetObjectA of a font: its LOGFONTA, false for a handle that is no live font.
bool readLogFont(plat::Hfont font, plat::LogFontA& out)
{
    plat::FontDescription description;
    if (font == 0 || !plat::getFontDescription(font, description))
        return false;
    out = plat::LogFontA {};
    out.lfHeight = description.height;
    out.lfWidth = description.width;
    out.lfEscapement = description.escapement;
    out.lfOrientation = description.orientation;
    out.lfWeight = description.weight;
    out.lfItalic = static_cast<uint8_t>(description.italic);
    out.lfUnderline = static_cast<uint8_t>(description.underline);
    out.lfStrikeOut = static_cast<uint8_t>(description.strikeOut);
    out.lfCharSet = static_cast<uint8_t>(description.charSet);
    out.lfOutPrecision = static_cast<uint8_t>(description.outPrecision);
    out.lfClipPrecision = static_cast<uint8_t>(description.clipPrecision);
    out.lfQuality = static_cast<uint8_t>(description.quality);
    out.lfPitchAndFamily = static_cast<uint8_t>(description.pitchAndFamily);
    size_t n = std::min(description.faceName.size(), sizeof out.lfFaceName - 1);
    std::memcpy(out.lfFaceName, description.faceName.data(), n);
    return true;
}

} // namespace

int32_t GfxFont::deleteFont()
{
    if (m_font == plat::GpFont {})
        return 0;
    int32_t ok = storeGdiplusStatus(plat::gdipDeleteFont(m_font));
    setHandle(0);
    return ok;
}

int32_t GfxFont::createFont(const GfxFontFamily& family, float size, int32_t style, int32_t unit)
{
    plat::GpFont font {};
    int32_t ok = storeGdiplusStatus(
        plat::gdipCreateFont(family.family(), size, style, static_cast<plat::GpUnit>(unit), font));
    setHandle(static_cast<uint32_t>(font));
    return ok;
}

int32_t GfxFont::createFromDefaultGuiFont()
{
    void* memory = gdipAllocate(sizeof(plat::LogFontA));
    if (!memory)
        return storeGdiplusStatus(plat::GpStatus::OutOfMemory);
    auto* logFont = new (memory) plat::LogFontA;
    int32_t ok = 0;
    if (!readLogFont(plat::getStockObject(plat::DEFAULT_GUI_FONT), *logFont)) {
        storeGdiplusStatus(plat::GpStatus::Win32Error);
    } else {
        plat::Hdc screen = plat::getDc(0);
        plat::GpFont font {};
        ok = storeGdiplusStatus(plat::gdipCreateFontFromLogfontA(screen, *logFont, font));
        setHandle(static_cast<uint32_t>(font));
        plat::releaseDc(0, screen);
    }
    gdipRelease(memory);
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
    // Straight through the flat API, which leaves the last status alone: the font
    // creation's status stands.
    if (family.family() != plat::GpFontFamily {})
        (void)plat::gdipDeleteFontFamily(family.family());
    family.destroy();
    return ok;
}

int32_t GfxFont::createFontFromDc(plat::Hdc hdc)
{
    plat::GpFont font {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateFontFromDc(hdc, font));
    setHandle(static_cast<uint32_t>(font));
    return ok;
}

int32_t GfxFont::createFromDcAndFont(plat::Hdc hdc, plat::Hfont font)
{
    plat::LogFontA logFont;
    if (readLogFont(font, logFont))
        return createFromDcAndLogFont(hdc, &logFont);
    return createFontFromDc(hdc);
}

int32_t GfxFont::createFromDcAndLogFont(plat::Hdc hdc, const plat::LogFontA* logFont)
{
    if (!logFont)
        return createFontFromDc(hdc);
    plat::GpFont font {};
    int32_t ok = storeGdiplusStatus(plat::gdipCreateFontFromLogfontA(hdc, *logFont, font));
    setHandle(static_cast<uint32_t>(font));
    return ok;
}

int32_t GfxFont::cloneFont(GfxFont& target) const
{
    plat::GpFont font {};
    int32_t ok = storeGdiplusStatus(plat::gdipCloneFont(m_font, font));
    target.setHandle(static_cast<uint32_t>(font));
    return ok;
}

int32_t GfxFont::getFamily(GfxFontFamily& target) const
{
    plat::GpFontFamily family {};
    int32_t ok = storeGdiplusStatus(plat::gdipGetFamily(m_font, family));
    target.setHandle(static_cast<uint32_t>(family));
    return ok;
}

int32_t GfxFont::getFontStyle()
{
    int32_t style = 0;
    storeGdiplusStatus(plat::gdipGetFontStyle(m_font, style));
    return style;
}

float GfxFont::getFontSize()
{
    float size = 0;
    storeGdiplusStatus(plat::gdipGetFontSize(m_font, size));
    return size;
}

int32_t GfxFont::getFontUnit()
{
    plat::GpUnit unit {};
    storeGdiplusStatus(plat::gdipGetFontUnit(m_font, unit));
    return static_cast<int32_t>(unit);
}

float GfxFont::getFontHeight(const GfxGraphics& graphics)
{
    float height = 0;
    storeGdiplusStatus(plat::gdipGetFontHeight(m_font, graphics.graphics(), height));
    return height;
}

float GfxFont::getFontHeightGivenDpi(float dpi)
{
    float height = 0;
    storeGdiplusStatus(plat::gdipGetFontHeightGivenDpi(m_font, dpi, height));
    return height;
}

int32_t GfxFont::getLogFontA(const GfxGraphics& graphics, plat::LogFontA& logFont)
{
    return storeGdiplusStatus(plat::gdipGetLogFontA(m_font, graphics.graphics(), logFont));
}
