// The drawing API's image encoding and metadata: GUID texts, the encoder list and
// parameter lists, round trips through every encoder, encoder parameters honoured,
// multi-frame GIF and TIFF, pixel formats, palettes, properties (PNG chunks, JPEG
// Exif, TIFF tags), rotation, thumbnails, and hostile files of the new formats.
#include "draw_test_canvas.h"
#include "platform/draw/encoding/draw_guid.h"
#include "platform/draw/encoding/draw_image_encode.h"
#include "platform/draw/encoding/draw_image_metadata.h"
#include "platform/draw/flat_api.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <unistd.h>

namespace plattest {
namespace {

using namespace plat;
using Bytes = std::vector<uint8_t>;

const Guid bmpEncoder { 0x557CF400, 0x1A04, 0x11D3, { 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E } };
const Guid jpegEncoder { 0x557CF401, 0x1A04, 0x11D3, { 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E } };
const Guid gifEncoder { 0x557CF402, 0x1A04, 0x11D3, { 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E } };
const Guid tiffEncoder { 0x557CF405, 0x1A04, 0x11D3, { 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E } };
const Guid pngEncoder { 0x557CF406, 0x1A04, 0x11D3, { 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E } };

// A picture with smooth regions and edges, opaque or with an alpha ramp.
std::vector<uint32_t> testPicture(int32_t w, int32_t h, bool alpha)
{
    std::vector<uint32_t> argb;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t a = alpha ? uint32_t(255 - (x * 200) / w) : 255;
            uint32_t r = x < w / 2 ? 220 : 30, g = uint32_t(y * 255 / h), b = (x + y) % 2 ? 90 : 110;
            argb.push_back(a << 24 | r << 16 | g << 8 | b);
        }
    return argb;
}

GpImage load(const Bytes& bytes)
{
    GpImage image {};
    EXPECT_EQ(gdipLoadImageFromBytes(bytes, image), GpStatus::Ok);
    return image;
}

struct ImageGuard {
    GpImage image {};
    ~ImageGuard()
    {
        if (image != GpImage {})
            (void)gdipDisposeImage(image);
    }
};

Bytes saveToBytes(GpImage image, const Guid& encoder, const EncoderParameters* parameters = nullptr)
{
    Stream* stream = nullptr;
    EXPECT_EQ(createBufferStream({}, &stream), S_OK);
    Bytes bytes;
    if (gdipSaveImageToStream(image, stream, encoder, parameters) == GpStatus::Ok) {
        StreamStat stat;
        (void)stream->stat(&stat);
        bytes.resize(size_t(stat.size));
        (void)stream->seek(0, STREAM_SEEK_SET, nullptr);
        uint32_t done = 0;
        (void)stream->read(bytes.data(), uint32_t(bytes.size()), &done);
    }
    stream->release();
    return bytes;
}

// The image's current frame as non-premultiplied-free premultiplied ARGB words,
// read by drawing it onto a transparent ARGB surface through a graphics object is
// not needed: the record's pixels come back through a PNG save, which is lossless.
std::vector<uint32_t> pixelsOf(GpImage image)
{
    ImageGuard copy { load(saveToBytes(image, pngEncoder)) };
    Bytes png = saveToBytes(copy.image, pngEncoder);
    png_image reader {};
    reader.version = PNG_IMAGE_VERSION;
    std::vector<uint32_t> out;
    if (!png_image_begin_read_from_memory(&reader, png.data(), png.size()))
        return out;
    reader.format = PNG_FORMAT_BGRA; // native ARGB words on little-endian machines
    out.resize(size_t(reader.width) * reader.height);
    png_image_finish_read(&reader, nullptr, out.data(), 0, nullptr);
    return out;
}

int32_t largestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size())
        return 1000;
    int32_t most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : { 0, 8, 16, 24 })
            most = std::max(most, std::abs(int32_t(a[i] >> shift & 0xFF) - int32_t(b[i] >> shift & 0xFF)));
    return most;
}

// Parameters with one Long value each.
struct LongParameters {
    std::vector<uint32_t> values;
    std::vector<uint8_t> storage;
    LongParameters(std::initializer_list<std::pair<Guid, uint32_t>> list)
    {
        values.reserve(list.size());
        for (const auto& entry : list)
            values.push_back(entry.second);
        storage.resize(sizeof(EncoderParameters) + sizeof(EncoderParameter) * list.size());
        auto* block = reinterpret_cast<EncoderParameters*>(storage.data());
        block->count = uint32_t(list.size());
        EncoderParameter* p = block->parameter;
        size_t i = 0;
        for (const auto& entry : list) {
            p[i] = EncoderParameter { entry.first, 1, ValueTypeLong, &values[i] };
            ++i;
        }
    }
    const EncoderParameters* get() const
    {
        return reinterpret_cast<const EncoderParameters*>(storage.data());
    }
};

