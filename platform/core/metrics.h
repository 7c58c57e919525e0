// Screen metrics and system parameters, from the backend. UI thread only.
#pragma once

#include "platform/core/geometry.h"

#include <cstdint>

namespace plat {

// SM_CXSCREEN, SM_CYSCREEN: the screen's size; 0 for other indices or no backend.
int32_t getSystemMetrics(int32_t index);

// SPI_GETDRAGFULLWINDOWS (data: int32_t*, receives 1 or 0), SPI_SETDRAGFULLWINDOWS
// (param: 1 on, 0 off), SPI_GETWORKAREA (data: Rect*). 1 when handled, else 0.
int32_t systemParametersInfo(uint32_t action, uint32_t param, void* data, uint32_t winIni);
// Full-window dragging: the window follows a move or resize (on, the default), or an
// outline does until the button is released (off).
int32_t getDragFullWindows();
void setDragFullWindows(int32_t on);

// Screen rectangle, the work area (screen without the taskbar) and the taskbar's
// rectangle, screen coordinates. 1, or 0 and an empty rectangle without a backend.
int32_t getScreenRect(Rect& out);
int32_t getWorkArea(Rect& out);
int32_t getTaskbarRect(Rect& out);

// The backend's clock in milliseconds; 0 without a backend.
uint32_t getTickCount();

} // namespace plat
