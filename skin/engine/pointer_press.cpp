// Primary-button presses on a skinned window: the border starts the system resize
// loop, controls take the press in their kinds' pointer order (skin_kind_traits.h),
// and a press on nothing in the drag zone starts the system move loop. Called by the
// window procedure for WM_LBUTTONDOWN.
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/metrics.h"
#include "skin/controls/skin_control_routines.h"
#include "skin/engine/pointer_handling.h"
#include "skin/engine/pointer_steps.h"
#include "skin/engine/skin_kind_traits.h"

#include <cstddef>

namespace {

constexpr int32_t arrowSide = 30;

int32_t resizeHitCode(BorderZone zone)
{
    switch (zone) {
    case BorderZone::TopRight:
        return plat::HTTOPRIGHT;
    case BorderZone::BottomLeft:
        return plat::HTBOTTOMLEFT;
    case BorderZone::TopLeft:
        return plat::HTTOPLEFT;
    case BorderZone::BottomRight:
        return plat::HTBOTTOMRIGHT;
    case BorderZone::Left:
        return plat::HTLEFT;
    case BorderZone::Right:
        return plat::HTRIGHT;
    case BorderZone::Top:
        return plat::HTTOP;
    case BorderZone::Bottom:
        return plat::HTBOTTOM;
    case BorderZone::None:
        break;
    }
    return 0;
}

// The system move or resize loop runs inside the send and returns at the release. It
// drags an outline: full-window dragging is switched off around it and put back after.
void runMoveSizeLoop(plat::Hwnd host, int32_t hitCode)
{
    int32_t fullWindows = 0;
    plat::systemParametersInfo(plat::SPI_GETDRAGFULLWINDOWS, 0, &fullWindows, 0);
    if (fullWindows != 0)
        plat::systemParametersInfo(plat::SPI_SETDRAGFULLWINDOWS, 0, nullptr, 0);
    plat::sendMessage(host, plat::WM_NCLBUTTONDOWN, static_cast<plat::Wparam>(hitCode), 0);
    if (fullWindows != 0)
        plat::systemParametersInfo(plat::SPI_SETDRAGFULLWINDOWS, 1, nullptr, 0);
}

bool pressCaptionButtons(const PointerEvent& event)
{
    return scanCaptionButtons(event, [&](SkinCaptionButton& caption, int32_t button) {
        if (caption.state != skinStatePressed && caption.state != skinStateDisabled) {
            caption.state = skinStatePressed;
            repaintCaptionButton(event.window, button);
        }
    });
}

// A plain panel drags from anywhere; a normal window from its caption band; a
// maximised one not at all.
void dragWindow(const PointerEvent& event)
{
    const SkinWindowRecord* window = eventWindow(event);
    if (!window || window->frameStyle.noDrag != 0)
        return;
    const bool inDragZone = window->panelMode == 1
        || (event.y < window->frameStyle.captionHeight && window->windowState == skinWindowNormal);
    if (inDragZone)
        runMoveSizeLoop(event.host, plat::HTCAPTION);
}

} // namespace

bool pressButtons(const PointerEvent& event)
{
    return scanHighlighted<SkinButton>(
        event, Highlight::HoverOrPressed, [&](SkinButton& button, int32_t number) {
            if (button.state != skinStatePressed && button.state != skinStateDisabled) {
                button.state = skinStatePressed;
                repaintControl<SkinButton>(event.window, number);
            }
        });
}

bool pressScrollBars(const PointerEvent& event)
{
    return scanHighlighted<
        SkinScrollBar>(event, Highlight::HoverOrPressed, [&](SkinScrollBar& bar, int32_t number) {
        if (bar.state == skinStatePressed || bar.state == skinStateDisabled)
            return;
        const SkinRect& r = bar.rect;
        bool arrow = false;
        if (SkinRect { r.x, r.y, arrowSide, arrowSide }.contains(event.x, event.y)) {
            bar.pressedPart = -1;
            bar.state = skinStatePressed;
            arrow = true;
        }
        if (SkinRect { r.x, r.y + r.height - arrowSide, arrowSide, arrowSide }.contains(event.x, event.y)) {
            bar.pressedPart = 1;
            bar.state = skinStatePressed;
            arrow = true;
        }
        // Between the arrows the press is claimed and changes nothing.
        if (arrow)
            repaintControl<SkinScrollBar>(event.window, number);
    });
}

bool pressPageTabs(const PointerEvent& event)
{
    bool hit = false;
    int32_t current = 0;
    const bool whole = scanControls<SkinPageTab>(event, [&](SkinPageTab& tab, int32_t number) {
        if (!tab.rect.contains(event.x, event.y))
            return ScanStep::Next;
        hit = true;
        if (tab.state == skinStateDisabled)
            return ScanStep::Next;
        tab.state = skinStatePressed;
        const SkinCallback onSelect = tab.onSelect;
        repaintControl<SkinPageTab>(event.window, number);
        onSelect(event.window, number, 0);
        showPage(event.window, number);
        current = number;
        return ScanStep::Next;
    });
    if (!whole)
        return true;
    if (!hit)
        return false;
    // Every other current tab gives way to the one just pressed.
    scanControls<SkinPageTab>(event, [&](SkinPageTab& tab, int32_t number) {
        if (number != current && !tab.rect.contains(event.x, event.y) && tab.state == skinStatePressed) {
            tab.state = skinStateNormal;
            repaintControl<SkinPageTab>(event.window, number);
        }
        return ScanStep::Next;
    });
    return true;
}

void pointerPress(const PointerEvent& event)
{
    const SkinWindowRecord* window = eventWindow(event);
    if (!window)
        return;
    if (window->frameStyle.noResize == 0) {
        const int32_t hitCode = resizeHitCode(borderZone(event.x, event.y, event.width, event.height));
        if (hitCode != 0) {
            runMoveSizeLoop(event.host, hitCode);
            return;
        }
    }
    if (pressCaptionButtons(event) || runKindSteps<&SkinKindTraits::press>(event))
        return;
    dragWindow(event);
}
