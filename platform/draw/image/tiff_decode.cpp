// TIFF reading with libtiff from a byte block: every page (directory) becomes a frame
// through libtiff's RGBA interface, so every photometric interpretation and
// compression libtiff reads is read; the first page's tags become properties and give
// the pixel format, resolution and palette. Called through image_codecs.h.
#include "platform/draw/image/draw_image_types.h"
#include "platform/draw/image/image_codecs.h"
#include "platform/draw/image/tiff_memory_io.h"

#include <algorithm>
#include <memory>

namespace plat::codec {

namespace {

// No compression TIFF offers packs more than deflate's 1032 to 1, and no pixel takes
// less than a bit, so n bytes describe at most n * 8 * 1032 pixels.
constexpr uint64_t mostPixelsPerByte = 8 * 1032;

// Filled by formatOf from one page's tags; readTiff copies it into the image for the first page
// only. It describes how the file stores its pixels, while the decoded pixels are 32-bit ARGB
// whatever it says.
struct PageFormat {
    uint32_t pixelFormat = PixelFormat32bppARGB;
    uint32_t colourSpace = ImageFlagsColorSpaceRGB;
    std::vector<uint32_t> palette;
    uint32_t paletteFlags = 0;
    // Set by the presence of extra samples, whatever kind the file declares them to be.
    bool alpha = false;
};

// An even ramp of 2^bits opaque greys. With 4 bits, entry 5 is 5 * 255 / 15 = 85, or 170 when
// white is zero. bits must be at least 1, or the division is by zero.
std::vector<uint32_t> greyPalette(int bits, bool whiteIsZero)
{
    const int count = 1 << bits;
    std::vector<uint32_t> palette;
    for (int i = 0; i < count; ++i) {
        uint32_t level = uint32_t(i * 255 / (count - 1));
        if (whiteIsZero)
            level = 255 - level;
        palette.push_back(0xFF000000u | level << 16 | level << 8 | level);
    }
    return palette;
}

// Reads tags of the handle's current directory and decodes nothing, so it must run before the
// handle moves to another page.
PageFormat formatOf(TIFF* tiff)
{
    PageFormat format;
    uint16_t photometric = PHOTOMETRIC_RGB, bits = 1, samples = 1, extraCount = 0;
    uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    // The photometric tag has no libtiff default, so a page without it is judged by its sample
    // count.
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    format.alpha = extraCount > 0;
    const bool wide = bits > 8;
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
        format.colourSpace = ImageFlagsColorSpaceGRAY;
        // Grey with alpha or with more than 8 bits has no indexed form and is reported as an RGB
        // format. Grey of other odd depths, such as 2 bits, ends as 24bpp without a palette.
        if (format.alpha)
            format.pixelFormat = wide ? PixelFormat64bppARGB : PixelFormat32bppARGB;
        else if (wide)
            format.pixelFormat = PixelFormat48bppRGB;
        else if (bits == 1 || bits == 4 || bits == 8) {
            format.pixelFormat = bits == 1 ? PixelFormat1bppIndexed
                : bits == 4                ? PixelFormat4bppIndexed
                                           : PixelFormat8bppIndexed;
            format.palette = greyPalette(bits, photometric == PHOTOMETRIC_MINISWHITE);
            format.paletteFlags = PaletteFlagsGrayScale;
        } else
            format.pixelFormat = PixelFormat24bppRGB;
        break;
    case PHOTOMETRIC_PALETTE: {
        // A 2-bit palette page is reported as 4bpp indexed, though its palette has just 4 entries.
        format.pixelFormat = bits == 1 ? PixelFormat1bppIndexed
            : bits <= 4                ? PixelFormat4bppIndexed
                                       : PixelFormat8bppIndexed;
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        // Each colour map array holds 2^bits 16-bit values, of which the high byte is kept: 0x80FF
        // becomes 0x80. Without a map the palette stays empty. The arrays belong to libtiff.
        if (bits <= 8 && TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) && red && green && blue)
            for (int i = 0; i < (1 << bits); ++i)
                format.palette.push_back(0xFF000000u | uint32_t(red[i] >> 8) << 16
                    | uint32_t(green[i] >> 8) << 8 | (blue[i] >> 8));
        break;
    }
    case PHOTOMETRIC_SEPARATED:
        format.pixelFormat = PixelFormat32bppCMYK;
        format.colourSpace = ImageFlagsColorSpaceCMYK;
        break;
    case PHOTOMETRIC_YCBCR:
        format.pixelFormat = PixelFormat24bppRGB;
        format.colourSpace = ImageFlagsColorSpaceYCBCR;
        break;
    default:
        if (format.alpha)
            format.pixelFormat = wide ? PixelFormat64bppARGB : PixelFormat32bppARGB;
        else
            format.pixelFormat = wide ? PixelFormat48bppRGB : PixelFormat24bppRGB;
        break;
    }
    return format;
}

