// The platform's handle and message-parameter types. Handles are 32-bit values that
// are never reused within a run; 0 is none. Message parameters are 32-bit cells.
#pragma once

#include <cstdint>

namespace plat {

using Handle = uint32_t;
using Hwnd = Handle; // window
using Hdc = Handle; // device context
using Hgdiobj = Handle; // bitmap, brush, font or another drawing object
using Hbitmap = Handle;
using Hbrush = Handle;
using Hfont = Handle;
using Hmenu = Handle;
using Hcursor = Handle;
using Hicon = Handle;

using Wparam = uint32_t;
using Lparam = int32_t;
using Lresult = int32_t;

using WndProc = Lresult (*)(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam);

} // namespace plat
