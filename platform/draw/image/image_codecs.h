// The format readers behind decodeImage and readImageHeader, and the checks they
// share. Internal to platform/draw: only image_decode.cpp and the readers
// (png_decode.cpp, jpeg_decode.cpp, gif_decode.cpp, tiff_decode.cpp, bmp_decode.cpp,
// exif_read.cpp, tiff_tags.cpp) include it.
#pragma once

#include "platform/draw/image/image_decode.h"

#include <initializer_list>
#include <string_view>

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
DecodeStatus readGif(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image);
DecodeStatus readTiff(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image);
DecodeStatus readBmp(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image);

// The tags of an Exif block (an APP1 payload starting "Exif\0\0"), read with libexif,
// appended as properties: IFD0, Exif and GPS entries. Unreadable blocks add nothing.
void readExifProperties(std::span<const uint8_t> app1, std::vector<DecodedProperty>& out);

// The tags of a classic TIFF structure's first IFD, with its Exif and GPS sub-IFDs,
// appended as properties. Offsets, counts and loops are checked; what cannot be read
// is skipped. At most maxPropertyBytes of values in all.
void readTiffProperties(std::span<const uint8_t> tiff, std::vector<DecodedProperty>& out);
constexpr size_t maxPropertyBytes = size_t(4) << 20;

// Native-order bytes of 32-bit numbers, for building properties.
void appendUint32(std::vector<uint8_t>& bytes, uint32_t value);
void appendUint16(std::vector<uint8_t>& bytes, uint16_t value);
DecodedProperty rationalProperty(uint32_t id, std::initializer_list<uint32_t> numbersAndDenominators);
DecodedProperty asciiProperty(uint32_t id, std::string_view text);

// Premultiplies a non-premultiplied ARGB word.
uint32_t premultiplied(uint32_t argb);

} // namespace plat::codec
