// Maps borderCursor codes to the embedded cursor files; see border_cursors.h.
#include "skin/engine/border_cursors.h"

#include "quorlin_skin_assets.h"

std::string_view borderCursorBytes(int32_t code)
{
    switch (code) {
    case 0:
        return skin_assets::cursor_arrow_cur();
    case 1:
        return skin_assets::cursor_we_cur();
    case 2:
        return skin_assets::cursor_ns_cur();
    case 3:
        return skin_assets::cursor_nwse_cur();
    case 4:
        return skin_assets::cursor_nesw_cur();
    default:
        return {};
    }
}
