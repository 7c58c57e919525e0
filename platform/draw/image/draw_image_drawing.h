// Drawing images of the flat 2-D drawing API: at a point, into rectangles and
// parallelograms, parts of them, with image attributes (colour matrix, colour key,
// gamma, threshold, wrap mode), cached bitmaps, and the metafile enumerations (not
// available: there are no metafiles). Wrapped by GfxGraphics's image operations.
// UI thread only.
#pragma once

#include "platform/draw/draw_status.h"

#include <cstdint>

namespace plat {

// The kinds of drawing image attributes hold settings for. Drawing images uses the
// Bitmap settings when any is set, else the Default ones.
enum class GpColorAdjustType : int32_t {
    Default = 0,
    Bitmap = 1,
    Brush = 2,
    Pen = 3,
    Text = 4,
};
constexpr int32_t colorAdjustTypeCount = 5;

enum class GpColorMatrixFlags : int32_t {
    Default = 0,
    SkipGrays = 1, // pixels with red = green = blue keep their colour
    AltGray = 2, // those pixels take the gray matrix instead
};

// How the source rectangle reads beyond the image's edges. Clamp (the default)
// draws nothing there; the tiling modes repeat the image (the flip modes mirror
// every other tile in both directions).
enum class GpWrapMode : int32_t {
    Tile = 0,
    TileFlipX = 1,
    TileFlipY = 2,
    TileFlipXY = 3,
    Clamp = 4,
};

// A row vector (red, green, blue, alpha, 1), each 0..1 and not premultiplied, times
// the matrix gives the new colour; row 4 adds, column 4 is ignored.
struct ColorMatrix {
    float m[5][5] = {};
};

// ---- Image attributes. Every setter: InvalidParameter for a dead object, a type
// outside GpColorAdjustType, or a missing or non-finite value it needs. `enable`
// false clears that setting of the type.

[[nodiscard]] GpStatus gdipCreateImageAttributes(GpImageAttributes& out);
[[nodiscard]] GpStatus gdipCloneImageAttributes(GpImageAttributes attributes, GpImageAttributes& out);
[[nodiscard]] GpStatus gdipDisposeImageAttributes(GpImageAttributes attributes);
// Clears every setting of the type (the wrap mode stays).
[[nodiscard]] GpStatus gdipResetImageAttributes(GpImageAttributes attributes, GpColorAdjustType type);
// `gray` is needed with AltGray only.
[[nodiscard]] GpStatus gdipSetImageAttributesColorMatrix(GpImageAttributes attributes, GpColorAdjustType type,
    bool enable, const ColorMatrix* colour, const ColorMatrix* gray, GpColorMatrixFlags flags);
// Pixels whose red, green and blue each lie between those of `low` and `high`
// (inclusive) become transparent.
[[nodiscard]] GpStatus gdipSetImageAttributesColorKeys(
    GpImageAttributes attributes, GpColorAdjustType type, bool enable, Argb low, Argb high);
// Each of red, green and blue (0..1) becomes itself to the power of gamma (> 0).
[[nodiscard]] GpStatus gdipSetImageAttributesGamma(
    GpImageAttributes attributes, GpColorAdjustType type, bool enable, float gamma);
// Each of red, green and blue (0..1) becomes 1 above the threshold, else 0.
[[nodiscard]] GpStatus gdipSetImageAttributesThreshold(
    GpImageAttributes attributes, GpColorAdjustType type, bool enable, float threshold);
// The colour and clamp flag are kept; Clamp draws nothing beyond the image whatever
// the colour.
[[nodiscard]] GpStatus gdipSetImageAttributesWrapMode(
    GpImageAttributes attributes, GpWrapMode wrap, Argb colour, bool clamp);

// Adjustments apply in this order: colour key, colour matrix, threshold, gamma.

// ---- Cached bitmaps: a copy of an image's pixels made for one graphics object's
// device, drawn at whole-pixel positions at the image's size.

// InvalidParameter for a dead image or graphics object.
[[nodiscard]] GpStatus gdipCreateCachedBitmap(GpImage image, GpGraphics graphics, GpCachedBitmap& out);
[[nodiscard]] GpStatus gdipDeleteCachedBitmap(GpCachedBitmap cached);
[[nodiscard]] GpStatus gdipDrawCachedBitmap(GpGraphics graphics, GpCachedBitmap cached, int32_t x, int32_t y);

// ---- Drawing. Coordinates are pixel edges (as gdipDrawImageRectRect): (0, 0, w, h)
// covers pixels 0..w-1, 0..h-1. The source is filtered bilinearly (nearest
// neighbour when the graphics object's interpolation mode says so). Every call:
// InvalidParameter for dead objects, non-finite values or a source size that is not
// positive; NotImplemented for a source unit other than Pixel or World.

// The whole image at its size with its top-left corner at the point.
[[nodiscard]] GpStatus gdipDrawImage(GpGraphics graphics, GpImage image, float x, float y);
[[nodiscard]] GpStatus gdipDrawImageI(GpGraphics graphics, GpImage image, int32_t x, int32_t y);
[[nodiscard]] GpStatus gdipDrawImageRectI(
    GpGraphics graphics, GpImage image, int32_t x, int32_t y, int32_t width, int32_t height);
// The whole image into the parallelogram of `points`: its upper-left, upper-right
// and lower-left corners. The count must be 3 (4 is NotImplemented, as in GDI+;
// anything else InvalidParameter).
[[nodiscard]] GpStatus gdipDrawImagePoints(
    GpGraphics graphics, GpImage image, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipDrawImagePointsI(
    GpGraphics graphics, GpImage image, const PointI* points, int32_t count);
// The source rectangle at its size with its top-left corner at the point.
[[nodiscard]] GpStatus gdipDrawImagePointRect(GpGraphics graphics, GpImage image, float x, float y,
    float srcX, float srcY, float srcWidth, float srcHeight, GpUnit srcUnit);
[[nodiscard]] GpStatus gdipDrawImagePointRectI(GpGraphics graphics, GpImage image, int32_t x, int32_t y,
    int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight, GpUnit srcUnit);
// The source rectangle into the destination with the attributes (none for none).
[[nodiscard]] GpStatus gdipDrawImageRectRect(GpGraphics graphics, GpImage image, float dstX, float dstY,
    float dstWidth, float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight, GpUnit srcUnit,
    GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipDrawImageRectRectI(GpGraphics graphics, GpImage image, int32_t dstX, int32_t dstY,
    int32_t dstWidth, int32_t dstHeight, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
    GpUnit srcUnit, GpImageAttributes attributes);
// The source rectangle into the parallelogram (count 3 as above) with the attributes.
[[nodiscard]] GpStatus gdipDrawImagePointsRect(GpGraphics graphics, GpImage image, const PointF* points,
    int32_t count, float srcX, float srcY, float srcWidth, float srcHeight, GpUnit srcUnit,
    GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipDrawImagePointsRectI(GpGraphics graphics, GpImage image, const PointI* points,
    int32_t count, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight, GpUnit srcUnit,
    GpImageAttributes attributes);

// ---- Metafile enumeration: there are no metafiles here, so every one of these
// returns NotImplemented and never calls the callback.

// Called per record with its type, flags, size and data; nonzero goes on.
using EnumerateMetafileProc = int32_t (*)(
    int32_t recordType, uint32_t flags, uint32_t dataSize, const uint8_t* data, void* callbackData);

[[nodiscard]] GpStatus gdipEnumerateMetafileDestPoint(GpGraphics graphics, GpMetafile metafile,
    const PointF& destPoint, EnumerateMetafileProc callback, void* callbackData,
    GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileDestPointI(GpGraphics graphics, GpMetafile metafile,
    const PointI& destPoint, EnumerateMetafileProc callback, void* callbackData,
    GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileDestPoints(GpGraphics graphics, GpMetafile metafile,
    const PointF* destPoints, int32_t count, EnumerateMetafileProc callback, void* callbackData,
    GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileDestPointsI(GpGraphics graphics, GpMetafile metafile,
    const PointI* destPoints, int32_t count, EnumerateMetafileProc callback, void* callbackData,
    GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileDestRect(GpGraphics graphics, GpMetafile metafile,
    const RectF& destRect, EnumerateMetafileProc callback, void* callbackData, GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileDestRectI(GpGraphics graphics, GpMetafile metafile,
    const RectI& destRect, EnumerateMetafileProc callback, void* callbackData, GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileSrcRectDestPoint(GpGraphics graphics, GpMetafile metafile,
    const PointF& destPoint, const RectF& srcRect, GpUnit srcUnit, EnumerateMetafileProc callback,
    void* callbackData, GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileSrcRectDestPointI(GpGraphics graphics, GpMetafile metafile,
    const PointI& destPoint, const RectI& srcRect, GpUnit srcUnit, EnumerateMetafileProc callback,
    void* callbackData, GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileSrcRectDestPoints(GpGraphics graphics, GpMetafile metafile,
    const PointF* destPoints, int32_t count, const RectF& srcRect, GpUnit srcUnit,
    EnumerateMetafileProc callback, void* callbackData, GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileSrcRectDestPointsI(GpGraphics graphics, GpMetafile metafile,
    const PointI* destPoints, int32_t count, const RectI& srcRect, GpUnit srcUnit,
    EnumerateMetafileProc callback, void* callbackData, GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileSrcRectDestRect(GpGraphics graphics, GpMetafile metafile,
    const RectF& destRect, const RectF& srcRect, GpUnit srcUnit, EnumerateMetafileProc callback,
    void* callbackData, GpImageAttributes attributes);
[[nodiscard]] GpStatus gdipEnumerateMetafileSrcRectDestRectI(GpGraphics graphics, GpMetafile metafile,
    const RectI& destRect, const RectI& srcRect, GpUnit srcUnit, EnumerateMetafileProc callback,
    void* callbackData, GpImageAttributes attributes);

} // namespace plat
