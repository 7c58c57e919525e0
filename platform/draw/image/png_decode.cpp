// PNG reading with libpng from a byte block: every colour type and bit depth becomes
// premultiplied ARGB32; the palette, resolution, gamma, chromaticities and texts
// become what the drawing API reports about the picture. Called through image_codecs.h by decodeImage and
// readImageHeader. libpng reports errors by longjmp, so the two functions that call
// setjmp hold only plain values; everything with a destructor lives in their callers.
#include "platform/draw/image/draw_image_types.h"
#include "platform/draw/image/image_codecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <png.h>

namespace plat::codec {

namespace {

constexpr size_t signatureSize = 8;
constexpr size_t chunkFrameSize = 12; // length, type, CRC
// Deflate turns one compressed byte into at most 1032 bytes (a 258-byte match coded in
// two bits), so n bytes of image data can never inflate past 1032 * n.
constexpr uint64_t deflateMostExpansion = 1032;
// The ancillary chunks we keep (palette, transparency) are tiny; nothing one chunk
// asks libpng to allocate may exceed this.
constexpr png_alloc_size_t chunkMemoryLimit = png_alloc_size_t(1) << 20;
// Metadata that drawing as stored never needs and nothing reports (colour profiles,
// suggested palettes, Exif): skipped unread, so none of it is inflated or allocated.
// Texts are kept (compressed ones inflate within chunkMemoryLimit).
constexpr png_byte ignoredChunks[] = "iCCP\0sPLT\0eXIf";
constexpr int ignoredChunkCount = sizeof ignoredChunks / 5;

uint32_t bigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// What the chunk frames say, read before libpng sees the bytes so that a picture its
// data cannot fill is refused before anything is allocated. CRCs are libpng's job.
struct ChunkLayout {
    bool complete = false; // every chunk up to and including IEND is present
    bool headerFirst = false; // the first chunk is a 13-byte IHDR
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t imageDataBytes = 0; // total length of the IDAT chunks
};

ChunkLayout scanChunks(std::span<const uint8_t> bytes)
{
    ChunkLayout layout;
    // Each step moves on by at least a frame: at most size / 12 steps.
    for (size_t at = signatureSize; bytes.size() - at >= 8;) {
        const uint32_t length = bigEndian32(&bytes[at]);
        const uint8_t* type = &bytes[at + 4];
        if (bytes.size() - at < chunkFrameSize || bytes.size() - at - chunkFrameSize < length)
            break; // cut short inside this chunk
        if (at == signatureSize && length == 13 && std::memcmp(type, "IHDR", 4) == 0) {
            layout.headerFirst = true;
            layout.width = bigEndian32(type + 4);
            layout.height = bigEndian32(type + 8);
        }
        if (std::memcmp(type, "IDAT", 4) == 0)
            layout.imageDataBytes += length;
        if (std::memcmp(type, "IEND", 4) == 0) {
            layout.complete = true;
            break;
        }
        at += chunkFrameSize + length;
    }
    return layout;
}

// Bytes the inflated image data must hold: every row of every pass with its filter
// byte. Passes of an interlaced picture that have no pixels have no rows either.
uint64_t inflatedImageBytes(uint32_t width, uint32_t height, int bitsPerPixel, bool interlaced)
{
    auto rowsBytes = [bitsPerPixel](uint64_t columns, uint64_t rows) -> uint64_t {
        if (columns == 0 || rows == 0)
            return 0;
        return rows * (1 + (columns * uint64_t(bitsPerPixel) + 7) / 8);
    };
    if (!interlaced)
        return rowsBytes(width, height);
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass)
        total += rowsBytes(PNG_PASS_COLS(width, pass), PNG_PASS_ROWS(height, pass));
    return total;
}

struct PngJob {
    explicit PngJob(std::span<const uint8_t> data)
        : bytes(data)
    {
    }
    ~PngJob()
    {
        if (png)
            png_destroy_read_struct(&png, &info, nullptr);
    }
    PngJob(const PngJob&) = delete;
    PngJob& operator=(const PngJob&) = delete;

