// The shell's app-bar query: where the taskbar is. The skin engine's maximise keeps
// clear of it. UI thread only.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

constexpr uint32_t ABM_GETTASKBARPOS = 0x00000005;

constexpr uint32_t ABE_LEFT = 0;
constexpr uint32_t ABE_TOP = 1;
constexpr uint32_t ABE_RIGHT = 2;
constexpr uint32_t ABE_BOTTOM = 3;

// The record of the query; its size field holds 36, the size callers pass.
struct AppBarData {
    uint32_t size = 36;
    Hwnd window = 0;
    uint32_t callbackMessage = 0;
    uint32_t edge = 0; // ABE_*
    Rect rect; // screen coordinates
    int32_t lParam = 0;
};

// ABM_GETTASKBARPOS: fills `rect` with the taskbar's rectangle and `edge` with the
// screen edge it lies along (ABE_BOTTOM when it touches none), and returns 1. 0 for
// another message or without a backend (the record is then untouched).
uint32_t shAppBarMessage(uint32_t message, AppBarData& data);

} // namespace plat
