#include "skin/paint/control_surface.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/focus_mark.h"

namespace {

constexpr int32_t smoothingHighQuality = 2;

} // namespace

const SkinWindowRecord* paintableWindow(int32_t windowNumber)
{
    return paintableWindowForUpdate(windowNumber);
}

SkinWindowRecord* paintableWindowForUpdate(int32_t windowNumber)
{
    SkinRegistry* registry = skinGlobals().registry;
    SkinWindowRecord* window = registry ? registry->window(windowNumber) : nullptr;
    if (!window || window->windowState == skinWindowDestroyed)
        return nullptr;
    return window;
}

ControlSurface::ControlSurface(
    const SkinWindowRecord& window, const SkinRect& rect, int32_t opacity, int32_t opacityGiven)
    : m_window(window)
    , m_rect(rect)
    , m_opacity(static_cast<uint8_t>(opacityGiven ? opacity : window.textStyle.controlAlpha))
{
    if (window.backBuffer.memoryDc == 0)
        return;
    m_windowDc = plat::getDc(window.hostWindow);
    m_memoryDc = plat::createCompatibleDc(m_windowDc);
    m_bitmap = plat::createCompatibleBitmap(m_windowDc, rect.width, rect.height);
    m_previous = plat::selectObject(m_memoryDc, m_bitmap);
    m_graphics.createFromHdc(m_memoryDc);
    m_graphics.setSmoothingMode(smoothingHighQuality);
    plat::stretchBlt(m_memoryDc, 0, 0, rect.width, rect.height, window.backBuffer.memoryDc, rect.x, rect.y,
        rect.width, rect.height, plat::SRCCOPY);
    m_ready = true;
}

ControlSurface::~ControlSurface()
{
    if (m_ready) {
        if (const std::optional<SkinRect> mark = focusMarkIn(m_window, m_rect))
            drawFocusMark(m_graphics, m_window, *mark);
        plat::BlendFunction blend;
        blend.sourceConstantAlpha = m_opacity;
        plat::alphaBlend(m_windowDc, m_rect.x, m_rect.y, m_rect.width, m_rect.height, m_memoryDc, 0, 0,
            m_rect.width, m_rect.height, blend);
    }
    m_graphics.destroy();
    if (m_memoryDc) {
        plat::selectObject(m_memoryDc, m_previous);
        plat::deleteObject(m_bitmap);
        plat::deleteDc(m_memoryDc);
    }
    if (m_windowDc)
        plat::releaseDc(m_window.hostWindow, m_windowDc);
}

void releaseBackBuffer(plat::Hwnd host, SkinBackBuffer& buffer)
{
    if (buffer.memoryDc) {
        plat::selectObject(buffer.memoryDc, buffer.previousObject);
        plat::deleteObject(buffer.bitmap);
        plat::deleteDc(buffer.memoryDc);
    }
    if (buffer.windowDc)
        plat::releaseDc(host, buffer.windowDc);
    buffer = SkinBackBuffer {};
}
