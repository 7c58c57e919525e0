// Pixel transfers, blending, pixels and fills; see blit.h. All of them go through
// transfer(), which clips to both surfaces and samples the source.
#include "platform/gdi/blit.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/surface.h"

#include <cstring>
#include <vector>

namespace plat {

namespace {

// Source pixels readable in source coordinates: `valid` is the readable rectangle,
// pixel (x, y) is at pixels[(y - valid.top) * stride + (x - valid.left)].
struct SourceView {
    const uint32_t* pixels = nullptr;
    int32_t stride = 0; // in pixels
    Rect valid;
    uint32_t at(int32_t x, int32_t y) const
    {
        return pixels[static_cast<size_t>(y - valid.top) * stride + static_cast<size_t>(x - valid.left)];
    }
};

// A copy of the part of `rect` inside the surface, for transfers within one surface.
struct SourceCopy {
    std::vector<uint32_t> pixels;
    SourceView view;
};

SourceView viewOf(Surface& surface)
{
    SourceView view;
    view.valid = rectFromSize(0, 0, surface.width(), surface.height());
    if (!view.valid.isEmpty()) {
        view.pixels = surface.row(0);
        view.stride = static_cast<int32_t>(cairo_image_surface_get_stride(surface.cairo()) / 4);
    }
    return view;
}

void copyOut(Surface& surface, const Rect& rect, SourceCopy& copy)
{
    Rect valid = intersectRect(rect, rectFromSize(0, 0, surface.width(), surface.height()));
    copy.pixels.resize(static_cast<size_t>(valid.width()) * valid.height());
    for (int32_t y = valid.top; y < valid.bottom; ++y)
        std::memcpy(&copy.pixels[static_cast<size_t>(y - valid.top) * valid.width()],
            surface.row(y) + valid.left, static_cast<size_t>(valid.width()) * 4);
    copy.view.pixels = copy.pixels.data();
    copy.view.stride = valid.width();
    copy.view.valid = valid;
}

// (source * alpha + target * (255 - alpha) + 127) / 255 per channel, with red and
// blue side by side in one word: each 16-bit lane holds at most 255 * 255 + 127, and
// (x + 1 + (x >> 8)) >> 8 equals x / 255 for every such x.
inline uint32_t blendPixel(uint32_t source, uint32_t target, uint32_t alpha)
{
    uint32_t inverse = 255 - alpha;
    uint32_t redBlue = (source & 0x00FF00FFu) * alpha + (target & 0x00FF00FFu) * inverse + 0x007F007Fu;
    uint32_t green = ((source >> 8) & 0xFFu) * alpha + ((target >> 8) & 0xFFu) * inverse + 0x7Fu;
    redBlue = ((redBlue + 0x00010001u + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    green = (green + 1 + (green >> 8)) >> 8;
    return redBlue | (green << 8);
}

// Never called with overlapping rows: a transfer within one surface reads a copy.
void blendRow(uint32_t* __restrict out, const uint32_t* __restrict in, int32_t count, uint32_t alpha)
{
    for (int32_t i = 0; i < count; ++i)
        out[i] = blendPixel(in[i], out[i], alpha);
}

inline int32_t sample(int32_t origin, int32_t index, int32_t sourceSize, int32_t targetSize)
{
    return origin
        + static_cast<int32_t>(
            (2 * static_cast<int64_t>(index) + 1) * sourceSize / (2 * static_cast<int64_t>(targetSize)));
}

// Draws the source rectangle (sx, sy, sw, sh) into the target rectangle (x, y, w, h)
// with the constant alpha; all sizes positive. Returns the target pixels touched.
Rect transfer(
    Surface& target, const Rect& targetRect, const SourceView& source, const Rect& sourceRect, uint32_t alpha)
{
    Rect clip = intersectRect(targetRect, rectFromSize(0, 0, target.width(), target.height()));
    if (clip.isEmpty() || source.valid.isEmpty())
        return Rect {};
    int32_t w = targetRect.width();
    int32_t h = targetRect.height();
    bool unscaled = sourceRect.width() == w && sourceRect.height() == h;
    int32_t dx = sourceRect.left - targetRect.left;
    int32_t dy = sourceRect.top - targetRect.top;

    if (unscaled) {
        // Target pixels whose source pixel is readable form one rectangle.
        Rect readable = intersectRect(clip, offsetRect(source.valid, -dx, -dy));
        if (readable.isEmpty())
            return Rect {};
        for (int32_t y = readable.top; y < readable.bottom; ++y) {
            uint32_t* out = target.row(y) + readable.left;
            const uint32_t* in = &source.pixels[static_cast<size_t>(y + dy - source.valid.top) * source.stride
                + static_cast<size_t>(readable.left + dx - source.valid.left)];
            if (alpha == 255) {
                std::memcpy(out, in, static_cast<size_t>(readable.width()) * 4);
            } else {
                blendRow(out, in, readable.width(), alpha);
            }
        }
        return readable;
    }

    std::vector<int32_t> columns(static_cast<size_t>(clip.width()));
    for (int32_t x = clip.left; x < clip.right; ++x)
        columns[static_cast<size_t>(x - clip.left)]
            = sample(sourceRect.left, x - targetRect.left, sourceRect.width(), w);
    Rect touched;
    for (int32_t y = clip.top; y < clip.bottom; ++y) {
        int32_t sy = sample(sourceRect.top, y - targetRect.top, sourceRect.height(), h);
        if (sy < source.valid.top || sy >= source.valid.bottom)
            continue;
        uint32_t* out = target.row(y);
        for (int32_t x = clip.left; x < clip.right; ++x) {
            int32_t sx = columns[static_cast<size_t>(x - clip.left)];
            if (sx < source.valid.left || sx >= source.valid.right)
                continue;
            uint32_t pixel = source.at(sx, sy);
            out[x] = alpha == 255 ? pixel : blendPixel(pixel, out[x], alpha);
        }
        touched = unionRect(touched, Rect { clip.left, y, clip.right, y + 1 });
    }
    return touched;
}

// The shared body of the three transfers once the arguments are checked.
int32_t transferBetween(
    Hdc targetDc, const Rect& targetRect, Hdc sourceDc, const Rect& sourceRect, uint32_t alpha)
{
    Surface* target = dcSurface(targetDc);
    Surface* source = dcSurface(sourceDc);
    if (!target || !source)
        return 0;
    if (targetRect.isEmpty() || sourceRect.isEmpty() || alpha == 0)
        return 1;
    target->beginAccess();
    Rect touched;
    if (target == source) {
        SourceCopy copy;
        copyOut(*source, sourceRect, copy);
        touched = transfer(*target, targetRect, copy.view, sourceRect, alpha);
    } else {
        source->beginAccess();
        touched = transfer(*target, targetRect, viewOf(*source), sourceRect, alpha);
    }
    target->endAccess();
    notifyDcDrawn(targetDc, touched);
    return 1;
}

} // namespace

int32_t bitBlt(
    Hdc target, int32_t x, int32_t y, int32_t w, int32_t h, Hdc source, int32_t sx, int32_t sy, uint32_t rop)
{
    if (rop != SRCCOPY || w < 0 || h < 0)
        return 0;
    return transferBetween(target, rectFromSize(x, y, w, h), source, rectFromSize(sx, sy, w, h), 255);
}

int32_t stretchBlt(Hdc target, int32_t x, int32_t y, int32_t w, int32_t h, Hdc source, int32_t sx, int32_t sy,
    int32_t sw, int32_t sh, uint32_t rop)
{
    if (rop != SRCCOPY || w < 0 || h < 0 || sw < 0 || sh < 0)
        return 0;
    return transferBetween(target, rectFromSize(x, y, w, h), source, rectFromSize(sx, sy, sw, sh), 255);
}

int32_t alphaBlend(Hdc target, int32_t x, int32_t y, int32_t w, int32_t h, Hdc source, int32_t sx, int32_t sy,
    int32_t sw, int32_t sh, BlendFunction blend)
{
    if (blend.blendOp != AC_SRC_OVER || blend.alphaFormat != 0 || w < 0 || h < 0 || sw < 0 || sh < 0)
        return 0;
    Surface* targetSurface = dcSurface(target);
    Surface* sourceSurface = dcSurface(source);
    if (!targetSurface || !sourceSurface)
        return 0;
    Rect targetRect = rectFromSize(x, y, w, h);
    Rect sourceRect = rectFromSize(sx, sy, sw, sh);
    if (sx < 0 || sy < 0 || sx + sw > sourceSurface->width() || sy + sh > sourceSurface->height())
        return 0;
    if (targetSurface == sourceSurface && !intersectRect(targetRect, sourceRect).isEmpty())
        return 0;
    return transferBetween(target, targetRect, source, sourceRect, blend.sourceConstantAlpha);
}

Colorref getPixel(Hdc hdc, int32_t x, int32_t y)
{
    Surface* surface = dcSurface(hdc);
    if (!surface || !ptInRect(rectFromSize(0, 0, surface->width(), surface->height()), Point { x, y }))
        return CLR_INVALID;
    surface->beginAccess();
    return colorrefFromPixel(surface->row(y)[x] & 0x00FFFFFFu);
}

Colorref setPixel(Hdc hdc, int32_t x, int32_t y, Colorref colour)
{
    Surface* surface = dcSurface(hdc);
    if (!surface || !ptInRect(rectFromSize(0, 0, surface->width(), surface->height()), Point { x, y }))
        return CLR_INVALID;
    surface->beginAccess();
    surface->row(y)[x] = pixelFromColorref(colour & 0x00FFFFFFu);
    surface->endAccess();
    notifyDcDrawn(hdc, rectFromSize(x, y, 1, 1));
    return colour & 0x00FFFFFFu;
}

int32_t fillRect(Hdc hdc, const Rect& rect, Hbrush brush)
{
    const GdiObjectRecord* record = findObject(brush, GdiKind::Brush);
    Surface* surface = dcSurface(hdc);
    if (!record || !surface)
        return 0;
    if (record->nullBrush)
        return 1;
    Rect clip = intersectRect(rect, rectFromSize(0, 0, surface->width(), surface->height()));
    if (clip.isEmpty())
        return 1;
    uint32_t pixel = pixelFromColorref(record->brushColour);
    surface->beginAccess();
    for (int32_t y = clip.top; y < clip.bottom; ++y) {
        uint32_t* out = surface->row(y);
        for (int32_t x = clip.left; x < clip.right; ++x)
            out[x] = pixel;
    }
    surface->endAccess();
    notifyDcDrawn(hdc, clip);
    return 1;
}

} // namespace plat
