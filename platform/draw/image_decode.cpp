// Format sniffing and the dispatch to the PNG and JPEG readers; the size limits
// every reader applies before it allocates pixels.
#include "platform/draw/image_decode.h"

#include "platform/draw/image_codecs.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {

constexpr std::array<uint8_t, 8> pngSignature = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
// Start of image followed by the first marker's 0xFF.
constexpr std::array<uint8_t, 3> jpegSignature = { 0xFF, 0xD8, 0xFF };

template <size_t n> bool startsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, n>& prefix)
{
    return bytes.size() >= n && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

} // namespace

namespace codec {

DecodeStatus checkImageSize(uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0)
        return DecodeStatus::corrupt;
    if (width > uint64_t(maxImageSide) || height > uint64_t(maxImageSide))
        return DecodeStatus::tooLarge;
    // Both sides are at most 2^14 here, so the product cannot overflow.
    if (width * height > uint64_t(maxImagePixels))
        return DecodeStatus::tooLarge;
    return DecodeStatus::ok;
}

} // namespace codec

ImageFormat sniffImageFormat(std::span<const uint8_t> bytes)
{
    if (startsWith(bytes, pngSignature))
        return ImageFormat::png;
    if (startsWith(bytes, jpegSignature))
        return ImageFormat::jpeg;
    return ImageFormat::unknown;
}

DecodeStatus decodeImage(std::span<const uint8_t> bytes, DecodedImage& out)
{
    codec::ImageSize size;
    switch (sniffImageFormat(bytes)) {
    case ImageFormat::png:
        return codec::readPng(bytes, size, &out);
    case ImageFormat::jpeg:
        return codec::readJpeg(bytes, size, &out);
    case ImageFormat::unknown:
        break;
    }
    return DecodeStatus::unknownFormat;
}

DecodeStatus readImageHeader(
    std::span<const uint8_t> bytes, int32_t& width, int32_t& height, ImageFormat& format)
{
    const ImageFormat found = sniffImageFormat(bytes);
    codec::ImageSize size;
    DecodeStatus status = DecodeStatus::unknownFormat;
    if (found == ImageFormat::png)
        status = codec::readPng(bytes, size, nullptr);
    else if (found == ImageFormat::jpeg)
        status = codec::readJpeg(bytes, size, nullptr);
    if (status != DecodeStatus::ok)
        return status;
    width = size.width;
    height = size.height;
    format = found;
    return DecodeStatus::ok;
}

} // namespace plat
