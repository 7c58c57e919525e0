// JPEG reading with libjpeg-turbo from a byte block: baseline and progressive; grey,
// YCbCr, RGB, CMYK and YCCK all become opaque ARGB32; the JFIF density and the Exif
// block (through exif_read.cpp) become resolution and properties. Called through image_codecs.h by
// decodeImage and readImageHeader. libjpeg reports errors through an error manager
// that longjmps, so the functions that call setjmp hold only plain values.
#include "platform/draw/image/draw_image_types.h"
#include "platform/draw/image/image_codecs.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE without including it
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>

namespace plat::codec {

namespace {

// Every scan of a progressive file passes over the whole coefficient buffer again.
// Encoders write about ten; a file with hundreds is a way to burn time, not a picture.
constexpr int mostScans = 500;

// The order of libjpeg's extended colour spaces that lays the bytes out as a native
// ARGB32 word.
constexpr J_COLOR_SPACE nativeArgb = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct JpegErrors {
    jpeg_error_mgr manager; // first member: libjpeg sees only this part
    std::jmp_buf jump;
    DecodeStatus failure = DecodeStatus::Corrupt;
};

struct JpegJob {
    JpegJob() = default;
    ~JpegJob()
    {
        if (created)
            jpeg_destroy_decompress(&decoder);
    }
    JpegJob(const JpegJob&) = delete;
    JpegJob& operator=(const JpegJob&) = delete;

    jpeg_decompress_struct decoder {};
    JpegErrors errors {};
    jpeg_progress_mgr progress {};
    bool created = false;
};

[[noreturn]] void fail(j_common_ptr cinfo, DecodeStatus status)
{
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    errors->failure = status;
    std::longjmp(errors->jump, 1);
}

[[noreturn]] void onJpegError(j_common_ptr cinfo)
{
    switch (cinfo->err->msg_code) {
    case JERR_OUT_OF_MEMORY:
        fail(cinfo, DecodeStatus::OutOfMemory);
    case JERR_IMAGE_TOO_BIG: // a side past libjpeg's own limit, far past ours
        fail(cinfo, DecodeStatus::TooLarge);
    default:
        fail(cinfo, DecodeStatus::Corrupt);
    }
}

// libjpeg only warns when the entropy data runs out or does not decode, and fills the
// rest of the picture with grey; those pictures are corrupt, not half-drawn. Other
// warnings (odd markers, stray bytes between segments) leave the pixels intact.
bool losesPixels(int code)
{
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    default:
        return false;
    }
}

void onJpegMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace messages
    if (losesPixels(cinfo->err->msg_code))
        fail(cinfo, DecodeStatus::Corrupt);
    ++cinfo->err->num_warnings;
}

void onJpegOutput(j_common_ptr) { }

void onJpegProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > mostScans)
        fail(cinfo, DecodeStatus::Corrupt);
}

// Markers up to the first scan. Plain values only in this frame (libjpeg longjmps
// back into it).
DecodeStatus readHeader(JpegJob& job, const uint8_t* data, size_t count)
{
    job.decoder.err = jpeg_std_error(&job.errors.manager);
    job.errors.manager.error_exit = onJpegError;
    job.errors.manager.emit_message = onJpegMessage;
    job.errors.manager.output_message = onJpegOutput;
    if (setjmp(job.errors.jump))
        return job.errors.failure;
    jpeg_create_decompress(&job.decoder);
    job.created = true;
    job.progress.progress_monitor = onJpegProgress;
    job.decoder.progress = &job.progress;
    jpeg_mem_src(&job.decoder, data, count);
    jpeg_save_markers(&job.decoder, JPEG_APP0 + 1, 0xFFFF); // Exif
    jpeg_read_header(&job.decoder, TRUE);
    return DecodeStatus::Ok;
}

