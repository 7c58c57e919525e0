// Image decoding: every PNG colour type and depth to premultiplied pixels, the JPEG
// colour spaces and progressive files, and the statuses for broken and hostile input
// (cut files, bad checksums, declared sizes the data cannot fill, bombs). Fixtures are
// written here with libpng and libjpeg, then cut, patched or re-framed.
#include "platform/draw/image/image_decode.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <optional>
#include <png.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using plat::DecodeStatus;
using plat::ImageFormat;

constexpr uint32_t opaqueBlack = 0xFF000000;
constexpr uint32_t opaqueWhite = 0xFFFFFFFF;

// ---- PNG fixtures ---------------------------------------------------------------

struct PngPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<uint16_t> samples; // channel values in file order, row by row
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha; // tRNS of a palette picture
    std::optional<png_color_16> transparent; // tRNS of a grey or RGB picture
    bool interlaced = false;
    int compressionLevel = 6;
};

int channelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1; // grey, palette
    }
}

// Rows exactly as PNG stores them: sub-byte samples packed from the high bit,
// 16-bit samples big-endian.
std::vector<Bytes> packRows(const PngPicture& p)
{
    const size_t perRow = size_t(p.width) * channelsOf(p.colourType);
    std::vector<Bytes> rows(p.height, Bytes((perRow * p.bitDepth + 7) / 8, 0));
    for (uint32_t y = 0; y < p.height; ++y) {
        for (size_t i = 0; i < perRow; ++i) {
            const uint16_t v = p.samples.at(y * perRow + i);
            Bytes& row = rows[y];
            if (p.bitDepth == 16) {
                row[2 * i] = uint8_t(v >> 8);
                row[2 * i + 1] = uint8_t(v);
            } else if (p.bitDepth == 8) {
                row[i] = uint8_t(v);
            } else {
                const size_t bit = i * p.bitDepth;
                row[bit / 8] |= uint8_t(v << (8 - p.bitDepth - bit % 8));
            }
        }
    }
    return rows;
}

void appendToBytes(png_structp png, png_bytep data, size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

Bytes writePng(const PngPicture& p)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_compression_level(png, p.compressionLevel);
    png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colourType,
        p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty())
        png_set_PLTE(png, info, p.palette.data(), int(p.palette.size()));
    if (!p.paletteAlpha.empty())
        png_set_tRNS(png, info, p.paletteAlpha.data(), int(p.paletteAlpha.size()), nullptr);
    if (p.transparent) {
        png_color_16 colour = *p.transparent;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    std::vector<Bytes> rows = packRows(p);
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

uint32_t crc32Of(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu)
{
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return crc;
}

uint32_t bigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

void putBigEndian32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

struct Chunk {
    std::string type;
    Bytes data;
    bool badCrc = false;
};

std::vector<Chunk> splitChunks(const Bytes& png)
{
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndian32(&png[at]);
        chunks.push_back({ std::string(png.begin() + at + 4, png.begin() + at + 8),
            Bytes(png.begin() + at + 8, png.begin() + at + 8 + length) });
        at += 12 + length;
    }
    return chunks;
}

Bytes joinChunks(const std::vector<Chunk>& chunks)
{
    Bytes out = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    for (const Chunk& c : chunks) {
        uint8_t word[4];
        putBigEndian32(word, uint32_t(c.data.size()));
        out.insert(out.end(), word, word + 4);
        const size_t typeAt = out.size();
        out.insert(out.end(), c.type.begin(), c.type.end());
        out.insert(out.end(), c.data.begin(), c.data.end());
        uint32_t crc = crc32Of(&out[typeAt], 4 + c.data.size()) ^ 0xFFFFFFFFu;
        if (c.badCrc)
            crc ^= 1;
        putBigEndian32(word, crc);
        out.insert(out.end(), word, word + 4);
    }
    return out;
}

Chunk* findChunk(std::vector<Chunk>& chunks, const char* type)
{
    for (Chunk& c : chunks)
        if (c.type == type)
            return &c;
    return nullptr;
}

// A picture re-framed with another IHDR width and height (CRC made right).
Bytes withDeclaredSize(const Bytes& png, uint32_t width, uint32_t height)
{
    std::vector<Chunk> chunks = splitChunks(png);
    putBigEndian32(&chunks[0].data[0], width);
    putBigEndian32(&chunks[0].data[4], height);
    return joinChunks(chunks);
}

// The IDAT data of `source` in place of the IDAT data of `frame`.
Bytes withImageDataOf(const Bytes& frame, const Bytes& source)
{
    std::vector<Chunk> chunks = splitChunks(frame);
    std::vector<Chunk> out;
    for (const Chunk& c : chunks) {
        if (c.type != "IDAT") {
            out.push_back(c);
            continue;
        }
        if (out.back().type == "IDAT")
            continue;
        for (const Chunk& s : splitChunks(source))
            if (s.type == "IDAT")
                out.push_back(s);
    }
    return joinChunks(out);
}

// A grey 8-bit picture of zeros.
PngPicture blackPicture(uint32_t width, uint32_t height)
{
    PngPicture p;
    p.width = width;
    p.height = height;
    p.colourType = PNG_COLOR_TYPE_GRAY;
    p.samples.assign(size_t(width) * height, 0);
    p.compressionLevel = 9;
    return p;
}

