// Pointer moves over a skinned window: the resize cursor of the border zone under the
// pointer, then the hover highlights of caption buttons, buttons and page tabs, and a
// label's onHover (the kinds' order is their traits'). Called by the window procedure
// for WM_MOUSEMOVE.
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/shell/cursor.h"
#include "platform/system/program_files.h"
#include "skin/engine/border_cursors.h"
#include "skin/engine/pointer_handling.h"
#include "skin/engine/pointer_steps.h"
#include "skin/engine/skin_kind_traits.h"

#include <cstddef>
#include <set>
#include <span>
#include <string_view>

namespace {

constexpr std::string_view cursorFile = "\\Temp.Cur";

// Cursor codes: 0 arrow, 1 west-east, 2 north-south, 3 north-west-south-east,
// 4 north-east-south-west.
int32_t cursorCode(BorderZone zone)
{
    switch (zone) {
    case BorderZone::TopRight:
    case BorderZone::BottomLeft:
        return 4;
    case BorderZone::TopLeft:
    case BorderZone::BottomRight:
        return 3;
    case BorderZone::Left:
    case BorderZone::Right:
        return 1;
    case BorderZone::Top:
    case BorderZone::Bottom:
        return 2;
    case BorderZone::None:
        break;
    }
    return 0;
}

// The cursors this file loaded and handed to a window class. A cursor displaced from
// its class is one of these or the application's own; only ours are freed, so border
// crossings do not pile up cursors over a long session.
std::set<plat::Hcursor>& borderCursorsInUse()
{
    static std::set<plat::Hcursor> cursors;
    return cursors;
}

// The cursor goes through a file because the platform loads cursors from files; the
// file is written fresh (never through a planted link), only the file this write made is
// loaded, and it is deleted at once. When any step fails the class keeps the cursor it had.
void applyBorderCursor(plat::Hwnd host, int32_t code)
{
    const std::string_view bytes = borderCursorBytes(code);
    plat::FileIdentity written;
    if (!plat::writeProgramFile(cursorFile,
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &written))
        return;
    const plat::Hcursor cursor = plat::loadCursorFromFile(plat::programFilePath(cursorFile), &written);
    plat::deleteProgramFile(cursorFile);
    if (cursor == 0)
        return;
    if (!plat::isWindow(host)) {
        plat::destroyCursor(cursor);
        return;
    }
    const plat::Hcursor previous = plat::setClassLong(host, plat::GCL_HCURSOR, cursor);
    if (previous != 0 && borderCursorsInUse().erase(previous) == 1)
        plat::destroyCursor(previous);
    borderCursorsInUse().insert(cursor);
}

// Returns true when the move stops here: the pointer is in a resize zone.
bool updateBorderCursor(const PointerEvent& event)
{
    SkinWindowRecord* window = eventWindow(event);
    if (!window)
        return true;
    if (window->frameStyle.noResize == 1) {
        if (window->borderCursor != 0) {
            window->borderCursor = 0;
            applyBorderCursor(event.host, 0);
        }
        return false;
    }
    const int32_t code = cursorCode(borderZone(event.x, event.y, event.width, event.height));
    if (code != window->borderCursor) {
        window->borderCursor = code;
        applyBorderCursor(event.host, code);
    }
    return code != 0;
}

bool hoverCaptionButtons(const PointerEvent& event)
{
    return scanCaptionButtons(event, [&](SkinCaptionButton& caption, int32_t button) {
        if (caption.state == skinStateNormal) {
            caption.state = skinStateHover;
            repaintCaptionButton(event.window, button);
        }
    });
}

} // namespace

// A button pressed and left keeps state 2 until the release.
bool hoverButtons(const PointerEvent& event)
{
    return scanHighlighted<SkinButton>(event, Highlight::Hover, [&](SkinButton& button, int32_t number) {
        if (button.state == skinStateNormal) {
            button.state = skinStateHover;
            repaintControl<SkinButton>(event.window, number);
        }
    });
}

bool hoverPageTabs(const PointerEvent& event)
{
    return scanHighlighted<SkinPageTab>(event, Highlight::Hover, [&](SkinPageTab& tab, int32_t number) {
        if (tab.state != skinStatePressed && tab.state != skinStateDisabled) {
            tab.state = skinStateHover;
            repaintControl<SkinPageTab>(event.window, number);
        }
    });
}

void pointerMove(const PointerEvent& event)
{
    if (updateBorderCursor(event) || hoverCaptionButtons(event))
        return;
    runKindSteps<&SkinKindTraits::hover>(event);
}