// Runs ImageMagick's identify on the bytes: "<format> <width>x<height>" per frame,
// or nullopt when identify is not installed.
std::optional<std::string> identify(const Bytes& bytes)
{
    if (std::system("command -v identify >/dev/null 2>&1") != 0)
        return std::nullopt;
    // A name of its own: tests run in parallel processes.
    std::string path = (std::filesystem::temp_directory_path() / "quorlin-identify-XXXXXX").string();
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0)
        return std::nullopt;
    close(descriptor);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::nullopt;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    std::string command = "identify -format '%m %wx%h\\n' " + path + " 2>/dev/null";
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    std::filesystem::remove(path);
    return out;
}

TEST(DrawGuid, RegistryFormBothWays)
{
    char16_t buffer[39];
    ASSERT_EQ(stringFromGuid2(ImageFormatPNG, buffer, 39), 39);
    EXPECT_EQ(std::u16string(buffer), u"{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    EXPECT_EQ(stringFromGuid2(ImageFormatPNG, buffer, 38), 0) << "too small a buffer";
    Guid guid;
    EXPECT_EQ(clsidFromString(u"{b96b3caf-0728-11d3-9d7b-0000f81ef32e}", guid), S_OK);
    EXPECT_EQ(guid, ImageFormatPNG);
    for (std::u16string_view bad :
        { u"", u"B96B3CAF-0728-11D3-9D7B-0000F81EF32E", u"{B96B3CAF-0728-11D3-9D7B-0000F81EF32G}",
            u"{B96B3CAF+0728-11D3-9D7B-0000F81EF32E}", u"{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}x" }) {
        guid = ImageFormatPNG;
        EXPECT_EQ(clsidFromString(bad, guid), CO_E_CLASSSTRING);
        EXPECT_EQ(guid, Guid {});
    }
}

TEST(DrawImageEncoders, FiveBuiltInEncodersWithTheirSignatures)
{
    uint32_t count = 0, size = 0;
    ASSERT_EQ(gdipGetImageEncodersSize(count, size), GpStatus::Ok);
    ASSERT_EQ(count, 5u);
    std::vector<ImageCodecInfo> buffer(size / sizeof(ImageCodecInfo) + 1);
    EXPECT_EQ(gdipGetImageEncoders(count, size + 1, buffer.data()), GpStatus::InvalidParameter);
    ASSERT_EQ(gdipGetImageEncoders(count, size, buffer.data()), GpStatus::Ok);
    struct Expected {
        Guid clsid, format;
        std::u16string_view name, description, extension, mime;
        uint32_t sigCount, sigSize;
        std::vector<uint8_t> firstSignature;
    };
    const Expected expected[] = {
        { bmpEncoder, ImageFormatBMP, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE", u"image/bmp", 1, 2,
            { 'B', 'M' } },
        { jpegEncoder, ImageFormatJPEG, u"Built-in JPEG Codec", u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF",
            u"image/jpeg", 1, 2, { 0xFF, 0xD8 } },
        { gifEncoder, ImageFormatGIF, u"Built-in GIF Codec", u"GIF", u"*.GIF", u"image/gif", 2, 6,
            { 'G', 'I', 'F', '8', '9', 'a' } },
        { tiffEncoder, ImageFormatTIFF, u"Built-in TIFF Codec", u"TIFF", u"*.TIF;*.TIFF", u"image/tiff", 2, 4,
            { 'I', 'I', 42, 0 } },
        { pngEncoder, ImageFormatPNG, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png", 1, 8,
            { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' } },
    };
    for (size_t i = 0; i < 5; ++i) {
        const ImageCodecInfo& info = buffer[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(info.clsid, e.clsid);
        EXPECT_EQ(info.formatId, e.format);
        EXPECT_EQ(std::u16string_view(info.codecName), e.name);
        EXPECT_EQ(info.dllName, nullptr);
        EXPECT_EQ(std::u16string_view(info.formatDescription), e.description);
        EXPECT_EQ(std::u16string_view(info.filenameExtension), e.extension);
        EXPECT_EQ(std::u16string_view(info.mimeType), e.mime);
        EXPECT_EQ(info.flags, 0x10007u); // encoder, decoder, bitmaps, built in
        EXPECT_EQ(info.version, 1u);
        EXPECT_EQ(info.sigCount, e.sigCount);
        EXPECT_EQ(info.sigSize, e.sigSize);
        EXPECT_EQ(Bytes(info.sigPattern, info.sigPattern + info.sigSize), e.firstSignature);
        EXPECT_EQ(Bytes(info.sigMask, info.sigMask + info.sigSize), Bytes(info.sigSize, 0xFF));
        // Everything it points to lies inside the caller's buffer.
        auto* begin = reinterpret_cast<const uint8_t*>(buffer.data());
        EXPECT_GE(reinterpret_cast<const uint8_t*>(info.mimeType), begin);
        EXPECT_LE(info.sigMask + info.sigCount * info.sigSize, begin + size);
    }
}

TEST(DrawImageEncoders, ParameterListsOfEachEncoder)
{
    ImageGuard image { load(pngOf(2, 2, std::vector<uint32_t>(4, 0xFF102030))) };
    struct Case {
        Guid encoder;
        GpStatus status;
        std::vector<Guid> parameters;
    };
    const Case cases[] = {
        { jpegEncoder, GpStatus::Ok,
            { EncoderTransformation, EncoderQuality, EncoderLuminanceTable, EncoderChrominanceTable } },
        { tiffEncoder, GpStatus::Ok, { EncoderCompression, EncoderColorDepth, EncoderSaveFlag } },
        { gifEncoder, GpStatus::Ok, { EncoderSaveFlag } }, { bmpEncoder, GpStatus::NotImplemented, {} },
        { pngEncoder, GpStatus::NotImplemented, {} },
        { ImageFormatPNG, GpStatus::FileNotFound, {} }, // a format id is no encoder
    };
    for (const Case& c : cases) {
        uint32_t size = 0;
        ASSERT_EQ(gdipGetEncoderParameterListSize(image.image, c.encoder, size), c.status);
        if (c.status != GpStatus::Ok)
            continue;
        std::vector<uint64_t> buffer(size / 8 + 1);
        auto* list = reinterpret_cast<EncoderParameters*>(buffer.data());
        EXPECT_EQ(
            gdipGetEncoderParameterList(image.image, c.encoder, size - 1, list), GpStatus::InvalidParameter);
        ASSERT_EQ(gdipGetEncoderParameterList(image.image, c.encoder, size, list), GpStatus::Ok);
        ASSERT_EQ(list->count, c.parameters.size());
        const EncoderParameter* p = list->parameter;
        for (size_t i = 0; i < c.parameters.size(); ++i)
            EXPECT_EQ(p[i].guid, c.parameters[i]) << i;
        if (c.encoder == jpegEncoder) {
            EXPECT_EQ(p[1].type, ValueTypeLongRange);
            EXPECT_EQ(static_cast<uint32_t*>(p[1].value)[1], 100u);
        }
        if (c.encoder == tiffEncoder) {
            const auto* depths = static_cast<uint32_t*>(p[1].value);
            EXPECT_EQ(std::vector<uint32_t>(depths, depths + p[1].numberOfValues),
                (std::vector<uint32_t> { 1, 4, 8, 24, 32 }));
        }
    }
}

TEST(DrawImageEncode, EveryEncoderRoundTripsWithinItsLoss)
{
    struct Case {
        const char* name;
        Guid encoder;
        Guid format;
        bool alpha;
        int32_t tolerance;
        const char* identified;
    };
    const Case cases[] = {
        { "PNG keeps every value", pngEncoder, ImageFormatPNG, true, 1, "PNG" },
        { "BMP with alpha", bmpEncoder, ImageFormatBMP, true, 1, "BMP" },
        { "BMP opaque", bmpEncoder, ImageFormatBMP, false, 0, "BMP3" }, // ImageMagick's name for v3 headers
        { "TIFF with alpha", tiffEncoder, ImageFormatTIFF, true, 2, "TIFF" },
        { "JPEG loses a little", jpegEncoder, ImageFormatJPEG, false, 48, "JPEG" },
        // Few colours: the GIF palette holds them exactly.
        { "GIF", gifEncoder, ImageFormatGIF, false, 0, "GIF" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> source = testPicture(24, 16, c.alpha);
        if (c.encoder == gifEncoder)
            for (uint32_t& p : source)
                p = (p >> 16 & 0xFF) > 128 ? 0xFFDC0000 : 0xFF1E3C5A;
        ImageGuard original { load(pngOf(24, 16, source)) };
        const Bytes encoded = saveToBytes(original.image, c.encoder);
        ASSERT_FALSE(encoded.empty());
        ImageGuard back { load(encoded) };
        Guid format;
        ASSERT_EQ(gdipGetImageRawFormat(back.image, format), GpStatus::Ok);
        EXPECT_EQ(format, c.format);
        float w = 0, h = 0;
        ASSERT_EQ(gdipGetImageDimension(back.image, w, h), GpStatus::Ok);
        EXPECT_EQ(w, 24);
        EXPECT_EQ(h, 16);
        EXPECT_LE(largestDifference(pixelsOf(back.image), pixelsOf(original.image)), c.tolerance);
        if (auto seen = identify(encoded)) {
            EXPECT_EQ(*seen, std::string(c.identified) + " 24x16\n");
        }
    }
}

TEST(DrawImageEncode, JpegQualityChangesTheSizeAndOtherParametersAreHonoured)
{
    ImageGuard image { load(pngOf(64, 64, testPicture(64, 64, false))) };
    std::vector<size_t> sizes;
    for (uint32_t quality : { 5u, 50u, 95u }) {
        LongParameters parameters { { EncoderQuality, quality } };
        sizes.push_back(saveToBytes(image.image, jpegEncoder, parameters.get()).size());
    }
    EXPECT_LT(sizes[0], sizes[1]);
    EXPECT_LT(sizes[1], sizes[2]);
    LongParameters tooHigh { { EncoderQuality, 101 } };
    EXPECT_TRUE(saveToBytes(image.image, jpegEncoder, tooHigh.get()).empty());

    // Rotation turns the saved picture; the source stays as it was.
    ImageGuard wide { load(pngOf(8, 4, testPicture(8, 4, false))) };
    LongParameters turn { { EncoderTransformation, EncoderValueTransformRotate90 } };
    ImageGuard turned { load(saveToBytes(wide.image, jpegEncoder, turn.get())) };
    float w = 0, h = 0;
    ASSERT_EQ(gdipGetImageDimension(turned.image, w, h), GpStatus::Ok);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 8);

    // TIFF colour depth and compression show in what the file says it is.
    struct Depth {
        uint32_t depth;
        uint32_t compression;
        PixelFormat format;
    };
    for (Depth d : { Depth { 1, EncoderValueCompressionCCITT4, PixelFormat1bppIndexed },
             Depth { 4, EncoderValueCompressionNone, PixelFormat4bppIndexed },
             Depth { 8, EncoderValueCompressionLZW, PixelFormat8bppIndexed },
             Depth { 24, EncoderValueCompressionNone, PixelFormat24bppRGB },
             Depth { 32, EncoderValueCompressionLZW, PixelFormat32bppARGB } }) {
        SCOPED_TRACE(d.depth);
        LongParameters parameters { { EncoderColorDepth, d.depth }, { EncoderCompression, d.compression } };
        const Bytes tiff = saveToBytes(image.image, tiffEncoder, parameters.get());
        ImageGuard back { load(tiff) };
        PixelFormat format = 0;
        ASSERT_EQ(gdipGetImagePixelFormat(back.image, format), GpStatus::Ok);
        EXPECT_EQ(format, d.format);
    }
    LongParameters badDepth { { EncoderColorDepth, 16 } };
    EXPECT_TRUE(saveToBytes(image.image, tiffEncoder, badDepth.get()).empty());
}

TEST(DrawImageEncode, UnknownEncoderWritesNothing)
{
    ImageGuard image { load(pngOf(2, 2, std::vector<uint32_t>(4, 0xFF102030))) };
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quorlin-unknown-encoder.bin";
    std::filesystem::remove(path);
    EXPECT_EQ(
        gdipSaveImageToFile(image.image, path.u16string(), ImageFormatPNG, nullptr), GpStatus::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(gdipSaveImageToFile(image.image, u"", pngEncoder, nullptr), GpStatus::InvalidParameter);
    EXPECT_EQ(gdipSaveImageToFile(image.image, u"/nonexistent-dir/x.png", pngEncoder, nullptr),
        GpStatus::Win32Error);
    EXPECT_EQ(gdipSaveImageToFile(GpImage { 99999999 }, path.u16string(), pngEncoder, nullptr),
        GpStatus::InvalidParameter);
    EXPECT_EQ(gdipSaveAdd(image.image, nullptr), GpStatus::WrongState);
}

struct MultiFrameCase {
    const char* name;
    Guid encoder;
    Guid dimension;
    const char* identified;
};

TEST(DrawImageEncode, MultiFrameGifAndTiffKeepFramesAndDelays)
{
    for (const MultiFrameCase& c : { MultiFrameCase { "GIF", gifEncoder, FrameDimensionTime, "GIF" },
             MultiFrameCase { "TIFF", tiffEncoder, FrameDimensionPage, "TIFF" } }) {
        SCOPED_TRACE(c.name);
        const uint32_t colours[3] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF };
        ImageGuard frames[3];
        for (int i = 0; i < 3; ++i) {
            frames[i].image = load(pngOf(6, 4, std::vector<uint32_t>(24, colours[i])));
            uint32_t delay = uint32_t(10 * (i + 1));
            PropertyItem item { PropertyTagFrameDelay, 4, ValueTypeLong, &delay };
            ASSERT_EQ(gdipSetPropertyItem(frames[i].image, &item), GpStatus::Ok);
        }
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "quorlin-multi-frame.bin";
        LongParameters multi { { EncoderSaveFlag, EncoderValueMultiFrame } };
        ASSERT_EQ(
            gdipSaveImageToFile(frames[0].image, path.u16string(), c.encoder, multi.get()), GpStatus::Ok);
        LongParameters next { { EncoderSaveFlag,
            c.encoder == gifEncoder ? EncoderValueFrameDimensionTime : EncoderValueFrameDimensionPage } };
        ASSERT_EQ(gdipSaveAddImage(frames[0].image, frames[1].image, next.get()), GpStatus::Ok);
        ASSERT_EQ(gdipSaveAddImage(frames[0].image, frames[2].image, next.get()), GpStatus::Ok);
        LongParameters flush { { EncoderSaveFlag, EncoderValueFlush } };
        ASSERT_EQ(gdipSaveAdd(frames[0].image, flush.get()), GpStatus::Ok);
        EXPECT_EQ(gdipSaveAdd(frames[0].image, flush.get()), GpStatus::WrongState) << "the file is closed";

        Bytes bytes;
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            int ch;
            while ((ch = std::fgetc(file)) != EOF)
                bytes.push_back(uint8_t(ch));
            std::fclose(file);
        }
        std::filesystem::remove(path);
        ImageGuard back { load(bytes) };
        uint32_t dimensions = 0;
        ASSERT_EQ(gdipImageGetFrameDimensionsCount(back.image, dimensions), GpStatus::Ok);
        ASSERT_EQ(dimensions, 1u);
        Guid dimension;
        ASSERT_EQ(gdipImageGetFrameDimensionsList(back.image, &dimension, 1), GpStatus::Ok);
        EXPECT_EQ(dimension, c.dimension);
        uint32_t count = 0;
        ASSERT_EQ(gdipImageGetFrameCount(back.image, c.dimension, count), GpStatus::Ok);
        EXPECT_EQ(count, 3u);
        for (uint32_t i = 0; i < 3; ++i) {
            ASSERT_EQ(gdipImageSelectActiveFrame(back.image, c.dimension, i), GpStatus::Ok);
            EXPECT_EQ(pixelsOf(back.image), std::vector<uint32_t>(24, colours[i])) << i;
        }
        EXPECT_EQ(gdipImageSelectActiveFrame(back.image, c.dimension, 3), GpStatus::InvalidParameter);
        if (c.encoder == gifEncoder) {
            uint32_t size = 0;
            ASSERT_EQ(gdipGetPropertyItemSize(back.image, PropertyTagFrameDelay, size), GpStatus::Ok);
            std::vector<uint64_t> buffer(size / 8 + 1);
            auto* item = reinterpret_cast<PropertyItem*>(buffer.data());
            ASSERT_EQ(gdipGetPropertyItem(back.image, PropertyTagFrameDelay, size, item), GpStatus::Ok);
            ASSERT_EQ(item->length, 12u);
            const auto* delays = static_cast<const uint32_t*>(item->value);
            EXPECT_EQ(std::vector<uint32_t>(delays, delays + 3), (std::vector<uint32_t> { 10, 20, 30 }));
        }
        if (auto seen = identify(bytes)) {
            EXPECT_EQ(*seen,
                std::string(c.identified) + " 6x4\n" + c.identified + " 6x4\n" + c.identified + " 6x4\n");
        }
    }
}

// An 8-bit palette PNG (20 entries: four used, one of them half transparent, then
// greys) written with libpng.
Bytes palettePng()
{
    png_image writer {};
    writer.version = PNG_IMAGE_VERSION;
    writer.width = 4;
    writer.height = 1;
    writer.format = PNG_FORMAT_RGBA_COLORMAP;
    writer.colormap_entries = 20;
    uint8_t colourMap[80] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128 };
    for (int i = 4; i < 20; ++i)
        for (int k = 0; k < 4; ++k)
            colourMap[i * 4 + k] = k == 3 ? 255 : uint8_t(i * 10);
    const uint8_t indices[4] = { 0, 1, 2, 3 };
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&writer, nullptr, &size, 0, indices, 0, colourMap);
    Bytes bytes(size);
    png_image_write_to_memory(&writer, bytes.data(), &size, 0, indices, 0, colourMap);
    bytes.resize(size);
    return bytes;
}

TEST(DrawImageMetadata, PaletteOfAnEightBitPngAndSettingIt)
{
    ImageGuard image { load(palettePng()) };
    PixelFormat format = 0;
    ASSERT_EQ(gdipGetImagePixelFormat(image.image, format), GpStatus::Ok);
    EXPECT_EQ(format, PixelFormat8bppIndexed);
    int32_t size = 0;
    ASSERT_EQ(gdipGetImagePaletteSize(image.image, size), GpStatus::Ok);
    ASSERT_EQ(size, 8 + 4 * 20);
    std::vector<uint32_t> buffer(size_t(size) / 4);
    auto* palette = reinterpret_cast<ColorPalette*>(buffer.data());
    EXPECT_EQ(gdipGetImagePalette(image.image, palette, size + 4), GpStatus::InvalidParameter);
    ASSERT_EQ(gdipGetImagePalette(image.image, palette, size), GpStatus::Ok);
    EXPECT_EQ(palette->count, 20u);
    EXPECT_EQ(palette->flags, PaletteFlagsHasAlpha);
    const uint32_t* entries = palette->entries;
    EXPECT_EQ(std::vector<uint32_t>(entries, entries + 4),
        (std::vector<uint32_t> { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF }));

    // A new palette repaints the pixels by index.
    std::vector<uint32_t> replacement = { 0, 4, 0xFF000000, 0xFF111111, 0xFF222222, 0xFF333333 };
    ASSERT_EQ(
        gdipSetImagePalette(image.image, reinterpret_cast<ColorPalette*>(replacement.data())), GpStatus::Ok);
    EXPECT_EQ(
        pixelsOf(image.image), (std::vector<uint32_t> { 0xFF000000, 0xFF111111, 0xFF222222, 0xFF333333 }));
    // The PNG writer keeps an indexed picture indexed.
    ImageGuard back { load(saveToBytes(image.image, pngEncoder)) };
    ASSERT_EQ(gdipGetImagePixelFormat(back.image, format), GpStatus::Ok);
    EXPECT_EQ(format, PixelFormat8bppIndexed);

    ImageGuard truecolour { load(pngOf(2, 2, std::vector<uint32_t>(4, 0xFF102030))) };
    ASSERT_EQ(gdipGetImagePaletteSize(truecolour.image, size), GpStatus::Ok);
    EXPECT_EQ(size, int32_t(sizeof(ColorPalette)));
}

// A 2 x 1 16-bit RGBA PNG with gAMA, cHRM, pHYs and texts, written with libpng.
Bytes sixteenBitPngWithChunks()
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t length) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, 2, 1, 16, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_set_gAMA_fixed(png, info, 45455);
    png_set_cHRM_fixed(png, info, 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000);
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER); // 96 dpi
    png_text texts[2] = {};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = const_cast<char*>("Title");
    texts[0].text = const_cast<char*>("Radio");
    texts[1].compression = PNG_TEXT_COMPRESSION_zTXt;
    texts[1].key = const_cast<char*>("Author");
    texts[1].text = const_cast<char*>("Quorlin");
    png_set_text(png, info, texts, 2);
    png_write_info(png, info);
    png_set_swap(png);
    uint16_t row[8] = { 65535, 0, 0, 65535, 0, 0, 65535, 32768 };
    png_write_row(png, reinterpret_cast<png_bytep>(row));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::optional<Bytes> propertyOf(GpImage image, uint32_t id, uint16_t* type = nullptr)
{
    uint32_t size = 0;
    if (gdipGetPropertyItemSize(image, id, size) != GpStatus::Ok)
        return std::nullopt;
    std::vector<uint64_t> buffer(size / 8 + 1);
    auto* item = reinterpret_cast<PropertyItem*>(buffer.data());
    if (gdipGetPropertyItem(image, id, size, item) != GpStatus::Ok)
        return std::nullopt;
    if (type)
        *type = item->type;
    const auto* value = static_cast<const uint8_t*>(item->value);
    return value ? Bytes(value, value + item->length) : Bytes {};
}

