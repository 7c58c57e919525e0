// Decoded images as Cairo ARGB32 surfaces and their scaled drawing; see draw_image.h.
#include "platform/draw/image/draw_image.h"

#include "platform/core/process_state.h"
#include "platform/draw/graphics/draw_registry.h"
#include "platform/draw/image/image_decode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::draw {

// Keeps the image records behind GpImage handles and draws them with Cairo. Loading decodes the
// bytes, copies the frames into ARGB32 surfaces and adds one ImageRecord to the table returned
// here; the size getters, the drawing calls and disposal then look that record up by handle.
// Drawing clips the source rectangle to the image, maps it onto the destination through a pattern
// matrix and fills the destination rectangle. surfaceOfPixels and pixelsOfSurface convert between
// tightly packed pixel rows and Cairo's strided ones.
HandleTable<GpImage, ImageRecord>& imageTable()
{
    static ProcessState<HandleTable<GpImage, ImageRecord>> table;
    return table.get();
}

// Copies premultiplied ARGB pixels, top row first, into a new surface. Null means that Cairo could
// not make the surface or that the pixel count does not match the size.
CairoSurfacePtr surfaceOfPixels(int32_t width, int32_t height, std::span<const uint32_t> pixels)
{
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through an error surface rather than a null pointer, so the status has
    // to be asked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // The row copies below trust width * height, so a shorter span would be read past its end.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return nullptr;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int32_t stride = cairo_image_surface_get_stride(surface.get());
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Copied row by row because the surface's stride may be larger than width * 4.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(
            data + static_cast<size_t>(y) * stride, pixels.data() + static_cast<size_t>(y) * width, rowBytes);
    // Cairo must be told of pixels written behind its back, or it may go on using what it had
    // cached.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The reverse of surfaceOfPixels, for image surfaces; the stride padding is dropped. The flush
// makes pending drawing show up in the memory that is read.
std::vector<uint32_t> pixelsOfSurface(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const int32_t width = cairo_image_surface_get_width(surface);
    const int32_t height = cairo_image_surface_get_height(surface);
    const int32_t stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Cairo gives no data pointer for a finished surface or one of another kind; the result is
    // then empty.
    if (!data)
        return {};
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * width, data + static_cast<size_t>(y) * stride,
            static_cast<size_t>(width) * 4);
    return pixels;
}

} // namespace plat::draw

namespace plat {

using namespace draw;

namespace {

// Folds the decoder's answers into API statuses: a broken file looks the same to the caller as an
// unknown format, and an oversized picture the same as a failed allocation.
GpStatus statusOfDecode(DecodeStatus status)
{
    switch (status) {
    case DecodeStatus::Ok:
        return GpStatus::Ok;
    case DecodeStatus::UnknownFormat:
    case DecodeStatus::Corrupt:
        return GpStatus::UnknownImageFormat;
    case DecodeStatus::TooLarge:
    case DecodeStatus::OutOfMemory:
        return GpStatus::OutOfMemory;
    }
    return GpStatus::GenericError;
}

bool finite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

Guid rawFormatOf(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png:
        return ImageFormatPNG;
    case ImageFormat::Jpeg:
        return ImageFormatJPEG;
    case ImageFormat::Gif:
        return ImageFormatGIF;
    case ImageFormat::Tiff:
        return ImageFormatTIFF;
    case ImageFormat::Bmp:
        return ImageFormatBMP;
    case ImageFormat::Unknown:
        break;
    }
    return ImageFormatMemoryBMP;
}

struct CairoPatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

} // namespace

// The record enters the table as the last step, so a failure on the way, even in a late frame,
// leaves no handle behind and out stays empty.
GpStatus gdipLoadImageFromBytes(std::span<const uint8_t> bytes, GpImage& out)
{
    out = GpImage {};
    DecodedImage decoded;
    DecodeStatus decodeStatus = decodeImage(bytes, decoded);
    if (decodeStatus != DecodeStatus::Ok)
        return statusOfDecode(decodeStatus);
    ImageRecord record;
    CairoSurfacePtr first = surfaceOfPixels(decoded.width, decoded.height, decoded.pixels);
    if (!first)
        return GpStatus::OutOfMemory;
    // A single-frame picture leaves frames empty. Otherwise frames[0] stands for the same surface
    // as record.surface, which is why it is shared before first is moved away.
    if (!decoded.moreFrames.empty()) {
        record.frames.push_back(shareSurface(first.get()));
        for (const DecodedFrame& frame : decoded.moreFrames) {
            CairoSurfacePtr surface = surfaceOfPixels(frame.width, frame.height, frame.pixels);
            if (!surface)
                return GpStatus::OutOfMemory;
            record.frames.push_back(std::move(surface));
        }
    }
    record.surface = std::move(first);
    record.width = decoded.width;
    record.height = decoded.height;
    record.frameDimension = decoded.timeFrames ? FrameDimensionTime : FrameDimensionPage;
    record.rawFormat = rawFormatOf(decoded.format);
    // A zero from the decoder means it named no format, and the surface's own layout is reported
    // instead.
    record.pixelFormat = decoded.pixelFormat ? decoded.pixelFormat : PixelFormat32bppARGB;
    record.colourSpaceFlags = decoded.colourSpaceFlags ? decoded.colourSpaceFlags : ImageFlagsColorSpaceRGB;
    record.fromFile = true;
    record.hasAlpha = decoded.hasAlpha;
    // A resolution counts only when both axes are positive; otherwise realDpi keeps its default.
    if (decoded.dpiX > 0 && decoded.dpiY > 0) {
        record.realDpi = true;
        record.dpiX = static_cast<float>(decoded.dpiX);
        record.dpiY = static_cast<float>(decoded.dpiY);
    }
    record.palette = std::move(decoded.palette);
    record.paletteFlags = decoded.paletteFlags;
    for (DecodedProperty& property : decoded.properties)
        record.properties.push_back({ property.id, property.type, std::move(property.value) });
    out = imageTable().add(std::move(record));
    return GpStatus::Ok;
}

