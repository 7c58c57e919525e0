// PNG writing with libpng into memory: 8-bit RGB, RGBA or (for pictures from indexed
// files whose colours fit) a palette with transparency, and the resolution as pHYs.
// libpng reports errors by longjmp: the frame that calls setjmp holds plain values.
#include "platform/draw/encoding/image_encode.h"

#include <cmath>
#include <csetjmp>
#include <png.h>

namespace plat::codec {

namespace {

// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void writeToVector(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The vector needs no flushing. With a null flush function libpng would fall back to its default,
// which expects a FILE.
void flushNothing(png_structp) { }

// libpng requires that its error handler does not return, hence the jump.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) { }

// Owns both libpng structs and frees them together on each return from encodePng. The info struct
// may be null when its creation failed.
struct WriteJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteJob()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// The palette, transparency and resolution must be set before png_write_info, which writes them
// ahead of the pixel data. A null indexed means a true colour picture.
bool writeAll(WriteJob& job, const EncodeFrame& frame, int colourType, const IndexedPicture* indexed,
    std::vector<png_bytep>& rows, std::vector<uint8_t>& out)
{
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    png_set_write_fn(job.png, &out, writeToVector, flushNothing);
    png_set_IHDR(job.png, job.info, uint32_t(frame.width), uint32_t(frame.height), 8, colourType,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    if (indexed) {
        for (uint32_t c : indexed->palette) {
            colours.push_back({ png_byte(c >> 16), png_byte(c >> 8), png_byte(c) });
            alphas.push_back(png_byte(c >> 24));
        }
        png_set_PLTE(job.png, job.info, colours.data(), int(colours.size()));
        // tRNS may be shorter than the palette, and entries beyond its end are opaque. Alphas 255,
        // 0, 255, 255 shrink to 255, 0; an opaque palette gets no chunk at all.
        while (!alphas.empty() && alphas.back() == 255)
            alphas.pop_back();
        if (!alphas.empty())
            png_set_tRNS(job.png, job.info, alphas.data(), int(alphas.size()), nullptr);
    }
    // pHYs counts pixels per metre and an inch is 0.0254 m: 96 dpi gives 3780. Without two
    // positive resolutions the chunk is left out.
    if (frame.dpiX > 0 && frame.dpiY > 0)
        png_set_pHYs(job.png, job.info, png_uint_32(std::lround(frame.dpiX / 0.0254)),
            png_uint_32(std::lround(frame.dpiY / 0.0254)), PNG_RESOLUTION_METER);
    png_write_info(job.png, job.info);
    png_write_image(job.png, rows.data());
    png_write_end(job.png, nullptr);
    return true;
}

} // namespace

GpStatus encodePng(const EncodeFrame& frame, const EncodeOptions&, std::vector<uint8_t>& out)
{
    out.clear();
    IndexedPicture indexed;
    // binaryAlpha is false because a PNG palette can hold partial alpha.
    if (frame.indexed)
        indexed = toIndexed(frame, 256, false);
    // The fixed palette that toIndexed falls back to would change colours, so an inexact result is
    // dropped and the picture is written as RGB or RGBA.
    const bool palette = frame.indexed && indexed.exact;
    const bool alpha = hasAlpha(frame);
    const int colourType = palette ? PNG_COLOR_TYPE_PALETTE
        : alpha                    ? PNG_COLOR_TYPE_RGBA
                                   : PNG_COLOR_TYPE_RGB;
    // Bytes per pixel, which must agree with colourType: libpng reads each row by the type in the
    // header.
    const size_t channels = palette ? 1 : alpha ? 4 : 3;
    std::vector<uint8_t> pixels(frame.argb.size() * channels);
    for (size_t i = 0; i < frame.argb.size(); ++i) {
        const uint32_t c = frame.argb[i];
        uint8_t* p = pixels.data() + i * channels;
        if (palette) {
            p[0] = indexed.indices[i];
            continue;
        }
        p[0] = uint8_t(c >> 16);
        p[1] = uint8_t(c >> 8);
        p[2] = uint8_t(c);
        if (alpha)
            p[3] = uint8_t(c >> 24);
    }
    // The rows point into pixels, which must therefore keep its size and outlive the write.
    std::vector<png_bytep> rows(size_t(frame.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = pixels.data() + y * size_t(frame.width) * channels;
    WriteJob job;
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (job.png)
        job.info = png_create_info_struct(job.png);
    // info stays null when png could not be created, so this one test covers both failures.
    if (!job.info)
        return GpStatus::OutOfMemory;
    // A failed write may have left part of a file in out.
    if (!writeAll(job, frame, colourType, palette ? &indexed : nullptr, rows, out)) {
        out.clear();
        return GpStatus::GenericError;
    }
    return GpStatus::Ok;
}

} // namespace plat::codec
