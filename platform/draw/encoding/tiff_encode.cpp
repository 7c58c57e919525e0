// TIFF writing with libtiff into memory: one page per frame, at the colour depth asked
// for (1: black and white, 4 and 8: a palette, 24: RGB, 32: RGB with unassociated
// alpha; by default 32 when the picture has alpha, else 24), LZW, PackBits-free
// none, or for 1-bit pages CCITT RLE / Group 3 / Group 4; the resolution in inches.
#include "platform/draw/encoding/image_encode.h"
#include "platform/draw/image/tiff_memory_io.h"

#include <memory>

namespace plat::codec {

namespace {

// Values other than the four listed, EncoderValueCompressionLZW among them, give LZW.
uint16_t compressionOf(uint32_t value)
{
    switch (value) {
    case EncoderValueCompressionNone:
        return COMPRESSION_NONE;
    case EncoderValueCompressionCCITT3:
        return COMPRESSION_CCITTFAX3;
    case EncoderValueCompressionCCITT4:
        return COMPRESSION_CCITTFAX4;
    case EncoderValueCompressionRle:
        return COMPRESSION_CCITTRLE;
    default:
        return COMPRESSION_LZW;
    }
}

// Sets the tags of one page, writes its rows from top to bottom and closes its directory. The next
// directory starts from libtiff's defaults, so each page sets all its tags again.
bool writePage(
    TIFF* tiff, const EncodeFrame& frame, const EncodeOptions& options, uint16_t page, uint16_t pages)
{
    const uint16_t compression = compressionOf(options.compression);
    const bool bilevelCompression = compression == COMPRESSION_CCITTFAX3
        || compression == COMPRESSION_CCITTFAX4 || compression == COMPRESSION_CCITTRLE;
    int depth = options.colourDepth;
    // The CCITT codings store only 1-bit pixels, so they override the colour depth asked for.
    if (bilevelCompression)
        depth = 1;
    else if (depth == 0)
        depth = hasAlpha(frame) ? 32 : 24;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(frame.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(frame.height));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(frame.dpiX));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(frame.dpiY));
    if (pages > 1) {
        // Page numbers start at 0 and go with the total number of pages.
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, pages);
    }
    const size_t count = frame.argb.size();
    std::vector<uint8_t> row;
    IndexedPicture indexed;
    uint16_t bits = 8, samples = 3;
    if (depth == 1 || depth == 4 || depth == 8) {
        // At most 2, 16 or 256 colours, so that each index fits in depth bits, as the packing
        // below needs. Partial alpha keeps colours apart here, although these pages store no
        // alpha.
        indexed = toIndexed(frame, 1u << depth, false);
        bits = uint16_t(depth);
        samples = 1;
        if (depth == 1) {
            // Black and white: the indices become 0 for dark, 1 for light.
            for (size_t i = 0; i < count; ++i) {
                // With two colours or fewer the palette holds the picture's own, in order of
                // appearance, so an index says nothing about brightness. The weights add up to
                // 1000: pure green gives 149 and becomes 1, pure red gives 76 and becomes 0.
                const uint32_t c = indexed.palette[indexed.indices[i]];
                const uint32_t luma
                    = ((c >> 16 & 0xFF) * 299 + (c >> 8 & 0xFF) * 587 + (c & 0xFF) * 114) / 1000;
                indexed.indices[i] = luma >= 128 ? 1 : 0;
            }
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
            if (compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4
                || compression == COMPRESSION_CCITTRLE) {
                // Fax codings are defined white-is-zero.
                for (uint8_t& v : indexed.indices)
                    v ^= 1;
                TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
            }
        } else {
            // The colour map has 1 << depth entries whatever the palette's size; those left over
            // stay black.
            std::vector<uint16_t> red(size_t(1) << depth), green(red.size()), blue(red.size());
            for (size_t i = 0; i < indexed.palette.size() && i < red.size(); ++i) {
                const uint32_t c = indexed.palette[i];
                // Colour map values have 16 bits. Multiplying by 257 repeats the byte, so 0x80
                // becomes 0x8080 and 255 becomes 65535.
                red[i] = uint16_t((c >> 16 & 0xFF) * 257);
                green[i] = uint16_t((c >> 8 & 0xFF) * 257);
                blue[i] = uint16_t((c & 0xFF) * 257);
            }
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
            // libtiff copies 1 << BitsPerSample colour map entries when the map is set and
            // writes as many as the depth asks at the end: the depth must come first.
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
            TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        }
    } else {
        samples = depth == 32 ? 4 : 3;
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        if (samples == 4) {
            // Declares the fourth sample as alpha that is not multiplied into the colours, which
            // is how EncodeFrame holds them.
            const uint16_t extra[] = { EXTRASAMPLE_UNASSALPHA };
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
        }
    }
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    // libtiff derives the default strip size from the bytes in a scanline, so width, bits and
    // samples have to be set before this.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    // Rows end on a whole byte: 10 pixels of 1 bit take 2 bytes, 5 pixels of 4 bits take 3.
    const size_t rowBytes = (size_t(frame.width) * bits * samples + 7) / 8;
    for (int32_t y = 0; y < frame.height; ++y) {
        // The packing below ORs bits into the row, so it must start from zeros for each line.
        row.assign(rowBytes, 0);
        for (int32_t x = 0; x < frame.width; ++x) {
            const size_t i = size_t(y) * size_t(frame.width) + size_t(x);
            if (samples == 1) {
                const uint32_t bitAt = uint32_t(x) * bits;
                // The leftmost pixel takes the highest bits. At 4 bits, pixel 2 starts at bit 8
                // and is shifted by 4 in byte 1, while pixel 3 starts at bit 12 and is not
                // shifted. At 8 bits the shift is 0 throughout.
                row[bitAt / 8] |= uint8_t(indexed.indices[i] << (8 - bits - bitAt % 8));
                continue;
            }
            const uint32_t c = frame.argb[i];
            uint8_t* p = row.data() + size_t(x) * samples;
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
            if (samples == 4)
                p[3] = uint8_t(c >> 24);
        }
        if (TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) < 0)
            return false;
    }
    return TIFFWriteDirectory(tiff) != 0;
}

} // namespace

GpStatus encodeTiff(
    std::span<const EncodeFrame> frames, const EncodeOptions& options, std::vector<uint8_t>& out)
{
    out.clear();
    // Page number and page count are 16-bit tags.
    if (frames.empty() || frames.size() > 65535)
        return GpStatus::InvalidParameter;
    // Declared before tiff, so it is destroyed after it and still exists when the handle is closed
    // on any return.
    TiffMemoryFile file;
    file.output = &out;
    // "w" creates the file and "l" makes it little-endian whatever the machine.
    std::unique_ptr<TIFF, TiffCloser> tiff(openTiffInMemory(file, "wl"));
    if (!tiff)
        return GpStatus::OutOfMemory;
    for (size_t i = 0; i < frames.size(); ++i)
        if (!writePage(tiff.get(), frames[i], options, uint16_t(i), uint16_t(frames.size()))) {
            // Closing can still write to out, so it comes before the clear; in the other order
            // bytes could be left behind after a failure.
            tiff.reset();
            out.clear();
            return GpStatus::GenericError;
        }
    tiff.reset(); // closing flushes the last directory
    return GpStatus::Ok;
}

} // namespace plat::codec
