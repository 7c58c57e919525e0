// The main window's pictures and the window icon, compiled into the program. Each
// call returns a fresh copy of the encoded bytes, as the skin's creation operations
// take them.
#pragma once

#include "skin/engine/skin_records.h"

#include <cstdint>
#include <span>

enum class AppPicture {
    background, // 300 x 160, with the title and the web-site host in its top band
    playOn, // 54 x 54, the switch at 1
    playOff, // 54 x 54, the switch at 0
    previousNormal, // 35 x 35
    previousHover,
    nextNormal, // 35 x 35
    nextHover,
    moreNormal, // 66 x 28, "更多功能"
    moreHover,
    chooseNormal, // 66 x 28, "选择电台"
    chooseHover,
};

SkinImage appPicture(AppPicture picture);

// The .ico file of the windows and the tray icon (128, 48, 32 and 16 pixels).
std::span<const uint8_t> windowIconBytes();
