// Builds .ico and .cur files in memory for the icon and cursor tests: a directory
// with one entry per image, the payloads after it, and 32-bit DIB payloads made
// from ARGB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plattest {

inline void putU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

inline void putU32(std::vector<uint8_t>& out, uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

struct IconFileImage {
    uint8_t width = 0;
    uint8_t height = 0;
    uint16_t planesOrHotX = 0;
    uint16_t bitCountOrHotY = 0;
    std::vector<uint8_t> payload;
};

// type 1: icon, 2: cursor.
inline std::vector<uint8_t> iconFile(uint16_t type, const std::vector<IconFileImage>& images)
{
    std::vector<uint8_t> out;
    putU16(out, 0);
    putU16(out, type);
    putU16(out, static_cast<uint32_t>(images.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (const IconFileImage& image : images) {
        out.push_back(image.width);
        out.push_back(image.height);
        out.push_back(0); // colour count
        out.push_back(0); // reserved
        putU16(out, image.planesOrHotX);
        putU16(out, image.bitCountOrHotY);
        putU32(out, static_cast<uint32_t>(image.payload.size()));
        putU32(out, offset);
        offset += static_cast<uint32_t>(image.payload.size());
    }
    for (const IconFileImage& image : images)
        out.insert(out.end(), image.payload.begin(), image.payload.end());
    return out;
}

// A bottom-up 32-bit DIB (BITMAPINFOHEADER with the doubled height of icon
// payloads) of `argb` (width * height words, top row first, not premultiplied),
// followed by an all-zero AND mask.
inline std::vector<uint8_t> dib32(int32_t width, int32_t height, const std::vector<uint32_t>& argb)
{
    std::vector<uint8_t> out;
    putU32(out, 40);
    putU32(out, static_cast<uint32_t>(width));
    putU32(out, static_cast<uint32_t>(height * 2));
    putU16(out, 1);
    putU16(out, 32);
    putU32(out, 0); // BI_RGB
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel = argb[static_cast<size_t>(y * width + x)];
            out.push_back(static_cast<uint8_t>(pixel & 0xFF));
            out.push_back(static_cast<uint8_t>((pixel >> 8) & 0xFF));
            out.push_back(static_cast<uint8_t>((pixel >> 16) & 0xFF));
            out.push_back(static_cast<uint8_t>(pixel >> 24));
        }
    }
    int32_t maskStride = ((width + 31) / 32) * 4;
    out.insert(out.end(), static_cast<size_t>(maskStride * height), 0);
    return out;
}

} // namespace plattest
