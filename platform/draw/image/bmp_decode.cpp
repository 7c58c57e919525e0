// BMP reading from a byte block: OS/2 core and Windows info headers (40, 52, 56, 108
// and 124 bytes), 1/4/8-bit palettes, 16/24/32-bit pixels with or without bit-field
// masks (an alpha mask gives alpha), RLE8 and RLE4, bottom-up and top-down. Every
// offset and length is checked against the bytes before it is read. Called through
// image_codecs.h.
#include "platform/draw/image/draw_image_types.h"
#include "platform/draw/image/image_codecs.h"

#include <algorithm>
#include <bit>

namespace plat::codec {

namespace {

// Decodes a BMP through readBmp: the file and info headers are read into a Header, the declared
// size is judged against the bytes at hand, the palette is collected, and then raw rows or the RLE
// stream become 32-bit ARGB pixels. Bytes supplies the bounds check and the little-endian reads,
// Mask scales a bit field to 8 bits, and the local put turns file rows into top-first image rows.
// The order matters: the size checks must pass before the pixel buffer is allocated, and a null
// image ends the work after the palette, with just the size reported.
constexpr size_t fileHeaderSize = 14;
// Compression codes of the info header. A code outside this list fails the validDepth test in
// readBmp and gives Corrupt.
constexpr uint32_t biRgb = 0, biRle8 = 1, biRle4 = 2, biBitfields = 3, biAlphaBitfields = 6;
// An RLE escape that ends a line covers a whole row in two bytes: no RLE data
// describes more than this many pixels per byte at the widest rows we accept.
constexpr uint64_t mostRlePixelsPerByte = maxImageSide / 2;

// A view that owns nothing. u16 and u32 index without a check, so has must have approved the range
// first.
struct Bytes {
    std::span<const uint8_t> data;
    bool has(uint64_t offset, uint64_t count) const
    {
        // Subtracting instead of adding keeps a huge offset or count from wrapping round. With 100
        // bytes, offset 90 and count 20 fail, since 20 exceeds the 10 left.
        return offset <= data.size() && count <= data.size() - offset;
    }
    uint16_t u16(size_t at) const { return uint16_t(data[at] | data[at + 1] << 8); }
    uint32_t u32(size_t at) const
    {
        // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of an
        // int.
        return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16
            | uint32_t(data[at + 3]) << 24;
    }
};

// One channel's bit field. For 0x7C00 the shift is 10 and top is 31; an empty mask leaves top at
// 0, which channel must not divide by.
struct Mask {
    uint32_t mask = 0;
    int shift = 0;
    uint64_t top = 0; // the largest value under the mask

    explicit Mask(uint32_t m = 0)
        : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            top = uint64_t(m) >> shift;
        }
    }
    uint32_t channel(uint32_t pixel, uint32_t absent) const
    {
        if (!mask)
            return absent;
        // Scales 0..top to 0..255 with rounding: a 5-bit 16 gives (16 * 255 + 15) / 31 = 132, and
        // 31 gives 255. The product is 64-bit because a wide mask times 255 overflows 32 bits.
        return uint32_t(((uint64_t(pixel & mask) >> shift) * 255 + top / 2) / top);
    }
};

struct Header {
    int64_t width = 0;
    int64_t height = 0; // negative: top-down
    uint32_t bits = 0;
    uint32_t compression = biRgb;
    uint32_t colours = 0;
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    uint32_t masks[4] = {}; // red, green, blue, alpha
    bool core = false;
};

} // namespace