uint32_t word(const Bytes& bytes, size_t index)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + index * 4, 4);
    return v;
}

TEST(DrawImageMetadata, PngReportsItsFormatChunksAndFlags)
{
    ImageGuard image { load(sixteenBitPngWithChunks()) };
    PixelFormat format = 0;
    ASSERT_EQ(gdipGetImagePixelFormat(image.image, format), GpStatus::Ok);
    EXPECT_EQ(format, PixelFormat64bppARGB);
    float dpi = 0;
    ASSERT_EQ(gdipGetImageHorizontalResolution(image.image, dpi), GpStatus::Ok);
    EXPECT_NEAR(dpi, 96.012, 0.01);
    uint32_t flags = 0;
    ASSERT_EQ(gdipGetImageFlags(image.image, flags), GpStatus::Ok);
    EXPECT_EQ(flags,
        ImageFlagsColorSpaceRGB | ImageFlagsHasAlpha | ImageFlagsHasRealDPI | ImageFlagsHasRealPixelSize
            | ImageFlagsReadOnly);
    const std::optional<Bytes> gamma = propertyOf(image.image, PropertyTagGamma);
    ASSERT_TRUE(gamma);
    EXPECT_EQ(word(*gamma, 0), 100000u);
    EXPECT_EQ(word(*gamma, 1), 45455u);
    const std::optional<Bytes> white = propertyOf(image.image, PropertyTagWhitePoint);
    ASSERT_TRUE(white && white->size() == 16);
    EXPECT_EQ(word(*white, 0), 31270u);
    EXPECT_EQ(word(*white, 1), 100000u);
    ASSERT_TRUE(propertyOf(image.image, PropertyTagPrimaryChromaticities));
    EXPECT_EQ(propertyOf(image.image, PropertyTagPrimaryChromaticities)->size(), 48u);
    EXPECT_EQ(propertyOf(image.image, PropertyTagImageTitle), (Bytes { 'R', 'a', 'd', 'i', 'o', 0 }));
    EXPECT_EQ(propertyOf(image.image, PropertyTagArtist), (Bytes { 'Q', 'u', 'o', 'r', 'l', 'i', 'n', 0 }));
    // A property the image lacks.
    uint32_t size = 7;
    EXPECT_EQ(gdipGetPropertyItemSize(image.image, PropertyTagExifDTOrig, size), GpStatus::PropertyNotFound);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(gdipRemovePropertyItem(image.image, PropertyTagExifDTOrig), GpStatus::PropertyNotFound);
    // The id list names each property once.
    uint32_t count = 0;
    ASSERT_EQ(gdipGetPropertyCount(image.image, count), GpStatus::Ok);
    std::vector<uint32_t> ids(count);
    EXPECT_EQ(gdipGetPropertyIdList(image.image, count + 1, ids.data()), GpStatus::InvalidParameter);
    ASSERT_EQ(gdipGetPropertyIdList(image.image, count, ids.data()), GpStatus::Ok);
    EXPECT_NE(std::find(ids.begin(), ids.end(), PropertyTagGamma), ids.end());
    ASSERT_EQ(gdipRemovePropertyItem(image.image, PropertyTagGamma), GpStatus::Ok);
    EXPECT_FALSE(propertyOf(image.image, PropertyTagGamma));
}