// A 16 x 16 RGB gradient: every pixel different, so the image data is not trivial.
Bytes gradientPng()
{
    PngPicture p;
    p.width = 16;
    p.height = 16;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            p.samples.insert(
                p.samples.end(), { uint16_t(x * 16), uint16_t(y * 16), uint16_t((x * y) & 0xFF) });
    return writePng(p);
}

// Milliseconds the call took.
int64_t millisecondsOf(auto&& call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// ---- JPEG fixtures --------------------------------------------------------------

struct JpegPicture {
    int width = 16;
    int height = 16;
    J_COLOR_SPACE input = JCS_RGB;
    int components = 3;
    std::vector<uint8_t> pixel; // one pixel's samples; the whole picture is this colour
    std::optional<J_COLOR_SPACE> stored; // colour space in the file, when not the default
    bool adobeMarker = true;
    bool progressive = false;
    bool arithmetic = false;
    const jpeg_scan_info* scans = nullptr;
    int scanCount = 0;
    bool textured = false; // a pattern in place of the flat colour
};

Bytes writeJpeg(const JpegPicture& p)
{
    jpeg_compress_struct c;
    jpeg_error_mgr errors;
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(p.width);
    c.image_height = JDIMENSION(p.height);
    c.input_components = p.components;
    c.in_color_space = p.input;
    jpeg_set_defaults(&c);
    if (p.stored)
        jpeg_set_colorspace(&c, *p.stored);
    jpeg_set_quality(&c, 95, TRUE);
    if (p.progressive)
        jpeg_simple_progression(&c);
    if (p.scans) {
        c.scan_info = p.scans;
        c.num_scans = p.scanCount;
    }
    c.arith_code = p.arithmetic ? TRUE : FALSE;
    c.write_Adobe_marker = p.adobeMarker ? c.write_Adobe_marker : FALSE;
    jpeg_start_compress(&c, TRUE);
    Bytes row(size_t(p.width) * p.components);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < p.width; ++x)
            for (int k = 0; k < p.components; ++k)
                row[size_t(x) * p.components + k]
                    = p.textured ? uint8_t((x * 37 + c.next_scanline * 11 + k * 70) & 0xFF) : p.pixel.at(k);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&c, &pointer, 1);
    }
    jpeg_finish_compress(&c);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    jpeg_destroy_compress(&c);
    return out;
}

JpegPicture texturedJpeg()
{
    JpegPicture p;
    p.width = 24;
    p.height = 20;
    p.textured = true;
    return p;
}

struct JpegMarker {
    size_t offset;
    uint8_t code;
};

// The markers of a JPEG in file order, walking over segments and entropy data.
std::vector<JpegMarker> jpegMarkers(const Bytes& jpeg)
{
    std::vector<JpegMarker> markers;
    size_t at = 0;
    while (at + 1 < jpeg.size()) {
        if (jpeg[at] != 0xFF || jpeg[at + 1] == 0x00 || jpeg[at + 1] == 0xFF
            || (jpeg[at + 1] >= 0xD0 && jpeg[at + 1] <= 0xD7)) {
            ++at; // entropy data, a stuffed byte, fill or a restart marker
            continue;
        }
        const uint8_t code = jpeg[at + 1];
        markers.push_back({ at, code });
        if (code == 0xD8 || code == 0xD9) {
            at += 2;
            continue;
        }
        at += 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    return markers;
}

size_t markerOffset(const Bytes& jpeg, uint8_t code, int nth = 0)
{
    for (const JpegMarker& m : jpegMarkers(jpeg))
        if (m.code == code && nth-- == 0)
            return m.offset;
    ADD_FAILURE() << "no marker " << int(code);
    return 0;
}

size_t frameOffset(const Bytes& jpeg)
{
    for (const JpegMarker& m : jpegMarkers(jpeg))
        if (m.code == 0xC0 || m.code == 0xC1 || m.code == 0xC2)
            return m.offset;
    ADD_FAILURE() << "no frame header";
    return 0;
}

Bytes withJpegSize(Bytes jpeg, uint32_t width, uint32_t height)
{
    const size_t at = frameOffset(jpeg);
    jpeg[at + 5] = uint8_t(height >> 8);
    jpeg[at + 6] = uint8_t(height);
    jpeg[at + 7] = uint8_t(width >> 8);
    jpeg[at + 8] = uint8_t(width);
    return jpeg;
}

bool near(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int(actual >> shift & 0xFF), e = int(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance)
            return false;
    }
    return true;
}

std::string hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

// ---- PNG pixels -----------------------------------------------------------------

struct PngCase {
    const char* name;
    int colourType;
    int bitDepth;
    std::vector<uint16_t> samples; // 3 x 2 pixels
    std::vector<uint32_t> expected;
    bool hasAlpha = false;
    std::vector<png_color> palette = {};
    std::vector<uint8_t> paletteAlpha = {};
    std::optional<png_color_16> transparent = std::nullopt;
};

png_color_16 greyKey(uint16_t v) { return png_color_16 { 0, 0, 0, 0, v }; }
png_color_16 rgbKey(uint16_t r, uint16_t g, uint16_t b) { return png_color_16 { 0, r, g, b, 0 }; }

