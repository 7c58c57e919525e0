// GfxGraphics over the drawing API's graphics objects, text and images
// (platform/draw/flat_api.h).
#include "gfx/gfx_graphics.h"

#include "gfx/gfx_font.h"
#include "gfx/gfx_image.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "gfx/gfx_string_format.h"
#include "platform/draw/flat_api.h"

int32_t GfxGraphics::deleteGraphics()
{
    if (m_graphics == plat::GpGraphics {})
        return 0;
    int32_t ok = storeGdiplusStatus(plat::gdipDeleteGraphics(m_graphics));
    setHandle(0);
    return ok;
}

int32_t GfxGraphics::setSmoothingMode(int32_t mode)
{
    return storeGdiplusStatus(
        plat::gdipSetSmoothingMode(m_graphics, static_cast<plat::GpSmoothingMode>(mode)));
}

int32_t GfxGraphics::drawLine(const GfxPen& pen, float x1, float y1, float x2, float y2)
{
    return storeGdiplusStatus(plat::gdipDrawLine(m_graphics, pen.pen(), x1, y1, x2, y2));
}

int32_t GfxGraphics::drawRectangle(const GfxPen& pen, float x, float y, float width, float height)
{
    return storeGdiplusStatus(plat::gdipDrawRectangle(m_graphics, pen.pen(), x, y, width, height));
}

int32_t GfxGraphics::fillRectangle(const GfxSolidBrush& brush, float x, float y, float width, float height)
{
    return storeGdiplusStatus(plat::gdipFillRectangle(m_graphics, brush.brush(), x, y, width, height));
}

int32_t GfxGraphics::drawString(const std::string& text, const GfxFont& font, const plat::RectF& layout,
    const GfxStringFormat& format, const GfxSolidBrush& brush)
{
    return drawStringWide(toWide(text), font, layout, format, brush);
}

int32_t GfxGraphics::drawStringWide(std::u16string_view text, const GfxFont& font, const plat::RectF& layout,
    const GfxStringFormat& format, const GfxSolidBrush& brush)
{
    // The length the drawing call gets ends at the first NUL.
    size_t length = text.find(u'\0');
    if (length != std::u16string_view::npos)
        text = text.substr(0, length);
    return storeGdiplusStatus(
        plat::gdipDrawString(m_graphics, text, font.font(), layout, format.format(), brush.brush()));
}

int32_t GfxGraphics::drawImageRect(GfxImage& image, float x, float y, float width, float height, int32_t unit)
{
    float srcWidth = static_cast<float>(image.imageWidth());
    float srcHeight = static_cast<float>(image.imageHeight());
    return drawImageRectRect(image, x, y, width, height, 0, 0, srcWidth, srcHeight, unit);
}

int32_t GfxGraphics::drawImageRectRect(const GfxImage& image, float dstX, float dstY, float dstWidth,
    float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight, int32_t unit)
{
    return storeGdiplusStatus(plat::gdipDrawImageRectRect(m_graphics, image.image(), dstX, dstY, dstWidth,
        dstHeight, srcX, srcY, srcWidth, srcHeight, static_cast<plat::GpUnit>(unit)));
}
