// What the flat 2-D drawing API reports about an image and the changes it makes to
// one: cloning, raw format, bounds, size, type, resolution, flags, pixel format,
// thumbnails, frames (count, dimensions, the active frame), property items,
// rotation and flipping, palettes. GDI+'s numbers and block layouts; UI thread only.
// Every function gives InvalidParameter for a dead image (its outputs zeroed).
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/image/draw_image_types.h"

#include <cstdint>

namespace plat {

// A new image with copies of every frame, the metadata and the palette.
[[nodiscard]] GpStatus gdipCloneImage(GpImage image, GpImage& out);
// The file format the image was decoded from (ImageFormatMemoryBMP for made ones).
[[nodiscard]] GpStatus gdipGetImageRawFormat(GpImage image, Guid& format);
// (0, 0, width, height) of the current frame, in pixels.
[[nodiscard]] GpStatus gdipGetImageBounds(GpImage image, RectF& bounds, GpUnit& unit);
[[nodiscard]] GpStatus gdipGetImageDimension(GpImage image, float& width, float& height);
[[nodiscard]] GpStatus gdipGetImageType(GpImage image, ImageType& type);
// Dots per inch: the file's, else 96.
[[nodiscard]] GpStatus gdipGetImageHorizontalResolution(GpImage image, float& resolution);
[[nodiscard]] GpStatus gdipGetImageVerticalResolution(GpImage image, float& resolution);
// ImageFlags: the colour space, HasAlpha, and for decoded files HasRealPixelSize,
// ReadOnly and (when the file gave one) HasRealDPI; JPEGs are PartiallyScalable.
[[nodiscard]] GpStatus gdipGetImageFlags(GpImage image, uint32_t& flags);
// The pixel format as stored in the file (a 16-bit RGBA PNG is 64bppARGB).
[[nodiscard]] GpStatus gdipGetImagePixelFormat(GpImage image, PixelFormat& format);
// A new image of the current frame scaled to width x height (both 0: 120 x 120).
// InvalidParameter for a negative size or only one side 0. No abort callback.
[[nodiscard]] GpStatus gdipGetImageThumbnail(GpImage image, uint32_t width, uint32_t height, GpImage& out);

// One dimension per image: time for GIF animations, page for everything else.
[[nodiscard]] GpStatus gdipImageGetFrameDimensionsCount(GpImage image, uint32_t& count);
// InvalidParameter unless count is the dimension count.
[[nodiscard]] GpStatus gdipImageGetFrameDimensionsList(GpImage image, Guid* dimensions, uint32_t count);
// InvalidParameter for a dimension the image has not.
[[nodiscard]] GpStatus gdipImageGetFrameCount(GpImage image, const Guid& dimension, uint32_t& count);
// Makes frame `index` the one drawn, measured and saved. InvalidParameter for a
// dimension the image has not or an index past the last frame.
[[nodiscard]] GpStatus gdipImageSelectActiveFrame(GpImage image, const Guid& dimension, uint32_t index);

[[nodiscard]] GpStatus gdipGetPropertyCount(GpImage image, uint32_t& count);
// InvalidParameter unless count is the property count.
[[nodiscard]] GpStatus gdipGetPropertyIdList(GpImage image, uint32_t count, uint32_t* ids);
// PropertyNotFound for an id the image has not; the size is the PropertyItem header
// plus the value bytes.
[[nodiscard]] GpStatus gdipGetPropertyItemSize(GpImage image, uint32_t id, uint32_t& size);
// Fills `buffer` (`size` bytes, exactly the size above): the header, its value
// pointing at the value bytes that follow it.
[[nodiscard]] GpStatus gdipGetPropertyItem(GpImage image, uint32_t id, uint32_t size, PropertyItem* buffer);
// Adds the item or replaces the one with its id (the value bytes are copied).
// InvalidParameter for a null item, or a length with no value.
[[nodiscard]] GpStatus gdipSetPropertyItem(GpImage image, const PropertyItem* item);
// PropertyNotFound for an id the image has not.
[[nodiscard]] GpStatus gdipRemovePropertyItem(GpImage image, uint32_t id);

// Every frame turned clockwise and then flipped; 90 and 270 swap the sides and the
// resolutions. InvalidParameter for a type outside 0..7.
[[nodiscard]] GpStatus gdipImageRotateFlip(GpImage image, RotateFlipType type);

// Bytes of the image's ColorPalette: 8 + 4 per entry, at least sizeof(ColorPalette)
// (an image without a palette has 0 entries).
[[nodiscard]] GpStatus gdipGetImagePaletteSize(GpImage image, int32_t& size);
// InvalidParameter for a null palette or a size other than the palette size.
[[nodiscard]] GpStatus gdipGetImagePalette(GpImage image, ColorPalette* palette, int32_t size);
// Replaces the palette (at most 256 entries, else InvalidParameter). The pixels of
// an indexed image that showed entry i of the old palette show entry i of the new.
[[nodiscard]] GpStatus gdipSetImagePalette(GpImage image, const ColorPalette* palette);

} // namespace plat