TEST(ImageDecodePng, EveryColourTypeAndDepthGivesPremultipliedPixels)
{
    constexpr int grey = PNG_COLOR_TYPE_GRAY, greyAlpha = PNG_COLOR_TYPE_GRAY_ALPHA, rgb = PNG_COLOR_TYPE_RGB,
                  rgba = PNG_COLOR_TYPE_RGB_ALPHA, palette = PNG_COLOR_TYPE_PALETTE;
    const std::vector<png_color> fourColours
        = { { 255, 0, 0 }, { 0, 0, 255 }, { 10, 20, 30 }, { 200, 100, 50 } };
    std::vector<png_color> sixteen(16, png_color { 1, 2, 3 });
    sixteen[15] = { 0x10, 0x20, 0x30 };
    std::vector<png_color> twoHundred(200, png_color { 9, 9, 9 });
    twoHundred[199] = { 0xAB, 0xCD, 0xEF };
    const PngCase cases[] = {
        { "grey 1-bit", grey, 1, { 0, 1, 1, 0, 1, 0 },
            { opaqueBlack, opaqueWhite, opaqueWhite, opaqueBlack, opaqueWhite, opaqueBlack } },
        { "grey 2-bit", grey, 2, { 0, 1, 2, 3, 0, 3 },
            { opaqueBlack, 0xFF555555, 0xFFAAAAAA, opaqueWhite, opaqueBlack, opaqueWhite } },
        { "grey 4-bit", grey, 4, { 0, 1, 7, 8, 14, 15 },
            { opaqueBlack, 0xFF111111, 0xFF777777, 0xFF888888, 0xFFEEEEEE, opaqueWhite } },
        { "grey 8-bit", grey, 8, { 0, 1, 0x7F, 0x80, 0xFE, 0xFF },
            { opaqueBlack, 0xFF010101, 0xFF7F7F7F, 0xFF808080, 0xFFFEFEFE, opaqueWhite } },
        { "grey 16-bit rounds to 8 bits", grey, 16, { 0x0000, 0x0080, 0x0081, 0x7FFF, 0x8000, 0xFFFF },
            { opaqueBlack, opaqueBlack, 0xFF010101, 0xFF7F7F7F, 0xFF808080, opaqueWhite } },
        { "grey 1-bit, white transparent", grey, 1, { 0, 1, 1, 0, 1, 0 },
            { opaqueBlack, 0, 0, opaqueBlack, 0, opaqueBlack }, true, {}, {}, greyKey(1) },
        { "grey 8-bit, 0x80 transparent", grey, 8, { 0x80, 0x7F, 0x80, 0, 0xFF, 0x81 },
            { 0, 0xFF7F7F7F, 0, opaqueBlack, opaqueWhite, 0xFF818181 }, true, {}, {}, greyKey(0x80) },
        // The key is compared before scaling: 0x1235 stays, though it also becomes 0x12.
        { "grey 16-bit, 0x1234 transparent", grey, 16, { 0x1234, 0x1235, 0, 0x1234, 0xFFFF, 0x1233 },
            { 0, 0xFF121212, opaqueBlack, 0, opaqueWhite, 0xFF121212 }, true, {}, {}, greyKey(0x1234) },
        { "grey + alpha 8-bit", greyAlpha, 8,
            { 0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80, 0xFF, 0x00, 0x10, 0x01, 0x00, 0xFF },
            { opaqueWhite, 0x80808080, 0x80404040, 0, 0x01000000, opaqueBlack }, true },
        { "grey + alpha 16-bit", greyAlpha, 16,
            { 0xFFFF, 0x8000, 0x8000, 0xFFFF, 0xFFFF, 0x0000, 0x1234, 0xFFFF, 0xFFFF, 0x0101, 0xFFFF,
                0x7FFF },
            { 0x80808080, 0xFF808080, 0, 0xFF121212, 0x01010101, 0x7F7F7F7F }, true },
        { "RGB 8-bit", rgb, 8, { 255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 0, 0, 0, 255, 255, 255 },
            { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203, opaqueBlack, opaqueWhite } },
        { "RGB 16-bit", rgb, 16,
            { 0xFFFF, 0x8000, 0x0000, 0x0080, 0x0081, 0x7FFF, 0x1234, 0x5678, 0x9ABC, 0, 0, 0, 0xFFFF, 0xFFFF,
                0xFFFF, 0x0101, 0x0180, 0xFEFF },
            { 0xFFFF8000, 0xFF00017F, 0xFF12569A, opaqueBlack, opaqueWhite, 0xFF0101FE } },
        { "RGB 8-bit, one colour transparent", rgb, 8,
            { 1, 2, 3, 1, 2, 4, 0, 0, 0, 1, 2, 3, 3, 2, 1, 255, 255, 255 },
            { 0, 0xFF010204, opaqueBlack, 0, 0xFF030201, opaqueWhite }, true, {}, {}, rgbKey(1, 2, 3) },
        { "RGB 16-bit, one colour transparent", rgb, 16,
            { 0x1000, 0x2000, 0x3000, 0x1000, 0x2000, 0x3001, 0, 0, 0, 0, 0, 0, 0x1000, 0x2000, 0x3000,
                0xFFFF, 0xFFFF, 0xFFFF },
            { 0, 0xFF102030, opaqueBlack, opaqueBlack, 0, opaqueWhite }, true, {}, {},
            rgbKey(0x1000, 0x2000, 0x3000) },
        { "RGBA 8-bit", rgba, 8,
            { 255, 0, 0, 128, 200, 100, 50, 0, 255, 255, 255, 255, 10, 20, 30, 255, 255, 128, 0, 64, 100, 100,
                100, 1 },
            { 0x80800000, 0, opaqueWhite, 0xFF0A141E, 0x40402000, 0x01000000 }, true },
        { "RGBA 16-bit", rgba, 16,
            { 0xFFFF, 0, 0, 0x8000, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x8000, 0x8000, 0x8000, 0x8000, 0, 0, 0,
                0, 0xFFFF, 0x8000, 0, 0x7FFF, 0x1234, 0x5678, 0x9ABC, 0xFFFF },
            { 0x80800000, opaqueWhite, 0x80404040, 0, 0x7F7F4000, 0xFF12569A }, true },
        { "palette 1-bit, first entry half transparent", palette, 1, { 0, 1, 1, 0, 0, 1 },
            { 0x80800000, 0xFF0000FF, 0xFF0000FF, 0x80800000, 0x80800000, 0xFF0000FF }, true,
            { { 255, 0, 0 }, { 0, 0, 255 } }, { 0x80 } },
        // tRNS shorter than the palette: the entries past it are opaque.
        { "palette 2-bit, short tRNS", palette, 2, { 0, 1, 2, 3, 3, 0 },
            { 0, 0xFF0000FF, 0x40030508, 0xFFC86432, 0xFFC86432, 0 }, true, fourColours, { 0, 0xFF, 0x40 } },
        { "palette 4-bit", palette, 4, { 15, 0, 15, 0, 0, 15 },
            { 0xFF102030, 0xFF010203, 0xFF102030, 0xFF010203, 0xFF010203, 0xFF102030 }, false, sixteen },
        { "palette 8-bit", palette, 8, { 199, 0, 199, 0, 199, 0 },
            { 0xFFABCDEF, 0xFF090909, 0xFFABCDEF, 0xFF090909, 0xFFABCDEF, 0xFF090909 }, false, twoHundred },
    };
    for (const PngCase& c : cases) {
        for (bool interlaced : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (interlaced ? ", interlaced" : ""));
            PngPicture p;
            p.width = 3;
            p.height = 2;
            p.colourType = c.colourType;
            p.bitDepth = c.bitDepth;
            p.samples = c.samples;
            p.palette = c.palette;
            p.paletteAlpha = c.paletteAlpha;
            p.transparent = c.transparent;
            p.interlaced = interlaced;
            plat::DecodedImage image;
            ASSERT_EQ(plat::decodeImage(writePng(p), image), DecodeStatus::Ok);
            EXPECT_EQ(image.width, 3);
            EXPECT_EQ(image.height, 2);
            EXPECT_EQ(image.format, ImageFormat::Png);
            EXPECT_EQ(image.bitsPerChannel, c.bitDepth == 16 ? 16 : 8);
            EXPECT_EQ(image.hasAlpha, c.hasAlpha);
            ASSERT_EQ(image.pixels.size(), 6u);
            for (size_t i = 0; i < 6; ++i)
                EXPECT_EQ(hex(image.pixels[i]), hex(c.expected[i])) << "pixel " << i;
        }
    }
}

