// The window procedure of every skinned host: purges destroyed records, routes size,
// focus loss, paint, pointer, caption double-click, destruction, text-box colour,
// character, key and wheel messages, and passes what it does not consume to the message
// hook and the host's previous procedure; answers assistive technology's questions. Installed by skinWindow;
// re-entered whenever a callback or a platform call it makes sends a message to a skinned window.
//
// [SECTION] record access and the back buffer
// [SECTION] message handlers
// [SECTION] the procedure
#include "skin/engine/window_procedure.h"

#include "platform/core/accessible.h"
#include "platform/core/check.h"
#include "platform/core/geometry.h"
#include "platform/core/keyboard.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/draw/flat_api.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "skin/controls/skin_control_routines.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/accessible_tree.h"
#include "skin/engine/key_handling.h"
#include "skin/engine/pointer_handling.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"

#include <cstddef>

// [SECTION] record access and the back buffer ------------------------------------------

SkinWindowRecord* skinWindowOf(int32_t windowNumber, plat::Hwnd host)
{
    SkinRegistry* registry = skinGlobals().registry;
    SkinWindowRecord* window = registry ? registry->window(windowNumber) : nullptr;
    return window && window->hostWindow == host ? window : nullptr;
}

const SkinLookup& skinLookup()
{
    static const SkinLookup fallback;
    const SkinLookup* lookup = skinGlobals().lookup;
    return lookup ? *lookup : fallback;
}

void releaseBackBuffer(SkinBackBuffer& buffer, plat::Hwnd host)
{
    if (buffer.memoryDc != 0) {
        if (buffer.previousObject != 0)
            plat::selectObject(buffer.memoryDc, buffer.previousObject);
        plat::deleteDc(buffer.memoryDc);
    }
    if (buffer.bitmap != 0)
        plat::deleteObject(buffer.bitmap);
    if (buffer.windowDc != 0)
        plat::releaseDc(host, buffer.windowDc);
    buffer = SkinBackBuffer {};
}

namespace {

// [SECTION] message handlers -----------------------------------------------------------

// The record that serves this message: the procedure found it just now, and nothing
// between that and the caller sent a message that could purge it.
SkinWindowRecord& servingWindow(int32_t windowNumber)
{
    SkinRegistry* registry = skinGlobals().registry;
    SkinWindowRecord* window = registry ? registry->window(windowNumber) : nullptr;
    QUORLIN_CHECK(window != nullptr);
    return *window;
}

// Focus lost: hover and pressed looks go, except pressed buttons and the current tab.
void clearHighlights(int32_t windowNumber, plat::Hwnd host)
{
    for (int32_t button = captionMinimise; button <= captionClose; ++button) {
        SkinWindowRecord* window = skinWindowOf(windowNumber, host);
        if (!window)
            return;
        dropHighlight(window->captionButtons[static_cast<std::size_t>(button) - 1], windowNumber, button);
    }
    const PointerEvent scope { windowNumber, host, 0, 0, 0, 0 };
    scanControls<SkinButton>(scope, [&](SkinButton& button, int32_t number) {
        dropHighlight(button, windowNumber, number, Highlight::Hover);
        return ScanStep::Next;
    });
    scanControls<SkinPageTab>(scope, [&](SkinPageTab& tab, int32_t number) {
        dropHighlight(tab, windowNumber, number, Highlight::Hover);
        return ScanStep::Next;
    });
}

// Every paint message repaints the whole window into a new back buffer.
void paintCycle(int32_t windowNumber, plat::Hwnd host)
{
    plat::PaintStruct paint;
    plat::beginPaint(host, paint);
    if (SkinWindowRecord* window = skinWindowOf(windowNumber, host))
        releaseBackBuffer(window->backBuffer, host);
    if (const SkinPainter* painter = skinGlobals().painter)
        painter->paintWindow(windowNumber);
    plat::endPaint(host, paint);
}

// The host is going away. Every record of it turns destroyed (a host skinned twice
// has two, and the second must never serve: its previous procedure is this one), its
// GDI+ token is shut down, and the drawing objects it owns are freed now, since no
// paint can use them any more.
plat::Lresult windowDestroyed(
    int32_t windowNumber, plat::Hwnd host, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    SkinRegistry* registry = skinGlobals().registry;
    const plat::WndProc previous = servingWindow(windowNumber).previousWindowProc;
    for (int32_t n = 1; n <= registry->count(); ++n) {
        SkinWindowRecord* window = registry->window(n);
        QUORLIN_CHECK(window != nullptr);
        if (window->hostWindow != host || window->windowState == skinWindowDestroyed)
            continue;
        window->windowState = skinWindowDestroyed;
        plat::gdiplusShutdown(window->gdiplusToken);
        releaseBackBuffer(window->backBuffer, host);
        for (SkinEdit& edit : window->controls.of<SkinEdit>()) {
            if (edit.backBrush != 0)
                plat::deleteObject(edit.backBrush);
            edit.backBrush = 0;
        }
    }
    return plat::callWindowProc(previous, host, message, wParam, lParam);
}

int32_t textBoxOf(int32_t windowNumber, plat::Lparam childHandle)
{
    // A host's own messages carry no child handle: never match a text box without one.
    if (childHandle == 0)
        return -1;
    return skinLookup().findEditByHandle(windowNumber, static_cast<plat::Hwnd>(childHandle));
}

// A text box's child asks for its colours. One brush per text box, made again only when
// the colour changed, so repeated requests do not pile up brushes. 0 when the child is
// not one of this window's text boxes.
plat::Hbrush textBoxColours(int32_t windowNumber, plat::Hwnd host, plat::Wparam dc, plat::Lparam child)
{
    const int32_t number = textBoxOf(windowNumber, child);
    SkinWindowRecord* window = skinWindowOf(windowNumber, host);
    SkinEdit* edit = window ? window->controls.at<SkinEdit>(number) : nullptr;
    if (!edit)
        return 0;
    const plat::Colorref wanted = static_cast<plat::Colorref>(edit->backColour) & 0xFFFFFFu;
    plat::Colorref held = 0;
    if (edit->backBrush == 0 || plat::getBrushColour(edit->backBrush, held) == 0 || held != wanted) {
        if (edit->backBrush != 0)
            plat::deleteObject(edit->backBrush);
        edit->backBrush = plat::createSolidBrush(wanted);
    }
    const plat::Hdc context = static_cast<plat::Hdc>(dc);
    plat::selectObject(context, edit->backBrush);
    plat::setBkColor(context, static_cast<plat::Colorref>(edit->backColour));
    plat::setTextColor(context, static_cast<plat::Colorref>(edit->textColour));
    return edit->backBrush;
}

// The edit child forwards every typed byte to its parent with its own handle.
void characterTyped(int32_t windowNumber, plat::Hwnd host, plat::Wparam code, plat::Lparam child)
{
    const int32_t number = textBoxOf(windowNumber, child);
    SkinWindowRecord* window = skinWindowOf(windowNumber, host);
    const SkinEdit* edit = window ? window->controls.at<SkinEdit>(number) : nullptr;
    if (!edit)
        return;
    const SkinCallback onChar = edit->onChar;
    onChar(windowNumber, number, static_cast<int32_t>(code));
}

// WM_MOUSEWHEEL carries a screen point: the event at that point in host coordinates.
PointerEvent wheelPoint(PointerEvent event, plat::Lparam lParam)
{
    plat::Point point { plat::pointXFromLparam(lParam), plat::pointYFromLparam(lParam) };
    plat::screenToClient(event.host, point);
    event.x = point.x;
    event.y = point.y;
    return event;
}

// The message hook, then the host's previous procedure; 0 when the window's number no
// longer names it (a purge ran while the message was handled).
plat::Lresult passOn(
    int32_t windowNumber, plat::Hwnd host, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    const SkinWindowRecord* window = skinWindowOf(windowNumber, host);
    if (!window)
        return 0;
    const SkinMessageHook hook = window->hooks.messageHook;
    const plat::WndProc previous = window->previousWindowProc;
    hook(windowNumber, static_cast<int32_t>(message), static_cast<int32_t>(wParam), lParam);
    return plat::callWindowProc(previous, host, message, wParam, lParam);
}

} // namespace

