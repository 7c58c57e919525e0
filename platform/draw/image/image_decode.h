// Decoding of encoded pictures (PNG, JPEG, GIF, TIFF, BMP) held in memory into
// premultiplied ARGB32 pixels, with what the file says about them (frames, pixel
// format, resolution, palette, metadata). The drawing layer's image loading calls it
// at every paint; the bytes may come from an application, so any input gives a
// status and never a crash, a read outside the bytes, or an allocation larger than
// the picture can really need.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

enum class ImageFormat { Unknown, Png, Jpeg, Gif, Tiff, Bmp };

enum class DecodeStatus {
    Ok,
    UnknownFormat, // no signature of a format we read
    Corrupt, // bad structure, bad checksum of a critical part, cut short, zero size
    // Dimensions past the limits below, or more pixels than the data could describe
    // (PNG: rows that need more bytes than the IDAT data inflates to at deflate's best,
    // 1032 to 1; JPEG: more than one 8 x 8 block per bit of data after the first scan
    // header, counting the blocks of the most subsampled component). Refused before
    // the pixels are allocated.
    TooLarge,
    OutOfMemory, // libpng or libjpeg could not allocate its working memory
};

// The largest picture accepted: each side, and width * height.
constexpr int32_t maxImageSide = 16384;
constexpr int64_t maxImagePixels = int64_t(64) << 20;

// The frames of a multi-frame picture together may hold at most this many pixels.
constexpr int64_t maxFramePixelsTotal = maxImagePixels;
// Frames (GIF images, TIFF pages) read from one file at most.
constexpr int32_t maxFrames = 4096;

struct DecodedFrame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels; // as DecodedImage::pixels
    int32_t delayCentiseconds = 0; // GIF: how long the frame shows
};

// One metadata item as the drawing API reports it: a TIFF-style tag id, field type
// and value bytes, numbers in native byte order.
struct DecodedProperty {
    uint32_t id = 0;
    uint16_t type = 0;
    std::vector<uint8_t> value;
};

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    // width * height words, row-major, premultiplied ARGB (alpha in the top byte) in
    // native byte order: Cairo's CAIRO_FORMAT_ARGB32 with a stride of width * 4.
    std::vector<uint32_t> pixels;
    ImageFormat format = ImageFormat::Unknown;
    int32_t bitsPerChannel = 8; // 16 for 16-bit PNGs; the pixels above are always 8-bit
    bool hasAlpha = false; // an alpha channel or a transparent colour (tRNS)

    // What the drawing API reports about the picture (GDI+'s numbers).
    uint32_t pixelFormat = 0; // PixelFormat as stored in the file
    uint32_t colourSpaceFlags = 0; // one of the ImageFlagsColorSpace* bits
    double dpiX = 0; // 0 when the file gives no resolution
    double dpiY = 0;
    std::vector<uint32_t> palette; // indexed pictures: non-premultiplied ARGB entries
    uint32_t paletteFlags = 0;
    std::vector<DecodedProperty> properties;
    // Frames after the first (whose pixels are above): GIF animations (each frame
    // composed over the ones before, at the logical screen's size) and TIFF pages.
    std::vector<DecodedFrame> moreFrames;
    int32_t firstDelayCentiseconds = 0;
    bool timeFrames = false; // the frames are a GIF's (time), else pages
};

// The format the first bytes announce; unknown when too short to tell.
ImageFormat sniffImageFormat(std::span<const uint8_t> bytes);

// Decodes the whole picture. `out` is written only when the result is ok. Colour
// profiles and gamma are ignored: pixels are drawn as stored. A file cut anywhere
// before its end (PNG: IEND; JPEG: the last scan's data) is corrupt, and so is an
// arithmetic-coded JPEG (a coding few decoders read).
[[nodiscard]] DecodeStatus decodeImage(std::span<const uint8_t> bytes, DecodedImage& out);

// Reads only as far as the dimensions, applying the same size checks as
// decodeImage (so a picture it accepts may still turn out corrupt further on). The
// three outputs are written only when the result is ok.
[[nodiscard]] DecodeStatus readImageHeader(
    std::span<const uint8_t> bytes, int32_t& width, int32_t& height, ImageFormat& format);

} // namespace plat
