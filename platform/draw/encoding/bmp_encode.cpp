// BMP writing: 24-bit BI_RGB for opaque pictures, 32-bit with an alpha mask (a
// 124-byte header) for pictures with alpha, 8-bit with a palette for pictures from
// indexed files whose colours fit; bottom-up rows, the resolution in pixels per metre.
#include "platform/draw/encoding/image_encode.h"

#include <cmath>

namespace plat::codec {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

GpStatus encodeBmp(const EncodeFrame& frame, const EncodeOptions&, std::vector<uint8_t>& out)
{
    out.clear();
    IndexedPicture indexed;
    if (frame.indexed)
        indexed = toIndexed(frame, 256, false);
    const bool alpha = hasAlpha(frame);
    const bool palette = frame.indexed && indexed.exact && !alpha;
    const uint32_t bits = palette ? 8 : alpha ? 32 : 24;
    const uint32_t headerSize = alpha && !palette ? 124 : 40;
    const uint32_t paletteBytes = palette ? uint32_t(indexed.palette.size()) * 4 : 0;
    const uint64_t stride = (uint64_t(frame.width) * bits + 31) / 32 * 4;
    const uint64_t imageBytes = stride * uint64_t(frame.height);
    const uint64_t offset = 14 + headerSize + paletteBytes;
    if (offset + imageBytes > 0x7FFFFFFF)
        return GpStatus::ValueOverflow;
    out.reserve(size_t(offset + imageBytes));
    out.push_back('B');
    out.push_back('M');
    put32(out, uint32_t(offset + imageBytes));
    put32(out, 0);
    put32(out, uint32_t(offset));
    put32(out, headerSize);
    put32(out, uint32_t(frame.width));
    put32(out, uint32_t(frame.height)); // positive: bottom-up
    put16(out, 1);
    put16(out, bits);
    put32(out, headerSize == 124 ? 3 : 0); // BI_BITFIELDS with the masks below, else BI_RGB
    put32(out, uint32_t(imageBytes));
    put32(out, uint32_t(std::lround(frame.dpiX / 0.0254)));
    put32(out, uint32_t(std::lround(frame.dpiY / 0.0254)));
    put32(out, palette ? uint32_t(indexed.palette.size()) : 0);
    put32(out, 0);
    if (headerSize == 124) {
        put32(out, 0x00FF0000);
        put32(out, 0x0000FF00);
        put32(out, 0x000000FF);
        put32(out, 0xFF000000);
        put32(out, 0x73524742); // 'sRGB'
        out.resize(out.size() + 36 + 12, 0); // endpoints, gamma
        put32(out, 4); // LCS_GM_IMAGES
        put32(out, 0);
        put32(out, 0);
        put32(out, 0);
    }
    for (uint32_t c : indexed.palette) {
        if (!palette)
            break;
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c >> 16));
        out.push_back(0);
    }
    for (int32_t y = frame.height - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int32_t x = 0; x < frame.width; ++x) {
            const size_t i = size_t(y) * size_t(frame.width) + size_t(x);
            const uint32_t c = frame.argb[i];
            if (palette) {
                out.push_back(indexed.indices[i]);
                continue;
            }
            out.push_back(uint8_t(c));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c >> 16));
            if (bits == 32)
                out.push_back(uint8_t(c >> 24));
        }
        out.resize(rowStart + size_t(stride), 0);
    }
    return GpStatus::Ok;
}

} // namespace plat::codec