TEST(ImageDecodePng, SixteenBitSamplesRoundToNearestEightBitValue)
{
    // Every 16-bit value once: 256 x 256 grey.
    PngPicture p;
    p.width = 256;
    p.height = 256;
    p.colourType = PNG_COLOR_TYPE_GRAY;
    p.bitDepth = 16;
    for (uint32_t v = 0; v < 65536; ++v)
        p.samples.push_back(uint16_t(v));
    plat::DecodedImage image;
    ASSERT_EQ(plat::decodeImage(writePng(p), image), DecodeStatus::Ok);
    int wrong = 0;
    for (uint32_t v = 0; v < 65536; ++v) {
        const uint32_t g = (v * 255 + 32767) / 65535;
        if (image.pixels[v] != (0xFF000000u | g << 16 | g << 8 | g) && ++wrong <= 5)
            ADD_FAILURE() << "value " << v << " gave " << hex(image.pixels[v]) << ", expected grey " << g;
    }
}

TEST(ImageDecodePng, InterlacedPictureFillsEveryPass)
{
    // 17 x 13 puts pixels in all seven passes, with partial blocks at the edges.
    PngPicture p;
    p.width = 17;
    p.height = 13;
    p.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    std::vector<uint32_t> expected;
    for (uint32_t y = 0; y < p.height; ++y) {
        for (uint32_t x = 0; x < p.width; ++x) {
            p.samples.insert(p.samples.end(), { uint16_t(x * 15), uint16_t(y * 19), uint16_t(x ^ y), 255 });
            expected.push_back(0xFF000000u | (x * 15) << 16 | (y * 19) << 8 | (x ^ y));
        }
    }
    p.interlaced = true;
    plat::DecodedImage image;
    ASSERT_EQ(plat::decodeImage(writePng(p), image), DecodeStatus::Ok);
    EXPECT_EQ(image.pixels, expected);
}