// Decodes every scanline into rows of `stride` bytes, then reads on to the end of
// the image. Plain values only in this frame.
DecodeStatus readScanlines(JpegJob& job, uint8_t* pixels, size_t stride)
{
    if (setjmp(job.errors.jump))
        return job.errors.failure;
    jpeg_start_decompress(&job.decoder);
    if (job.decoder.output_width != job.decoder.image_width
        || job.decoder.output_height != job.decoder.image_height || job.decoder.output_components != 4)
        return DecodeStatus::Corrupt;
    while (job.decoder.output_scanline < job.decoder.output_height) {
        JSAMPROW row = pixels + size_t(job.decoder.output_scanline) * stride;
        if (jpeg_read_scanlines(&job.decoder, &row, 1) != 1)
            return DecodeStatus::Corrupt;
    }
    jpeg_finish_decompress(&job.decoder);
    return DecodeStatus::Ok;
}

// The most pixels the entropy data after the first scan header can describe. Each
// 8 x 8 block of a component in a scan costs at least one bit (the shortest Huffman
// code), and a block of a subsampled component covers up to 16 times as many pixels,
// so the bound takes the component whose blocks cover the most.
uint64_t mostPixelsDescribed(const jpeg_decompress_struct& decoder)
{
    int maxH = 1, maxV = 1;
    for (int c = 0; c < decoder.num_components; ++c) {
        maxH = std::max(maxH, decoder.comp_info[c].h_samp_factor);
        maxV = std::max(maxV, decoder.comp_info[c].v_samp_factor);
    }
    uint64_t pixelsPerBlock = 64;
    for (int c = 0; c < decoder.num_components; ++c) {
        const uint64_t share = uint64_t(std::max(1, decoder.comp_info[c].h_samp_factor))
            * uint64_t(std::max(1, decoder.comp_info[c].v_samp_factor));
        pixelsPerBlock = std::max(pixelsPerBlock, (64 * uint64_t(maxH) * uint64_t(maxV) + share - 1) / share);
    }
    return uint64_t(decoder.src->bytes_in_buffer) * 8 * pixelsPerBlock;
}

// CMYK bytes become opaque native ARGB in place. Adobe's files store every channel
// inverted (255 - ink); without the Adobe marker the bytes are plain ink amounts.
void cmykToArgb(std::vector<uint32_t>& pixels, bool adobeInverted)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = bytes + 4 * i;
        uint32_t cyan = p[0], magenta = p[1], yellow = p[2], black = p[3];
        if (!adobeInverted) {
            cyan = 255 - cyan;
            magenta = 255 - magenta;
            yellow = 255 - yellow;
            black = 255 - black;
        }
        const uint32_t red = (cyan * black + 127) / 255;
        const uint32_t green = (magenta * black + 127) / 255;
        const uint32_t blue = (yellow * black + 127) / 255;
        pixels[i] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
}

