// GIF reading with giflib from a byte block, record by record: every image of the
// file becomes a frame composed over the ones before it at the logical screen's size
// (disposal methods, transparent colour), with its delay; the NETSCAPE2.0 loop count
// and the frame delays become properties. Called through image_codecs.h.
#include "platform/draw/image/draw_image_types.h"
#include "platform/draw/image/image_codecs.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>

namespace plat::codec {

namespace {

// One LZW code (at least 3 bits after a minimum code size of 2) stands for at most
// 4096 pixels, so n bytes of image data describe at most n * 8 / 3 * 4096 pixels.
constexpr uint64_t mostPixelsPerByte = 8 * 4096 / 3;

// Shared by giflib's read callback and readGif, which uses the position to tell how much data is
// left. The position never passes the end of the bytes.
struct ReadState {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

// Returns fewer bytes than asked for at the end of the block, which giflib treats as a read error:
// with 10 bytes left, a request for 256 yields 10.
int readFromBlock(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* state = static_cast<ReadState*>(gif->UserData);
    if (length <= 0)
        return 0;
    // The subtraction cannot wrap, because the position only ever grows by a count limited to what
    // remained.
    const size_t count = std::min<size_t>(size_t(length), state->bytes.size() - state->position);
    std::memcpy(buffer, state->bytes.data() + state->position, count);
    state->position += count;
    return int(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// What a graphics control extension says about the image that follows it. The default index of -1
// matches no pixel, since pixel indices are never negative.
struct FrameControl {
    int disposal = 0; // 0, 1: leave; 2: clear to transparent; 3: restore the previous
    int transparentIndex = -1;
    int delay = 0; // centiseconds
};

// The result is always opaque. Transparency comes from leaving out pixels with the transparent
// index, not from the colour table.
uint32_t argbOf(const GifColorType& c) { return 0xFF000000u | uint32_t(c.Red) << 16 | c.Green << 8 | c.Blue; }

// The rows of an interlaced image in the order they are stored.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    constexpr int start[] = { 0, 4, 2, 1 };
    constexpr int step[] = { 8, 8, 4, 2 };
    // For a height of 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9, so every row
    // appears once.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            rows.push_back(y);
    return rows;
}

} // namespace

// Checks the header and canvas size, then walks the records: extensions update the control values
// or loop count, and images are drawn on one canvas that is copied into a frame each time. Results
// stay in locals until the walk has ended with at least one frame, so an error leaves the outputs
// untouched.
DecodeStatus readGif(std::span<const uint8_t> bytes, ImageSize& size, DecodedImage* image)
{
    if (bytes.size() < 6 || std::memcmp(bytes.data(), "GIF", 3) != 0)
        return DecodeStatus::UnknownFormat;
    // Declared before the giflib handle, which keeps a pointer to it, so that it is destroyed
    // after the handle is closed.
    ReadState state { bytes, 0 };
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&state, readFromBlock, &error));
    if (!gif)
        return error == D_GIF_ERR_NOT_ENOUGH_MEM ? DecodeStatus::OutOfMemory : DecodeStatus::Corrupt;
    // Clamping a negative side to 0 makes it count as corrupt; converted directly it would become
    // a huge unsigned number.
    const DecodeStatus declared
        = checkImageSize(uint64_t(std::max(0, gif->SWidth)), uint64_t(std::max(0, gif->SHeight)));
    if (declared != DecodeStatus::Ok)
        return declared;
    const int32_t width = gif->SWidth;
    const int32_t height = gif->SHeight;
    const uint64_t canvasPixels = uint64_t(width) * uint64_t(height);
    // Done before the header-only return, so both modes refuse the same canvases. A file of 1000
    // bytes allows 1000 * 10922 pixels, so a 4000 x 4000 canvas is too large for it.
    if (canvasPixels > uint64_t(bytes.size()) * mostPixelsPerByte)
        return DecodeStatus::TooLarge;
    if (!image) {
        size = { width, height };
        return DecodeStatus::Ok;
    }

    std::vector<uint32_t> palette;
    if (gif->SColorMap && gif->SColorMap->Colors)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i)
            palette.push_back(argbOf(gif->SColorMap->Colors[i]));