TEST(ImageDecodePng, BadCrcOnAncillaryChunkDropsOnlyThatChunk)
{
    PngPicture p;
    p.width = 2;
    p.height = 1;
    p.colourType = PNG_COLOR_TYPE_PALETTE;
    p.samples = { 0, 1 };
    p.palette = { { 255, 0, 0 }, { 0, 255, 0 } };
    p.paletteAlpha = { 0 };
    std::vector<Chunk> chunks = splitChunks(writePng(p));

    plat::DecodedImage image;
    ASSERT_EQ(plat::decodeImage(joinChunks(chunks), image), DecodeStatus::Ok);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t> { 0, 0xFF00FF00 }));

    findChunk(chunks, "tRNS")->badCrc = true;
    ASSERT_EQ(plat::decodeImage(joinChunks(chunks), image), DecodeStatus::Ok);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t> { 0xFFFF0000, 0xFF00FF00 }));
    EXPECT_FALSE(image.hasAlpha);

    // A text chunk with a bad CRC, and bytes after IEND, change nothing.
    findChunk(chunks, "tRNS")->badCrc = false;
    chunks.insert(chunks.begin() + 1, Chunk { "tEXt", Bytes { 'a', 0, 'b' }, true });
    Bytes bytes = joinChunks(chunks);
    bytes.insert(bytes.end(), { 'j', 'u', 'n', 'k' });
    ASSERT_EQ(plat::decodeImage(bytes, image), DecodeStatus::Ok);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t> { 0, 0xFF00FF00 }));
}

// ---- PNG statuses ---------------------------------------------------------------

struct StatusCase {
    const char* name;
    Bytes bytes;
    DecodeStatus expected;
};

void expectStatuses(const std::vector<StatusCase>& cases)
{
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::DecodedImage image;
        image.width = 7;
        image.pixels = { 1, 2, 3 };
        EXPECT_EQ(plat::decodeImage(c.bytes, image), c.expected);
        if (c.expected != DecodeStatus::Ok) {
            // A failed decode leaves the output as it was.
            EXPECT_EQ(image.width, 7);
            EXPECT_EQ(image.pixels, (std::vector<uint32_t> { 1, 2, 3 }));
        }
    }
}

Bytes cut(const Bytes& bytes, size_t size)
{
    return Bytes(bytes.begin(), bytes.begin() + std::min(size, bytes.size()));
}

Bytes withChunks(const Bytes& png, auto&& edit)
{
    std::vector<Chunk> chunks = splitChunks(png);
    edit(chunks);
    return joinChunks(chunks);
}

TEST(ImageDecodePng, BrokenFilesGiveAStatus)
{
    const Bytes good = gradientPng();
    const std::vector<Chunk> chunks = splitChunks(good);
    ASSERT_EQ(chunks[1].type, "IDAT");
    const size_t idatAt = 33; // signature 8 + IHDR 25
    const size_t idatSize = chunks[1].data.size();
    Bytes wrongSignature = good;
    wrongSignature[1] = 'Q';
    Bytes garbageData = good;
    for (size_t i = idatAt + 8 + 2; i < idatAt + 8 + idatSize; ++i)
        garbageData[i] = uint8_t(i * 131);

    // A 16 x 8 picture's image data in a frame declaring 16 x 16: the data ends early.
    PngPicture half;
    half.width = 16;
    half.height = 8;
    for (uint32_t i = 0; i < 16 * 8; ++i)
        half.samples.insert(half.samples.end(), { uint16_t(i), uint16_t(i * 3), uint16_t(i * 7) });
    const Bytes shortData = withImageDataOf(good, writePng(half));

    expectStatuses({
        { "valid", good, DecodeStatus::Ok },
        { "empty", {}, DecodeStatus::UnknownFormat },
        { "one byte", { 0x89 }, DecodeStatus::UnknownFormat },
        { "seven signature bytes", cut(good, 7), DecodeStatus::UnknownFormat },
        { "wrong signature", wrongSignature, DecodeStatus::UnknownFormat },
        { "signature only", cut(good, 8), DecodeStatus::Corrupt },
        { "cut in IHDR length", cut(good, 10), DecodeStatus::Corrupt },
        { "cut in IHDR data", cut(good, 20), DecodeStatus::Corrupt },
        { "cut after IHDR", cut(good, idatAt), DecodeStatus::Corrupt },
        { "cut after IDAT header", cut(good, idatAt + 8), DecodeStatus::Corrupt },
        { "cut in IDAT data", cut(good, idatAt + 8 + idatSize / 2), DecodeStatus::Corrupt },
        { "cut in IDAT CRC", cut(good, idatAt + 8 + idatSize + 2), DecodeStatus::Corrupt },
        { "IEND missing", cut(good, good.size() - 12), DecodeStatus::Corrupt },
        { "cut in IEND CRC", cut(good, good.size() - 1), DecodeStatus::Corrupt },
        { "bad IHDR CRC", withChunks(good, [](auto& c) { c[0].badCrc = true; }), DecodeStatus::Corrupt },
        { "bad IDAT CRC", withChunks(good, [](auto& c) { c[1].badCrc = true; }), DecodeStatus::Corrupt },
        { "bad IEND CRC", withChunks(good, [](auto& c) { c.back().badCrc = true; }), DecodeStatus::Corrupt },
        { "zero width", withDeclaredSize(good, 0, 16), DecodeStatus::Corrupt },
        { "zero height", withDeclaredSize(good, 16, 0), DecodeStatus::Corrupt },
        { "bit depth 3", withChunks(good, [](auto& c) { c[0].data[8] = 3; }), DecodeStatus::Corrupt },
        { "no IDAT", withChunks(good, [](auto& c) { c.erase(c.begin() + 1); }), DecodeStatus::Corrupt },
        { "IDAT is not deflate data", garbageData, DecodeStatus::Corrupt },
        { "IDAT ends before the last row", shortData, DecodeStatus::Corrupt },
        { "unknown critical chunk",
            withChunks(good,
                [](auto& c) {
                    c.insert(c.begin() + 1, Chunk { "ABCD", { 1 } });
                }),
            DecodeStatus::Corrupt },
        { "wider than the side limit", withDeclaredSize(good, 16385, 1), DecodeStatus::TooLarge },
        { "taller than the side limit", withDeclaredSize(good, 1, 16385), DecodeStatus::TooLarge },
        { "width 2^31", withDeclaredSize(good, 0x80000000u, 16), DecodeStatus::TooLarge },
        { "more pixels than the area limit", withDeclaredSize(good, 16384, 4097), DecodeStatus::TooLarge },
    });
}

