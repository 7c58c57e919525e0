// Image metadata, frames, properties, rotation and palettes over ImageRecord; see
// draw_image_metadata.h.
#include "platform/draw/encoding/draw_image_metadata.h"

#include "platform/draw/image/draw_image_records.h"

#include <algorithm>
#include <cstring>

namespace plat {

using namespace draw;

namespace {

constexpr uint32_t defaultThumbnailSide = 120;
// Limit per side: a thumbnail of 16384 by 16384 at four bytes a pixel already takes 1 GiB.
constexpr uint32_t maxThumbnailSide = 16384;

// A record without a frame list still counts as one frame, its `surface`, so an empty `frames`
// gives 1 and index 0 stays selectable.
size_t frameCountOf(const ImageRecord& record) { return std::max<size_t>(1, record.frames.size()); }

// Goes through a pixel vector, so the new surface has storage of its own and later painting on one
// doesn't show in the other. The result can be null, which gdipCloneImage tests for.
CairoSurfacePtr copySurface(cairo_surface_t* surface)
{
    return surfaceOfPixels(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
        pixelsOfSurface(surface));
}

// Linear search by id. Null means the id is absent; the pointer aims into `properties`, so adding
// or removing an item invalidates it.
ImageProperty* findProperty(ImageRecord& record, uint32_t id)
{
    for (ImageProperty& p : record.properties)
        if (p.id == id)
            return &p;
    return nullptr;
}

// Applies the rotation and flip to one surface's pixels.
CairoSurfacePtr rotated(cairo_surface_t* surface, RotateFlipType type)
{
    const int32_t w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const std::vector<uint32_t> in = pixelsOfSurface(surface);
    // The low two bits count clockwise quarter turns and values from 4 up add a horizontal mirror
    // after the turn. Type 6 is thus a half turn and then a mirror: (x, y) goes to (w-1-x, h-1-y)
    // and then to (x, h-1-y), which is a vertical flip.
    const int turns = static_cast<int>(type) & 3;
    const bool flip = static_cast<int>(type) >= 4;
    // An odd number of quarter turns swaps the sides. The pixel count stays the same, so `out` can
    // take its size from `in`.
    const int32_t nw = turns % 2 ? h : w, nh = turns % 2 ? w : h;
    std::vector<uint32_t> out(in.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int32_t nx = x, ny = y;
            switch (turns) {
            case 1:
                // In a picture 3 wide and 2 high the top left pixel (0, 0) moves to (1, 0), the
                // top right corner of the new 2 by 3 picture.
                nx = h - 1 - y;
                ny = x;
                break;
            case 2:
                nx = w - 1 - x;
                ny = h - 1 - y;
                break;
            case 3:
                nx = y;
                ny = w - 1 - x;
                break;
            default:
                break;
            }
            // The mirror works on the turned coordinates, hence `nw` and not `w`.
            if (flip)
                nx = nw - 1 - nx;
            out[size_t(ny) * size_t(nw) + size_t(nx)] = in[size_t(y) * size_t(w) + size_t(x)];
        }
    return surfaceOfPixels(nw, nh, out);
}

// Makes one frame the current picture and refreshes the cached width and height, since frames may
// differ in size. Does nothing for a record without frames. The index isn't checked here, so
// callers must pass one below the frame count.
void showFrame(ImageRecord& record, uint32_t index)
{
    if (record.frames.empty())
        return;
    record.activeFrame = index;
    record.surface = shareSurface(record.frames[index].get());
    record.width = cairo_image_surface_get_width(record.surface.get());
    record.height = cairo_image_surface_get_height(record.surface.get());
}

// Turns a premultiplied cairo pixel into plain ARGB. Fully transparent pixels become 0 whatever
// their colour bits, opaque ones pass unchanged.
uint32_t unpremultiplied(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255)
        return a == 0 ? 0 : p;
    // Adding a / 2 rounds to nearest: with alpha 128 a stored 64 gives (16320 + 64) / 128 = 128.
    // The clamp keeps a channel larger than its alpha from spilling into the neighbouring byte.
    auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return a << 24 | un(p >> 16 & 0xFF) << 16 | un(p >> 8 & 0xFF) << 8 | un(p & 0xFF);
}

// The way back to cairo's pixel form: alpha 128 with channel 128 gives (16384 + 127) / 255 = 64.
// Alpha 0 clears the colour and alpha 255 leaves it as it was.
uint32_t premultiplied(uint32_t argb)
{
    const uint32_t a = argb >> 24;
    auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
    return a << 24 | pre(argb >> 16 & 0xFF) << 16 | pre(argb >> 8 & 0xFF) << 8 | pre(argb & 0xFF);
}

} // namespace

