// GfxImage's cloning, saving, save-add and encoder parameter list, over the drawing
// API's draw_image_encode.h. Encoders are found by format id text in the encoder list
// (gfx_image_encoders.h); parameters are laid out as the drawing API's block.
#include "gfx/gfx_image.h"
#include "gfx/gfx_image_encoders.h"
#include "gfx/gfx_image_guid.h"
#include "gfx/gfx_status.h"
#include "platform/draw/encoding/draw_image_encode.h"
#include "platform/draw/encoding/draw_image_metadata.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The caller's parameters as one EncoderParameters block; the values point into the
// caller's records, which outlive the call.
class ParameterBlock {
public:
    explicit ParameterBlock(const GfxEncoderParameters* parameters)
    {
        if (!parameters)
            return;
        const size_t count
            = std::min<size_t>(size_t(std::max(parameters->count, 0)), parameters->parameters.size());
        m_storage.resize(
            (sizeof(plat::EncoderParameters) + sizeof(plat::EncoderParameter) * std::max<size_t>(count, 1)
                + sizeof(plat::EncoderParameters) - 1)
            / sizeof(plat::EncoderParameters));
        plat::EncoderParameters* block = m_storage.data();
        block->count = uint32_t(count);
        plat::EncoderParameter* list = block->parameter;
        for (size_t i = 0; i < count; ++i) {
            const GfxEncoderParameter& p = parameters->parameters[i];
            plat::EncoderParameter entry;
            entry.guid = textToGuid(p.guid);
            entry.numberOfValues = uint32_t(p.numberOfValues);
            entry.type = uint32_t(p.type);
            entry.value = p.value.empty() ? nullptr : const_cast<uint8_t*>(p.value.data());
            // A value shorter than its count says is the caller's mistake, refused here
            // rather than read past.
            if (valueBytes(entry.type) * size_t(std::max(p.numberOfValues, 0)) > p.value.size())
                m_short = true;
            list[i] = entry;
        }
    }
    const plat::EncoderParameters* get() const { return m_storage.empty() ? nullptr : m_storage.data(); }
    bool valuesTooShort() const { return m_short; }

private:
    static size_t valueBytes(uint32_t type)
    {
        switch (type) {
        case plat::ValueTypeShort:
            return 2;
        case plat::ValueTypeLong:
        case plat::ValueTypeSLong:
            return 4;
        case plat::ValueTypeRational:
        case plat::ValueTypeLongRange:
        case plat::ValueTypeSRational:
            return 8;
        case plat::ValueTypeRationalRange:
            return 16;
        default:
            return 1;
        }
    }
    std::vector<plat::EncoderParameters> m_storage;
    bool m_short = false;
};

} // namespace

int32_t GfxImage::cloneImage(GfxImage& target)
{
    plat::GpImage copy {};
    int32_t ok = storeGdiplusStatus(plat::gdipCloneImage(m_image, copy));
    target.setHandle(static_cast<uint32_t>(copy));
    return ok;
}

int32_t GfxImage::saveToFile(const std::string& fileName, const std::optional<std::string>& formatId,
    const GfxEncoderParameters* parameters)
{
    const std::string format = formatId ? *formatId : rawFormat();
    plat::Guid classId;
    if (!encoderClassIdFor(format, classId))
        return 0;
    ParameterBlock block(parameters);
    if (block.valuesTooShort())
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    return storeGdiplusStatus(plat::gdipSaveImageToFile(m_image, toWide(fileName), classId, block.get()));
}

std::vector<uint8_t> GfxImage::saveToStream(
    const std::optional<std::string>& formatId, const GfxEncoderParameters* parameters)
{
    const std::string format = formatId ? *formatId : rawFormat();
    plat::Guid classId;
    if (!encoderClassIdFor(format, classId))
        return {};
    ParameterBlock block(parameters);
    if (block.valuesTooShort()) {
        storeGdiplusStatus(plat::GpStatus::InvalidParameter);
        return {};
    }
    MemStream temporary;
    temporary.openBytes({});
    std::vector<uint8_t> bytes;
    if (storeGdiplusStatus(plat::gdipSaveImageToStream(m_image, temporary.streamOf(), classId, block.get())))
        bytes = temporary.readAll();
    temporary.destroy();
    return bytes;
}

int32_t GfxImage::saveAdd(const GfxEncoderParameters* parameters)
{
    ParameterBlock block(parameters);
    if (block.valuesTooShort())
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    return storeGdiplusStatus(plat::gdipSaveAdd(m_image, block.get()));
}

int32_t GfxImage::saveAddImage(GfxImage& image, const GfxEncoderParameters* parameters)
{
    ParameterBlock block(parameters);
    if (block.valuesTooShort())
        return storeGdiplusStatus(plat::GpStatus::InvalidParameter);
    return storeGdiplusStatus(
        plat::gdipSaveAddImage(m_image, static_cast<plat::GpImage>(image.getHandle()), block.get()));
}

int32_t GfxImage::encoderParameterList(const std::string& formatId, GfxEncoderParameters& out)
{
    plat::Guid classId;
    if (!encoderClassIdFor(formatId, classId))
        return 0;
    uint32_t size = 0;
    if (!storeGdiplusStatus(plat::gdipGetEncoderParameterListSize(m_image, classId, size)))
        return 0;
    std::vector<plat::EncoderParameters> buffer(
        (size + sizeof(plat::EncoderParameters) - 1) / sizeof(plat::EncoderParameters));
    if (!storeGdiplusStatus(plat::gdipGetEncoderParameterList(m_image, classId, size, buffer.data())))
        return 0;
    const plat::EncoderParameters& block = buffer.front();
    const plat::EncoderParameter* list = block.parameter;
    GfxEncoderParameters result;
    result.count = int32_t(block.count);
    for (uint32_t i = 0; i < block.count; ++i) {
        GfxEncoderParameter p;
        p.guid = guidToText(list[i].guid);
        p.numberOfValues = int32_t(list[i].numberOfValues);
        p.type = int32_t(list[i].type);
        // Each listed value is a 32-bit number, a range two of them.
        const size_t bytes
            = size_t(list[i].numberOfValues) * (list[i].type == plat::ValueTypeLongRange ? 8 : 4);
        if (list[i].value)
            p.value.assign(static_cast<const uint8_t*>(list[i].value),
                static_cast<const uint8_t*>(list[i].value) + bytes);
        result.parameters.push_back(std::move(p));
    }
    out = std::move(result);
    return 1;
}

std::string GfxImage::rawFormat()
{
    plat::Guid format;
    if (!storeGdiplusStatus(plat::gdipGetImageRawFormat(m_image, format)))
        return {};
    return guidToText(format);
}

plat::RectF GfxImage::imageBounds(int32_t& unit)
{
    plat::RectF bounds;
    plat::GpUnit gpUnit = plat::GpUnit::Pixel;
    storeGdiplusStatus(plat::gdipGetImageBounds(m_image, bounds, gpUnit));
    unit = static_cast<int32_t>(gpUnit);
    return bounds;
}

plat::SizeF GfxImage::imageDimension()
{
    plat::SizeF size;
    storeGdiplusStatus(plat::gdipGetImageDimension(m_image, size.width, size.height));
    return size;
}

int32_t GfxImage::imageType()
{
    plat::ImageType type = plat::ImageType::Unknown;
    storeGdiplusStatus(plat::gdipGetImageType(m_image, type));
    return static_cast<int32_t>(type);
}