// Pixel format, colour space, resolution and Exif properties, from what the header
// said. Only plain reads of the decoder's fields: nothing here can fail.
void readMetadata(const jpeg_decompress_struct& decoder, DecodedImage& image)
{
    switch (decoder.jpeg_color_space) {
    case JCS_GRAYSCALE:
        image.pixelFormat = PixelFormat8bppIndexed;
        image.colourSpaceFlags = ImageFlagsColorSpaceGRAY;
        for (uint32_t v = 0; v < 256; ++v)
            image.palette.push_back(0xFF000000u | v << 16 | v << 8 | v);
        image.paletteFlags = PaletteFlagsGrayScale;
        break;
    case JCS_CMYK:
        image.pixelFormat = PixelFormat32bppCMYK;
        image.colourSpaceFlags = ImageFlagsColorSpaceCMYK;
        break;
    case JCS_YCCK:
        image.pixelFormat = PixelFormat32bppCMYK;
        image.colourSpaceFlags = ImageFlagsColorSpaceYCCK;
        break;
    case JCS_RGB:
        image.pixelFormat = PixelFormat24bppRGB;
        image.colourSpaceFlags = ImageFlagsColorSpaceRGB;
        break;
    default:
        image.pixelFormat = PixelFormat24bppRGB;
        image.colourSpaceFlags = ImageFlagsColorSpaceYCBCR;
        break;
    }
    if (decoder.saw_JFIF_marker && decoder.X_density > 0 && decoder.Y_density > 0
        && (decoder.density_unit == 1 || decoder.density_unit == 2)) {
        const double perInch = decoder.density_unit == 2 ? 2.54 : 1.0;
        image.dpiX = decoder.X_density * perInch;
        image.dpiY = decoder.Y_density * perInch;
    }
    for (jpeg_saved_marker_ptr marker = decoder.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < 6
            || std::memcmp(marker->data, "Exif\0\0", 6) != 0)
            continue;
        readExifProperties(std::span<const uint8_t>(marker->data, marker->data_length), image.properties);
        if (image.dpiX == 0) {
            // A file without JFIF density may give its resolution in Exif.
            auto rational = [&image](uint32_t tag) -> double {
                for (const DecodedProperty& p : image.properties)
                    if (p.id == tag && p.type == ValueTypeRational && p.value.size() >= 8) {
                        uint32_t n = 0, d = 0;
                        std::memcpy(&n, p.value.data(), 4);
                        std::memcpy(&d, p.value.data() + 4, 4);
                        return d ? double(n) / d : 0.0;
                    }
                return 0.0;
            };
            const double x = rational(PropertyTagXResolution), y = rational(PropertyTagYResolution);
            if (x > 0 && y > 0 && x < 1e6 && y < 1e6) {
                image.dpiX = x;
                image.dpiY = y;
            }
        }
        break;
    }
}

} // namespace

DecodeStatus readJpeg(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image)
{
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return DecodeStatus::UnknownFormat;
    JpegJob job;
    DecodeStatus status = readHeader(job, bytes.data(), bytes.size());
    if (status != DecodeStatus::Ok)
        return status;
    jpeg_decompress_struct& decoder = job.decoder;
    // Arithmetic coding is refused: few decoders read it, and it can code a block in
    // far less than a bit, which would leave no useful bound on the pixels per byte.
    if (decoder.arith_code)
        return DecodeStatus::Corrupt;
    bool cmyk = false;
    switch (decoder.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        decoder.out_color_space = nativeArgb;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        decoder.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        return DecodeStatus::Corrupt; // a channel layout with no known colour meaning
    }
    status = checkImageSize(decoder.image_width, decoder.image_height);
    if (status != DecodeStatus::Ok)
        return status;
    if (decoder.src->bytes_in_buffer == 0)
        return DecodeStatus::Corrupt; // cut right after the first scan header
    if (uint64_t(decoder.image_width) * decoder.image_height > mostPixelsDescribed(decoder))
        return DecodeStatus::TooLarge;
    if (!image) {
        size = { int32_t(decoder.image_width), int32_t(decoder.image_height) };
        return DecodeStatus::Ok;
    }

    std::vector<uint32_t> pixels(size_t(decoder.image_width) * decoder.image_height);
    // The saved markers go with the image's memory when decompression finishes.
    DecodedImage metadata;
    readMetadata(decoder, metadata);
    status = readScanlines(job, reinterpret_cast<uint8_t*>(pixels.data()), size_t(decoder.image_width) * 4);
    if (status != DecodeStatus::Ok)
        return status;
    if (cmyk)
        cmykToArgb(pixels, decoder.saw_Adobe_marker);

    size = { int32_t(decoder.image_width), int32_t(decoder.image_height) };
    image->width = size.width;
    image->height = size.height;
    image->pixels = std::move(pixels);
    image->format = ImageFormat::Jpeg;
    image->bitsPerChannel = 8;
    image->hasAlpha = false;
    image->pixelFormat = metadata.pixelFormat;
    image->colourSpaceFlags = metadata.colourSpaceFlags;
    image->dpiX = metadata.dpiX;
    image->dpiY = metadata.dpiY;
    image->palette = std::move(metadata.palette);
    image->paletteFlags = metadata.paletteFlags;
    image->properties = std::move(metadata.properties);
    return DecodeStatus::Ok;
}

} // namespace plat::codec
