// Format sniffing and the dispatch to the readers of each format; the size limits
// every reader applies before it allocates pixels, and small helpers they share.
#include "platform/draw/image/image_decode.h"

#include "platform/draw/image/image_codecs.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {

// Picks a reader from the first bytes of the data and passes the call on to it. Full decoding and
// header reading share that route and differ in one pointer: a null image asks the reader for the
// dimensions alone. The readers in turn use the helpers here to check sizes, build property values
// and premultiply colours. None of these functions keeps state between calls.
constexpr std::array<uint8_t, 8> pngSignature = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
// Start of image followed by the first marker's 0xFF.
constexpr std::array<uint8_t, 3> jpegSignature = { 0xFF, 0xD8, 0xFF };
constexpr std::array<uint8_t, 6> gif87Signature = { 'G', 'I', 'F', '8', '7', 'a' };
constexpr std::array<uint8_t, 6> gif89Signature = { 'G', 'I', 'F', '8', '9', 'a' };
// The number 42 as 16 bits in the byte order the letters announce: low byte first after II, high
// byte first after MM.
constexpr std::array<uint8_t, 4> tiffLittleSignature = { 'I', 'I', 42, 0 };
constexpr std::array<uint8_t, 4> tiffBigSignature = { 'M', 'M', 0, 42 };
constexpr std::array<uint8_t, 2> bmpSignature = { 'B', 'M' };

// The length is tested first, so data shorter than the prefix, or empty, gives false without being
// read.
template <size_t n> bool startsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, n>& prefix)
{
    return bytes.size() >= n && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

} // namespace

namespace codec {

// The area limit is stricter than the two sides together: 8192 x 8192 is exactly 64 Mi pixels and
// passes, while 16384 x 16384 is refused.
DecodeStatus checkImageSize(uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0)
        return DecodeStatus::Corrupt;
    if (width > uint64_t(maxImageSide) || height > uint64_t(maxImageSide))
        return DecodeStatus::TooLarge;
    // Both sides are at most 2^14 here, so the product cannot overflow.
    if (width * height > uint64_t(maxImagePixels))
        return DecodeStatus::TooLarge;
    return DecodeStatus::Ok;
}

void appendUint32(std::vector<uint8_t>& bytes, uint32_t value)
{
    // Copying the bytes as they lie in memory gives native order: on a little-endian machine
    // 0x01020304 is appended as 04 03 02 01.
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + 4);
}

void appendUint16(std::vector<uint8_t>& bytes, uint16_t value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + 2);
}

DecodedProperty rationalProperty(uint32_t id, std::initializer_list<uint32_t> numbersAndDenominators)
{
    // Type 5 is TIFF's rational, a numerator followed by its denominator, so the list must hold an
    // even count. The pair 72, 1 makes one value of 8 bytes.
    DecodedProperty property { id, 5, {} };
    for (uint32_t v : numbersAndDenominators)
        appendUint32(property.value, v);
    return property;
}

DecodedProperty asciiProperty(uint32_t id, std::string_view text)
{
    DecodedProperty property { id, 2, std::vector<uint8_t>(text.begin(), text.end()) };
    // TIFF text includes its terminating zero, so "abc" takes 4 bytes and an empty text 1.
    property.value.push_back(0);
    return property;
}

uint32_t premultiplied(uint32_t argb)
{
    const uint32_t alpha = argb >> 24;
    if (alpha == 255)
        return argb;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. A channel
    // never comes out above alpha, and alpha 0 gives 0 throughout.
    auto pre = [alpha](uint32_t v) { return (v * alpha + 127) / 255; };
    return alpha << 24 | pre(argb >> 16 & 0xFF) << 16 | pre(argb >> 8 & 0xFF) << 8 | pre(argb & 0xFF);
}

} // namespace codec

// The signatures all differ in their first byte except the two GIF ones, so the order of the tests
// does not affect the result.
ImageFormat sniffImageFormat(std::span<const uint8_t> bytes)
{
    if (startsWith(bytes, pngSignature))
        return ImageFormat::Png;
    if (startsWith(bytes, jpegSignature))
        return ImageFormat::Jpeg;
    if (startsWith(bytes, gif87Signature) || startsWith(bytes, gif89Signature))
        return ImageFormat::Gif;
    if (startsWith(bytes, tiffLittleSignature) || startsWith(bytes, tiffBigSignature))
        return ImageFormat::Tiff;
    if (startsWith(bytes, bmpSignature))
        return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

namespace {

DecodeStatus readAs(
    ImageFormat format, std::span<const uint8_t> bytes, codec::ImageSize& size, DecodedImage* out)
{
    switch (format) {
    case ImageFormat::Png:
        return codec::readPng(bytes, size, out);
    case ImageFormat::Jpeg:
        return codec::readJpeg(bytes, size, out);
    case ImageFormat::Gif:
        return codec::readGif(bytes, size, out);
    case ImageFormat::Tiff:
        return codec::readTiff(bytes, size, out);
    case ImageFormat::Bmp:
        return codec::readBmp(bytes, size, out);
    case ImageFormat::Unknown:
        break;
    }
    return DecodeStatus::UnknownFormat;
}

} // namespace

DecodeStatus decodeImage(std::span<const uint8_t> bytes, DecodedImage& out)
{
    codec::ImageSize size;
    return readAs(sniffImageFormat(bytes), bytes, size, &out);
}

DecodeStatus readImageHeader(
    std::span<const uint8_t> bytes, int32_t& width, int32_t& height, ImageFormat& format)
{
    const ImageFormat found = sniffImageFormat(bytes);
    codec::ImageSize size;
    // The reader fills a local size, so the caller's variables keep their values when the status
    // is not Ok.
    const DecodeStatus status = readAs(found, bytes, size, nullptr);
    if (status != DecodeStatus::Ok)
        return status;
    width = size.width;
    height = size.height;
    format = found;
    return DecodeStatus::Ok;
}

} // namespace plat
