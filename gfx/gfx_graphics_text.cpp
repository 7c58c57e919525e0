// GfxGraphics's text operations beyond draw string (which gfx_graphics.cpp keeps):
// measuring strings and character ranges, glyphs at given positions, and text
// contrast, over platform/draw/text/draw_text.h.
#include "gfx/gfx_font.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_region.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "gfx/gfx_string_format.h"
#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/text/draw_text.h"

namespace {

// The converted text up to its first NUL, as the length the drawing call gets.
std::u16string_view upToNul(const std::u16string& text)
{
    std::u16string_view view(text);
    size_t end = view.find(u'\0');
    return end == std::u16string_view::npos ? view : view.substr(0, end);
}

} // namespace

int32_t GfxGraphics::measureString(const std::string& text, const GfxFont& font, const plat::RectF& layout,
    const GfxStringFormat& format, plat::RectF& boundingBox, int32_t& codepointsFitted, int32_t& linesFilled)
{
    std::u16string wide = toWide(text);
    return storeGdiplusStatus(plat::gdipMeasureString(m_graphics, upToNul(wide), font.font(), layout,
        format.format(), boundingBox, &codepointsFitted, &linesFilled));
}

int32_t GfxGraphics::drawDriverString(std::u16string_view glyphs, const GfxFont& font,
    const GfxSolidBrush& brush, const std::vector<plat::PointF>& positions, int32_t flags,
    const GfxNativeObject& matrix)
{
    // Every glyph needs its position, except with realized advances, where the first
    // is the only one read.
    bool realized = flags & plat::DriverStringOptionsRealizedAdvance;
    size_t needed = realized ? (glyphs.empty() ? 0 : 1) : glyphs.size();
    if (positions.size() < needed)
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    return storeGdiplusStatus(
        plat::gdipDrawDriverString(m_graphics, glyphs.data(), static_cast<int32_t>(glyphs.size()),
            font.font(), brush.brush(), positions.empty() ? nullptr : positions.data(), flags,
            static_cast<plat::GpMatrix>(matrix.getHandle())));
}

int32_t GfxGraphics::setTextContrast(uint32_t contrast)
{
    return storeGdiplusStatus(plat::gdipSetTextContrast(m_graphics, contrast));
}

uint32_t GfxGraphics::getTextContrast()
{
    uint32_t contrast = 0;
    storeGdiplusStatus(plat::gdipGetTextContrast(m_graphics, contrast));
    return contrast;
}

int32_t GfxGraphics::measureCharacterRanges(const std::string& text, const GfxFont& font,
    const plat::RectF& layout, const GfxStringFormat& format, int32_t count, std::vector<GfxRegion>& regions)
{
    if (count < 1)
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    std::vector<plat::GpRegion> native(static_cast<size_t>(count));
    for (size_t i = 0; i < native.size(); ++i) {
        if (!storeGdiplusStatus(plat::gdipCreateRegion(native[i]))) {
            // The regions made so far are nobody's: free them. The flat API's deletes
            // leave the status of the failed creation standing.
            for (size_t k = 0; k < i; ++k)
                (void)plat::gdipDeleteRegion(native[k]);
            return 0;
        }
    }
    std::u16string wide = toWide(text);
    int32_t ok = storeGdiplusStatus(plat::gdipMeasureCharacterRanges(
        m_graphics, upToNul(wide), font.font(), layout, format.format(), count, native.data()));
    if (!ok) {
        for (plat::GpRegion region : native)
            (void)plat::gdipDeleteRegion(region);
        return 0;
    }
    std::vector<GfxRegion> made(native.size());
    for (size_t i = 0; i < native.size(); ++i)
        made[i].setHandle(static_cast<uint32_t>(native[i]));
    regions = std::move(made);
    return 1;
}
