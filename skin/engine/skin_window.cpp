// Skinning a host window (SkinEngine::skinWindow) and the host layout that keeps the
// caption buttons against the right edge and the page windows docked below the
// caption band. The application calls skinWindow once per window; the window procedure
// runs the layout again on every size change.
#include "platform/core/check.h"
#include "platform/core/geometry.h"
#include "platform/core/window.h"
#include "platform/draw/flat_api.h"
#include "skin/engine/skin_defaults.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/engine/window_procedure.h"
#include "skin/paint/builtin_images.h"

#include <cstddef>
#include <string_view>

namespace {

// Caption buttons: minimise and maximise 28 x 20, close 39 x 20, one pixel above the
// top edge so their frames sit outside the window.
constexpr int32_t captionButtonWidth = 28;
constexpr int32_t closeButtonWidth = 39;
constexpr int32_t captionButtonHeight = 20;
constexpr int32_t captionButtonTop = -1;
// Page windows keep this margin to the frame and the caption band.
constexpr int32_t pageMargin = 3;

SkinImage imageBytes(SkinBuiltinImage image)
{
    const std::string_view bytes = builtinImageBytes(image);
    return SkinImage(bytes.begin(), bytes.end());
}

SkinCaptionButton captionButton(SkinBuiltinImage normal, SkinBuiltinImage hover, SkinBuiltinImage pressed)
{
    SkinCaptionButton button;
    button.imageNormal = imageBytes(normal);
    button.imageHover = imageBytes(hover);
    button.imagePressed = imageBytes(pressed);
    return button;
}

} // namespace

void hostLayout(int32_t windowNumber)
{
    SkinRegistry* registry = skinGlobals().registry;
    SkinWindowRecord* window = registry ? registry->window(windowNumber) : nullptr;
    if (!window)
        return;
    const plat::Hwnd host = window->hostWindow;
    plat::Rect bounds;
    plat::getWindowRect(host, bounds);
    const int32_t width = bounds.width();
    const int32_t height = bounds.height();

    // A hidden close or maximise button leaves no gap: the visible ones move right.
    const SkinFrameStyle& frame = window->frameStyle;
    const int32_t shift
        = (frame.noClose == 1 ? closeButtonWidth : 0) + (frame.noMaximize == 1 ? captionButtonWidth : 0);
    const int32_t closeX = width - closeButtonWidth;
    const int32_t maximiseX = closeX - captionButtonWidth + shift;
    const int32_t minimiseX = closeX - 2 * captionButtonWidth + shift;
    auto& buttons = window->captionButtons;
    buttons[0].rect = SkinRect { minimiseX, captionButtonTop, captionButtonWidth, captionButtonHeight };
    buttons[1].rect = SkinRect { maximiseX, captionButtonTop, captionButtonWidth, captionButtonHeight };
    buttons[2].rect = SkinRect { closeX, captionButtonTop, closeButtonWidth, captionButtonHeight };

    // Moving a page window sends it messages, and a skinned page window's procedure may
    // purge the registry: the record is found again for every tab.
    const int32_t captionHeight = frame.captionHeight;
    const std::size_t tabs = window->controls.of<SkinPageTab>().size();
    for (std::size_t i = 0; i < tabs; ++i) {
        window = skinWindowOf(windowNumber, host);
        if (!window || i >= window->controls.of<SkinPageTab>().size())
            return;
        const plat::Hwnd page = window->controls.of<SkinPageTab>()[i].pageWindow;
        if (page != 0 && plat::isWindow(page))
            plat::moveWindow(page, pageMargin, captionHeight + pageMargin, width - 2 * pageMargin,
                height - captionHeight - 2 * pageMargin, 0);
    }
}

uint32_t SkinEngine::skinWindow(plat::Hwnd host, int32_t panelMode, const SkinFrameStyle& frame,
    const SkinTextStyle& text, SkinAfterPaintHook afterPaintHook, SkinMessageHook messageHook,
    SkinCallback captionHook) const
{
    SkinRegistry* registry = skinGlobals().registry;
    if (!registry)
        return 0;

    SkinWindowRecord record;
    record.hostWindow = host;
    record.windowState = skinWindowNormal;
    record.borderCursor = 0;
    record.panelMode = panelMode;
    record.captionButtons[0] = captionButton(SkinBuiltinImage::CaptionMinimiseNormal,
        SkinBuiltinImage::CaptionMinimiseHover, SkinBuiltinImage::CaptionMinimisePressed);
    record.captionButtons[1] = captionButton(SkinBuiltinImage::CaptionMaximiseNormal,
        SkinBuiltinImage::CaptionMaximiseHover, SkinBuiltinImage::CaptionMaximisePressed);
    record.captionButtons[2] = captionButton(SkinBuiltinImage::CaptionCloseNormal,
        SkinBuiltinImage::CaptionCloseHover, SkinBuiltinImage::CaptionClosePressed);

    // Start-up failure is not fatal: drawing does not depend on the token.
    static_cast<void>(plat::gdiplusStartup(record.gdiplusToken, 1));

    const plat::WndProc replaced = plat::setWindowProc(host, skinWindowProcedure);
    record.previousWindowProc = replaced;
    if (replaced == skinWindowProcedure) {
        // Skinned before: chain to the procedure the host had before the first time, so
        // a message passed on never comes back here.
        for (int32_t n = 1; n <= registry->count(); ++n) {
            const SkinWindowRecord* earlier = registry->window(n);
            QUORLIN_CHECK(earlier != nullptr);
            if (earlier->hostWindow == host && earlier->previousWindowProc != skinWindowProcedure) {
                record.previousWindowProc = earlier->previousWindowProc;
                break;
            }
        }
    }

    record.frameStyle = frameStyleWithDefaults(frame, panelMode);
    record.textStyle = textStyleWithDefaults(text);
    record.hooks.afterPaintHook = skinCallbackOrNothing(afterPaintHook);
    record.hooks.messageHook = skinCallbackOrNothing(messageHook);
    record.hooks.captionHook = skinCallbackOrNothing(captionHook);

    const uint32_t token = record.gdiplusToken;
    const int32_t windowNumber = registry->append(std::move(record));
    hostLayout(windowNumber);
    return token;
}
