// GfxImage's resolution, flags, pixel format, thumbnail, frames, property items,
// rotation and palette operations, over the drawing API's draw_image_metadata.h.
#include "gfx/gfx_image.h"
#include "gfx/gfx_image_guid.h"
#include "gfx/gfx_status.h"
#include "platform/draw/encoding/draw_image_metadata.h"

#include <algorithm>
#include <cstring>

float GfxImage::horizontalResolution()
{
    float resolution = 0;
    storeGdiplusStatus(plat::gdipGetImageHorizontalResolution(m_image, resolution));
    return resolution;
}

float GfxImage::verticalResolution()
{
    float resolution = 0;
    storeGdiplusStatus(plat::gdipGetImageVerticalResolution(m_image, resolution));
    return resolution;
}

int32_t GfxImage::imageFlags()
{
    uint32_t flags = 0;
    storeGdiplusStatus(plat::gdipGetImageFlags(m_image, flags));
    return static_cast<int32_t>(flags);
}

int32_t GfxImage::pixelFormat()
{
    plat::PixelFormat format = 0;
    storeGdiplusStatus(plat::gdipGetImagePixelFormat(m_image, format));
    return static_cast<int32_t>(format);
}

int32_t GfxImage::thumbnail(int32_t width, int32_t height, GfxImage& target)
{
    plat::GpImage result {};
    plat::GpStatus status = width < 0 || height < 0
        ? plat::GpStatus::InvalidParameter
        : plat::gdipGetImageThumbnail(m_image, uint32_t(width), uint32_t(height), result);
    int32_t ok = storeGdiplusStatus(status);
    target.setHandle(static_cast<uint32_t>(result));
    return ok;
}

int32_t GfxImage::frameCount(const std::string& dimension)
{
    uint32_t count = 0;
    storeGdiplusStatus(plat::gdipImageGetFrameCount(m_image, textToGuid(dimension), count));
    return static_cast<int32_t>(count);
}

int32_t GfxImage::frameDimensions(std::vector<std::string>& dimensions)
{
    uint32_t count = 0;
    if (!storeGdiplusStatus(plat::gdipImageGetFrameDimensionsCount(m_image, count)))
        return 0;
    std::vector<plat::Guid> list(count);
    if (!storeGdiplusStatus(plat::gdipImageGetFrameDimensionsList(m_image, list.data(), count)))
        return 0;
    dimensions.clear();
    for (const plat::Guid& guid : list)
        dimensions.push_back(guidToText(guid));
    return static_cast<int32_t>(count);
}

int32_t GfxImage::selectActiveFrame(const std::string& dimension, int32_t index)
{
    if (index < 0)
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    return storeGdiplusStatus(
        plat::gdipImageSelectActiveFrame(m_image, textToGuid(dimension), uint32_t(index)));
}

int32_t GfxImage::frameDelays(std::vector<int32_t>& delays)
{
    GfxPropertyItem item;
    if (!getPropertyItem(static_cast<int32_t>(plat::PropertyTagFrameDelay), item))
        return 0;
    std::vector<int32_t> values(item.value.size() / 4);
    if (!values.empty())
        std::memcpy(values.data(), item.value.data(), values.size() * 4);
    delays = std::move(values);
    return 1;
}

int32_t GfxImage::getPropertyItem(int32_t id, GfxPropertyItem& item)
{
    uint32_t size = 0;
    if (!storeGdiplusStatus(plat::gdipGetPropertyItemSize(m_image, uint32_t(id), size)))
        return 0;
    std::vector<plat::PropertyItem> buffer(
        (size + sizeof(plat::PropertyItem) - 1) / sizeof(plat::PropertyItem));
    if (!storeGdiplusStatus(plat::gdipGetPropertyItem(m_image, uint32_t(id), size, buffer.data())))
        return 0;
    const plat::PropertyItem& native = buffer.front();
    GfxPropertyItem result;
    result.id = int32_t(native.id);
    result.length = int32_t(native.length);
    result.type = native.type;
    if (native.value)
        result.value.assign(static_cast<const uint8_t*>(native.value),
            static_cast<const uint8_t*>(native.value) + native.length);
    item = std::move(result);
    return 1;
}

int32_t GfxImage::setPropertyItem(const GfxPropertyItem& item)
{
    if (item.length < 0 || size_t(item.length) > item.value.size())
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    plat::PropertyItem native;
    native.id = uint32_t(item.id);
    native.length = uint32_t(item.length);
    native.type = uint16_t(item.type);
    native.value = item.length > 0 ? const_cast<uint8_t*>(item.value.data()) : nullptr;
    return storeGdiplusStatus(plat::gdipSetPropertyItem(m_image, &native));
}

int32_t GfxImage::removePropertyItem(int32_t id)
{
    return storeGdiplusStatus(plat::gdipRemovePropertyItem(m_image, uint32_t(id)));
}

int32_t GfxImage::propertyIdList(std::vector<int32_t>& ids)
{
    uint32_t count = 0;
    if (!storeGdiplusStatus(plat::gdipGetPropertyCount(m_image, count)))
        return 0;
    std::vector<uint32_t> list(count);
    if (!storeGdiplusStatus(plat::gdipGetPropertyIdList(m_image, count, list.data())))
        return 0;
    ids.assign(list.begin(), list.end());
    return static_cast<int32_t>(count);
}

int32_t GfxImage::rotateFlip(int32_t type)
{
    return storeGdiplusStatus(plat::gdipImageRotateFlip(m_image, static_cast<plat::RotateFlipType>(type)));
}

int32_t GfxImage::getPalette(GfxColorPalette& palette)
{
    int32_t size = 0;
    if (!storeGdiplusStatus(plat::gdipGetImagePaletteSize(m_image, size)))
        return 0;
    std::vector<uint32_t> buffer((size_t(size) + 3) / 4);
    auto* native = reinterpret_cast<plat::ColorPalette*>(buffer.data());
    if (!storeGdiplusStatus(plat::gdipGetImagePalette(m_image, native, size)))
        return 0;
    palette.flags = int32_t(native->flags);
    palette.count = int32_t(native->count);
    const uint32_t* entries = native->entries;
    palette.entries.assign(entries, entries + native->count);
    return 1;
}

int32_t GfxImage::setPalette(GfxColorPalette& palette)
{
    if (palette.count < 0 || size_t(palette.count) > palette.entries.size())
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    std::vector<uint32_t> buffer(2 + std::max<size_t>(size_t(palette.count), 1));
    auto* native = reinterpret_cast<plat::ColorPalette*>(buffer.data());
    native->flags = uint32_t(palette.flags);
    native->count = uint32_t(palette.count);
    uint32_t* entries = native->entries;
    for (int32_t i = 0; i < palette.count; ++i)
        entries[i] = palette.entries[size_t(i)];
    if (!storeGdiplusStatus(plat::gdipSetImagePalette(m_image, native)))
        return 0;
    palette.flags = int32_t(native->flags);
    palette.count = int32_t(native->count);
    return 1;
}
