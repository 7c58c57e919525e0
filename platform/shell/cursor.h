// Cursor handles: cursors loaded from .cur files (the skin engine writes its
// embedded cursors to "\Temp.Cur" and loads them from there) and the system's
// named cursors. A window shows its class cursor (setClassLong GCL_HCURSOR) from the
// next pointer move; backends ask here for the picture. UI thread only.
#pragma once

#include "platform/core/handles.h"
#include "platform/shell/cursor_file.h"
#include "platform/system/program_files.h"

#include <cstdint>
#include <span>
#include <string>

namespace plat {

// Files larger than this are not cursors and are not read.
constexpr size_t maxCursorFileBytes = 1u << 20;

// Reads the cursor file at the program's GBK path ("\dir\Temp.Cur"). A new cursor
// holding the image nearest 32 x 32, or 0 when the file is missing, too large, not a
// regular file of this user's (a link, a FIFO, a device, another user's file), not the
// file `expected` names (when given), or not a cursor that can be read.
Hcursor loadCursorFromFile(const std::string& gbkPath, const FileIdentity* expected = nullptr);
// The same from bytes in memory.
Hcursor createCursorFromCurBytes(std::span<const uint8_t> bytes);

// The system's cursors by Win32's ids; the backend shows its own picture for them.
constexpr uint32_t IDC_ARROW = 32512;
constexpr uint32_t IDC_IBEAM = 32513;
constexpr uint32_t IDC_WAIT = 32514;
constexpr uint32_t IDC_SIZENWSE = 32642;
constexpr uint32_t IDC_SIZENESW = 32643;
constexpr uint32_t IDC_SIZEWE = 32644;
constexpr uint32_t IDC_SIZENS = 32645;
constexpr uint32_t IDC_HAND = 32649;
// The same handle for the same id every time (never destroyed); 0 for an unknown id.
Hcursor loadSystemCursor(uint32_t id);

// Frees a loaded cursor. 1, or 0 for a dead handle or a system cursor.
int32_t destroyCursor(Hcursor cursor);

// The picture of a loaded cursor, or null (a system cursor or a dead handle). Valid
// until destroyCursor.
const CursorImage* cursorImage(Hcursor cursor);
// The IDC_* id of a system cursor, or 0.
uint32_t systemCursorId(Hcursor cursor);

} // namespace plat
