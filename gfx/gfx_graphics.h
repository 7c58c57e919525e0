// GfxGraphics: one graphics object of the drawing API on a device context. A painter
// makes one on its memory context per paint, sets smoothing, draws lines, outlines,
// fills, text and images with the other Gfx objects, and deletes it.
#pragma once

#include "gfx/gfx_object.h"
#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"

#include <string>
#include <string_view>

class GfxFont;
class GfxImage;
class GfxPen;
class GfxSolidBrush;
class GfxStringFormat;

class GfxGraphics : public GfxObject {
public:
    void destroy() override { (void)deleteGraphics(); }
    void storeHandle(uint32_t h) override { m_graphics = static_cast<plat::GpGraphics>(h); }
    GfxGraphics copy() const { return *this; }
    plat::GpGraphics graphics() const { return m_graphics; }

    // Class operations, in table order. Each makes one drawing call with the native
    // handles of the objects passed; results 1 on Ok, else 0; statuses go to
    // lastGdiplusStatus. Drawing with an object that holds no native object fails in
    // the drawing call (InvalidParameter).

    // [SECTION] state: delete ... getNearestColor -----------------------------------------

    // 0 without any call when no graphics object is held; otherwise deletes it and
    // clears the handle.
    int32_t deleteGraphics();
    // A graphics object drawing on the context's current surface.
    int32_t createFromHdc(plat::Hdc hdc);
    // A GpSmoothingMode value; the painters pass 2 (HighQuality).
    int32_t setSmoothingMode(int32_t mode);
    // @@STATE@@

    // [SECTION] lines, curves, shapes and fills: drawLine ... fillRegion ---------------

    int32_t drawLine(const GfxPen& pen, float x1, float y1, float x2, float y2);
    int32_t drawRectangle(const GfxPen& pen, float x, float y, float width, float height);
    int32_t fillRectangle(const GfxSolidBrush& brush, float x, float y, float width, float height);
    // @@SHAPES@@

    // [SECTION] text: draw string ... getTextContrast -------------------------------------

    // The GBK text, up to any NUL in it, laid out in the rectangle (width and height 0:
    // its top-left at the point). An empty format object is the default format.
    int32_t drawString(const std::string& text, const GfxFont& font, const plat::RectF& layout,
        const GfxStringFormat& format, const GfxSolidBrush& brush);
    // The same with UTF-16 text.
    int32_t drawStringWide(std::u16string_view text, const GfxFont& font, const plat::RectF& layout,
        const GfxStringFormat& format, const GfxSolidBrush& brush);
    // @@TEXT@@

    // [SECTION] images and metafiles: drawImage ... enumerateMetafileSrcRectDestRectI ---

    // The whole image scaled into the rectangle; `unit` (a GpUnit value, Pixel unless
    // given) is that of the image's size. Asks the image for its size first (which
    // stores a status too).
    int32_t drawImageRect(GfxImage& image, float x, float y, float width, float height, int32_t unit = 2);
    // The source rectangle of the image (in `unit`) scaled into the destination.
    int32_t drawImageRectRect(const GfxImage& image, float dstX, float dstY, float dstWidth, float dstHeight,
        float srcX, float srcY, float srcWidth, float srcHeight, int32_t unit = 2);
    // @@IMAGES@@

    // [SECTION] clip, save and containers: setClipGraphics ... comment -------------------

    // @@CLIP@@

private:
    plat::GpGraphics m_graphics {};
};
