// Window classes: a name, the procedure new windows of the class start with, and
// the class cursor that the pointer shows over them. Registered by the application
// and the platform's own classes (Edit); UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

struct WindowClass {
    uint32_t style = 0;
    WndProc windowProc = nullptr;
    Hicon icon = 0;
    Hcursor cursor = 0;
    Handle background = 0; // a brush; kept for callers, not used to erase
    std::string className; // compared without regard to ASCII case
};

// The class's atom (nonzero), or 0 when the name is empty, taken, or there is no
// procedure.
uint32_t registerClass(const WindowClass& windowClass);
// 1 when removed; 0 when unknown or a window of the class still exists.
int32_t unregisterClass(const std::string& className);
// 1 and a copy in `out` when the class exists, else 0.
int32_t getClassInfo(const std::string& className, WindowClass& out);

// Class-long values of the window's class: GCL_HCURSOR, GCL_HICON, GCL_HBRBACKGROUND,
// GCL_STYLE. setClassLong returns the previous value; both return 0 for a dead
// window or another index. A new class cursor shows at the next pointer move.
uint32_t getClassLong(Hwnd window, int32_t index);
uint32_t setClassLong(Hwnd window, int32_t index, uint32_t value);

} // namespace plat
