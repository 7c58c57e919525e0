// The whole-window paint: the frame into a new back buffer (which outlives the call:
// every later control paint copies its background from it), onto the screen, then
// every control in the kinds' paint order (skin_kind_traits.h), then the after-paint
// hook.
#include "platform/core/window.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_kind_traits.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

#include <cstddef>

namespace {

constexpr uint32_t frameLineArgb = 0xFF808080; // RGB(128, 128, 128), opaque
constexpr int32_t titleX = 6;
constexpr int32_t titleY = 5;
constexpr int32_t styleBold = 1;

void drawFrame(GfxGraphics& graphics, const SkinWindowRecord& window, int32_t width, int32_t height)
{
    const SkinFrameStyle& frame = window.frameStyle;
    if (window.panelMode == 1) {
        if (frame.noBackgroundColour == 0)
            fillRectangle(graphics, toArgb(frame.backgroundColour, 0, 0), 0, 0, width, height);
        return;
    }
    if (window.panelMode != 0)
        return;
    if (frame.noBackgroundColour == 0)
        fillRectangle(graphics, toArgb(frame.backgroundColour, 0, 0), 0, 0, width, height);
    if (frame.noBackgroundImage == 0)
        drawImageBytes(graphics, imageOrBuiltin(frame.backgroundImage, SkinBuiltinImage::WindowBackground), 0,
            0, width, frame.captionHeight);
    if (frame.noFrameLine == 0) {
        strokeRectangle(graphics, frameLineArgb, 1.0, 0, 0, width - 1, height - 1);
        if (frame.noBackgroundImage == 0)
            strokeLine(graphics, frameLineArgb, 1.0, 0, frame.captionHeight, width, frame.captionHeight);
    }
    if (frame.noTitle == 0) {
        SkinFont titleFont;
        titleFont.style = styleBold;
        drawSkinText(graphics, window, titleFont, plat::getWindowText(window.hostWindow),
            window.textStyle.textColour, titleX, titleY, 255);
    }
}

// Every control of one kind, numbers re-checked on each pass.
void paintKind(int32_t windowNumber, SkinKind kind, SkinKindPainter paint)
{
    for (int32_t index = 1;; ++index) {
        const SkinWindowRecord* window = paintableWindow(windowNumber);
        if (!window || index > window->controls.count(kind))
            return;
        paint(windowNumber, index, 0, 0);
    }
}

} // namespace

void paintWindowFrame(int32_t windowNumber)
{
    SkinWindowRecord* window = paintableWindowForUpdate(windowNumber);
    if (!window)
        return;
    plat::Rect rect;
    plat::getWindowRect(window->hostWindow, rect);
    const int32_t width = rect.width(), height = rect.height();

    SkinBackBuffer& buffer = window->backBuffer;
    buffer.windowDc = plat::getDc(window->hostWindow);
    buffer.memoryDc = plat::createCompatibleDc(buffer.windowDc);
    buffer.bitmap = plat::createCompatibleBitmap(buffer.windowDc, width, height);
    buffer.previousObject = plat::selectObject(buffer.memoryDc, buffer.bitmap);

    GfxGraphics graphics; // no smoothing for the frame
    graphics.createFromHdc(buffer.memoryDc);
    drawFrame(graphics, *window, width, height);
    plat::bitBlt(buffer.windowDc, 0, 0, width, height, buffer.memoryDc, 0, 0, plat::SRCCOPY);
    graphics.destroy();
    const plat::Hdc memoryDc = buffer.memoryDc;

    for (const int32_t kind : skinPaintSequence) {
        if (kind < 0) {
            for (int32_t button = captionMinimise; button <= captionClose; ++button)
                paintCaptionButtonControl(windowNumber, button, 0, 0);
        } else {
            paintKind(windowNumber, static_cast<SkinKind>(kind),
                skinKindTable[static_cast<std::size_t>(kind)].paint);
        }
    }

    if (const SkinWindowRecord* painted = paintableWindow(windowNumber))
        painted->hooks.afterPaintHook(windowNumber, static_cast<int32_t>(memoryDc));
}