TEST(ImageDecodePng, DeclaredSizeTheDataCannotFillIsRefusedBeforeAllocating)
{
    // A few hundred bytes of image data: nowhere near enough for what the header claims
    // (deflate expands at most 1032 times), refused before the pixels are allocated.
    const Bytes tiny = writePng(blackPicture(64, 64));
    const Bytes fewKilobytes = writePng(blackPicture(4096, 1024));
    ASSERT_LT(fewKilobytes.size(), 8000u);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        { "10000 x 10000 from a 64 x 64 picture", withDeclaredSize(tiny, 10000, 10000) },
        { "4096 x 4096 from a 64 x 64 picture", withDeclaredSize(tiny, 4096, 4096) },
        { "8000 x 8000 from a few kilobytes", withDeclaredSize(fewKilobytes, 8000, 8000) },
        { "16384 x 16384 from a few kilobytes", withDeclaredSize(fewKilobytes, 16384, 16384) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::DecodedImage image;
        DecodeStatus status = DecodeStatus::Ok;
        // Allocating and filling 64 M pixels would take far longer than this.
        EXPECT_LT(millisecondsOf([&] { status = plat::decodeImage(c.bytes, image); }), 50);
        EXPECT_EQ(status, DecodeStatus::TooLarge);
        int32_t width = 0, height = 0;
        ImageFormat format = ImageFormat::Unknown;
        EXPECT_EQ(plat::readImageHeader(c.bytes, width, height, format), DecodeStatus::TooLarge);
    }
}

TEST(ImageDecodePng, HighlyCompressedGenuinePictureIsNotRefused)
{
    // Zeros compress about as well as deflate can: the size bound must still admit them.
    const Bytes bytes = writePng(blackPicture(2000, 2000));
    ASSERT_LT(bytes.size(), 8000u);
    plat::DecodedImage image;
    ASSERT_EQ(plat::decodeImage(bytes, image), DecodeStatus::Ok);
    EXPECT_EQ(image.pixels.size(), 2000u * 2000u);
    EXPECT_EQ(image.pixels.back(), opaqueBlack);
}

TEST(ImageDecodePng, ImageDataBeyondTheLastRowIsNotDecodedIntoMemory)
{
    // 8 M zero bytes of deflate data behind a 64 x 64 header: only 64 rows are needed;
    // the rest is skipped without growing anything.
    const Bytes bomb = withImageDataOf(writePng(blackPicture(64, 64)), writePng(blackPicture(4096, 2048)));
    ASSERT_LT(bomb.size(), 20000u);
    plat::DecodedImage image;
    DecodeStatus status = DecodeStatus::Corrupt;
    EXPECT_LT(millisecondsOf([&] { status = plat::decodeImage(bomb, image); }), 2000);
    ASSERT_EQ(status, DecodeStatus::Ok);
    EXPECT_EQ(image.pixels, std::vector<uint32_t>(64 * 64, opaqueBlack));
}

TEST(ImageDecode, ReadImageHeaderGivesTheSizeOnly)
{
    int32_t width = -1, height = -1;
    ImageFormat format = ImageFormat::Unknown;
    ASSERT_EQ(plat::readImageHeader(gradientPng(), width, height, format), DecodeStatus::Ok);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(format, ImageFormat::Png);

    ASSERT_EQ(plat::readImageHeader(writeJpeg(texturedJpeg()), width, height, format), DecodeStatus::Ok);
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(format, ImageFormat::Jpeg);

    // Failures leave the outputs alone.
    width = height = -1;
    format = ImageFormat::Unknown;
    EXPECT_EQ(plat::readImageHeader(Bytes { 1, 2, 3 }, width, height, format), DecodeStatus::UnknownFormat);
    EXPECT_EQ(plat::readImageHeader(cut(gradientPng(), 20), width, height, format), DecodeStatus::Corrupt);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
    EXPECT_EQ(format, ImageFormat::Unknown);
}