    DecodeStatus failure() const
    {
        return allocationFailed ? DecodeStatus::OutOfMemory : DecodeStatus::Corrupt;
    }

    std::span<const uint8_t> bytes;
    size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool allocationFailed = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    int channels = 0;
    bool transparentColour = false; // a tRNS chunk was read and kept
    // The palette with the tRNS alphas, as the file has them (non-premultiplied ARGB),
    // taken before the transformations to RGBA replace them.
    std::vector<uint32_t> palette;
};

PngJob& jobOf(png_structp png) { return *static_cast<PngJob*>(png_get_io_ptr(png)); }

void readFromBlock(png_structp png, png_bytep data, size_t length)
{
    PngJob& job = jobOf(png);
    if (length > job.bytes.size() - job.position)
        png_error(png, "cut short");
    std::memcpy(data, job.bytes.data() + job.position, length);
    job.position += length;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onPngWarning(png_structp, png_const_charp) { }

png_voidp allocateForPng(png_structp png, png_alloc_size_t size)
{
    void* block = std::malloc(size);
    if (!block)
        static_cast<PngJob*>(png_get_mem_ptr(png))->allocationFailed = true;
    return block;
}

void freeForPng(png_structp, png_voidp block) { std::free(block); }

// Everything before the image data: signature, IHDR, PLTE, tRNS. Plain values only
// in this frame (libpng longjmps back into it).
DecodeStatus readInfo(PngJob& job)
{
    if (setjmp(png_jmpbuf(job.png)))
        return job.failure();
    png_set_read_fn(job.png, &job, readFromBlock);
    png_set_user_limits(job.png, maxImageSide, maxImageSide);
    png_set_chunk_malloc_max(job.png, chunkMemoryLimit);
    // A bad CRC on a critical chunk is an error; on an ancillary chunk the chunk is
    // dropped and reading goes on.
    png_set_crc_action(job.png, PNG_CRC_DEFAULT, PNG_CRC_WARN_DISCARD);
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, ignoredChunks, ignoredChunkCount);
    png_read_info(job.png, job.info);
    png_get_IHDR(job.png, job.info, &job.width, &job.height, &job.bitDepth, &job.colourType, &job.interlace,
        nullptr, nullptr);
    job.channels = png_get_channels(job.png, job.info);
    job.transparentColour = png_get_valid(job.png, job.info, PNG_INFO_tRNS) != 0;
    png_colorp entries = nullptr;
    int count = 0;
    if (job.colourType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(job.png, job.info, &entries, &count)
        && entries) {
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_color_16p colour = nullptr;
        if (job.transparentColour)
            png_get_tRNS(job.png, job.info, &alphas, &alphaCount, &colour);
        job.palette.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            const uint32_t a = alphas && i < alphaCount ? alphas[i] : 255;
            job.palette.push_back(
                a << 24 | uint32_t(entries[i].red) << 16 | entries[i].green << 8 | entries[i].blue);
        }
    }
    return DecodeStatus::Ok;
}