// libtiff's packed R, G, B, A (associated alpha) words become native ARGB words,
// colours clamped to their alpha so that a file with bad associated alpha still
// gives valid premultiplied pixels.
void toNativeArgb(std::vector<uint32_t>& pixels)
{
    for (uint32_t& p : pixels) {
        const uint32_t alpha = TIFFGetA(p);
        // A red of 180 under an alpha of 100 becomes 100.
        const uint32_t red = std::min<uint32_t>(TIFFGetR(p), alpha);
        const uint32_t green = std::min<uint32_t>(TIFFGetG(p), alpha);
        const uint32_t blue = std::min<uint32_t>(TIFFGetB(p), alpha);
        p = alpha << 24 | red << 16 | green << 8 | blue;
    }
}

// Leaves the image's resolution as it was unless both tags are present, positive and in a real
// unit.
void readResolution(TIFF* tiff, DecodedImage& image)
{
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y))
        return;
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    // Written as !(x > 0) so that NaN is refused too. The upper limit applies to the stored
    // number, before the conversion from centimetres.
    if (unit == RESUNIT_NONE || !(x > 0) || !(y > 0) || x > 1e6 || y > 1e6)
        return;
    image.dpiX = x * perInch;
    image.dpiY = y * perInch;
}

} // namespace

// Without an image, only the first page's size is checked and returned. On failure size is
// untouched, but image may already hold the first page's format fields.
DecodeStatus readTiff(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image)
{
    if (bytes.size() < 8 || !((bytes[0] == 'I' && bytes[1] == 'I') || (bytes[0] == 'M' && bytes[1] == 'M')))
        return DecodeStatus::UnknownFormat;
    // Declared before the handle so that it is destroyed after it: closing the TIFF may still use
    // the file.
    TiffMemoryFile file;
    file.input = bytes;
    std::unique_ptr<TIFF, TiffCloser> tiff(openTiffInMemory(file, "rm"));
    if (!tiff)
        return DecodeStatus::Corrupt;

    std::vector<DecodedFrame> frames;
    uint64_t totalPixels = 0;
    // A budget for all pages together: 1000 bytes allow 8,256,000 pixels.
    const uint64_t mostPixels = uint64_t(bytes.size()) * mostPixelsPerByte;
    do {
        uint32_t width = 0, height = 0;
        if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width)
            || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
            return DecodeStatus::Corrupt;
        const DecodeStatus declared = checkImageSize(width, height);
        if (declared != DecodeStatus::Ok)
            return declared;
        // The order matters: the second test adds this page to the total, and the third compares
        // the updated total. All of it runs before the page's pixels are allocated.
        if (int(frames.size()) >= maxFrames
            || (totalPixels += uint64_t(width) * height) > uint64_t(maxFramePixelsTotal)
            || totalPixels > mostPixels)
            return DecodeStatus::TooLarge;
        if (!image) {
            size = { int32_t(width), int32_t(height) };
            return DecodeStatus::Ok;
        }
        char message[1024] = {};
        if (!TIFFRGBAImageOK(tiff.get(), message))
            return DecodeStatus::Corrupt;
        if (frames.empty()) {
            const PageFormat format = formatOf(tiff.get());
            image->pixelFormat = format.pixelFormat;
            image->colourSpaceFlags = format.colourSpace;
            image->palette = format.palette;
            image->paletteFlags = format.paletteFlags;
            image->hasAlpha = format.alpha;
            readResolution(tiff.get(), *image);
        }
        DecodedFrame frame { int32_t(width), int32_t(height), {}, 0 };
        frame.pixels.resize(size_t(width) * height);
        // libtiff's plain RGBA call puts the bottom row first, so top-left is asked for. The final
        // 1 makes it stop at a read error instead of carrying on with damaged data.
        if (!TIFFReadRGBAImageOriented(
                tiff.get(), width, height, frame.pixels.data(), ORIENTATION_TOPLEFT, 1))
            return DecodeStatus::Corrupt;
        toNativeArgb(frame.pixels);
        frames.push_back(std::move(frame));
    } while (TIFFReadDirectory(tiff.get()));
    if (frames.empty())
        return DecodeStatus::Corrupt;

    size = { frames.front().width, frames.front().height };
    image->width = size.width;
    image->height = size.height;
    image->pixels = std::move(frames.front().pixels);
    image->format = ImageFormat::Tiff;
    // The RGBA interface yields 8 bits per channel even for pages whose pixelFormat says 48 or
    // 64bpp.
    image->bitsPerChannel = 8;
    image->timeFrames = false;
    // The first page is already in image->pixels, so the rest start at the second; a single page
    // gives an empty range, which clears the list.
    image->moreFrames.assign(
        std::make_move_iterator(frames.begin() + 1), std::make_move_iterator(frames.end()));
    // Works from the bytes, since the loop may have moved the open handle past the first page.
    readTiffProperties(bytes, image->properties);
    return DecodeStatus::Ok;
}

} // namespace plat::codec