// Copies the pixels of each frame along with the metadata, and enters the clone in the table only
// once everything has succeeded. On failure `out` stays the empty handle and the surfaces copied
// so far are released with the local record.
GpStatus gdipCloneImage(GpImage image, GpImage& out)
{
    out = GpImage {};
    ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    ImageRecord copy;
    for (const CairoSurfacePtr& frame : record->frames) {
        copy.frames.push_back(copySurface(frame.get()));
        if (!copy.frames.back())
            return GpStatus::OutOfMemory;
    }
    if (copy.frames.empty())
        copy.surface = copySurface(record->surface.get());
    else
        copy.surface = shareSurface(copy.frames[record->activeFrame].get());
    if (!copy.surface)
        return GpStatus::OutOfMemory;
    copy.width = record->width;
    copy.height = record->height;
    copy.activeFrame = record->activeFrame;
    copy.frameDimension = record->frameDimension;
    copy.rawFormat = record->rawFormat;
    copy.pixelFormat = record->pixelFormat;
    copy.colourSpaceFlags = record->colourSpaceFlags;
    copy.fromFile = record->fromFile;
    copy.hasAlpha = record->hasAlpha;
    copy.realDpi = record->realDpi;
    copy.dpiX = record->dpiX;
    copy.dpiY = record->dpiY;
    copy.palette = record->palette;
    copy.paletteFlags = record->paletteFlags;
    copy.properties = record->properties;
    out = imageTable().add(std::move(copy));
    return GpStatus::Ok;
}

GpStatus gdipGetImageRawFormat(GpImage image, Guid& format)
{
    format = Guid {};
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    format = record->rawFormat;
    return GpStatus::Ok;
}

// The rectangle starts at 0, 0 and is in pixels. It follows the current frame, because showFrame
// updates the stored width and height.
GpStatus gdipGetImageBounds(GpImage image, RectF& bounds, GpUnit& unit)
{
    bounds = RectF {};
    unit = GpUnit::Pixel;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    bounds = { 0, 0, static_cast<float>(record->width), static_cast<float>(record->height) };
    return GpStatus::Ok;
}

GpStatus gdipGetImageDimension(GpImage image, float& width, float& height)
{
    width = height = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    width = static_cast<float>(record->width);
    height = static_cast<float>(record->height);
    return GpStatus::Ok;
}

GpStatus gdipGetImageType(GpImage image, ImageType& type)
{
    type = ImageType::Unknown;
    if (!imageTable().find(image))
        return GpStatus::InvalidParameter;
    // Each live handle reports Bitmap; the lookup above only tells live handles from dead ones.
    type = ImageType::Bitmap;
    return GpStatus::Ok;
}

GpStatus gdipGetImageHorizontalResolution(GpImage image, float& resolution)
{
    resolution = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    resolution = record->dpiX;
    return GpStatus::Ok;
}

GpStatus gdipGetImageVerticalResolution(GpImage image, float& resolution)
{
    resolution = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    resolution = record->dpiY;
    return GpStatus::Ok;
}

// Works the flags out afresh from the record on each call, so they follow changes to its fields.
// The stored colour space bits are the base and the others are added to them.
GpStatus gdipGetImageFlags(GpImage image, uint32_t& flags)
{
    flags = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    flags = record->colourSpaceFlags;
    // Bit 18 of a pixel format marks the formats with alpha.
    if (record->hasAlpha || (record->pixelFormat & 0x00040000) != 0)
        flags |= ImageFlagsHasAlpha;
    if (record->fromFile)
        flags |= ImageFlagsHasRealPixelSize | ImageFlagsReadOnly;
    if (record->realDpi)
        flags |= ImageFlagsHasRealDPI;
    if (record->rawFormat == ImageFormatJPEG)
        flags |= ImageFlagsPartiallyScalable;
    return GpStatus::Ok;
}

