// The main window's pictures and the window icon, compiled into the program. Each
// call returns a fresh copy of the encoded bytes, as the skin's creation operations
// take them.
#pragma once

#include "skin/engine/skin_records.h"

#include <cstdint>
#include <span>

enum class AppPicture {
    Background, // 300 x 160, with the title and the web-site host in its top band
    PlayOn, // 54 x 54, the switch at 1
    PlayOff, // 54 x 54, the switch at 0
    PreviousNormal, // 35 x 35
    PreviousHover,
    NextNormal, // 35 x 35
    NextHover,
    MoreNormal, // 66 x 28, "更多功能"
    MoreHover,
    ChooseNormal, // 66 x 28, "选择电台"
    ChooseHover,
};

SkinImage appPicture(AppPicture picture);

// The .ico file of the windows and the tray icon (128, 48, 32 and 16 pixels).
std::span<const uint8_t> windowIconBytes();
