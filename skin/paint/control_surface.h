// The common frame of every control paint: a control-sized bitmap that starts as a
// copy of the back buffer under the control, a graphics object on it with high-quality
// smoothing, and, when the paint ends, the bitmap blended onto the window at the
// control's opacity and every object released. Painters open one on the stack:
//
//     ControlSurface surface(*window, control.rect, opacity, opacityGiven);
//     if (!surface.ready()) return;
//     ... draw on surface.graphics() in control coordinates ...
//
// Before the window's first whole-window paint there is no back buffer to copy from:
// the control is then not drawn at all (the first full paint draws it).
#pragma once

#include "gfx/gfx_graphics.h"
#include "skin/engine/skin_records.h"

#include <cstdint>

class ControlSurface {
public:
    ControlSurface(
        const SkinWindowRecord& window, const SkinRect& rect, int32_t opacity, int32_t opacityGiven);
    ~ControlSurface();
    ControlSurface(const ControlSurface&) = delete;
    ControlSurface& operator=(const ControlSurface&) = delete;

    bool ready() const { return m_ready; }
    GfxGraphics& graphics() { return m_graphics; }

private:
    const SkinWindowRecord& m_window;
    SkinRect m_rect;
    uint8_t m_opacity = 255;
    bool m_ready = false;
    plat::Hdc m_windowDc = 0;
    plat::Hdc m_memoryDc = 0;
    plat::Hbitmap m_bitmap = 0;
    plat::Hgdiobj m_previous = 0;
    GfxGraphics m_graphics;
};

// The window record with that number when it may be painted (registered and not
// destroyed); null otherwise. Painters look their window up with this first.
const SkinWindowRecord* paintableWindow(int32_t windowNumber);
SkinWindowRecord* paintableWindowForUpdate(int32_t windowNumber);

// Releases a back buffer: the displaced object back into the memory context, the
// bitmap deleted, both device contexts released; the record is cleared. Safe on an
// empty record.
void releaseBackBuffer(plat::Hwnd host, SkinBackBuffer& buffer);
