// The notification-area (tray) icon: the application adds, changes and removes it
// with shellNotifyIcon; the backend shows it and reports pointer events on it by
// posting the icon's callback message to its window (wParam = the icon's id,
// lParam = the pointer message, such as WM_LBUTTONUP or WM_RBUTTONUP). UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

constexpr uint32_t NIM_ADD = 0;
constexpr uint32_t NIM_MODIFY = 1;
constexpr uint32_t NIM_DELETE = 2;

// Which fields of NotifyIconData are meant.
constexpr uint32_t NIF_MESSAGE = 0x1;
constexpr uint32_t NIF_ICON = 0x2;
constexpr uint32_t NIF_TIP = 0x4;

// The longest tooltip in bytes; a longer one is cut there, never inside a two-byte
// character.
constexpr size_t maxTrayTipBytes = 127;

struct NotifyIconData {
    Hwnd window = 0; // receives the callback message
    uint32_t id = 0; // the application's number for the icon
    uint32_t flags = 0; // NIF_*
    uint32_t callbackMessage = 0;
    Hicon icon = 0;
    std::string tip; // GBK; CR LF starts a second line
};

// NIM_ADD shows a new icon (the window must be live and the (window, id) pair new);
// NIM_MODIFY changes the fields `flags` names of an icon shown before; NIM_DELETE
// removes it. 1 when done, 0 otherwise (also without a backend).
int32_t shellNotifyIcon(uint32_t message, const NotifyIconData& data);

} // namespace plat
