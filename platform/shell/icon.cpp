// Icon handles; see icon.h.
#include "platform/shell/icon.h"

#include "platform/core/handle_counter.h"
#include "platform/core/process_state.h"

#include <map>

namespace plat {

namespace {

struct IconRecord {
    std::vector<uint8_t> bytes;
    std::vector<IconDirectoryEntry> images;
};

std::map<Hicon, IconRecord>& icons()
{
    static ProcessState<std::map<Hicon, IconRecord>> table;
    return table.get();
}

} // namespace

Hicon createIconFromIcoBytes(std::span<const uint8_t> bytes)
{
    IconRecord record;
    if (!readIconDirectory(bytes, iconFileType, record.images))
        return 0;
    record.bytes.assign(bytes.begin(), bytes.end());
    Hicon icon = newHandle();
    icons()[icon] = std::move(record);
    return icon;
}

int32_t destroyIcon(Hicon icon) { return icons().erase(icon) ? 1 : 0; }

const std::vector<uint8_t>* iconFileBytes(Hicon icon)
{
    auto it = icons().find(icon);
    return it == icons().end() ? nullptr : &it->second.bytes;
}

const std::vector<IconDirectoryEntry>* iconImages(Hicon icon)
{
    auto it = icons().find(icon);
    return it == icons().end() ? nullptr : &it->second.images;
}

} // namespace plat
