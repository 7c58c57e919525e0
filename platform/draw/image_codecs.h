// The format readers behind decodeImage and readImageHeader, and the size check they
// share. Internal to platform/draw: only image_decode.cpp and the two readers
// (png_decode.cpp, jpeg_decode.cpp) include it.
#pragma once

#include "platform/draw/image_decode.h"

namespace plat::codec {

struct ImageSize {
    int32_t width = 0;
    int32_t height = 0;
};

// ok when both sides are at least 1, neither exceeds maxImageSide and the area stays
// within maxImagePixels; corrupt for a zero side, tooLarge otherwise.
DecodeStatus checkImageSize(uint64_t width, uint64_t height);

// Each reader checks the signature itself, fills `size` and, when `image` is not
// null, decodes the pixels into it. Neither output is written unless the result is ok.
DecodeStatus readPng(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image);
DecodeStatus readJpeg(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image);

} // namespace plat::codec
