// GfxGraphics: one graphics object of the drawing API on a device context. A painter
// makes one on its memory context per paint, sets smoothing, draws lines, outlines,
// fills, text and images with the other Gfx objects, and deletes it.
#pragma once

#include "gfx/gfx_object.h"
#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"
#include "platform/draw/image/draw_image_drawing.h"

#include <string>
#include <string_view>
#include <vector>

class GfxFont;
class GfxImage;
class GfxNativeObject;
class GfxPen;
class GfxRegion;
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
    // Drawing is finished at every call; `intention` is a GpFlushIntention value.
    int32_t flush(int32_t intention = 0);
    // A graphics object on a window context of its own (released on delete); the
    // ICM form when `icm` is nonzero (the same here).
    int32_t createFromHwnd(plat::Hwnd window, int32_t icm = 0);
    // A graphics object drawing on the context's current surface; with a nonzero
    // flag through the HDC2 form, which also takes a device handle.
    int32_t createFromHdc(plat::Hdc hdc, int32_t flag = 0, plat::Handle device = 0);
    // A graphics object drawing into the image's pixels.
    int32_t getImageGraphicsContext(const GfxImage& image);
    // The device context drawn on (0 on failure); until releaseDc every other
    // operation fails with ObjectBusy. Fails (NotImplemented) for an image's graphics.
    plat::Hdc getDc();
    int32_t releaseDc(plat::Hdc hdc);
    // Mode getters give the GDI+ enumeration value read, 0 on failure.
    int32_t getCompositingMode();
    int32_t setCompositingMode(int32_t mode);
    // 1 with the origin in x and y, else 0 (both 0).
    int32_t getRenderingOrigin(int32_t& x, int32_t& y);
    int32_t setRenderingOrigin(int32_t x, int32_t y);
    int32_t getCompositingQuality();
    int32_t setCompositingQuality(int32_t quality);
    // A GpSmoothingMode value; the painters pass 2 (HighQuality).
    int32_t setSmoothingMode(int32_t mode);
    int32_t getSmoothingMode();
    int32_t setTextRenderingHint(int32_t hint);
    int32_t getTextRenderingHint();
    int32_t setInterpolationMode(int32_t mode);
    int32_t getInterpolationMode();
    int32_t setPixelOffsetMode(int32_t mode);
    int32_t getPixelOffsetMode();
    // Matrices are native objects (platform/draw/geometry/draw_geometry.h); `order` is a
    // GpMatrixOrder value (0 Prepend, 1 Append).
    int32_t setWorldTransform(const GfxNativeObject& matrix);
    // A new matrix holding the world transform, handed to `target`; whoever holds it
    // deletes it with gdipDeleteMatrix. On failure the target's handle is 0.
    int32_t getWorldTransform(GfxNativeObject& target);
    int32_t resetWorldTransform();
    int32_t multiplyWorldTransform(const GfxNativeObject& matrix, int32_t order = 0);
    int32_t translateWorldTransform(float dx, float dy, int32_t order = 0);
    int32_t scaleWorldTransform(float sx, float sy, int32_t order = 0);
    int32_t rotateWorldTransform(float angle, int32_t order = 0);
    // A GpUnit value (Display, the default, is pixels; World is refused).
    int32_t setPageUnit(int32_t unit);
    int32_t getPageUnit();
    int32_t setPageScale(float scale);
    // 0 on failure (so for getDpiX and getDpiY).
    float getPageScale();
    float getDpiX();
    float getDpiY();
    // Converts the points in place between GpCoordinateSpace values (0 World, 1 Page,
    // 2 Device); an empty array fails with InvalidParameter.
    int32_t transformPoints(int32_t destSpace, int32_t srcSpace, std::vector<plat::PointF>& points);
    int32_t transformPointsI(int32_t destSpace, int32_t srcSpace, std::vector<plat::PointI>& points);
    // The colour the surface shows for the ARGB colour (itself here); 0 on failure.
    uint32_t getNearestColor(uint32_t argb);

    // [SECTION] lines, curves, shapes and fills: drawLine ... fillRegion ---------------

    int32_t drawLine(const GfxPen& pen, float x1, float y1, float x2, float y2);
    // Arrays of points and rectangles go to the drawing call as one contiguous copy,
    // copied back afterwards; an empty array passes none (count 0: InvalidParameter).
    // Path, region and matrix objects are passed by their handles (GfxNativeObject
    // holders for paths).
    int32_t drawLineI(const GfxPen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    int32_t drawLines(const GfxPen& pen, std::vector<plat::PointF>& points);
    int32_t drawLinesI(const GfxPen& pen, std::vector<plat::PointI>& points);
    // Angles in degrees, clockwise from the x axis.
    int32_t drawArc(
        const GfxPen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    int32_t drawArcI(const GfxPen& pen, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle,
        float sweepAngle);
    int32_t drawBezier(
        const GfxPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    int32_t drawBezierI(const GfxPen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
        int32_t y3, int32_t x4, int32_t y4);
    // 3n + 1 points.
    int32_t drawBeziers(const GfxPen& pen, std::vector<plat::PointF>& points);
    int32_t drawBeziersI(const GfxPen& pen, std::vector<plat::PointI>& points);
    int32_t drawRectangle(const GfxPen& pen, float x, float y, float width, float height);
    int32_t drawRectangleI(const GfxPen& pen, int32_t x, int32_t y, int32_t width, int32_t height);
    int32_t drawRectangles(const GfxPen& pen, std::vector<plat::RectF>& rects);
    int32_t drawRectanglesI(const GfxPen& pen, std::vector<plat::RectI>& rects);
    int32_t drawEllipse(const GfxPen& pen, float x, float y, float width, float height);
    int32_t drawEllipseI(const GfxPen& pen, int32_t x, int32_t y, int32_t width, int32_t height);
    int32_t drawPie(
        const GfxPen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    int32_t drawPieI(const GfxPen& pen, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle,
        float sweepAngle);
    int32_t drawPolygon(const GfxPen& pen, std::vector<plat::PointF>& points);
    int32_t drawPolygonI(const GfxPen& pen, std::vector<plat::PointI>& points);
    // `path` holds a GpPath.
    int32_t drawPath(const GfxPen& pen, const GfxNativeObject& path);
    // Cardinal splines: tension 0.5 unless given; curve3 draws `segments` segments
    // from point `offset`.
    int32_t drawCurve(const GfxPen& pen, std::vector<plat::PointF>& points);
    int32_t drawCurveI(const GfxPen& pen, std::vector<plat::PointI>& points);
    int32_t drawCurve2(const GfxPen& pen, std::vector<plat::PointF>& points, float tension);
    int32_t drawCurve2I(const GfxPen& pen, std::vector<plat::PointI>& points, float tension);
    int32_t drawCurve3(const GfxPen& pen, std::vector<plat::PointF>& points, int32_t offset, int32_t segments,
        float tension);
    int32_t drawCurve3I(const GfxPen& pen, std::vector<plat::PointI>& points, int32_t offset,
        int32_t segments, float tension);
    int32_t drawClosedCurve(const GfxPen& pen, std::vector<plat::PointF>& points);
    int32_t drawClosedCurveI(const GfxPen& pen, std::vector<plat::PointI>& points);
    int32_t drawClosedCurve2(const GfxPen& pen, std::vector<plat::PointF>& points, float tension);
    int32_t drawClosedCurve2I(const GfxPen& pen, std::vector<plat::PointI>& points, float tension);
    // Every pixel in the clip becomes the ARGB colour.
    int32_t graphicsClear(uint32_t argb);
    int32_t fillRectangle(const GfxSolidBrush& brush, float x, float y, float width, float height);
    // The same with a rectangle record.
    int32_t fillRectangleRect(const GfxSolidBrush& brush, const plat::RectF& rect);
    int32_t fillRectangleI(const GfxSolidBrush& brush, int32_t x, int32_t y, int32_t width, int32_t height);
    int32_t fillRectangles(const GfxSolidBrush& brush, std::vector<plat::RectF>& rects);
    int32_t fillRectanglesI(const GfxSolidBrush& brush, std::vector<plat::RectI>& rects);
    // fillMode: 0 alternate, 1 winding.
    int32_t fillPolygon(const GfxSolidBrush& brush, std::vector<plat::PointF>& points, int32_t fillMode = 0);
    int32_t fillPolygonI(const GfxSolidBrush& brush, std::vector<plat::PointI>& points, int32_t fillMode = 0);
    int32_t fillEllipse(const GfxSolidBrush& brush, float x, float y, float width, float height);
    int32_t fillEllipseI(const GfxSolidBrush& brush, int32_t x, int32_t y, int32_t width, int32_t height);
    int32_t fillPie(const GfxSolidBrush& brush, float x, float y, float width, float height, float startAngle,
        float sweepAngle);
    int32_t fillPieI(const GfxSolidBrush& brush, int32_t x, int32_t y, int32_t width, int32_t height,
        float startAngle, float sweepAngle);
    int32_t fillPath(const GfxSolidBrush& brush, const GfxNativeObject& path);
    int32_t fillClosedCurve(const GfxSolidBrush& brush, std::vector<plat::PointF>& points);
    int32_t fillClosedCurve2(
        const GfxSolidBrush& brush, std::vector<plat::PointF>& points, float tension, int32_t fillMode = 0);
    int32_t fillClosedCurveI(const GfxSolidBrush& brush, std::vector<plat::PointI>& points);
    int32_t fillClosedCurve2I(
        const GfxSolidBrush& brush, std::vector<plat::PointI>& points, float tension, int32_t fillMode = 0);
    int32_t fillRegion(const GfxSolidBrush& brush, const GfxRegion& region);

    // [SECTION] text: draw string ... getTextContrast -------------------------------------

    // The GBK text, up to any NUL in it, laid out in the rectangle (width and height 0:
    // its top-left at the point). An empty format object is the default format.
    int32_t drawString(const std::string& text, const GfxFont& font, const plat::RectF& layout,
        const GfxStringFormat& format, const GfxSolidBrush& brush);
    // The same with UTF-16 text.
    int32_t drawStringWide(std::u16string_view text, const GfxFont& font, const plat::RectF& layout,
        const GfxStringFormat& format, const GfxSolidBrush& brush);
    // The box the GBK text takes laid out as draw string lays it out, the UTF-16 units
    // in the lines shown and the number of those lines (0 and an empty box on failure).
    int32_t measureString(const std::string& text, const GfxFont& font, const plat::RectF& layout,
        const GfxStringFormat& format, plat::RectF& boundingBox, int32_t& codepointsFitted,
        int32_t& linesFilled);
    // One region per measurable character range of the format: `count` must be at
    // least 1 (else InvalidParameter and 0) and equal the format's range count. On
    // success `regions` is replaced by count new regions the caller deletes.
    int32_t measureCharacterRanges(const std::string& text, const GfxFont& font, const plat::RectF& layout,
        const GfxStringFormat& format, int32_t count, std::vector<GfxRegion>& regions);
    // Glyphs (or, with the CmapLookup option, UTF-16 characters) at their baseline
    // positions (one per glyph; only the first with RealizedAdvance); `matrix` (a
    // matrix object, empty for none) turns each glyph about its origin.
    int32_t drawDriverString(std::u16string_view glyphs, const GfxFont& font, const GfxSolidBrush& brush,
        const std::vector<plat::PointF>& positions, int32_t flags, const GfxNativeObject& matrix);
    // 0..12; 4 unless set.
    int32_t setTextContrast(uint32_t contrast);
    // The contrast; 0 when the call failed.
    uint32_t getTextContrast();

    // [SECTION] images and metafiles: drawImage ... enumerateMetafileSrcRectDestRectI ---

    // The whole image at its size, its top-left corner at the point.
    int32_t drawImage(const GfxImage& image, float x, float y);
    int32_t drawImageI(const GfxImage& image, int32_t x, int32_t y);
    // A cached bitmap object (made with the drawing API's gdipCreateCachedBitmap) at
    // its size at the whole-pixel point.
    int32_t drawCachedBitmap(const GfxNativeObject& cachedBitmap, int32_t x, int32_t y);
    // The whole image scaled into the rectangle; `unit` (a GpUnit value, Pixel unless
    // given) is that of the image's size. Asks the image for its size first (which
    // stores a status too).
    int32_t drawImageRect(GfxImage& image, float x, float y, float width, float height, int32_t unit = 2);
    // The same with integers.
    int32_t drawImageRectI(const GfxImage& image, int32_t x, int32_t y, int32_t width, int32_t height);
    // The whole image into the parallelogram of three points: its upper-left,
    // upper-right and lower-left corners (a count other than 3 fails).
    int32_t drawImagePoints(const GfxImage& image, std::vector<plat::PointF>& points);
    int32_t drawImagePointsI(const GfxImage& image, std::vector<plat::PointI>& points);
    // The source rectangle (in `unit`) at its size at the point.
    int32_t drawImagePointRect(const GfxImage& image, float x, float y, float srcX, float srcY,
        float srcWidth, float srcHeight, int32_t unit = 2);
    int32_t drawImagePointRectI(const GfxImage& image, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
        int32_t srcWidth, int32_t srcHeight, int32_t unit = 2);
    // The source rectangle of the image (in `unit`) scaled into the destination.
    int32_t drawImageRectRect(const GfxImage& image, float dstX, float dstY, float dstWidth, float dstHeight,
        float srcX, float srcY, float srcWidth, float srcHeight, int32_t unit = 2);
    // The same with image attributes (an image attributes object, empty for none).
    int32_t drawImageRectRect(const GfxImage& image, float dstX, float dstY, float dstWidth, float dstHeight,
        float srcX, float srcY, float srcWidth, float srcHeight, const GfxNativeObject& imageAttributes,
        int32_t unit = 2);
    int32_t drawImageRectRectI(const GfxImage& image, int32_t dstX, int32_t dstY, int32_t dstWidth,
        int32_t dstHeight, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
        const GfxNativeObject& imageAttributes, int32_t unit = 2);
    // The source rectangle into the parallelogram of three points, with attributes.
    int32_t drawImagePointsRect(const GfxImage& image, std::vector<plat::PointF>& points, float srcX,
        float srcY, float srcWidth, float srcHeight, const GfxNativeObject& imageAttributes,
        int32_t unit = 2);
    int32_t drawImagePointsRectI(const GfxImage& image, std::vector<plat::PointI>& points, int32_t srcX,
        int32_t srcY, int32_t srcWidth, int32_t srcHeight, const GfxNativeObject& imageAttributes,
        int32_t unit = 2);
    // Metafile records played through a callback: there are no metafiles here, so
    // each returns 0 with NotImplemented (6) and never calls the callback. `metafile`
    // and `imageAttributes` are native objects (empty for none).
    int32_t enumerateMetafileDestPoint(const GfxNativeObject& metafile, const plat::PointF& destPoint,
        plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileDestPointI(const GfxNativeObject& metafile, const plat::PointI& destPoint,
        plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileDestPoints(const GfxNativeObject& metafile,
        std::vector<plat::PointF>& destPoints, plat::EnumerateMetafileProc callback, void* callbackData,
        const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileDestPointsI(const GfxNativeObject& metafile,
        std::vector<plat::PointI>& destPoints, plat::EnumerateMetafileProc callback, void* callbackData,
        const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileDestRect(const GfxNativeObject& metafile, const plat::RectF& destRect,
        plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileDestRectI(const GfxNativeObject& metafile, const plat::RectI& destRect,
        plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileSrcRectDestPoint(const GfxNativeObject& metafile, const plat::PointF& destPoint,
        const plat::RectF& srcRect, int32_t srcUnit, plat::EnumerateMetafileProc callback, void* callbackData,
        const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileSrcRectDestPointI(const GfxNativeObject& metafile, const plat::PointI& destPoint,
        const plat::RectI& srcRect, int32_t srcUnit, plat::EnumerateMetafileProc callback, void* callbackData,
        const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileSrcRectDestPoints(const GfxNativeObject& metafile,
        std::vector<plat::PointF>& destPoints, const plat::RectF& srcRect, int32_t srcUnit,
        plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileSrcRectDestPointsI(const GfxNativeObject& metafile,
        std::vector<plat::PointI>& destPoints, const plat::RectI& srcRect, int32_t srcUnit,
        plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileSrcRectDestRect(const GfxNativeObject& metafile, const plat::RectF& destRect,
        const plat::RectF& srcRect, int32_t srcUnit, plat::EnumerateMetafileProc callback, void* callbackData,
        const GfxNativeObject& imageAttributes);
    int32_t enumerateMetafileSrcRectDestRectI(const GfxNativeObject& metafile, const plat::RectI& destRect,
        const plat::RectI& srcRect, int32_t srcUnit, plat::EnumerateMetafileProc callback, void* callbackData,
        const GfxNativeObject& imageAttributes);

    // [SECTION] clip, save and containers: setClipGraphics ... comment -------------------

    // Combine modes are GpCombineMode values (0 Replace ... 5 Complement).
    int32_t setClipGraphics(const GfxGraphics& source, int32_t mode = 0);
    int32_t setClipPath(const GfxNativeObject& path, int32_t mode = 0);
    int32_t setClipRect(float x, float y, float width, float height, int32_t mode = 0);
    int32_t setClipRectI(int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode = 0);
    int32_t setClipRegion(const GfxRegion& region, int32_t mode = 0);
    // Fails: no GDI regions here (NotImplemented; 0 is InvalidParameter).
    int32_t setClipHrgn(plat::Hgdiobj hrgn, int32_t mode = 0);
    int32_t resetClip();
    int32_t translateClip(float dx, float dy);
    int32_t translateClipI(int32_t dx, int32_t dy);
    // A new region holding the clip (world coordinates), handed to `target`, which
    // then owns it. On failure the target's handle is 0.
    int32_t getClip(GfxRegion& target);
    // Bounds in world coordinates; a zeroed rectangle on failure.
    plat::RectF getClipBounds();
    plat::RectI getClipBoundsI();
    plat::RectF getVisibleClipBounds();
    plat::RectI getVisibleClipBoundsI();
    // 1 when true, 0 when false or on failure.
    int32_t isClipEmpty();
    int32_t isVisibleClipEmpty();
    int32_t isVisiblePoint(float x, float y);
    int32_t isVisiblePointI(int32_t x, int32_t y);
    int32_t isVisibleRect(float x, float y, float width, float height);
    int32_t isVisibleRectI(int32_t x, int32_t y, int32_t width, int32_t height);
    // The saved state's number (0 on failure), for restoreGraphics.
    uint32_t saveGraphics();
    int32_t restoreGraphics(uint32_t state);
    // The container's number (0 on failure), for endContainer; `unit` is a GpUnit
    // value of a unit of measure (Pixel unless given).
    uint32_t beginContainer(const plat::RectF& dstRect, const plat::RectF& srcRect, int32_t unit = 2);
    uint32_t beginContainerI(const plat::RectI& dstRect, const plat::RectI& srcRect, int32_t unit = 2);
    uint32_t beginContainer2();
    int32_t endContainer(uint32_t state);
    // A metafile comment of the bytes; ignored on a surface.
    int32_t comment(const std::vector<uint8_t>& data);

private:
    plat::GpGraphics m_graphics {};
};
