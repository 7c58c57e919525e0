// Palettes for the writers that store indexed pixels (GIF, TIFF at 1, 4 and 8 bits,
// indexed PNG and BMP): the picture's own colours when few enough, else a fixed
// palette and the nearest colour. See image_encode.h.
#include "platform/draw/encoding/image_encode.h"

#include <unordered_map>

namespace plat::codec {

namespace {

constexpr uint32_t vgaColours[16]
    = { 0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
          0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF };

// Squared RGB distance without alpha. It is used only to compare candidates, so no square root is
// needed; the largest value, 195075, fits an int.
int distance(uint32_t a, uint32_t b)
{
    auto d = [](int x, int y) { return (x - y) * (x - y); };
    return d(a >> 16 & 0xFF, b >> 16 & 0xFF) + d(a >> 8 & 0xFF, b >> 8 & 0xFF) + d(a & 0xFF, b & 0xFF);
}

// The key under which toIndexed counts colours. With binaryAlpha, 0x7F123456 becomes 0 and
// 0x80123456 becomes 0xFF123456; without it, partial alpha is kept and makes a colour of its own.
uint32_t normalised(uint32_t argb, bool binaryAlpha)
{
    const uint32_t alpha = argb >> 24;
    if (alpha == 0 || (binaryAlpha && alpha < 128))
        return 0; // every transparent pixel is one colour
    return binaryAlpha ? argb | 0xFF000000u : argb;
}

} // namespace

bool hasAlpha(const EncodeFrame& frame)
{
    for (uint32_t p : frame.argb)
        if ((p >> 24) != 0xFF)
            return true;
    return false;
}

// The first pass gives each new colour the next index and stops at colour number most + 1. The
// second pass then starts over with a fixed palette and rewrites every index. Indices are bytes,
// so most must not exceed 256.
IndexedPicture toIndexed(const EncodeFrame& frame, uint32_t most, bool binaryAlpha)
{
    IndexedPicture picture;
    picture.indices.resize(frame.argb.size());
    std::unordered_map<uint32_t, uint8_t> seen;
    bool fits = true;
    for (size_t i = 0; i < frame.argb.size() && fits; ++i) {
        const uint32_t colour = normalised(frame.argb[i], binaryAlpha);
        auto it = seen.find(colour);
        if (it == seen.end()) {
            if (seen.size() == most) {
                fits = false;
                break;
            }
            it = seen.emplace(colour, uint8_t(picture.palette.size())).first;
            picture.palette.push_back(colour);
        }
        picture.indices[i] = it->second;
    }
    if (fits) {
        picture.exact = true;
        return picture;
    }

    picture.palette.clear();
    // The fixed palettes hold opaque colours, so here alpha below 128 counts as transparent even
    // when binaryAlpha is false.
    bool transparent = false;
    for (uint32_t p : frame.argb)
        transparent |= normalised(p, true) == 0;
    // 217 is the 216 cube colours plus one transparent entry. Red varies slowest, which the index
    // formula below relies on.
    if (most >= 217) {
        for (uint32_t r = 0; r < 6; ++r)
            for (uint32_t g = 0; g < 6; ++g)
                for (uint32_t b = 0; b < 6; ++b)
                    picture.palette.push_back(0xFF000000u | (r * 51) << 16 | (g * 51) << 8 | b * 51);
    } else if (most >= 16) {
        picture.palette.assign(std::begin(vgaColours), std::end(vgaColours));
    } else {
        picture.palette = { 0xFF000000u, 0xFFFFFFFFu };
    }
    // With most at 16 or 2 the fixed palette fills every place, and transparent pixels are matched
    // by their RGB like the others.
    const bool roomForClear = transparent && picture.palette.size() < most;
    const uint8_t clearIndex = uint8_t(picture.palette.size());
    if (roomForClear)
        picture.palette.push_back(0);
    for (size_t i = 0; i < frame.argb.size(); ++i) {
        const uint32_t colour = frame.argb[i];
        if (roomForClear && normalised(colour, true) == 0) {
            picture.indices[i] = clearIndex;
            continue;
        }
        // White at entry 215 marks the cube, whose index can be computed without a search.
        if (picture.palette.size() >= 216 && picture.palette[215] == 0xFFFFFFFFu) {
            // Rounds to the nearest multiple of 51: 25 gives 0, 26 gives 1, 255 gives 5. Colour
            // 0xFF80C010 has levels 3, 4, 0 and so index 3 * 36 + 4 * 6 = 132.
            auto level = [](uint32_t v) { return (v + 25) / 51; };
            picture.indices[i] = uint8_t(
                level(colour >> 16 & 0xFF) * 36 + level(colour >> 8 & 0xFF) * 6 + level(colour & 0xFF));
            continue;
        }
        uint8_t best = 0;
        // The limit of 16 keeps a transparent entry behind the VGA colours out of the search. On a
        // tie the lower index stays.
        for (size_t k = 0; k < std::min<size_t>(picture.palette.size(), 16); ++k)
            if (distance(colour, picture.palette[k]) < distance(colour, picture.palette[best]))
                best = uint8_t(k);
        picture.indices[i] = best;
    }
    return picture;
}

} // namespace plat::codec
