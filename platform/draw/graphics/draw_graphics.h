// Start-up tokens and graphics objects of the flat 2-D drawing API: a graphics object
// draws lines, rectangle outlines and fills onto a device context's current surface.
// The painters (through gfx/) make one per paint operation on a memory context.
// Pixel model: pixel centres lie on integer coordinates, so pixel (i, j) covers
// i-0.5..i+0.5 and j-0.5..j+0.5. Aliased fills cover the pixels whose centres lie
// in [x, x+w) x [y, y+h); strokes are centred on their path. UI thread only.
#pragma once

#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"
#include "platform/draw/geometry/draw_geometry.h"

namespace plat {

// Drawing does not depend on start-up: any number of tokens may be live (one per
// skinned window, say), and shutting down an unknown token does nothing. Version 1
// is the only one; others give UnsupportedGdiplusVersion.
[[nodiscard]] GpStatus gdiplusStartup(uint32_t& token, uint32_t version = 1);
void gdiplusShutdown(uint32_t token);

// How drawing combines with the surface: SourceOver blends, SourceCopy replaces.
enum class GpCompositingMode : int32_t {
    SourceOver = 0,
    SourceCopy = 1,
};
// Kept for the caller; drawing does not depend on them here.
enum class GpCompositingQuality : int32_t {
    Invalid = -1,
    Default = 0,
    HighSpeed = 1,
    HighQuality = 2,
    GammaCorrected = 3,
    AssumeLinear = 4,
};
enum class GpInterpolationMode : int32_t {
    Invalid = -1,
    Default = 0,
    LowQuality = 1,
    HighQuality = 2,
    Bilinear = 3,
    Bicubic = 4,
    NearestNeighbor = 5,
    HighQualityBilinear = 6,
    HighQualityBicubic = 7,
};
// None, Default and HighSpeed put pixel centres on integer coordinates; Half and
// HighQuality on halves.
enum class GpPixelOffsetMode : int32_t {
    Invalid = -1,
    Default = 0,
    HighSpeed = 1,
    HighQuality = 2,
    None = 3,
    Half = 4,
};
enum class GpTextRenderingHint : int32_t {
    SystemDefault = 0,
    SingleBitPerPixelGridFit = 1,
    SingleBitPerPixel = 2,
    AntiAliasGridFit = 3,
    AntiAlias = 4,
    ClearTypeGridFit = 5,
};
// World coordinates go through the world transform to page coordinates, which go
// through the page unit and scale to device pixels.
enum class GpCoordinateSpace : int32_t {
    World = 0,
    Page = 1,
    Device = 2,
};
enum class GpFlushIntention : int32_t {
    Flush = 0,
    Sync = 1,
};
using GraphicsState = uint32_t;
using GraphicsContainer = uint32_t;

// Every function below: InvalidParameter for a dead graphics object (or another dead
// object, a null array, a bad count or an out-of-range value), ObjectBusy between
// gdipGetDC and gdipReleaseDC (except gdipReleaseDC itself).

// A graphics object on any live device context (a window's, a memory context's, or
// the screen, which draws nothing). It draws on whatever surface the context has
// at each call. InvalidParameter for 0 or a dead context. The page unit starts as
// Display (pixels), the world transform as identity, the clip as infinite.
[[nodiscard]] GpStatus gdipCreateFromHdc(Hdc hdc, GpGraphics& out);
// The same; the device handle is not looked at (there is one kind of device).
[[nodiscard]] GpStatus gdipCreateFromHdc2(Hdc hdc, Handle device, GpGraphics& out);
// A graphics object on a window context of its own, released when it is deleted.
// The ICM form is the same (no colour management here). InvalidParameter for a dead
// window.
[[nodiscard]] GpStatus gdipCreateFromHwnd(Hwnd window, GpGraphics& out);
[[nodiscard]] GpStatus gdipCreateFromHwndIcm(Hwnd window, GpGraphics& out);
// A graphics object drawing into the image's own pixels. InvalidParameter for a dead
// image; drawing on an image that has been disposed gives InvalidParameter.
[[nodiscard]] GpStatus gdipGetImageGraphicsContext(GpImage image, GpGraphics& out);
[[nodiscard]] GpStatus gdipDeleteGraphics(GpGraphics graphics);
// Drawing is done when each call returns: nothing is pending.
[[nodiscard]] GpStatus gdipFlush(GpGraphics graphics, GpFlushIntention intention);
// The device context the graphics object draws on; until gdipReleaseDC with it
// every other call on the graphics object is ObjectBusy. NotImplemented for an
// image's graphics (there is no context on an image here).
[[nodiscard]] GpStatus gdipGetDC(GpGraphics graphics, Hdc& hdc);
// InvalidParameter unless hdc is the context gdipGetDC gave.
[[nodiscard]] GpStatus gdipReleaseDC(GpGraphics graphics, Hdc hdc);

[[nodiscard]] GpStatus gdipGetCompositingMode(GpGraphics graphics, GpCompositingMode& mode);
[[nodiscard]] GpStatus gdipSetCompositingMode(GpGraphics graphics, GpCompositingMode mode);
// The origin of dither and hatch patterns (kept; nothing here dithers).
[[nodiscard]] GpStatus gdipGetRenderingOrigin(GpGraphics graphics, int32_t& x, int32_t& y);
[[nodiscard]] GpStatus gdipSetRenderingOrigin(GpGraphics graphics, int32_t x, int32_t y);
[[nodiscard]] GpStatus gdipGetCompositingQuality(GpGraphics graphics, GpCompositingQuality& quality);
// InvalidParameter for Invalid and values outside the enumeration (so for the other
// setters of modes).
[[nodiscard]] GpStatus gdipSetCompositingQuality(GpGraphics graphics, GpCompositingQuality quality);
[[nodiscard]] GpStatus gdipSetSmoothingMode(GpGraphics graphics, GpSmoothingMode mode);
[[nodiscard]] GpStatus gdipGetSmoothingMode(GpGraphics graphics, GpSmoothingMode& mode);
[[nodiscard]] GpStatus gdipSetTextRenderingHint(GpGraphics graphics, GpTextRenderingHint hint);
[[nodiscard]] GpStatus gdipGetTextRenderingHint(GpGraphics graphics, GpTextRenderingHint& hint);
[[nodiscard]] GpStatus gdipSetInterpolationMode(GpGraphics graphics, GpInterpolationMode mode);
[[nodiscard]] GpStatus gdipGetInterpolationMode(GpGraphics graphics, GpInterpolationMode& mode);
[[nodiscard]] GpStatus gdipSetPixelOffsetMode(GpGraphics graphics, GpPixelOffsetMode mode);
[[nodiscard]] GpStatus gdipGetPixelOffsetMode(GpGraphics graphics, GpPixelOffsetMode& mode);

// The world transform maps world coordinates to page coordinates. Setting one that
// has no inverse is InvalidParameter. Get copies it into an existing matrix.
[[nodiscard]] GpStatus gdipSetWorldTransform(GpGraphics graphics, GpMatrix matrix);
[[nodiscard]] GpStatus gdipGetWorldTransform(GpGraphics graphics, GpMatrix matrix);
[[nodiscard]] GpStatus gdipResetWorldTransform(GpGraphics graphics);
[[nodiscard]] GpStatus gdipMultiplyWorldTransform(GpGraphics graphics, GpMatrix matrix, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipTranslateWorldTransform(
    GpGraphics graphics, float dx, float dy, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipScaleWorldTransform(GpGraphics graphics, float sx, float sy, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipRotateWorldTransform(GpGraphics graphics, float angle, GpMatrixOrder order);
// Page units: Display and Pixel are pixels, the physical units convert at 96 dpi;
// World is refused (InvalidParameter), and so is a scale that is not positive.
[[nodiscard]] GpStatus gdipSetPageUnit(GpGraphics graphics, GpUnit unit);
[[nodiscard]] GpStatus gdipGetPageUnit(GpGraphics graphics, GpUnit& unit);
[[nodiscard]] GpStatus gdipSetPageScale(GpGraphics graphics, float scale);
[[nodiscard]] GpStatus gdipGetPageScale(GpGraphics graphics, float& scale);
// 96.
[[nodiscard]] GpStatus gdipGetDpiX(GpGraphics graphics, float& dpi);
[[nodiscard]] GpStatus gdipGetDpiY(GpGraphics graphics, float& dpi);
// Converts the points in place from one coordinate space to another (count at least
// 1). The integer form rounds to the nearest whole number.
[[nodiscard]] GpStatus gdipTransformPoints(GpGraphics graphics, GpCoordinateSpace destSpace,
    GpCoordinateSpace srcSpace, PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipTransformPointsI(GpGraphics graphics, GpCoordinateSpace destSpace,
    GpCoordinateSpace srcSpace, PointI* points, int32_t count);
// Every colour is shown as it is on these 32-bit surfaces: the colour itself.
[[nodiscard]] GpStatus gdipGetNearestColor(GpGraphics graphics, Argb& colour);

// Every drawing call: InvalidParameter for a dead graphics object, pen or brush, a
// non-finite coordinate or a negative rectangle size; Win32Error when the graphics
// object's device context has died.

// A line between two points; flat ends when antialiased, both end pixels included
// when aliased, so a 1-px line from (0,0) to (9,0) covers pixels 0..9 of row 0.
[[nodiscard]] GpStatus gdipDrawLine(GpGraphics graphics, GpPen pen, float x1, float y1, float x2, float y2);
// The outline of (x, y)-(x+width, y+height): with a 1-px pen, (0, 0, w-1, h-1) lands
// exactly on the outer pixels of a w x h surface.
[[nodiscard]] GpStatus gdipDrawRectangle(
    GpGraphics graphics, GpPen pen, float x, float y, float width, float height);
// Aliased: pixels x..x+width-1 for whole numbers. Antialiased: the area between the
// pixel centres' grid lines x and x+width, so edge pixels are half covered.
[[nodiscard]] GpStatus gdipFillRectangle(
    GpGraphics graphics, GpBrush brush, float x, float y, float width, float height);

// ---- Clip, saved states and containers. The clip is kept in device coordinates:
// setting one takes the world transform of that moment, and reading it gives it in
// the world coordinates of the moment.

// Replace takes the other graphics object's clip (both must be live).
[[nodiscard]] GpStatus gdipSetClipGraphics(GpGraphics graphics, GpGraphics source, GpCombineMode mode);
[[nodiscard]] GpStatus gdipSetClipPath(GpGraphics graphics, GpPath path, GpCombineMode mode);
[[nodiscard]] GpStatus gdipSetClipRect(
    GpGraphics graphics, float x, float y, float width, float height, GpCombineMode mode);
[[nodiscard]] GpStatus gdipSetClipRectI(
    GpGraphics graphics, int32_t x, int32_t y, int32_t width, int32_t height, GpCombineMode mode);
[[nodiscard]] GpStatus gdipSetClipRegion(GpGraphics graphics, GpRegion region, GpCombineMode mode);
// No GDI regions here: InvalidParameter for 0, NotImplemented for any other handle.
[[nodiscard]] GpStatus gdipSetClipHrgn(GpGraphics graphics, Hgdiobj hrgn, GpCombineMode mode);
[[nodiscard]] GpStatus gdipResetClip(GpGraphics graphics); // infinite
// By a world-space offset.
[[nodiscard]] GpStatus gdipTranslateClip(GpGraphics graphics, float dx, float dy);
[[nodiscard]] GpStatus gdipTranslateClipI(GpGraphics graphics, int32_t dx, int32_t dy);
// Copies the clip into an existing region.
[[nodiscard]] GpStatus gdipGetClip(GpGraphics graphics, GpRegion region);
[[nodiscard]] GpStatus gdipGetClipBounds(GpGraphics graphics, RectF& rect);
[[nodiscard]] GpStatus gdipGetClipBoundsI(GpGraphics graphics, RectI& rect);
// The clip within the surface drawn on (for the screen context: the screen).
[[nodiscard]] GpStatus gdipGetVisibleClipBounds(GpGraphics graphics, RectF& rect);
[[nodiscard]] GpStatus gdipGetVisibleClipBoundsI(GpGraphics graphics, RectI& rect);
[[nodiscard]] GpStatus gdipIsClipEmpty(GpGraphics graphics, bool& result);
[[nodiscard]] GpStatus gdipIsVisibleClipEmpty(GpGraphics graphics, bool& result);
// Whether the point (world coordinates) is in the visible clip.
[[nodiscard]] GpStatus gdipIsVisiblePoint(GpGraphics graphics, float x, float y, bool& result);
[[nodiscard]] GpStatus gdipIsVisiblePointI(GpGraphics graphics, int32_t x, int32_t y, bool& result);
// Whether any of the rectangle is in the visible clip.
[[nodiscard]] GpStatus gdipIsVisibleRect(
    GpGraphics graphics, float x, float y, float width, float height, bool& result);
[[nodiscard]] GpStatus gdipIsVisibleRectI(
    GpGraphics graphics, int32_t x, int32_t y, int32_t width, int32_t height, bool& result);

// Saves every setting (transforms, page, clip, modes); restoring a state brings
// them back and forgets it and every state and container begun after it.
// InvalidParameter for a state not on the stack.
[[nodiscard]] GpStatus gdipSaveGraphics(GpGraphics graphics, GraphicsState& state);
[[nodiscard]] GpStatus gdipRestoreGraphics(GpGraphics graphics, GraphicsState state);
// A container saves the settings like gdipSaveGraphics, then starts a nested space:
// drawing in it goes through the world transform of the moment (and, for the
// rectangle forms, the transform mapping srcRect onto dstRect, both in the
// coordinates of the moment; unit must be a unit of measure, not Display or World)
// and is clipped to the clip of the moment; inside, the world transform starts as
// identity and the clip as infinite. gdipEndContainer restores the settings.
[[nodiscard]] GpStatus gdipBeginContainer(
    GpGraphics graphics, const RectF& dstRect, const RectF& srcRect, GpUnit unit, GraphicsContainer& state);
[[nodiscard]] GpStatus gdipBeginContainerI(
    GpGraphics graphics, const RectI& dstRect, const RectI& srcRect, GpUnit unit, GraphicsContainer& state);
[[nodiscard]] GpStatus gdipBeginContainer2(GpGraphics graphics, GraphicsContainer& state);
[[nodiscard]] GpStatus gdipEndContainer(GpGraphics graphics, GraphicsContainer state);
// For metafiles only; a graphics object on a surface ignores it (Ok).
[[nodiscard]] GpStatus gdipComment(GpGraphics graphics, uint32_t size, const uint8_t* data);

} // namespace plat