    std::vector<DecodedFrame> frames;
    std::vector<uint32_t> canvas(size_t(canvasPixels), 0);
    std::vector<uint32_t> previous;
    std::vector<GifPixelType> line;
    FrameControl control;
    // -1 means that no loop count was found; 0 is a value a file can hold and is reported.
    int loopCount = -1;
    uint64_t totalPixels = 0;
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            break; // a file cut after a whole frame (no trailer) keeps the frames it has
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return DecodeStatus::Corrupt;
            bool netscape = false;
            // giflib hands over an extension as a chain of sub-blocks and sets the pointer to null
            // at its end.
            for (bool first = true; block; first = false) {
                // block[0] is the length of the bytes after it.
                if (code == GRAPHICS_EXT_FUNC_CODE && first && block[0] >= 4) {
                    // A packed byte of 0x09 gives disposal 2 from bits 2 to 4, and its lowest bit
                    // says that block[4] holds a transparent index.
                    control.disposal = (block[1] >> 2) & 7;
                    control.delay = block[2] | block[3] << 8;
                    control.transparentIndex = (block[1] & 1) ? block[4] : -1;
                } else if (code == APPLICATION_EXT_FUNC_CODE && first && block[0] == 11) {
                    netscape = std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
                } else if (netscape && block[0] >= 3 && block[1] == 1) {
                    // Low byte first: the sub-block 3, 1, 5, 0 means 5 loops.
                    loopCount = block[2] | block[3] << 8;
                }
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return DecodeStatus::Corrupt;
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return error == D_GIF_ERR_NOT_ENOUGH_MEM ? DecodeStatus::OutOfMemory : DecodeStatus::Corrupt;
        const GifImageDesc& desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > maxImageSide || desc.Height > maxImageSide)
            return DecodeStatus::Corrupt;
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!map || !map->Colors)
            return DecodeStatus::Corrupt;
        // The palette reported is the one the first frame uses, so its local table replaces the
        // global one.
        if (frames.empty() && desc.ColorMap) {
            palette.clear();
            for (int i = 0; i < map->ColorCount; ++i)
                palette.push_back(argbOf(map->Colors[i]));
        }
        // Every frame stores a whole canvas however small its image is, so the canvas area is what
        // counts. At 1024 x 1024, 64 frames reach the limit exactly and the next is refused.
        if (int(frames.size()) >= maxFrames || (totalPixels += canvasPixels) > uint64_t(maxFramePixelsTotal))
            return DecodeStatus::TooLarge;
        const uint64_t left = bytes.size() - state.position;
        if (uint64_t(desc.Width) * uint64_t(desc.Height) > left * mostPixelsPerByte)
            return DecodeStatus::TooLarge;

        // The copy has to be taken before any row of this image is drawn.
        if (control.disposal == 3)
            previous = canvas;
        line.assign(size_t(desc.Width), 0);
        for (int y : rowOrder(desc.Height, desc.Interlace)) {
            // Rows outside the canvas are decoded too, because the compressed data can only be
            // read in sequence.
            if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR)
                return DecodeStatus::Corrupt;
            const int canvasY = desc.Top + y;
            if (canvasY < 0 || canvasY >= height)
                continue;
            for (int x = 0; x < desc.Width; ++x) {
                const int canvasX = desc.Left + x;
                const int index = line[size_t(x)];
                if (canvasX < 0 || canvasX >= width || index == control.transparentIndex)
                    continue;
                // An index past the end of the colour table becomes opaque black, so nothing is
                // read beyond the table.
                canvas[size_t(canvasY) * size_t(width) + size_t(canvasX)]
                    = index < map->ColorCount ? argbOf(map->Colors[index]) : 0xFF000000u;
            }
        }
        // The canvas is copied before disposal, which changes only what the next frame starts
        // from.
        frames.push_back({ width, height, canvas, control.delay });
        // What the next frame is drawn over.
        if (control.disposal == 2) {
            // Only the image's own rectangle is cleared, clipped to the canvas.
            for (int y = std::max(0, desc.Top); y < std::min(height, desc.Top + desc.Height); ++y)
                for (int x = std::max(0, desc.Left); x < std::min(width, desc.Left + desc.Width); ++x)
                    canvas[size_t(y) * size_t(width) + size_t(x)] = 0;
        } else if (control.disposal == 3 && previous.size() == canvas.size()) {
            canvas.swap(previous);
        }
        // Control values apply to one image, so an image without its own extension gets the
        // defaults.
        control = FrameControl {};
    }
    if (frames.empty())
        return DecodeStatus::Corrupt;

    bool transparent = false;
    // Composed pixels have alpha 0 or 255, so testing for 0 is enough. A transparent index that
    // only ever reveals opaque pixels does not count as alpha.
    for (const DecodedFrame& frame : frames)
        for (uint32_t pixel : frame.pixels)
            transparent |= (pixel >> 24) == 0;
    size = { width, height };
    image->width = width;
    image->height = height;
    image->pixels = std::move(frames.front().pixels);
    image->firstDelayCentiseconds = frames.front().delayCentiseconds;
    image->format = ImageFormat::Gif;
    image->bitsPerChannel = 8;
    image->hasAlpha = transparent;
    image->pixelFormat = PixelFormat8bppIndexed;
    image->colourSpaceFlags = ImageFlagsColorSpaceRGB;
    image->palette = std::move(palette);
    image->paletteFlags = 0;
    image->timeFrames = true;
    DecodedProperty delays { PropertyTagFrameDelay, ValueTypeLong, {} };
    // One 32-bit delay per frame, the first included: 3 frames give 12 bytes. Moving the first
    // frame's pixels away left its delay intact.
    for (const DecodedFrame& frame : frames)
        appendUint32(delays.value, uint32_t(frame.delayCentiseconds));
    image->properties.push_back(std::move(delays));
    if (loopCount >= 0) {
        DecodedProperty loops { PropertyTagLoopCount, ValueTypeShort, {} };
        appendUint16(loops.value, uint16_t(loopCount));
        image->properties.push_back(std::move(loops));
    }
    image->moreFrames.assign(
        std::make_move_iterator(frames.begin() + 1), std::make_move_iterator(frames.end()));
    return DecodeStatus::Ok;
}

} // namespace plat::codec