// With a null image this measures: headers, data length and palette are still checked, but a
// broken RLE stream shows up only in a full decode. The size is written on the two Ok paths alone.
DecodeStatus readBmp(std::span<const uint8_t> data, ImageSize& size, DecodedImage* image)
{
    const Bytes bytes { data };
    // The 4 extra bytes cover the header size field at offset 14, so both reads below are in
    // range.
    if (!bytes.has(0, fileHeaderSize + 4) || data[0] != 'B' || data[1] != 'M')
        return DecodeStatus::UnknownFormat;
    const uint32_t pixelOffset = bytes.u32(10);
    const uint32_t headerSize = bytes.u32(fileHeaderSize);
    if (!bytes.has(fileHeaderSize, headerSize))
        return DecodeStatus::Corrupt;
    Header h;
    const size_t at = fileHeaderSize;
    if (headerSize == 12) {
        h.core = true;
        h.width = bytes.u16(at + 4);
        h.height = bytes.u16(at + 6);
        h.bits = bytes.u16(at + 10);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108
        || headerSize == 124) {
        h.width = int32_t(bytes.u32(at + 4));
        h.height = int32_t(bytes.u32(at + 8));
        h.bits = bytes.u16(at + 14);
        h.compression = bytes.u32(at + 16);
        h.xPixelsPerMetre = int32_t(bytes.u32(at + 24));
        h.yPixelsPerMetre = int32_t(bytes.u32(at + 28));
        h.colours = bytes.u32(at + 32);
        if (h.compression == biBitfields || h.compression == biAlphaBitfields) {
            const int count = h.compression == biAlphaBitfields ? 4 : 3;
            // In a 40-byte header the masks follow it; the longer headers hold them.
            const size_t maskAt = at + 40;
            // For a 40-byte header the masks lie past the length already checked, so they need a
            // check of their own.
            if (!bytes.has(maskAt, size_t(count) * 4))
                return DecodeStatus::Corrupt;
            for (int i = 0; i < count; ++i)
                h.masks[i] = bytes.u32(maskAt + size_t(i) * 4);
        }
        // The alpha mask sits right after the three colour masks, at 40 + 12, and counts even when
        // the compression code promises just three.
        if (headerSize >= 56 && (h.compression == biBitfields || h.compression == biAlphaBitfields))
            h.masks[3] = bytes.u32(at + 52);
    } else {
        return DecodeStatus::Corrupt;
    }
    const bool topDown = h.height < 0;
    // Negating in 64 bits matters: a height of -2147483648 has no positive int32 counterpart.
    const int64_t height = topDown ? -h.height : h.height;
    if (h.width <= 0 || height <= 0)
        return DecodeStatus::Corrupt;
    const DecodeStatus declared = checkImageSize(uint64_t(h.width), uint64_t(height));
    if (declared != DecodeStatus::Ok)
        return declared;
    const bool rle = h.compression == biRle8 || h.compression == biRle4;
    const bool masked = h.compression == biBitfields || h.compression == biAlphaBitfields;
    const bool validDepth
        = (h.compression == biRgb
              && (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32))
        || (h.compression == biRle8 && h.bits == 8) || (h.compression == biRle4 && h.bits == 4)
        || (masked && (h.bits == 16 || h.bits == 32));
    if (!validDepth || (rle && topDown))
        return DecodeStatus::Corrupt;
    const int32_t width = int32_t(h.width);
    const int32_t rows = int32_t(height);
    // Rows are padded to 4 bytes. Five pixels of 24 bits are 120 bits, so (120 + 31) / 32 * 4 = 16
    // bytes rather than 15.
    const uint64_t stride = (uint64_t(width) * h.bits + 31) / 32 * 4;
    if (pixelOffset > data.size())
        return DecodeStatus::Corrupt;
    const uint64_t dataBytes = data.size() - pixelOffset;
    // Keeps a tiny file from asking for a huge pixel buffer. Raw rows must be present in full,
    // padding included; RLE has no fixed length, so its pixel count is held to a ratio of the data
    // bytes instead.
    if (rle ? uint64_t(width) * uint64_t(rows) > std::max<uint64_t>(dataBytes, 1) * mostRlePixelsPerByte
            : stride * uint64_t(rows) > dataBytes)
        return rle ? DecodeStatus::TooLarge : DecodeStatus::Corrupt;

    // The palette sits between the headers (and masks) and the pixels.
    std::vector<uint32_t> palette;
    if (h.bits <= 8) {
        const uint32_t most = 1u << h.bits;
        const uint32_t count = h.colours == 0 || h.colours > most ? most : h.colours;
        const size_t entry = h.core ? 3 : 4;
        const size_t paletteAt
            = fileHeaderSize + headerSize + (h.compression == biBitfields && headerSize == 40 ? 12 : 0);
        for (uint32_t i = 0; i < count; ++i) {
            const size_t p = paletteAt + i * entry;
            // A palette that runs into the pixels is cut short, not refused; colourOf paints the
            // missing indices opaque black.
            if (!bytes.has(p, entry) || p + entry > pixelOffset)
                break;
            palette.push_back(
                0xFF000000u | uint32_t(data[p + 2]) << 16 | uint32_t(data[p + 1]) << 8 | data[p]);
        }
        if (palette.empty())
            return DecodeStatus::Corrupt;
    }
    if (!image) {
        size = { width, rows };
        return DecodeStatus::Ok;
    }

    auto colourOf
        = [&palette](uint32_t index) { return index < palette.size() ? palette[index] : 0xFF000000u; };
    // RLE data may skip pixels or stop early, so its buffer starts out in colour 0. Raw rows
    // overwrite the whole buffer.
    std::vector<uint32_t> pixels(size_t(width) * size_t(rows), rle ? colourOf(0) : 0);
    // Drops positions outside the picture, which RLE runs and jumps can reach. In a bottom-up file
    // of 10 rows, file row 0 lands on image row 9.
    auto put = [&](int64_t x, int64_t fileRow, uint32_t argb) {
        if (x < 0 || x >= width || fileRow < 0 || fileRow >= rows)
            return;
        const int64_t y = topDown ? fileRow : rows - 1 - fileRow;
        pixels[size_t(y) * size_t(width) + size_t(x)] = argb;
    };
    Mask red, green, blue, alpha;
    if (masked) {
        red = Mask(h.masks[0]);
        green = Mask(h.masks[1]);
        blue = Mask(h.masks[2]);
        alpha = Mask(h.masks[3]);
    } else if (h.bits == 16) {
        red = Mask(0x7C00);
        green = Mask(0x03E0);
        blue = Mask(0x001F);
    } else {
        red = Mask(0x00FF0000);
        green = Mask(0x0000FF00);
        blue = Mask(0x000000FF);
    }
    bool anyAlpha = false;
    if (!rle) {
        for (int32_t row = 0; row < rows; ++row) {
            const uint8_t* line = data.data() + pixelOffset + size_t(row) * stride;
            for (int32_t x = 0; x < width; ++x) {
                uint32_t argb = 0;
                if (h.bits <= 8) {
                    const uint32_t bitAt = uint32_t(x) * h.bits;
                    // The leftmost pixel is in the highest bits. At 4 bits, x = 3 starts at bit
                    // 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
                    const uint32_t index
                        = (line[bitAt / 8] >> (8 - h.bits - bitAt % 8)) & ((1u << h.bits) - 1);
                    argb = colourOf(index);
                } else if (h.bits == 24) {
                    const uint8_t* p = line + size_t(x) * 3;
                    argb = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
                } else {
                    const uint32_t raw = h.bits == 16
                        ? uint32_t(line[x * 2] | line[x * 2 + 1] << 8)
                        : Bytes { data }.u32(pixelOffset + size_t(row) * stride + size_t(x) * 4);
                    // Without an alpha mask the pixel is opaque, and the spare high byte of a
                    // 32-bit pixel is ignored.
                    const uint32_t a = alpha.channel(raw, 255);
                    anyAlpha |= a != 255;
                    argb = premultiplied(a << 24 | red.channel(raw, 0) << 16 | green.channel(raw, 0) << 8
                        | blue.channel(raw, 0));
                }
                put(x, row, argb);
            }
        }
    } else {
        // Each step consumes at least two bytes, so the loop ends within the data.
        size_t p = pixelOffset;
        int64_t x = 0, row = 0;
        const bool four = h.compression == biRle4;
        // Running out of data without an end code is no error; the pixels not reached keep colour
        // 0.
        while (p + 1 < data.size() && row < rows) {
            const uint32_t count = data[p], value = data[p + 1];
            p += 2;
            if (count > 0) {
                // A 4-bit run alternates the two halves of its byte: count 5 with 0x1E gives 1,
                // 14, 1, 14, 1. A run past the right edge does not wrap to the next row.
                for (uint32_t i = 0; i < count; ++i, ++x)
                    put(x, row, colourOf(four ? (i % 2 ? value & 0xF : value >> 4) : value));
            } else if (value == 0) {
                x = 0;
                ++row;
            } else if (value == 1) {
                break;
            } else if (value == 2) {
                if (p + 1 >= data.size())
                    return DecodeStatus::Corrupt;
                x += data[p];
                row += data[p + 1];
                p += 2;
            } else {
                // Five 4-bit literals take 3 bytes, and p then moves on by 4.
                const size_t literalBytes = four ? (value + 1) / 2 : value;
                if (!bytes.has(p, literalBytes))
                    return DecodeStatus::Corrupt;
                for (uint32_t i = 0; i < value; ++i, ++x) {
                    const uint8_t b = data[p + (four ? i / 2 : i)];
                    put(x, row, colourOf(four ? (i % 2 ? b & 0xF : b >> 4) : b));
                }
                p += (literalBytes + 1) / 2 * 2; // literal runs are padded to 16 bits
            }
        }
    }

    size = { width, rows };
    image->width = width;
    image->height = rows;
    image->pixels = std::move(pixels);
    image->format = ImageFormat::Bmp;
    image->bitsPerChannel = 8;
    image->hasAlpha = anyAlpha || alpha.mask != 0;
    image->colourSpaceFlags = ImageFlagsColorSpaceRGB;
    switch (h.bits) {
    case 1:
        image->pixelFormat = PixelFormat1bppIndexed;
        break;
    case 4:
        image->pixelFormat = PixelFormat4bppIndexed;
        break;
    case 8:
        image->pixelFormat = PixelFormat8bppIndexed;
        break;
    case 16:
        // The format names the file's layout, though the pixels kept are 32-bit. A six-bit green
        // mask is what tells 565 from 555.
        image->pixelFormat = alpha.mask ? PixelFormat16bppARGB1555
            : green.mask == 0x07E0      ? PixelFormat16bppRGB565
                                        : PixelFormat16bppRGB555;
        break;
    case 24:
        image->pixelFormat = PixelFormat24bppRGB;
        break;
    default:
        image->pixelFormat = alpha.mask ? PixelFormat32bppARGB : PixelFormat32bppRGB;
        break;
    }
    image->palette = std::move(palette);
    if (h.xPixelsPerMetre > 0 && h.yPixelsPerMetre > 0) {
        // Metres to inches: 2835 pixels per metre gives about 72 dpi.
        image->dpiX = h.xPixelsPerMetre * 0.0254;
        image->dpiY = h.yPixelsPerMetre * 0.0254;
    }
    return DecodeStatus::Ok;
}

} // namespace plat::codec
