// The .ico / .cur directory reader; see icon_directory.h.
#include "platform/shell/icon_directory.h"

namespace plat {

namespace {

uint16_t readU16(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t readU32(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8)
        | (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

constexpr size_t headerSize = 6;
constexpr size_t entrySize = 16;

} // namespace

int32_t readIconDirectory(std::span<const uint8_t> bytes, uint16_t type, std::vector<IconDirectoryEntry>& out)
{
    out.clear();
    if (bytes.size() < headerSize || readU16(bytes, 0) != 0 || readU16(bytes, 2) != type)
        return 0;
    size_t count = readU16(bytes, 4);
    size_t directoryEnd = headerSize + count * entrySize;
    if (count == 0 || directoryEnd > bytes.size())
        return 0;
    std::vector<IconDirectoryEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        size_t at = headerSize + i * entrySize;
        IconDirectoryEntry entry;
        entry.width = bytes[at] == 0 ? 256 : bytes[at];
        entry.height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
        entry.planesOrHotX = readU16(bytes, at + 4);
        entry.bitCountOrHotY = readU16(bytes, at + 6);
        entry.size = readU32(bytes, at + 8);
        entry.offset = readU32(bytes, at + 12);
        // 64-bit sums: offset + size cannot wrap.
        uint64_t end = static_cast<uint64_t>(entry.offset) + entry.size;
        if (entry.size == 0 || entry.offset < directoryEnd || end > bytes.size())
            return 0;
        entries.push_back(entry);
    }
    out = std::move(entries);
    return 1;
}

} // namespace plat