// Turns any colour type and depth into 8-bit R, G, B, A bytes, reads every row of
// every pass into `rows`, then reads on to IEND. Plain values only in this frame.
DecodeStatus readRows(PngJob& job, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(job.png)))
        return job.failure();
    if (job.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(job.png);
    if (job.colourType == PNG_COLOR_TYPE_GRAY && job.bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(job.png);
    if (job.transparentColour)
        png_set_tRNS_to_alpha(job.png);
    if (job.bitDepth == 16)
        png_set_scale_16(job.png); // rounds: (v * 255 + 32767) / 65535
    if ((job.colourType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(job.png);
    if ((job.colourType & PNG_COLOR_MASK_ALPHA) == 0 && !job.transparentColour)
        png_set_filler(job.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);
    if (png_get_rowbytes(job.png, job.info) != size_t(job.width) * 4)
        return DecodeStatus::Corrupt;
    png_read_image(job.png, rows);
    png_read_end(job.png, job.info);
    return DecodeStatus::Ok;
}

// R, G, B, A bytes in each word become premultiplied native ARGB, in place.
void premultiplyRgba(std::vector<uint32_t>& pixels)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = bytes + 4 * i;
        uint32_t red = p[0], green = p[1], blue = p[2];
        const uint32_t alpha = p[3];
        if (alpha != 255) {
            // Exact rounding of c * a / 255, as Cairo's own compositing does.
            red = (red * alpha + 127) / 255;
            green = (green * alpha + 127) / 255;
            blue = (blue * alpha + 127) / 255;
        }
        pixels[i] = alpha << 24 | red << 16 | green << 8 | blue;
    }
}

// The property a text keyword is reported as; 0 for keywords with none.
uint32_t textTag(std::string_view keyword)
{
    struct Entry {
        std::string_view keyword;
        uint32_t tag;
    };
    constexpr Entry entries[] = {
        { "Title", PropertyTagImageTitle },
        { "Author", PropertyTagArtist },
        { "Description", PropertyTagImageDescription },
        { "Copyright", PropertyTagCopyright },
        { "Software", PropertyTagSoftwareUsed },
        { "Creation Time", PropertyTagDateTime },
        { "Source", PropertyTagEquipModel },
    };
    for (const Entry& e : entries)
        if (e.keyword == keyword)
            return e.tag;
    return 0;
}

uint32_t pixelFormatOf(const PngJob& job)
{
    const bool alpha = (job.colourType & PNG_COLOR_MASK_ALPHA) != 0 || job.transparentColour;
    if (job.colourType == PNG_COLOR_TYPE_PALETTE)
        return job.bitDepth == 1 ? PixelFormat1bppIndexed
            : job.bitDepth <= 4  ? PixelFormat4bppIndexed
                                 : PixelFormat8bppIndexed;
    if (job.bitDepth == 16)
        return alpha ? PixelFormat64bppARGB : PixelFormat48bppRGB;
    if (alpha)
        return PixelFormat32bppARGB;
    if ((job.colourType & PNG_COLOR_MASK_COLOR) == 0)
        return job.bitDepth == 1 ? PixelFormat1bppIndexed
            : job.bitDepth <= 4  ? PixelFormat4bppIndexed
                                 : PixelFormat8bppIndexed;
    return PixelFormat24bppRGB;
}

// Palette, resolution and the ancillary chunks GDI+ reports, after the whole file
// is read (texts may follow the image data). None of these calls can fail.
void readMetadata(PngJob& job, DecodedImage& image)
{
    image.pixelFormat = pixelFormatOf(job);
    const bool grey = (job.colourType & PNG_COLOR_MASK_COLOR) == 0;
    image.colourSpaceFlags = grey ? ImageFlagsColorSpaceGRAY : ImageFlagsColorSpaceRGB;
    if (job.colourType == PNG_COLOR_TYPE_PALETTE) {
        image.palette = job.palette;
        for (uint32_t entry : image.palette)
            if ((entry >> 24) != 255)
                image.paletteFlags |= PaletteFlagsHasAlpha;
    } else if (image.pixelFormat & PixelFormatIndexed) {
        const int levels = 1 << std::min(job.bitDepth, 8);
        for (int i = 0; i < levels; ++i) {
            const uint32_t v = uint32_t(i * 255 / (levels - 1));
            image.palette.push_back(0xFF000000u | v << 16 | v << 8 | v);
        }
        image.paletteFlags = PaletteFlagsGrayScale;
    }
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    if (png_get_pHYs(job.png, job.info, &resX, &resY, &unit)) {
        DecodedProperty unitProperty { PropertyTagPixelUnit, ValueTypeByte, { uint8_t(unit) } };
        image.properties.push_back(unitProperty);
        DecodedProperty x { PropertyTagPixelPerUnitX, ValueTypeLong, {} };
        appendUint32(x.value, resX);
        image.properties.push_back(x);
        DecodedProperty y { PropertyTagPixelPerUnitY, ValueTypeLong, {} };
        appendUint32(y.value, resY);
        image.properties.push_back(y);
        if (unit == PNG_RESOLUTION_METER && resX > 0 && resY > 0) {
            image.dpiX = resX * 0.0254;
            image.dpiY = resY * 0.0254;
        }
    }
    png_fixed_point gamma = 0;
    if (png_get_gAMA_fixed(job.png, job.info, &gamma) && gamma > 0)
        image.properties.push_back(rationalProperty(PropertyTagGamma, { 100000, uint32_t(gamma) }));
    png_fixed_point wx = 0, wy = 0, rx = 0, ry = 0, gx = 0, gy = 0, bx = 0, by = 0;
    if (png_get_cHRM_fixed(job.png, job.info, &wx, &wy, &rx, &ry, &gx, &gy, &bx, &by)) {
        auto u = [](png_fixed_point v) { return uint32_t(std::max(v, 0)); };
        image.properties.push_back(rationalProperty(PropertyTagWhitePoint, { u(wx), 100000, u(wy), 100000 }));
        image.properties.push_back(rationalProperty(PropertyTagPrimaryChromaticities,
            { u(rx), 100000, u(ry), 100000, u(gx), 100000, u(gy), 100000, u(bx), 100000, u(by), 100000 }));
    }
    png_textp texts = nullptr;
    const int textCount = png_get_text(job.png, job.info, &texts, nullptr);
    for (int i = 0; i < textCount && texts; ++i) {
        const uint32_t tag = texts[i].key ? textTag(texts[i].key) : 0;
        if (tag == 0 || !texts[i].text)
            continue;
        const bool seen = std::any_of(image.properties.begin(), image.properties.end(),
            [tag](const DecodedProperty& p) { return p.id == tag; });
        if (!seen)
            image.properties.push_back(asciiProperty(tag, std::string_view(texts[i].text)));
    }
}

} // namespace

