// GfxGraphics's image operations over the drawing API's image drawing
// (platform/draw/image/draw_image_drawing.h): at points, into rectangles and
// parallelograms, with image attributes, cached bitmaps, and the metafile
// enumerations, which the drawing API does not have.
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_image.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_status.h"
#include "platform/draw/image/draw_image_drawing.h"

namespace {

plat::GpImageAttributes attributesOf(const GfxNativeObject& attributes)
{
    return static_cast<plat::GpImageAttributes>(attributes.getHandle());
}

plat::GpMetafile metafileOf(const GfxNativeObject& metafile)
{
    return static_cast<plat::GpMetafile>(metafile.getHandle());
}

// An empty array passes a null block and count 0.
template <typename Point> const Point* block(const std::vector<Point>& points)
{
    return points.empty() ? nullptr : points.data();
}

int32_t countOf(size_t size) { return static_cast<int32_t>(size); }

} // namespace

int32_t GfxGraphics::drawImage(const GfxImage& image, float x, float y)
{
    return storeGdiplusStatus(plat::gdipDrawImage(m_graphics, image.image(), x, y));
}

int32_t GfxGraphics::drawImageI(const GfxImage& image, int32_t x, int32_t y)
{
    return storeGdiplusStatus(plat::gdipDrawImageI(m_graphics, image.image(), x, y));
}

int32_t GfxGraphics::drawCachedBitmap(const GfxNativeObject& cachedBitmap, int32_t x, int32_t y)
{
    return storeGdiplusStatus(plat::gdipDrawCachedBitmap(
        m_graphics, static_cast<plat::GpCachedBitmap>(cachedBitmap.getHandle()), x, y));
}

int32_t GfxGraphics::drawImageRectI(
    const GfxImage& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return storeGdiplusStatus(plat::gdipDrawImageRectI(m_graphics, image.image(), x, y, width, height));
}

int32_t GfxGraphics::drawImagePoints(const GfxImage& image, std::vector<plat::PointF>& points)
{
    return storeGdiplusStatus(
        plat::gdipDrawImagePoints(m_graphics, image.image(), block(points), countOf(points.size())));
}

int32_t GfxGraphics::drawImagePointsI(const GfxImage& image, std::vector<plat::PointI>& points)
{
    return storeGdiplusStatus(
        plat::gdipDrawImagePointsI(m_graphics, image.image(), block(points), countOf(points.size())));
}

int32_t GfxGraphics::drawImagePointRect(const GfxImage& image, float x, float y, float srcX, float srcY,
    float srcWidth, float srcHeight, int32_t unit)
{
    return storeGdiplusStatus(plat::gdipDrawImagePointRect(
        m_graphics, image.image(), x, y, srcX, srcY, srcWidth, srcHeight, static_cast<plat::GpUnit>(unit)));
}

int32_t GfxGraphics::drawImagePointRectI(const GfxImage& image, int32_t x, int32_t y, int32_t srcX,
    int32_t srcY, int32_t srcWidth, int32_t srcHeight, int32_t unit)
{
    return storeGdiplusStatus(plat::gdipDrawImagePointRectI(
        m_graphics, image.image(), x, y, srcX, srcY, srcWidth, srcHeight, static_cast<plat::GpUnit>(unit)));
}

int32_t GfxGraphics::drawImageRectRect(const GfxImage& image, float dstX, float dstY, float dstWidth,
    float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight,
    const GfxNativeObject& imageAttributes, int32_t unit)
{
    return storeGdiplusStatus(
        plat::gdipDrawImageRectRect(m_graphics, image.image(), dstX, dstY, dstWidth, dstHeight, srcX, srcY,
            srcWidth, srcHeight, static_cast<plat::GpUnit>(unit), attributesOf(imageAttributes)));
}

int32_t GfxGraphics::drawImageRectRectI(const GfxImage& image, int32_t dstX, int32_t dstY, int32_t dstWidth,
    int32_t dstHeight, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
    const GfxNativeObject& imageAttributes, int32_t unit)
{
    return storeGdiplusStatus(
        plat::gdipDrawImageRectRectI(m_graphics, image.image(), dstX, dstY, dstWidth, dstHeight, srcX, srcY,
            srcWidth, srcHeight, static_cast<plat::GpUnit>(unit), attributesOf(imageAttributes)));
}

int32_t GfxGraphics::drawImagePointsRect(const GfxImage& image, std::vector<plat::PointF>& points, float srcX,
    float srcY, float srcWidth, float srcHeight, const GfxNativeObject& imageAttributes, int32_t unit)
{
    return storeGdiplusStatus(
        plat::gdipDrawImagePointsRect(m_graphics, image.image(), block(points), countOf(points.size()), srcX,
            srcY, srcWidth, srcHeight, static_cast<plat::GpUnit>(unit), attributesOf(imageAttributes)));
}