GpStatus gdipGetImagePixelFormat(GpImage image, PixelFormat& format)
{
    format = PixelFormatUndefined;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    format = record->pixelFormat;
    return GpStatus::Ok;
}

GpStatus gdipGetImageThumbnail(GpImage image, uint32_t width, uint32_t height, GpImage& out)
{
    out = GpImage {};
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    // Both sides zero asks for the default of 120 by 120. This must precede the range check, which
    // refuses a single zero side.
    if (width == 0 && height == 0)
        width = height = defaultThumbnailSide;
    if (width == 0 || height == 0 || width > maxThumbnailSide || height > maxThumbnailSide)
        return GpStatus::InvalidParameter;
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height)));
    // cairo reports a failed creation through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return GpStatus::OutOfMemory;
    cairo_t* cr = cairo_create(surface.get());
    // Each axis has its own factor, so the picture is stretched to fit: 240 by 60 into 120 by 120
    // scales by 0.5 and 2. The scale has to be set before the source, because cairo fixes the
    // source pattern to the transformation in force at that moment.
    cairo_scale(cr, double(width) / record->width, double(height) / record->height);
    cairo_set_source_surface(cr, record->surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Filtering near the border samples outside the picture; padding repeats the edge pixels
    // there, where the default would blend in transparency and fade the rim.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    // The thumbnail is a single picture with no frame list, and takes over neither properties nor
    // palette. Its format is the premultiplied one that matches the cairo surface.
    ImageRecord thumbnail;
    thumbnail.surface = std::move(surface);
    thumbnail.width = int32_t(width);
    thumbnail.height = int32_t(height);
    thumbnail.pixelFormat = PixelFormat32bppPARGB;
    thumbnail.hasAlpha = record->hasAlpha;
    thumbnail.dpiX = record->dpiX;
    thumbnail.dpiY = record->dpiY;
    out = imageTable().add(std::move(thumbnail));
    return GpStatus::Ok;
}

GpStatus gdipImageGetFrameDimensionsCount(GpImage image, uint32_t& count)
{
    count = 0;
    if (!imageTable().find(image))
        return GpStatus::InvalidParameter;
    count = 1;
    return GpStatus::Ok;
}

GpStatus gdipImageGetFrameDimensionsList(GpImage image, Guid* dimensions, uint32_t count)
{
    const ImageRecord* record = imageTable().find(image);
    // There is one dimension per image, so any count but 1 is refused, as
    // gdipImageGetFrameDimensionsCount reports.
    if (!record || !dimensions || count != 1)
        return GpStatus::InvalidParameter;
    dimensions[0] = record->frameDimension;
    return GpStatus::Ok;
}

GpStatus gdipImageGetFrameCount(GpImage image, const Guid& dimension, uint32_t& count)
{
    count = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record || dimension != record->frameDimension)
        return GpStatus::InvalidParameter;
    count = uint32_t(frameCountOf(*record));
    return GpStatus::Ok;
}

GpStatus gdipImageSelectActiveFrame(GpImage image, const Guid& dimension, uint32_t index)
{
    ImageRecord* record = imageTable().find(image);
    // The dimension must be the record's own and the index below the frame count. For an image
    // without a frame list only index 0 passes, and showFrame then leaves it as it is.
    if (!record || dimension != record->frameDimension || index >= frameCountOf(*record))
        return GpStatus::InvalidParameter;
    showFrame(*record, index);
    return GpStatus::Ok;
}

GpStatus gdipGetPropertyCount(GpImage image, uint32_t& count)
{
    count = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    count = uint32_t(record->properties.size());
    return GpStatus::Ok;
}

GpStatus gdipGetPropertyIdList(GpImage image, uint32_t count, uint32_t* ids)
{
    const ImageRecord* record = imageTable().find(image);
    // The count must match exactly, not merely be large enough. A null `ids` is accepted only when
    // there are no properties.
    if (!record || count != record->properties.size() || (count > 0 && !ids))
        return GpStatus::InvalidParameter;
    for (uint32_t i = 0; i < count; ++i)
        ids[i] = record->properties[i].id;
    return GpStatus::Ok;
}