DecodeStatus readPng(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image)
{
    if (bytes.size() < signatureSize || png_sig_cmp(bytes.data(), 0, signatureSize) != 0)
        return DecodeStatus::UnknownFormat;
    const ChunkLayout layout = scanChunks(bytes);
    if (!layout.complete || layout.imageDataBytes == 0)
        return DecodeStatus::Corrupt;
    if (layout.headerFirst) {
        const DecodeStatus declared = checkImageSize(layout.width, layout.height);
        if (declared != DecodeStatus::Ok)
            return declared;
    }

    PngJob job(bytes);
    job.png = png_create_read_struct_2(
        PNG_LIBPNG_VER_STRING, &job, onPngError, onPngWarning, &job, allocateForPng, freeForPng);
    if (job.png)
        job.info = png_create_info_struct(job.png);
    if (!job.info)
        return DecodeStatus::OutOfMemory;
    DecodeStatus status = readInfo(job);
    if (status != DecodeStatus::Ok)
        return status;
    status = checkImageSize(job.width, job.height);
    if (status != DecodeStatus::Ok)
        return status;
    const uint64_t needed = inflatedImageBytes(
        job.width, job.height, job.channels * job.bitDepth, job.interlace != PNG_INTERLACE_NONE);
    if (needed > layout.imageDataBytes * deflateMostExpansion)
        return DecodeStatus::TooLarge;
    if (!image) {
        size = { int32_t(job.width), int32_t(job.height) };
        return DecodeStatus::Ok;
    }

    std::vector<uint32_t> pixels(size_t(job.width) * job.height);
    std::vector<png_bytep> rows(job.height);
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * job.width);
    status = readRows(job, rows.data());
    if (status != DecodeStatus::Ok)
        return status;
    premultiplyRgba(pixels);

    size = { int32_t(job.width), int32_t(job.height) };
    image->width = size.width;
    image->height = size.height;
    image->pixels = std::move(pixels);
    image->format = ImageFormat::Png;
    image->bitsPerChannel = job.bitDepth == 16 ? 16 : 8;
    image->hasAlpha = (job.colourType & PNG_COLOR_MASK_ALPHA) != 0 || job.transparentColour;
    readMetadata(job, *image);
    return DecodeStatus::Ok;
}

} // namespace plat::codec