// [SECTION] the procedure ----------------------------------------------------------------

plat::Lresult skinWindowProcedure(plat::Hwnd host, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    SkinRegistry* registry = skinGlobals().registry;
    if (!registry)
        return 0;
    registry->purgeDestroyed(host);
    const int32_t windowNumber = registry->servingRecord(host);
    if (windowNumber == 0)
        return 0;

    plat::Rect bounds;
    plat::getWindowRect(host, bounds);
    const PointerEvent pointer { windowNumber, host, plat::pointXFromLparam(lParam),
        plat::pointYFromLparam(lParam), bounds.width(), bounds.height() };

    switch (message) {
    case plat::WM_SIZE:
        hostLayout(windowNumber);
        break;
    case plat::WM_KILLFOCUS:
        clearHighlights(windowNumber, host);
        break;
    case plat::WM_PAINT:
        paintCycle(windowNumber, host);
        break;
    case plat::WM_MOUSEMOVE:
        pointerMove(pointer);
        break;
    case plat::WM_LBUTTONDOWN:
        notePressForKeys(pointer);
        pointerPress(pointer);
        break;
    case plat::WM_LBUTTONUP:
        pointerRelease(pointer);
        break;
    case plat::WM_LBUTTONDBLCLK:
        if (pointer.y < servingWindow(windowNumber).frameStyle.captionHeight)
            captionButtonAction(windowNumber, captionMaximise, 0);
        break;
    case plat::WM_WINDOW_DESTROYED:
        return windowDestroyed(windowNumber, host, message, wParam, lParam);
    case plat::WM_CTLCOLOREDIT:
    case plat::WM_CTLCOLORLISTBOX:
    case plat::WM_CTLCOLORSTATIC:
        if (const plat::Hbrush brush = textBoxColours(windowNumber, host, wParam, lParam))
            return static_cast<plat::Lresult>(brush);
        break;
    case plat::WM_CHAR:
        characterTyped(windowNumber, host, wParam, lParam);
        break;
    case plat::WM_KEYDOWN:
        // A key a list took is not the host's any more.
        if (keyDown(
                KeyEvent { windowNumber, host, static_cast<uint32_t>(wParam), plat::isKeyRepeat(lParam) }))
            return 0;
        break;
    case plat::WM_GETACCESSIBLETREE:
        if (plat::AccessibleNode* root = plat::accessibleTreeFrom(lParam)) {
            fillSkinAccessibleTree(servingWindow(windowNumber), *root);
            return 1;
        }
        return 0;
    case plat::WM_ACCESSIBLEACTION:
        return performSkinAccessibleAction(
            pointer, static_cast<uint32_t>(wParam), static_cast<plat::AccessibleAction>(lParam));
    case plat::WM_MOUSEWHEEL:
        if (wheelTurned(wheelPoint(pointer, lParam), plat::wheelDeltaFromWparam(wParam)))
            return 0;
        break;
    default:
        break;
    }
    return passOn(windowNumber, host, message, wParam, lParam);
}
