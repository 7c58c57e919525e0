// The records behind drawing-object and device-context handles, shared by the files
// of platform/gdi. Nothing outside platform/gdi includes this.
#pragma once

#include "platform/core/handles.h"
#include "platform/gdi/colorref.h"
#include "platform/gdi/font.h"
#include "platform/gdi/surface.h"

#include <map>
#include <memory>

namespace plat {

enum class GdiKind { Bitmap, Brush, Font };

struct GdiObjectRecord {
    GdiKind kind = GdiKind::Brush;
    bool stock = false;
    bool deleted = false; // the handle is dead; the record waits for its last deselection
    int32_t selections = 0; // device contexts holding it
    std::unique_ptr<Surface> bitmap;
    Colorref brushColour = 0;
    bool nullBrush = false;
    FontDescription font;
};

enum class DcKind { Window, Screen, Memory };

struct DcRecord {
    DcKind kind = DcKind::Memory;
    Hwnd window = 0;
    Hbitmap bitmap = 0; // memory contexts only
    Hbrush brush = 0;
    Hfont font = 0;
    Colorref backgroundColour = 0xFFFFFF;
    Colorref textColour = 0;
};

struct GdiState {
    std::map<Handle, GdiObjectRecord> objects;
    std::map<Hdc, DcRecord> dcs;
    Hbitmap defaultBitmap = 0;
    Hbrush whiteBrush = 0;
    Hbrush blackBrush = 0;
    Hbrush nullBrush = 0;
    Hfont systemFont = 0;
};

GdiState& gdiState();
// Makes the stock objects on first use.
void ensureStockObjects();
// A live (not deleted) object of the kind, or null.
GdiObjectRecord* findObject(Handle handle, GdiKind kind);
DcRecord* findDc(Hdc hdc);
Handle addObject(GdiObjectRecord record);
// The device context lets the object go; frees a deleted object nobody holds.
void releaseSelection(Handle object);
void holdSelection(Handle object);

} // namespace plat
