// The format writers behind the drawing API's image saving (draw_image_encode.cpp):
// one picture (or the frames of a GIF or TIFF) in, the encoded file's bytes out.
// Internal to platform/draw: draw_image_encode.cpp and the writers (png_encode.cpp,
// jpeg_encode.cpp, gif_encode.cpp, tiff_encode.cpp, bmp_encode.cpp) include it.
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/image/draw_image_types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat::codec {

struct EncodeFrame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> argb; // width * height non-premultiplied 0xAARRGGBB words
    double dpiX = 96;
    double dpiY = 96;
    int32_t delayCentiseconds = 0; // GIF
    // The picture came from an indexed file: write a palette when the colours allow.
    bool indexed = false;
};

// What the encoder parameters asked for, checked (draw_image_encode.cpp).
struct EncodeOptions {
    int32_t quality = 75; // JPEG, 0..100
    std::optional<std::array<uint16_t, 64>> luminanceTable; // JPEG, natural order
    std::optional<std::array<uint16_t, 64>> chrominanceTable;
    uint32_t compression = EncoderValueCompressionLZW; // TIFF
    int32_t colourDepth = 0; // TIFF: 1, 4, 8, 24, 32; 0 picks 24 or 32 by alpha
    int32_t loopCount = 0; // GIF animations: 0 loops forever
};

// A palette of at most `most` colours for the picture and each pixel's index in it:
// the picture's own colours when there are few enough (fully transparent pixels
// share one entry), else a fixed palette (a 6 x 6 x 6 cube, 16 VGA colours, or black
// and white) with each pixel's nearest colour. `binaryAlpha`: alpha below 128 is
// transparent, the rest opaque (GIF).
struct IndexedPicture {
    std::vector<uint32_t> palette; // non-premultiplied ARGB
    std::vector<uint8_t> indices;
    bool exact = false;
};
IndexedPicture toIndexed(const EncodeFrame& frame, uint32_t most, bool binaryAlpha);
bool hasAlpha(const EncodeFrame& frame);

// Each appends the whole file to `out` (cleared first). InvalidParameter for options
// the format cannot honour; OutOfMemory and GenericError from the libraries.
GpStatus encodePng(const EncodeFrame& frame, const EncodeOptions& options, std::vector<uint8_t>& out);
GpStatus encodeJpeg(const EncodeFrame& frame, const EncodeOptions& options, std::vector<uint8_t>& out);
GpStatus encodeBmp(const EncodeFrame& frame, const EncodeOptions& options, std::vector<uint8_t>& out);
GpStatus encodeGif(
    std::span<const EncodeFrame> frames, const EncodeOptions& options, std::vector<uint8_t>& out);
GpStatus encodeTiff(
    std::span<const EncodeFrame> frames, const EncodeOptions& options, std::vector<uint8_t>& out);

} // namespace plat::codec
