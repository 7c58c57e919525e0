// Drawing objects (bitmaps, brushes, fonts): stock objects, object types and
// deletion. An object selected into a device context is only marked when deleted
// and freed when the last context lets it go; its handle is dead at once. UI thread
// only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

// Object types of getObjectType and getCurrentObject.
constexpr uint32_t OBJ_BRUSH = 2;
constexpr uint32_t OBJ_DC = 3;
constexpr uint32_t OBJ_FONT = 6;
constexpr uint32_t OBJ_BITMAP = 7;
constexpr uint32_t OBJ_MEMDC = 10;

// Stock objects of getStockObject.
constexpr int32_t WHITE_BRUSH = 0;
constexpr int32_t BLACK_BRUSH = 4;
constexpr int32_t NULL_BRUSH = 5;
constexpr int32_t SYSTEM_FONT = 13;
constexpr int32_t DEFAULT_GUI_FONT = 17;

// A stock object (never freed; deleting it does nothing), or 0 for another index.
Hgdiobj getStockObject(int32_t index);

// 1 when the object was deleted (freed now, or when deselected from the last device
// context that holds it), or when it is a stock object; 0 for a dead handle, so
// deleting twice returns 0.
int32_t deleteObject(Hgdiobj object);

// OBJ_* of a live object or device context; 0 otherwise.
uint32_t getObjectType(Handle handle);

} // namespace plat
