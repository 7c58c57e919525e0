// The encoder list read through the drawing API into records; see gfx_image_encoders.h.
#include "gfx/gfx_image_encoders.h"

#include "gfx/gfx_image_guid.h"
#include "gfx/gfx_status.h"
#include "platform/draw/encoding/draw_image_encode.h"

namespace {

std::string textOf(const char16_t* text) { return text ? fromWide(text) : std::string(); }

} // namespace

std::vector<GfxEncoderRecord> imageEncoders()
{
    uint32_t count = 0, size = 0;
    if (!storeGdiplusStatus(plat::gdipGetImageEncodersSize(count, size)) || count == 0)
        return {};
    // Whole entries, so the buffer is aligned for them.
    std::vector<plat::ImageCodecInfo> buffer(
        (size + sizeof(plat::ImageCodecInfo) - 1) / sizeof(plat::ImageCodecInfo));
    if (!storeGdiplusStatus(plat::gdipGetImageEncoders(count, size, buffer.data())))
        return {};
    std::vector<GfxEncoderRecord> records;
    for (uint32_t i = 0; i < count; ++i) {
        const plat::ImageCodecInfo& info = buffer[i];
        GfxEncoderRecord record;
        record.classId = guidToText(info.clsid);
        record.formatId = guidToText(info.formatId);
        record.codecName = textOf(info.codecName);
        record.dllName = textOf(info.dllName);
        record.formatDescription = textOf(info.formatDescription);
        record.filenameExtension = textOf(info.filenameExtension);
        record.mimeType = textOf(info.mimeType);
        record.flags = static_cast<int32_t>(info.flags);
        record.version = static_cast<int32_t>(info.version);
        record.signatureCount = static_cast<int32_t>(info.sigCount);
        record.signatureSize = static_cast<int32_t>(info.sigSize);
        const size_t bytes = size_t(info.sigCount) * info.sigSize;
        if (info.sigPattern)
            record.signaturePatterns.assign(info.sigPattern, info.sigPattern + bytes);
        if (info.sigMask)
            record.signatureMasks.assign(info.sigMask, info.sigMask + bytes);
        records.push_back(std::move(record));
    }
    return records;
}

bool encoderClassIdFor(std::string_view formatId, plat::Guid& classId)
{
    for (const GfxEncoderRecord& record : imageEncoders())
        if (record.formatId == formatId) {
            classId = textToGuid(record.classId);
            return true;
        }
    return false;
}