int32_t GfxGraphics::drawImagePointsRectI(const GfxImage& image, std::vector<plat::PointI>& points,
    int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight, const GfxNativeObject& imageAttributes,
    int32_t unit)
{
    return storeGdiplusStatus(
        plat::gdipDrawImagePointsRectI(m_graphics, image.image(), block(points), countOf(points.size()), srcX,
            srcY, srcWidth, srcHeight, static_cast<plat::GpUnit>(unit), attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileDestPoint(const GfxNativeObject& metafile,
    const plat::PointF& destPoint, plat::EnumerateMetafileProc callback, void* callbackData,
    const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(plat::gdipEnumerateMetafileDestPoint(
        m_graphics, metafileOf(metafile), destPoint, callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileDestPointI(const GfxNativeObject& metafile,
    const plat::PointI& destPoint, plat::EnumerateMetafileProc callback, void* callbackData,
    const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(plat::gdipEnumerateMetafileDestPointI(
        m_graphics, metafileOf(metafile), destPoint, callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileDestPoints(const GfxNativeObject& metafile,
    std::vector<plat::PointF>& destPoints, plat::EnumerateMetafileProc callback, void* callbackData,
    const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(
        plat::gdipEnumerateMetafileDestPoints(m_graphics, metafileOf(metafile), block(destPoints),
            countOf(destPoints.size()), callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileDestPointsI(const GfxNativeObject& metafile,
    std::vector<plat::PointI>& destPoints, plat::EnumerateMetafileProc callback, void* callbackData,
    const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(
        plat::gdipEnumerateMetafileDestPointsI(m_graphics, metafileOf(metafile), block(destPoints),
            countOf(destPoints.size()), callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileDestRect(const GfxNativeObject& metafile, const plat::RectF& destRect,
    plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(plat::gdipEnumerateMetafileDestRect(
        m_graphics, metafileOf(metafile), destRect, callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileDestRectI(const GfxNativeObject& metafile, const plat::RectI& destRect,
    plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(plat::gdipEnumerateMetafileDestRectI(
        m_graphics, metafileOf(metafile), destRect, callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileSrcRectDestPoint(const GfxNativeObject& metafile,
    const plat::PointF& destPoint, const plat::RectF& srcRect, int32_t srcUnit,
    plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(
        plat::gdipEnumerateMetafileSrcRectDestPoint(m_graphics, metafileOf(metafile), destPoint, srcRect,
            static_cast<plat::GpUnit>(srcUnit), callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileSrcRectDestPointI(const GfxNativeObject& metafile,
    const plat::PointI& destPoint, const plat::RectI& srcRect, int32_t srcUnit,
    plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(
        plat::gdipEnumerateMetafileSrcRectDestPointI(m_graphics, metafileOf(metafile), destPoint, srcRect,
            static_cast<plat::GpUnit>(srcUnit), callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileSrcRectDestPoints(const GfxNativeObject& metafile,
    std::vector<plat::PointF>& destPoints, const plat::RectF& srcRect, int32_t srcUnit,
    plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(plat::gdipEnumerateMetafileSrcRectDestPoints(m_graphics, metafileOf(metafile),
        block(destPoints), countOf(destPoints.size()), srcRect, static_cast<plat::GpUnit>(srcUnit), callback,
        callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileSrcRectDestPointsI(const GfxNativeObject& metafile,
    std::vector<plat::PointI>& destPoints, const plat::RectI& srcRect, int32_t srcUnit,
    plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(plat::gdipEnumerateMetafileSrcRectDestPointsI(m_graphics, metafileOf(metafile),
        block(destPoints), countOf(destPoints.size()), srcRect, static_cast<plat::GpUnit>(srcUnit), callback,
        callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileSrcRectDestRect(const GfxNativeObject& metafile,
    const plat::RectF& destRect, const plat::RectF& srcRect, int32_t srcUnit,
    plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(
        plat::gdipEnumerateMetafileSrcRectDestRect(m_graphics, metafileOf(metafile), destRect, srcRect,
            static_cast<plat::GpUnit>(srcUnit), callback, callbackData, attributesOf(imageAttributes)));
}

int32_t GfxGraphics::enumerateMetafileSrcRectDestRectI(const GfxNativeObject& metafile,
    const plat::RectI& destRect, const plat::RectI& srcRect, int32_t srcUnit,
    plat::EnumerateMetafileProc callback, void* callbackData, const GfxNativeObject& imageAttributes)
{
    return storeGdiplusStatus(
        plat::gdipEnumerateMetafileSrcRectDestRectI(m_graphics, metafileOf(metafile), destRect, srcRect,
            static_cast<plat::GpUnit>(srcUnit), callback, callbackData, attributesOf(imageAttributes)));
}
