// The picture the image benchmarks decode: a 16-bit RGBA PNG of smooth colour with
// noise in the low byte of every sample, so it barely compresses (about 230 KB at
// 300 x 160), like the skin's main-window background.
#pragma once

#include <cstdint>
#include <png.h>
#include <random>
#include <vector>

inline std::vector<uint8_t> noisyPng16(uint32_t width, uint32_t height)
{
    std::mt19937 random(20240601);
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(size_t(width) * 8));
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t high[4] = { x * 255 / width, y * 255 / height, (x + y) & 0xFF, 0xC0 + (x & 0x3F) };
            for (int k = 0; k < 4; ++k) {
                rows[y][x * 8 + k * 2] = uint8_t(high[k]);
                rows[y][x * 8 + k * 2 + 1] = uint8_t(random() & 0x5F);
            }
        }
    }
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t length) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::vector<uint8_t>& row : rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
