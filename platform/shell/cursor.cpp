// Cursor handles; see cursor.h.
#include "platform/shell/cursor.h"

#include "platform/core/handle_counter.h"
#include "platform/core/process_state.h"
#include "platform/system/file_paths.h"
#include "platform/system/program_files.h"

#include <map>
#include <vector>

namespace plat {

namespace {

std::map<Hcursor, CursorImage>& loadedCursors()
{
    static ProcessState<std::map<Hcursor, CursorImage>> table;
    return table.get();
}

std::map<uint32_t, Hcursor>& systemCursors()
{
    static ProcessState<std::map<uint32_t, Hcursor>> table;
    return table.get();
}

} // namespace

Hcursor createCursorFromCurBytes(std::span<const uint8_t> bytes)
{
    CursorImage image;
    if (!readCursorFile(bytes, image))
        return 0;
    Hcursor cursor = newHandle();
    loadedCursors()[cursor] = std::move(image);
    return cursor;
}

Hcursor loadCursorFromFile(const std::string& gbkPath, const FileIdentity* expected)
{
    std::vector<uint8_t> bytes;
    if (gbkPath.empty() || !readOwnRegularFile(nativePath(gbkPath), maxCursorFileBytes, bytes, expected))
        return 0;
    return createCursorFromCurBytes(bytes);
}

Hcursor loadSystemCursor(uint32_t id)
{
    switch (id) {
    case IDC_ARROW:
    case IDC_IBEAM:
    case IDC_WAIT:
    case IDC_SIZENWSE:
    case IDC_SIZENESW:
    case IDC_SIZEWE:
    case IDC_SIZENS:
    case IDC_HAND:
        break;
    default:
        return 0;
    }
    Hcursor& cursor = systemCursors()[id];
    if (cursor == 0)
        cursor = newHandle();
    return cursor;
}

int32_t destroyCursor(Hcursor cursor) { return loadedCursors().erase(cursor) ? 1 : 0; }

const CursorImage* cursorImage(Hcursor cursor)
{
    auto it = loadedCursors().find(cursor);
    return it == loadedCursors().end() ? nullptr : &it->second;
}

uint32_t systemCursorId(Hcursor cursor)
{
    if (cursor == 0)
        return 0;
    for (const auto& [id, handle] : systemCursors()) {
        if (handle == cursor)
            return id;
    }
    return 0;
}

} // namespace plat