GpStatus gdipGetPropertyItemSize(GpImage image, uint32_t id, uint32_t& size)
{
    size = 0;
    ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    const ImageProperty* property = findProperty(*record, id);
    if (!property)
        return GpStatus::PropertyNotFound;
    // Room for the header plus the value bytes that gdipGetPropertyItem places right behind it.
    size = uint32_t(sizeof(PropertyItem) + property->value.size());
    return GpStatus::Ok;
}

GpStatus gdipGetPropertyItem(GpImage image, uint32_t id, uint32_t size, PropertyItem* buffer)
{
    uint32_t needed = 0;
    GpStatus status = gdipGetPropertyItemSize(image, id, needed);
    if (status != GpStatus::Ok)
        return status;
    if (!buffer || size != needed)
        return GpStatus::InvalidParameter;
    // The lookup and the search can't fail here, since the size call above has just found both the
    // image and the id.
    const ImageProperty& property = *findProperty(*imageTable().find(image), id);
    auto* value = reinterpret_cast<uint8_t*>(buffer) + sizeof(PropertyItem);
    if (!property.value.empty())
        std::memcpy(value, property.value.data(), property.value.size());
    PropertyItem item;
    item.id = property.id;
    item.length = uint32_t(property.value.size());
    item.type = property.type;
    // The pointer aims into the caller's own buffer, so it is valid only while that buffer stays
    // in place; a byte copy elsewhere would still point at the old one. An empty value gives null.
    item.value = property.value.empty() ? nullptr : value;
    *buffer = item;
    return GpStatus::Ok;
}

GpStatus gdipSetPropertyItem(GpImage image, const PropertyItem* item)
{
    ImageRecord* record = imageTable().find(image);
    // A null value is fine only with length 0, and the length may not exceed 2^26 bytes (64 MiB).
    if (!record || !item || (item->length > 0 && !item->value) || item->length > (uint32_t(1) << 26))
        return GpStatus::InvalidParameter;
    const auto* bytes = static_cast<const uint8_t*>(item->value);
    // The bytes are copied, so the caller may release the item after the call.
    ImageProperty property { item->id, item->type, std::vector<uint8_t>(bytes, bytes + item->length) };
    // An existing id is replaced in its place and a new one goes to the end, which keeps ids
    // unique when set here and the order of gdipGetPropertyIdList stable.
    if (ImageProperty* existing = findProperty(*record, item->id))
        *existing = std::move(property);
    else
        record->properties.push_back(std::move(property));
    return GpStatus::Ok;
}

GpStatus gdipRemovePropertyItem(GpImage image, uint32_t id)
{
    ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    auto it = std::find_if(record->properties.begin(), record->properties.end(),
        [id](const ImageProperty& p) { return p.id == id; });
    if (it == record->properties.end())
        return GpStatus::PropertyNotFound;
    record->properties.erase(it);
    return GpStatus::Ok;
}

GpStatus gdipImageRotateFlip(GpImage image, RotateFlipType type)
{
    ImageRecord* record = imageTable().find(image);
    const int value = static_cast<int>(type);
    if (!record || value < 0 || value > 7)
        return GpStatus::InvalidParameter;
    // Nothing to turn, but the check above has already refused a dead image.
    if (type == RotateFlipType::RotateNoneFlipNone)
        return GpStatus::Ok;
    if (record->frames.empty()) {
        CairoSurfacePtr turned = rotated(record->surface.get(), type);
        if (!turned)
            return GpStatus::OutOfMemory;
        record->surface = std::move(turned);
        record->width = cairo_image_surface_get_width(record->surface.get());
        record->height = cairo_image_surface_get_height(record->surface.get());
    } else {
        // The turned frames are collected apart and swapped in only when all have succeeded, so
        // running out of memory halfway leaves the image unchanged.
        std::vector<CairoSurfacePtr> frames;
        for (const CairoSurfacePtr& frame : record->frames) {
            frames.push_back(rotated(frame.get(), type));
            if (!frames.back())
                return GpStatus::OutOfMemory;
        }
        record->frames = std::move(frames);
        // `surface` still refers to the frame before the turn; showing the same index again
        // replaces it and updates the size.
        showFrame(*record, record->activeFrame);
    }
    // Odd types contain a quarter turn, so the resolutions change axes with the sides: 300 by 100
    // pixels at 150 by 50 dpi becomes 100 by 300 at 50 by 150, still 2 by 2 inches.
    if (value % 2)
        std::swap(record->dpiX, record->dpiY);
    return GpStatus::Ok;
}

