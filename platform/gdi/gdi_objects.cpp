// The drawing-object table, stock objects and deletion; see gdi_objects.h.
#include "platform/gdi/gdi_objects.h"

#include "platform/core/handle_counter.h"
#include "platform/core/process_state.h"
#include "platform/gdi/gdi_internal.h"

namespace plat {

GdiState& gdiState()
{
    static ProcessState<GdiState> state;
    return state.get();
}

Handle addObject(GdiObjectRecord record)
{
    Handle handle = newHandle();
    gdiState().objects.emplace(handle, std::move(record));
    return handle;
}

void ensureStockObjects()
{
    GdiState& state = gdiState();
    if (state.defaultBitmap != 0)
        return;
    auto stock = [](GdiObjectRecord record) {
        record.stock = true;
        return addObject(std::move(record));
    };
    GdiObjectRecord bitmap;
    bitmap.kind = GdiKind::Bitmap;
    bitmap.bitmap = Surface::create(1, 1);
    state.defaultBitmap = stock(std::move(bitmap));
    GdiObjectRecord white;
    white.brushColour = 0xFFFFFF;
    state.whiteBrush = stock(std::move(white));
    GdiObjectRecord black;
    black.brushColour = 0;
    state.blackBrush = stock(std::move(black));
    GdiObjectRecord none;
    none.nullBrush = true;
    state.nullBrush = stock(std::move(none));
    GdiObjectRecord font;
    font.kind = GdiKind::Font;
    font.font.height = 12;
    font.font.weight = FW_NORMAL;
    font.font.charSet = GB2312_CHARSET;
    font.font.faceName = "宋体";
    state.systemFont = stock(std::move(font));
}

GdiObjectRecord* findObject(Handle handle, GdiKind kind)
{
    auto& objects = gdiState().objects;
    auto it = objects.find(handle);
    if (it == objects.end() || it->second.deleted || it->second.kind != kind)
        return nullptr;
    return &it->second;
}

DcRecord* findDc(Hdc hdc)
{
    auto& dcs = gdiState().dcs;
    auto it = dcs.find(hdc);
    return it == dcs.end() ? nullptr : &it->second;
}

void holdSelection(Handle object)
{
    auto& objects = gdiState().objects;
    auto it = objects.find(object);
    if (it != objects.end())
        ++it->second.selections;
}

void releaseSelection(Handle object)
{
    auto& objects = gdiState().objects;
    auto it = objects.find(object);
    if (it == objects.end())
        return;
    if (--it->second.selections <= 0 && it->second.deleted)
        objects.erase(it);
}

Hgdiobj getStockObject(int32_t index)
{
    ensureStockObjects();
    GdiState& state = gdiState();
    switch (index) {
    case WHITE_BRUSH:
        return state.whiteBrush;
    case BLACK_BRUSH:
        return state.blackBrush;
    case NULL_BRUSH:
        return state.nullBrush;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
        return state.systemFont;
    default:
        return 0;
    }
}

int32_t deleteObject(Hgdiobj object)
{
    auto& objects = gdiState().objects;
    auto it = objects.find(object);
    if (it == objects.end() || it->second.deleted)
        return 0;
    if (it->second.stock)
        return 1;
    if (it->second.selections > 0)
        it->second.deleted = true;
    else
        objects.erase(it);
    return 1;
}

uint32_t getObjectType(Handle handle)
{
    GdiState& state = gdiState();
    if (const DcRecord* dc = findDc(handle))
        return dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    auto it = state.objects.find(handle);
    if (it == state.objects.end() || it->second.deleted)
        return 0;
    switch (it->second.kind) {
    case GdiKind::Bitmap:
        return OBJ_BITMAP;
    case GdiKind::Brush:
        return OBJ_BRUSH;
    case GdiKind::Font:
        return OBJ_FONT;
    }
    return 0;
}

} // namespace plat
