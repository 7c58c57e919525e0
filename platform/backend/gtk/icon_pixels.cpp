// Desktop pictures from icon and cursor data; see icon_pixels.h.
#include "platform/backend/gtk/icon_pixels.h"

#include "platform/shell/icon_directory.h"

namespace plat::gtk {

namespace {

void putU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFFu));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFFu));
}

void putU32(std::vector<uint8_t>& out, uint32_t value)
{
    putU16(out, value & 0xFFFFu);
    putU16(out, value >> 16);
}

// An icon image's payload is read as a cursor file holding that one image would be:
// the cursor reader already decodes both payload kinds with every bound checked.
std::vector<uint8_t> singleImageCursorFile(std::span<const uint8_t> payload, const IconDirectoryEntry& entry)
{
    std::vector<uint8_t> file;
    file.reserve(22 + payload.size());
    putU16(file, 0);
    putU16(file, cursorFileType);
    putU16(file, 1);
    file.push_back(static_cast<uint8_t>(entry.width >= 256 ? 0 : entry.width));
    file.push_back(static_cast<uint8_t>(entry.height >= 256 ? 0 : entry.height));
    file.push_back(0);
    file.push_back(0);
    putU16(file, 0); // hot spot
    putU16(file, 0);
    putU32(file, static_cast<uint32_t>(payload.size()));
    putU32(file, 22);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

uint8_t unpremultiply(uint32_t channel, uint32_t alpha)
{
    if (alpha == 0)
        return 0;
    uint32_t value = (channel * 255 + alpha / 2) / alpha;
    return static_cast<uint8_t>(value > 255 ? 255 : value);
}

RgbaImage rgbaFromPremultiplied(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    RgbaImage image;
    if (width <= 0 || height <= 0
        || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(pixels.size() * 4);
    for (uint32_t pixel : pixels) {
        uint32_t alpha = pixel >> 24;
        image.rgba.push_back(unpremultiply((pixel >> 16) & 0xFFu, alpha));
        image.rgba.push_back(unpremultiply((pixel >> 8) & 0xFFu, alpha));
        image.rgba.push_back(unpremultiply(pixel & 0xFFu, alpha));
        image.rgba.push_back(static_cast<uint8_t>(alpha));
    }
    return image;
}

} // namespace

std::vector<RgbaImage> decodeIconImages(std::span<const uint8_t> icoBytes)
{
    std::vector<RgbaImage> images;
    std::vector<IconDirectoryEntry> entries;
    if (!readIconDirectory(icoBytes, iconFileType, entries))
        return images;
    for (const IconDirectoryEntry& entry : entries) {
        std::vector<uint8_t> file = singleImageCursorFile(icoBytes.subspan(entry.offset, entry.size), entry);
        CursorImage decoded;
        if (!readCursorFile(file, decoded))
            continue;
        RgbaImage image = rgbaFromPremultiplied(decoded.width, decoded.height, decoded.pixels);
        if (image.width > 0)
            images.push_back(std::move(image));
    }
    return images;
}

RgbaImage rgbaFromCursor(const CursorImage& cursor)
{
    return rgbaFromPremultiplied(cursor.width, cursor.height, cursor.pixels);
}

std::vector<uint8_t> argbBigEndian(const RgbaImage& image)
{
    std::vector<uint8_t> out;
    out.reserve(image.rgba.size());
    for (size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
        out.push_back(image.rgba[at + 3]);
        out.push_back(image.rgba[at]);
        out.push_back(image.rgba[at + 1]);
        out.push_back(image.rgba[at + 2]);
    }
    return out;
}

} // namespace plat::gtk