// Inserts an Exif APP1 segment (little-endian TIFF: Make, Orientation, and an Exif
// IFD with DateTimeOriginal) right after the JPEG's start marker.
Bytes withExif(const Bytes& jpeg)
{
    Bytes tiff = { 'I', 'I', 42, 0, 8, 0, 0, 0 };
    auto u16 = [&tiff](uint16_t v) {
        tiff.push_back(uint8_t(v));
        tiff.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    };
    // IFD0 at 8: 3 entries (2 + 36 bytes) and the next offset, then its data at 50.
    u16(3);
    u16(0x010F), u16(2), u32(8), u32(50); // Make, 8 ASCII bytes at 50
    u16(0x0112), u16(3), u32(1), u32(6); // Orientation 6, inline
    u16(0x8769), u16(4), u32(1), u32(58); // Exif IFD at 58
    u32(0);
    for (char c : std::string("Quorlin\0", 8))
        tiff.push_back(uint8_t(c));
    // Exif IFD at 58: one entry, then 20 bytes of date at 76.
    u16(1);
    u16(0x9003), u16(2), u32(20), u32(76);
    u32(0);
    for (char c : std::string("2024:01:02 03:04:05\0", 20))
        tiff.push_back(uint8_t(c));
    Bytes app1 = { 'E', 'x', 'i', 'f', 0, 0 };
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.push_back(0xFF);
    out.push_back(0xE1);
    out.push_back(uint8_t((app1.size() + 2) >> 8));
    out.push_back(uint8_t(app1.size() + 2));
    out.insert(out.end(), app1.begin(), app1.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

TEST(DrawImageMetadata, JpegExifBecomesPropertyItems)
{
    ImageGuard source { load(pngOf(8, 8, testPicture(8, 8, false))) };
    ImageGuard image { load(withExif(saveToBytes(source.image, jpegEncoder))) };
    uint16_t type = 0;
    EXPECT_EQ(propertyOf(image.image, PropertyTagEquipMake, &type),
        (Bytes { 'Q', 'u', 'o', 'r', 'l', 'i', 'n', 0 }));
    EXPECT_EQ(type, ValueTypeASCII);
    const std::optional<Bytes> orientation = propertyOf(image.image, PropertyTagOrientation, &type);
    ASSERT_TRUE(orientation && orientation->size() == 2);
    EXPECT_EQ(type, ValueTypeShort);
    EXPECT_EQ((*orientation)[0] | (*orientation)[1] << 8, 6);
    const std::optional<Bytes> date = propertyOf(image.image, PropertyTagExifDTOrig);
    ASSERT_TRUE(date);
    EXPECT_EQ(std::string(date->begin(), date->end() - 1), "2024:01:02 03:04:05");
    PixelFormat format = 0;
    ASSERT_EQ(gdipGetImagePixelFormat(image.image, format), GpStatus::Ok);
    EXPECT_EQ(format, PixelFormat24bppRGB);
    uint32_t flags = 0;
    ASSERT_EQ(gdipGetImageFlags(image.image, flags), GpStatus::Ok);
    EXPECT_EQ(flags, 77960u) << "read-only, real DPI and size, YCbCr, partially scalable";
}

TEST(DrawImageMetadata, CloneRotateThumbnailAndBounds)
{
    // Red, green / blue, white.
    ImageGuard image { load(pngOf(2, 1, { 0xFFFF0000, 0xFF00FF00 })) };
    ImageGuard copy;
    ASSERT_EQ(gdipCloneImage(image.image, copy.image), GpStatus::Ok);
    ASSERT_EQ(gdipImageRotateFlip(image.image, RotateFlipType::Rotate90FlipNone), GpStatus::Ok);
    RectF bounds;
    GpUnit unit = GpUnit::World;
    ASSERT_EQ(gdipGetImageBounds(image.image, bounds, unit), GpStatus::Ok);
    EXPECT_EQ(unit, GpUnit::Pixel);
    EXPECT_EQ(bounds.width, 1);
    EXPECT_EQ(bounds.height, 2);
    EXPECT_EQ(pixelsOf(image.image), (std::vector<uint32_t> { 0xFFFF0000, 0xFF00FF00 }));
    ASSERT_EQ(gdipImageRotateFlip(copy.image, RotateFlipType::RotateNoneFlipX), GpStatus::Ok);
    EXPECT_EQ(pixelsOf(copy.image), (std::vector<uint32_t> { 0xFF00FF00, 0xFFFF0000 }))
        << "the clone is its own";
    EXPECT_EQ(gdipImageRotateFlip(copy.image, static_cast<RotateFlipType>(8)), GpStatus::InvalidParameter);

    ImageGuard thumbnail;
    ASSERT_EQ(gdipGetImageThumbnail(copy.image, 0, 0, thumbnail.image), GpStatus::Ok);
    float w = 0, h = 0;
    ASSERT_EQ(gdipGetImageDimension(thumbnail.image, w, h), GpStatus::Ok);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 120);
    Guid format;
    ASSERT_EQ(gdipGetImageRawFormat(thumbnail.image, format), GpStatus::Ok);
    EXPECT_EQ(format, ImageFormatMemoryBMP);
    ImageType type = ImageType::Unknown;
    ASSERT_EQ(gdipGetImageType(thumbnail.image, type), GpStatus::Ok);
    EXPECT_EQ(type, ImageType::Bitmap);
    GpImage none {};
    EXPECT_EQ(gdipGetImageThumbnail(copy.image, 0, 5, none), GpStatus::InvalidParameter);
}

// The bytes of a little-endian classic TIFF whose IFD list loops and whose one
// property claims a huge count.
Bytes loopingTiff()
{
    ImageGuard image { load(pngOf(3, 2, std::vector<uint32_t>(6, 0xFF336699))) };
    LongParameters none { { EncoderCompression, EncoderValueCompressionNone } };
    Bytes tiff = saveToBytes(image.image, tiffEncoder, none.get());
    uint32_t ifd = 0;
    std::memcpy(&ifd, tiff.data() + 4, 4);
    uint16_t entries = 0;
    std::memcpy(&entries, tiff.data() + ifd, 2);
    // The next-IFD offset points back at the IFD itself.
    std::memcpy(tiff.data() + ifd + 2 + entries * 12, &ifd, 4);
    return tiff;
}

TEST(DrawImageDecode, HostileFilesOfTheNewFormatsGiveAStatus)
{
    const Bytes looping = loopingTiff();
    ImageGuard loopImage;
    // libtiff refuses the second visit of the IFD; the first page is read.
    const GpStatus loopStatus = gdipLoadImageFromBytes(looping, loopImage.image);
    if (loopStatus == GpStatus::Ok) {
        uint32_t pages = 0;
        ASSERT_EQ(gdipImageGetFrameCount(loopImage.image, FrameDimensionPage, pages), GpStatus::Ok);
        EXPECT_EQ(pages, 1u);
    }
    Bytes hugeCount = looping;
    uint32_t ifd = 0;
    std::memcpy(&ifd, hugeCount.data() + 4, 4);
    const uint32_t huge = 0x40000000;
    std::memcpy(hugeCount.data() + ifd + 2 + 4, &huge, 4); // first entry's count
    ImageGuard hugeImage;
    (void)gdipLoadImageFromBytes(hugeCount, hugeImage.image);

    ImageGuard source { load(pngOf(16, 16, testPicture(16, 16, false))) };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    for (const Guid& encoder : { gifEncoder, tiffEncoder, bmpEncoder }) {
        const Bytes good = saveToBytes(source.image, encoder);
        for (size_t cut : { size_t(8), size_t(20), good.size() / 2, good.size() - 2 })
            cases.push_back({ "cut short", Bytes(good.begin(), good.begin() + std::min(cut, good.size())) });
        Bytes bigger = good;
        if (encoder == bmpEncoder)
            std::memset(bigger.data() + 18, 0x7F, 8); // width and height
        else if (encoder == gifEncoder)
            std::memset(bigger.data() + 6, 0xFF, 4); // logical screen
        cases.push_back({ "declares a huge size", bigger });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpImage image {};
        const GpStatus status = gdipLoadImageFromBytes(c.bytes, image);
        if (status == GpStatus::Ok)
            (void)gdipDisposeImage(image);
        else
            EXPECT_TRUE(status == GpStatus::UnknownImageFormat || status == GpStatus::OutOfMemory)
                << int(status);
    }
}

} // namespace
} // namespace plattest