TEST(ImageDecode, SniffsBySignature)
{
    EXPECT_EQ(plat::sniffImageFormat(gradientPng()), ImageFormat::Png);
    EXPECT_EQ(plat::sniffImageFormat(Bytes { 0xFF, 0xD8, 0xFF }), ImageFormat::Jpeg);
    EXPECT_EQ(plat::sniffImageFormat(Bytes { 0xFF, 0xD8 }), ImageFormat::Unknown);
    EXPECT_EQ(plat::sniffImageFormat(Bytes { 'G', 'I', 'F', '8', '9', 'a' }), ImageFormat::Gif);
    EXPECT_EQ(plat::sniffImageFormat(Bytes { 'G', 'I', 'F', '8', '8', 'a' }), ImageFormat::Unknown);
    EXPECT_EQ(plat::sniffImageFormat(Bytes { 'I', 'I', 42, 0 }), ImageFormat::Tiff);
    EXPECT_EQ(plat::sniffImageFormat(Bytes { 'M', 'M', 0, 42 }), ImageFormat::Tiff);
    EXPECT_EQ(plat::sniffImageFormat(Bytes { 'B', 'M' }), ImageFormat::Bmp);
    EXPECT_EQ(plat::sniffImageFormat(Bytes { 'B' }), ImageFormat::Unknown);
    EXPECT_EQ(plat::sniffImageFormat({}), ImageFormat::Unknown);
}

// ---- JPEG -----------------------------------------------------------------------

