// The .cur reader; see cursor_file.h.
#include "platform/shell/cursor_file.h"

#include "platform/draw/image/image_decode.h"
#include "platform/shell/icon_directory.h"

#include <algorithm>
#include <cstdlib>

namespace plat {

namespace {

uint16_t readU16(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t readU32(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8)
        | (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

uint32_t premultiplied(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    auto scale = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
    return (alpha << 24) | (scale(red) << 16) | (scale(green) << 8) | scale(blue);
}

constexpr size_t infoHeaderSize = 40;
constexpr uint32_t biRgb = 0;

// A DIB payload: BITMAPINFOHEADER (or a later, larger header), bottom-up XOR pixels of
// 24 or 32 bits, then the 1-bit AND mask (1 = transparent). The header's height
// counts both.
bool readDib(std::span<const uint8_t> dib, CursorImage& image)
{
    if (dib.size() < infoHeaderSize)
        return false;
    uint32_t headerSize = readU32(dib, 0);
    int32_t width = static_cast<int32_t>(readU32(dib, 4));
    int32_t doubledHeight = static_cast<int32_t>(readU32(dib, 8));
    uint16_t planes = readU16(dib, 12);
    uint16_t bitCount = readU16(dib, 14);
    uint32_t compression = readU32(dib, 16);
    if (headerSize < infoHeaderSize || headerSize > dib.size() || planes != 1 || compression != biRgb)
        return false;
    if (bitCount != 24 && bitCount != 32)
        return false;
    if (width <= 0 || width > maxCursorSide || doubledHeight <= 0 || doubledHeight % 2 != 0
        || doubledHeight / 2 > maxCursorSide)
        return false;
    int32_t height = doubledHeight / 2;
    size_t colourStride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
    size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
    size_t colourEnd = headerSize + colourStride * static_cast<size_t>(height);
    if (colourEnd > dib.size())
        return false;
    // The mask may be left out of a 32-bit image whose alpha says it all.
    bool hasMask = colourEnd + maskStride * static_cast<size_t>(height) <= dib.size();
    if (!hasMask && bitCount != 32)
        return false;

    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    bool anyAlpha = false;
    size_t bytesPerPixel = bitCount / 8;
    for (int32_t row = 0; row < height; ++row) {
        size_t source = headerSize + colourStride * static_cast<size_t>(height - 1 - row);
        for (int32_t x = 0; x < width; ++x) {
            size_t at = source + static_cast<size_t>(x) * bytesPerPixel;
            uint32_t alpha = bitCount == 32 ? dib[at + 3] : 255;
            anyAlpha = anyAlpha || (bitCount == 32 && alpha != 0);
            pixels[static_cast<size_t>(row * width + x)] = (alpha << 24)
                | (static_cast<uint32_t>(dib[at + 2]) << 16) | (static_cast<uint32_t>(dib[at + 1]) << 8)
                | dib[at];
        }
    }
    // A 32-bit image with no alpha at all relies on its mask, as 24-bit ones do.
    bool useMask = hasMask && (bitCount == 24 || !anyAlpha);
    for (int32_t row = 0; row < height; ++row) {
        size_t maskRow = colourEnd + maskStride * static_cast<size_t>(height - 1 - row);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t& pixel = pixels[static_cast<size_t>(row * width + x)];
            uint32_t alpha = pixel >> 24;
            if (useMask) {
                bool transparent = (dib[maskRow + static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1;
                alpha = transparent ? 0 : 255;
            }
            pixel = premultiplied(alpha, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
    }
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return true;
}

bool readPng(std::span<const uint8_t> png, CursorImage& image)
{
    int32_t width = 0;
    int32_t height = 0;
    ImageFormat format = ImageFormat::Unknown;
    // The size is checked before anything is decoded.
    if (readImageHeader(png, width, height, format) != DecodeStatus::Ok || format != ImageFormat::Png)
        return false;
    if (width > maxCursorSide || height > maxCursorSide)
        return false;
    DecodedImage decoded;
    if (decodeImage(png, decoded) != DecodeStatus::Ok || decoded.width <= 0 || decoded.height <= 0)
        return false;
    image.width = decoded.width;
    image.height = decoded.height;
    image.pixels = std::move(decoded.pixels);
    return true;
}

size_t nearestTo32(const std::vector<IconDirectoryEntry>& entries)
{
    size_t best = 0;
    int32_t bestDistance = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        int32_t distance = std::abs(entries[i].width - 32) + std::abs(entries[i].height - 32);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

int32_t readCursorFile(std::span<const uint8_t> bytes, CursorImage& out)
{
    std::vector<IconDirectoryEntry> entries;
    if (!readIconDirectory(bytes, cursorFileType, entries))
        return 0;
    const IconDirectoryEntry& entry = entries[nearestTo32(entries)];
    std::span<const uint8_t> payload = bytes.subspan(entry.offset, entry.size);
    CursorImage image;
    bool read
        = sniffImageFormat(payload) == ImageFormat::Png ? readPng(payload, image) : readDib(payload, image);
    if (!read)
        return 0;
    // A hot spot outside the picture is held at its nearest edge.
    image.hotX = std::min<int32_t>(entry.planesOrHotX, image.width - 1);
    image.hotY = std::min<int32_t>(entry.bitCountOrHotY, image.height - 1);
    out = std::move(image);
    return 1;
}

} // namespace plat
