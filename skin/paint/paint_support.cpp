#include "skin/paint/paint_support.h"

#include "gfx/gfx_font.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_image.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_string_format.h"

namespace {

constexpr int32_t unitPixel = 2;
constexpr int32_t unitWorld = 0;

std::span<const uint8_t> asBytes(std::string_view bytes)
{
    return { reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() };
}

} // namespace

uint32_t toArgb(int32_t colour, int32_t alpha, int32_t alphaGiven)
{
    const uint32_t ref = static_cast<uint32_t>(colour);
    const uint32_t red = ref & 0xFF, green = (ref >> 8) & 0xFF, blue = (ref >> 16) & 0xFF;
    const uint32_t a = alphaGiven ? static_cast<uint32_t>(alpha) & 0xFF : 0xFF;
    return (a << 24) | (red << 16) | (green << 8) | blue;
}

int32_t truncateTowardZero(double value) { return static_cast<int32_t>(value); }

std::span<const uint8_t> builtinImage(SkinBuiltinImage builtin)
{
    return asBytes(builtinImageBytes(builtin));
}

std::span<const uint8_t> imageOrBuiltin(const SkinImage& cell, SkinBuiltinImage builtin)
{
    if (cell.empty())
        return builtinImage(builtin);
    return { cell.data(), cell.size() };
}

void drawImageBytes(
    GfxGraphics& graphics, std::span<const uint8_t> bytes, double x, double y, double width, double height)
{
    GfxImage image;
    if (image.loadImageBytes(bytes))
        graphics.drawImageRectRect(image, float(x), float(y), float(width), float(height), 0, 0,
            float(image.imageWidth()), float(image.imageHeight()), unitPixel);
    image.destroy();
}

int32_t drawImageBytesAtNaturalSize(GfxGraphics& graphics, std::span<const uint8_t> bytes, double x, double y)
{
    GfxImage image;
    int32_t width = 0;
    if (image.loadImageBytes(bytes)) {
        width = image.imageWidth();
        const int32_t height = image.imageHeight();
        graphics.drawImageRectRect(image, float(x), float(y), float(width), float(height), 0, 0, float(width),
            float(height), unitPixel);
    }
    image.destroy();
    return width;
}

void imageBytesSize(std::span<const uint8_t> bytes, int32_t& width, int32_t& height)
{
    GfxImage image;
    width = height = 0;
    if (image.loadImageBytes(bytes)) {
        width = image.imageWidth();
        height = image.imageHeight();
    }
    image.destroy();
}

void fillRectangle(GfxGraphics& graphics, uint32_t argb, double x, double y, double width, double height)
{
    GfxSolidBrush brush;
    if (brush.createSolidFill(argb))
        graphics.fillRectangle(brush, float(x), float(y), float(width), float(height));
    brush.destroy();
}

void strokeRectangle(
    GfxGraphics& graphics, uint32_t argb, double penWidth, double x, double y, double width, double height)
{
    GfxPen pen;
    if (pen.createPen1(argb, float(penWidth), unitWorld))
        graphics.drawRectangle(pen, float(x), float(y), float(width), float(height));
    pen.destroy();
}

void strokeLine(
    GfxGraphics& graphics, uint32_t argb, double penWidth, double x1, double y1, double x2, double y2)
{
    GfxPen pen;
    if (pen.createPen1(argb, float(penWidth), unitWorld))
        graphics.drawLine(pen, float(x1), float(y1), float(x2), float(y2));
    pen.destroy();
}

uint32_t borderArgb(const SkinWindowRecord& window, int32_t colour)
{
    return toArgb(colourOr(colour, window.textStyle.lineColour), window.textStyle.lineAlpha, 1);
}

double borderWidth(const SkinWindowRecord& window) { return window.textStyle.lineWidth; }

double effectiveFontSize(const SkinWindowRecord& window, const SkinFont& font)
{
    return font.size != 0 ? font.size : window.textStyle.fontSize;
}

void drawSkinText(GfxGraphics& graphics, const SkinWindowRecord& window, const SkinFont& font,
    const std::string& text, int32_t colour, double x, double y, int32_t alpha)
{
    if (text.empty())
        return;
    const std::string& family = font.name.empty() ? window.textStyle.fontName : font.name;
    GfxFont gfxFont;
    GfxSolidBrush brush;
    GfxStringFormat format; // empty: the default format
    if (gfxFont.createFromFamilyName(family, float(effectiveFontSize(window, font)), font.style, unitWorld)
        && brush.createSolidFill(toArgb(colour, alpha < 0 ? window.textStyle.textAlpha : alpha, 1)))
        graphics.drawString(text, gfxFont, plat::RectF { float(x), float(y), 0, 0 }, format, brush);
    brush.destroy();
    gfxFont.destroy();
    format.destroy();
}
