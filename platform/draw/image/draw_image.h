// Images of the flat 2-D drawing API: decoded from encoded bytes (PNG, JPEG, GIF,
// TIFF, BMP) into a private copy of the pixels (every frame, with the file's
// metadata: see draw_image_metadata.h), measured, drawn scaled into rectangles and
// disposed; saved through draw_image_encode.h.
// The painters decode, draw and dispose within one paint operation. UI thread only.
#pragma once

#include "platform/draw/draw_status.h"

#include <cstdint>
#include <span>

namespace plat {

// Decodes the bytes; the image keeps its own pixels, so the bytes may go at once.
// UnknownImageFormat for bytes that are no picture we read, empty or broken
// (cut short, bad structure); OutOfMemory for a picture too large to hold, which
// includes a broken one declaring more pixels than its data could describe. `out`
// is none unless Ok.
[[nodiscard]] GpStatus gdipLoadImageFromBytes(std::span<const uint8_t> bytes, GpImage& out);
// InvalidParameter for a dead image (disposing twice, say).
[[nodiscard]] GpStatus gdipDisposeImage(GpImage image);
// In pixels. On failure the output is set to 0.
[[nodiscard]] GpStatus gdipGetImageWidth(GpImage image, uint32_t& width);
[[nodiscard]] GpStatus gdipGetImageHeight(GpImage image, uint32_t& height);

// Draws the source rectangle of the image (in pixels of the image, clipped to it)
// scaled into the destination rectangle, with bilinear filtering (box-filtered when
// shrinking) and the image's alpha composited over the surface. The destination's
// edges are pixel edges: (0, 0, w, h) covers exactly pixels 0..w-1, 0..h-1 of the
// surface, whatever the smoothing mode. A negative destination size mirrors; an
// empty one draws nothing. InvalidParameter for dead objects, non-finite values or
// a source size that is not positive; NotImplemented for a source unit other than
// Pixel or World.
[[nodiscard]] GpStatus gdipDrawImageRectRect(GpGraphics graphics, GpImage image, float dstX, float dstY,
    float dstWidth, float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight, GpUnit srcUnit);
// The whole image into the rectangle.
[[nodiscard]] GpStatus gdipDrawImageRect(
    GpGraphics graphics, GpImage image, float x, float y, float width, float height);

} // namespace plat
