// Device contexts; see device_context.h.
#include "platform/gdi/device_context.h"

#include "platform/backend/backend.h"
#include "platform/core/handle_counter.h"
#include "platform/core/messages.h"
#include "platform/core/metrics.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_objects.h"

namespace plat {

namespace {

Hdc addDc(DcRecord record)
{
    ensureStockObjects();
    GdiState& state = gdiState();
    record.brush = state.whiteBrush;
    record.font = state.systemFont;
    holdSelection(record.brush);
    holdSelection(record.font);
    if (record.kind == DcKind::Memory) {
        record.bitmap = state.defaultBitmap;
        holdSelection(record.bitmap);
    }
    Hdc hdc = newHandle();
    state.dcs.emplace(hdc, record);
    return hdc;
}

void freeDc(Hdc hdc)
{
    GdiState& state = gdiState();
    auto it = state.dcs.find(hdc);
    if (it == state.dcs.end())
        return;
    DcRecord record = it->second;
    state.dcs.erase(it);
    if (record.bitmap)
        releaseSelection(record.bitmap);
    releaseSelection(record.brush);
    releaseSelection(record.font);
}

Hgdiobj* slotFor(DcRecord& dc, GdiKind kind)
{
    switch (kind) {
    case GdiKind::Bitmap:
        return dc.kind == DcKind::Memory ? &dc.bitmap : nullptr;
    case GdiKind::Brush:
        return &dc.brush;
    case GdiKind::Font:
        return &dc.font;
    }
    return nullptr;
}

} // namespace

Hdc getDc(Hwnd window)
{
    DcRecord record;
    if (window == 0) {
        record.kind = DcKind::Screen;
    } else {
        if (!isWindow(window))
            return 0;
        record.kind = DcKind::Window;
        record.window = window;
    }
    return addDc(record);
}

int32_t releaseDc(Hwnd window, Hdc hdc)
{
    DcRecord* dc = findDc(hdc);
    if (!dc)
        return 0;
    if (dc->kind == DcKind::Window && dc->window != window)
        return 0;
    freeDc(hdc);
    return 1;
}

Hdc createCompatibleDc(Hdc reference)
{
    if (reference != 0 && !findDc(reference))
        return 0;
    DcRecord record;
    record.kind = DcKind::Memory;
    return addDc(record);
}

int32_t deleteDc(Hdc hdc)
{
    if (!findDc(hdc))
        return 0;
    freeDc(hdc);
    return 1;
}

Hgdiobj selectObject(Hdc hdc, Hgdiobj object)
{
    DcRecord* dc = findDc(hdc);
    if (!dc)
        return 0;
    auto& objects = gdiState().objects;
    auto it = objects.find(object);
    if (it == objects.end() || it->second.deleted)
        return 0;
    GdiObjectRecord& record = it->second;
    Hgdiobj* slot = slotFor(*dc, record.kind);
    if (!slot)
        return 0;
    Hgdiobj previous = *slot;
    if (previous == object)
        return previous;
    // A bitmap is drawn on through one context at a time; the stock bitmap is shared.
    if (record.kind == GdiKind::Bitmap && record.selections > 0 && !record.stock)
        return 0;
    holdSelection(object);
    *slot = object;
    releaseSelection(previous);
    return previous;
}

Hgdiobj getCurrentObject(Hdc hdc, uint32_t objectType)
{
    DcRecord* dc = findDc(hdc);
    if (!dc)
        return 0;
    switch (objectType) {
    case OBJ_BITMAP:
        return dc->bitmap;
    case OBJ_BRUSH:
        return dc->brush;
    case OBJ_FONT:
        return dc->font;
    default:
        return 0;
    }
}

Colorref setBkColor(Hdc hdc, Colorref colour)
{
    DcRecord* dc = findDc(hdc);
    if (!dc)
        return CLR_INVALID;
    Colorref previous = dc->backgroundColour;
    dc->backgroundColour = colour & 0x00FFFFFFu;
    return previous;
}

Colorref getBkColor(Hdc hdc)
{
    DcRecord* dc = findDc(hdc);
    return dc ? dc->backgroundColour : CLR_INVALID;
}

Colorref setTextColor(Hdc hdc, Colorref colour)
{
    DcRecord* dc = findDc(hdc);
    if (!dc)
        return CLR_INVALID;
    Colorref previous = dc->textColour;
    dc->textColour = colour & 0x00FFFFFFu;
    return previous;
}

Colorref getTextColor(Hdc hdc)
{
    DcRecord* dc = findDc(hdc);
    return dc ? dc->textColour : CLR_INVALID;
}

int32_t getDeviceCaps(Hdc hdc, int32_t index)
{
    if (!findDc(hdc))
        return 0;
    switch (index) {
    case HORZRES:
        return getSystemMetrics(SM_CXSCREEN);
    case VERTRES:
        return getSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}

Surface* dcSurface(Hdc hdc)
{
    DcRecord* dc = findDc(hdc);
    if (!dc)
        return nullptr;
    switch (dc->kind) {
    case DcKind::Window:
        return windowSurface(dc->window);
    case DcKind::Memory: {
        // The bitmap may be deleted already (its record waits for deselection) and
        // is still drawn on, as the context still holds it.
        auto& objects = gdiState().objects;
        auto it = objects.find(dc->bitmap);
        return it == objects.end() ? nullptr : it->second.bitmap.get();
    }
    case DcKind::Screen:
        return nullptr;
    }
    return nullptr;
}

Hwnd dcWindow(Hdc hdc)
{
    DcRecord* dc = findDc(hdc);
    return dc && dc->kind == DcKind::Window ? dc->window : 0;
}

void notifyDcDrawn(Hdc hdc, const Rect& rect)
{
    Hwnd window = dcWindow(hdc);
    Surface* surface = windowSurface(window);
    Backend* backend = installedBackend();
    if (!surface || !backend)
        return;
    Rect region = intersectRect(rect, rectFromSize(0, 0, surface->width(), surface->height()));
    if (!region.isEmpty())
        backend->present(window, region);
}

} // namespace plat
