// GIF writing with giflib into memory: GIF89a, one image per frame at the logical
// screen's size, each with its own palette (the frame's colours when they fit in
// 255, else a 6 x 6 x 6 cube), a transparent index for alpha below half, the frame's
// delay, disposal to background so each frame shows as it was given, and for more
// than one frame the NETSCAPE2.0 loop count.
#include "platform/draw/encoding/image_encode.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>

namespace plat::codec {

namespace {

// giflib hands over its output piece by piece, and UserData is the vector given to EGifOpen. A
// return value other than the length counts as a write failure.
int writeToVector(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

struct MapReleaser {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

} // namespace

GpStatus encodeGif(
    std::span<const EncodeFrame> frames, const EncodeOptions& options, std::vector<uint8_t>& out)
{
    out.clear();
    if (frames.empty())
        return GpStatus::InvalidParameter;
    // The screen takes the largest width and the largest height separately: frames of 100 x 20 and
    // 30 x 50 give 100 x 50. A smaller frame sits at the top left corner.
    int width = 0, height = 0;
    for (const EncodeFrame& f : frames) {
        width = std::max(width, f.width);
        height = std::max(height, f.height);
    }
    // GIF stores the screen's sides in 16 bits.
    if (width > 65535 || height > 65535)
        return GpStatus::ValueOverflow;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToVector, &error);
    if (!gif)
        return GpStatus::OutOfMemory;
    bool ok = true;
    // Once a call fails, ok stays false and the steps after it are skipped. The code breaks out
    // instead of returning, because gif must still reach EGifCloseFile.
    auto check = [&ok](int result) { ok = ok && result != GIF_ERROR; };
    EGifSetGifVersion(gif, true);
    check(EGifPutScreenDesc(gif, width, height, 8, 0, nullptr));
    if (ok && frames.size() > 1) {
        const GifByteType application[] = { 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0' };
        // Sub-block id 1, then the loop count with the low byte first: 300 is written as 44, 1.
        const GifByteType loop[]
            = { 1, GifByteType(options.loopCount & 0xFF), GifByteType(options.loopCount >> 8 & 0xFF) };
        check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
        check(EGifPutExtensionBlock(gif, sizeof application, application));
        check(EGifPutExtensionBlock(gif, sizeof loop, loop));
        check(EGifPutExtensionTrailer(gif));
    }
    for (const EncodeFrame& frame : frames) {
        if (!ok)
            break;
        IndexedPicture picture = toIndexed(frame, 255, true);
        // With binaryAlpha the only palette entry equal to 0 is the transparent one, since opaque
        // black is 0xFF000000. Without such an entry the frame has no transparent index.
        int transparent = -1;
        for (size_t i = 0; i < picture.palette.size(); ++i)
            if (picture.palette[i] == 0)
                transparent = int(i);
        // A GIF colour table has a power of two entries, at least 2. Five colours give bits = 3
        // and a table of 8, its last three entries filled with black.
        int bits = 1;
        while ((1u << bits) < picture.palette.size())
            ++bits;
        std::unique_ptr<ColorMapObject, MapReleaser> map(GifMakeMapObject(1 << bits, nullptr));
        if (!map) {
            ok = false;
            break;
        }
        for (size_t i = 0; i < size_t(1) << bits; ++i) {
            const uint32_t c = i < picture.palette.size() ? picture.palette[i] : 0;
            map->Colors[i] = { GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c) };
        }
        GraphicsControlBlock control {};
        control.DisposalMode = frames.size() > 1 ? DISPOSE_BACKGROUND : DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = std::clamp(frame.delayCentiseconds, 0, 65535);
        control.TransparentColor = transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        // The graphics control extension applies to the image that follows it, so it goes out
        // before the image descriptor.
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension));
        check(EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, map.get()));
        for (int32_t y = 0; ok && y < frame.height; ++y)
            check(EGifPutLine(gif, picture.indices.data() + size_t(y) * size_t(frame.width), frame.width));
    }
    int closeError = 0;
    // Closing also writes the trailer byte and frees gif, so it runs after a failure too, and its
    // own result still counts.
    check(EGifCloseFile(gif, &closeError));
    if (!ok) {
        out.clear();
        return GpStatus::GenericError;
    }
    return GpStatus::Ok;
}

} // namespace plat::codec