TEST(ImageDecodeJpeg, FlatColoursInEveryColourSpace)
{
    struct Case {
        const char* name;
        JpegPicture picture;
        uint32_t expected;
    };
    auto flat = [](J_COLOR_SPACE input, std::vector<uint8_t> pixel) {
        JpegPicture p;
        p.input = input;
        p.components = int(pixel.size());
        p.pixel = std::move(pixel);
        return p;
    };
    JpegPicture progressive = flat(JCS_RGB, { 200, 100, 50 });
    progressive.progressive = true;
    JpegPicture progressiveGrey = flat(JCS_GRAYSCALE, { 0x80 });
    progressiveGrey.progressive = true;
    JpegPicture rgbStored = flat(JCS_RGB, { 200, 100, 50 });
    rgbStored.stored = JCS_RGB;
    // Adobe's CMYK is stored inverted: 255 - ink.
    JpegPicture ycck = flat(JCS_CMYK, { 128, 255, 255, 200 });
    ycck.stored = JCS_YCCK;
    JpegPicture plainCmyk = flat(JCS_CMYK, { 127, 0, 0, 55 });
    plainCmyk.adobeMarker = false;
    JpegPicture odd = flat(JCS_RGB, { 10, 200, 250 });
    odd.width = 13;
    odd.height = 7;
    const Case cases[] = {
        { "YCbCr baseline", flat(JCS_RGB, { 200, 100, 50 }), 0xFFC86432 },
        { "YCbCr progressive", progressive, 0xFFC86432 },
        { "YCbCr, odd size", odd, 0xFF0AC8FA },
        { "grey baseline", flat(JCS_GRAYSCALE, { 0x80 }), 0xFF808080 },
        { "grey progressive", progressiveGrey, 0xFF808080 },
        { "RGB stored as RGB", rgbStored, 0xFFC86432 },
        { "Adobe CMYK", flat(JCS_CMYK, { 128, 255, 255, 200 }), 0xFF64C8C8 },
        { "Adobe YCCK", ycck, 0xFF64C8C8 },
        { "CMYK without the Adobe marker", plainCmyk, 0xFF64C8C8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::DecodedImage image;
        ASSERT_EQ(plat::decodeImage(writeJpeg(c.picture), image), DecodeStatus::Ok);
        EXPECT_EQ(image.width, c.picture.width);
        EXPECT_EQ(image.height, c.picture.height);
        EXPECT_EQ(image.format, ImageFormat::Jpeg);
        EXPECT_FALSE(image.hasAlpha);
        EXPECT_EQ(image.bitsPerChannel, 8);
        ASSERT_EQ(image.pixels.size(), size_t(c.picture.width) * c.picture.height);
        for (size_t i = 0; i < image.pixels.size(); ++i)
            if (!near(image.pixels[i], c.expected, 3)) {
                ADD_FAILURE() << "pixel " << i << ": " << hex(image.pixels[i]) << ", expected "
                              << hex(c.expected);
                break;
            }
    }
}

TEST(ImageDecodeJpeg, ProgressiveAndBaselineDecodeAlike)
{
    JpegPicture baseline = texturedJpeg();
    JpegPicture progressive = texturedJpeg();
    progressive.progressive = true;
    plat::DecodedImage a, b;
    ASSERT_EQ(plat::decodeImage(writeJpeg(baseline), a), DecodeStatus::Ok);
    ASSERT_EQ(plat::decodeImage(writeJpeg(progressive), b), DecodeStatus::Ok);
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    for (size_t i = 0; i < a.pixels.size(); ++i)
        ASSERT_TRUE(near(a.pixels[i], b.pixels[i], 4)) << "pixel " << i;
}

TEST(ImageDecodeJpeg, BrokenFilesGiveAStatus)
{
    const Bytes good = writeJpeg(texturedJpeg());
    JpegPicture progressivePicture = texturedJpeg();
    progressivePicture.progressive = true;
    const Bytes progressive = writeJpeg(progressivePicture);
    JpegPicture arithmeticPicture = texturedJpeg();
    arithmeticPicture.arithmetic = true;
    const size_t scan = markerOffset(good, 0xDA);
    const size_t dataStart = scan + 2 + (size_t(good[scan + 2]) << 8 | good[scan + 3]);
    const size_t secondScan = markerOffset(progressive, 0xDA, 1);
    Bytes badMarker = good;
    badMarker[frameOffset(good) + 1] = 0x01; // TEM where the frame header was
    Bytes badData = good;
    for (size_t i = dataStart; i + 2 < good.size(); ++i)
        badData[i] = 0xFF; // fill bytes only: no entropy data at all

    expectStatuses({
        { "valid", good, DecodeStatus::Ok },
        { "valid progressive", progressive, DecodeStatus::Ok },
        { "start marker only", cut(good, 2), DecodeStatus::UnknownFormat },
        { "cut after the start marker", cut(good, 3), DecodeStatus::Corrupt },
        { "cut in the tables", cut(good, 30), DecodeStatus::Corrupt },
        { "cut before the scan", cut(good, scan), DecodeStatus::Corrupt },
        { "cut after the scan header", cut(good, dataStart), DecodeStatus::Corrupt },
        { "cut in the scan data", cut(good, (dataStart + good.size()) / 2), DecodeStatus::Corrupt },
        { "end marker missing", cut(good, good.size() - 2), DecodeStatus::Corrupt },
        { "progressive cut after the first scan", cut(progressive, secondScan), DecodeStatus::Corrupt },
        { "progressive end marker missing", cut(progressive, progressive.size() - 2), DecodeStatus::Corrupt },
        { "frame header replaced", badMarker, DecodeStatus::Corrupt },
        { "scan data replaced by fill bytes", badData, DecodeStatus::Corrupt },
        { "zero height", withJpegSize(good, 24, 0), DecodeStatus::Corrupt },
        { "arithmetic coding", writeJpeg(arithmeticPicture), DecodeStatus::Corrupt },
        { "wider than the side limit", withJpegSize(good, 16385, 20), DecodeStatus::TooLarge },
        { "wider than libjpeg's limit", withJpegSize(good, 65535, 20), DecodeStatus::TooLarge },
        { "10000 x 10000 from a few hundred bytes", withJpegSize(good, 10000, 10000),
            DecodeStatus::TooLarge },
        { "4000 x 4000 from a few hundred bytes", withJpegSize(good, 4000, 4000), DecodeStatus::TooLarge },
    });
}

TEST(ImageDecodeJpeg, DeclaredSizeTheDataCannotFillIsRefusedQuickly)
{
    const Bytes bomb = withJpegSize(writeJpeg(texturedJpeg()), 16000, 4000);
    plat::DecodedImage image;
    DecodeStatus status = DecodeStatus::Ok;
    EXPECT_LT(millisecondsOf([&] { status = plat::decodeImage(bomb, image); }), 50);
    EXPECT_EQ(status, DecodeStatus::TooLarge);
}

TEST(ImageDecodeJpeg, HighlyCompressedGenuinePictureIsNotRefused)
{
    // Progressive flat grey codes each block in about one bit: the bound's own limit.
    JpegPicture p;
    p.width = 2048;
    p.height = 2048;
    p.input = JCS_GRAYSCALE;
    p.components = 1;
    p.pixel = { 0x40 };
    p.progressive = true;
    const Bytes bytes = writeJpeg(p);
    plat::DecodedImage image;
    ASSERT_EQ(plat::decodeImage(bytes, image), DecodeStatus::Ok) << bytes.size() << " bytes";
    EXPECT_TRUE(near(image.pixels.back(), 0xFF404040, 1));
}

TEST(ImageDecodeJpeg, FileOfEndlesslyRepeatedScansIsRefused)
{
    // Grey, progressive: a DC scan, then one AC scan that may legally be repeated.
    static const jpeg_scan_info scans[] = { { 1, { 0 }, 0, 0, 0, 0 }, { 1, { 0 }, 1, 63, 0, 0 } };
    JpegPicture p = texturedJpeg();
    p.input = JCS_GRAYSCALE;
    p.components = 1;
    p.scans = scans;
    p.scanCount = 2;
    const Bytes original = writeJpeg(p);
    // Tables and scan header of the second scan through its data, up to the end marker.
    const size_t from = markerOffset(original, 0xDA) + 1;
    size_t secondScanStart = 0;
    for (const JpegMarker& m : jpegMarkers(original))
        if (m.offset > from && secondScanStart == 0)
            secondScanStart = m.offset;
    const size_t end = markerOffset(original, 0xD9);
    auto repeated = [&](int times) {
        Bytes out(original.begin(), original.begin() + secondScanStart);
        for (int i = 0; i < times; ++i)
            out.insert(out.end(), original.begin() + secondScanStart, original.begin() + end);
        out.insert(out.end(), original.begin() + end, original.end());
        return out;
    };
    plat::DecodedImage image;
    EXPECT_EQ(plat::decodeImage(repeated(10), image), DecodeStatus::Ok);
    DecodeStatus status = DecodeStatus::Ok;
    EXPECT_LT(millisecondsOf([&] { status = plat::decodeImage(repeated(2000), image); }), 2000);
    EXPECT_EQ(status, DecodeStatus::Corrupt);
}

} // namespace