GpStatus gdipDisposeImage(GpImage image)
{
    return imageTable().remove(image) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipGetImageWidth(GpImage image, uint32_t& width)
{
    width = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    width = static_cast<uint32_t>(record->width);
    return GpStatus::Ok;
}

GpStatus gdipGetImageHeight(GpImage image, uint32_t& height)
{
    height = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    height = static_cast<uint32_t>(record->height);
    return GpStatus::Ok;
}

GpStatus gdipDrawImageRectRect(GpGraphics graphics, GpImage image, float dstX, float dstY, float dstWidth,
    float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight, GpUnit srcUnit)
{
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    const ImageRecord* record = imageTable().find(image);
    if (!record || !finite({ dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight })
        || srcWidth <= 0 || srcHeight <= 0)
        return GpStatus::InvalidParameter;
    // World units are accepted as pixels here; other units would need a conversion to image
    // pixels.
    if (srcUnit != GpUnit::Pixel && srcUnit != GpUnit::World)
        return GpStatus::NotImplemented;
    cairo_t* cr = target.cr();
    // An empty destination is a success, but it is tested after the arguments so that bad ones are
    // still reported. It also keeps the scales below from being zero, since they are inverted
    // later.
    if (!cr || dstWidth == 0 || dstHeight == 0)
        return GpStatus::Ok;

    // Clip the source to the image, moving the destination edges with it.
    double scaleX = static_cast<double>(dstWidth) / srcWidth;
    // The scale comes from the unclipped rectangles, so clipping does not stretch the picture. For
    // a source from -10, 20 wide, drawn 40 wide at 0, the scale is 2; the clipped source 0..10
    // lands on 20..40.
    double scaleY = static_cast<double>(dstHeight) / srcHeight;
    double sx0 = std::max<double>(srcX, 0.0);
    double sy0 = std::max<double>(srcY, 0.0);
    double sx1 = std::min<double>(static_cast<double>(srcX) + srcWidth, record->width);
    double sy1 = std::min<double>(static_cast<double>(srcY) + srcHeight, record->height);
    if (sx1 <= sx0 || sy1 <= sy0)
        return GpStatus::Ok;
    double dx0 = dstX + (sx0 - srcX) * scaleX;
    double dy0 = dstY + (sy0 - srcY) * scaleY;
    double dx1 = dstX + (sx1 - srcX) * scaleX;
    double dy1 = dstY + (sy1 - srcY) * scaleY;

    // Sample only inside the whole pixels the source touches, so the filter pads with
    // the source's own edge pixels rather than its neighbours or transparency.
    double cellX = std::floor(sx0);
    double cellY = std::floor(sy0);
    CairoSurfacePtr source(cairo_surface_create_for_rectangle(
        record->surface.get(), cellX, cellY, std::ceil(sx1) - cellX, std::ceil(sy1) - cellY));
    std::unique_ptr<cairo_pattern_t, CairoPatternDeleter> pattern(
        cairo_pattern_create_for_surface(source.get()));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    // Bilinear unless asked otherwise: the painters scale every state picture at every
    // paint, and the heavier filters cost most of a paint.
    cairo_pattern_set_filter(pattern.get(), imageFilter(target.state()));
    // Maps destination points back to pixels of the cut-out: subtract dx0, undo the scale, then
    // add the fraction of a pixel by which the source starts inside its first cell. Cairo applies
    // the last call first. A negative scale mirrors.
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, sx0 - cellX, sy0 - cellY);
    cairo_matrix_scale(&matrix, 1.0 / scaleX, 1.0 / scaleY);
    cairo_matrix_translate(&matrix, -dx0, -dy0);
    cairo_pattern_set_matrix(pattern.get(), &matrix);

    cairo_set_source(cr, pattern.get());
    cairo_rectangle(cr, dx0, dy0, dx1 - dx0, dy1 - dy0);
    double x0 = 0, y0 = 0, xe = 0, ye = 0;
    // The extents are taken before the fill because cairo_fill clears the path.
    cairo_fill_extents(cr, &x0, &y0, &xe, &ye);
    cairo_fill(cr);
    target.drawn(x0, y0, xe, ye);
    return GpStatus::Ok;
}

// The size comes from the record, so a dead image is refused before the graphics is looked at.
GpStatus gdipDrawImageRect(GpGraphics graphics, GpImage image, float x, float y, float width, float height)
{
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    return gdipDrawImageRectRect(graphics, image, x, y, width, height, 0, 0,
        static_cast<float>(record->width), static_cast<float>(record->height), GpUnit::Pixel);
}

} // namespace plat
