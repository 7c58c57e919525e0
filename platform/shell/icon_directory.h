// The directory at the start of .ico and .cur files: a 6-byte header (reserved 0,
// type 1 icon / 2 cursor, count) and 16 bytes per image. Read strictly: every image
// must lie wholly inside the bytes and after the directory. Used by the icon and
// cursor readers; pure, so the fuzz target builds it alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

constexpr uint16_t iconFileType = 1;
constexpr uint16_t cursorFileType = 2;

struct IconDirectoryEntry {
    int32_t width = 0; // 0 in the file means 256
    int32_t height = 0;
    // Icons: colour planes and bits per pixel. Cursors: the hot spot.
    uint16_t planesOrHotX = 0;
    uint16_t bitCountOrHotY = 0;
    uint32_t offset = 0; // of the image payload in the file
    uint32_t size = 0; // bytes of the payload
};

// 1 and the entries (in file order, at least one) when the bytes are a directory of
// `type` whose every image is in bounds; else 0 and `out` empty.
int32_t readIconDirectory(
    std::span<const uint8_t> bytes, uint16_t type, std::vector<IconDirectoryEntry>& out);

} // namespace plat