GpStatus gdipGetImagePaletteSize(GpImage image, int32_t& size)
{
    size = 0;
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return GpStatus::InvalidParameter;
    // Eight bytes for flags and count, then four per entry: 256 colours take 1032. Small or empty
    // palettes still need a whole ColorPalette.
    size = int32_t(std::max<size_t>(sizeof(ColorPalette), 8 + 4 * record->palette.size()));
    return GpStatus::Ok;
}

GpStatus gdipGetImagePalette(GpImage image, ColorPalette* palette, int32_t size)
{
    int32_t needed = 0;
    GpStatus status = gdipGetImagePaletteSize(image, needed);
    if (status != GpStatus::Ok)
        return status;
    if (!palette || size != needed)
        return GpStatus::InvalidParameter;
    const ImageRecord* record = imageTable().find(image);
    palette->flags = record->paletteFlags;
    palette->count = uint32_t(record->palette.size());
    uint32_t* entries = palette->entries;
    for (size_t i = 0; i < record->palette.size(); ++i)
        entries[i] = record->palette[i];
    return GpStatus::Ok;
}

// Replaces the palette and, for an indexed format that already has one, recolours the pixels to
// match. The surfaces hold colours and not indices, so an index is found again by looking the
// pixel's colour up in the old palette. Other images only store the new entries.
GpStatus gdipSetImagePalette(GpImage image, const ColorPalette* palette)
{
    ImageRecord* record = imageTable().find(image);
    if (!record || !palette || palette->count > 256)
        return GpStatus::InvalidParameter;
    const uint32_t* entries = palette->entries;
    // `entries` must hold `count` colours. They are copied first, while the old palette is kept
    // for the lookup.
    std::vector<uint32_t> replacement(entries, entries + palette->count);
    if ((record->pixelFormat & PixelFormatIndexed) && !record->palette.empty()) {
        // Each pixel keeps its index: the first old entry of its colour.
        auto repaint = [&](cairo_surface_t* surface) {
            std::vector<uint32_t> pixels = pixelsOfSurface(surface);
            for (uint32_t& p : pixels) {
                const uint32_t colour = unpremultiplied(p);
                for (size_t i = 0; i < record->palette.size(); ++i) {
                    // An old entry with alpha 0 is compared as 0, because unpremultiplied gives 0
                    // for such pixels whatever colour the entry carries.
                    if ((record->palette[i] >> 24 ? record->palette[i] : 0) == colour) {
                        // If the new palette is shorter and lacks this index, the pixel keeps its
                        // old colour.
                        if (i < replacement.size())
                            p = premultiplied(replacement[i]);
                        break;
                    }
                }
            }
            // cairo wants pending drawing flushed before its pixels are written directly, and to
            // be told afterwards with mark_dirty.
            cairo_surface_flush(surface);
            unsigned char* data = cairo_image_surface_get_data(surface);
            const int32_t stride = cairo_image_surface_get_stride(surface);
            const int32_t w = cairo_image_surface_get_width(surface);
            // Copied row by row, since `pixels` is packed while the surface's stride may be wider
            // than four bytes times the width.
            for (int32_t y = 0; y < cairo_image_surface_get_height(surface); ++y)
                std::memcpy(
                    data + size_t(y) * size_t(stride), pixels.data() + size_t(y) * size_t(w), size_t(w) * 4);
            cairo_surface_mark_dirty(surface);
        };
        // With a frame list only the frames are repainted, as `surface` shares one of them.
        // Repainting both would map that frame twice: a swap of black and white would undo itself.
        if (record->frames.empty())
            repaint(record->surface.get());
        for (const CairoSurfacePtr& frame : record->frames)
            repaint(frame.get());
    }
    // Must follow the repainting, which still reads the old entries from the record.
    record->palette = std::move(replacement);
    record->paletteFlags = palette->flags;
    return GpStatus::Ok;
}

} // namespace plat
