// Colours as the window system passes them: COLORREF values 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace plat {

using Colorref = uint32_t;

constexpr Colorref CLR_INVALID = 0xFFFFFFFFu;

constexpr Colorref rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<Colorref>(red) | (static_cast<Colorref>(green) << 8)
        | (static_cast<Colorref>(blue) << 16);
}
constexpr uint8_t redOf(Colorref colour) { return static_cast<uint8_t>(colour & 0xFFu); }
constexpr uint8_t greenOf(Colorref colour) { return static_cast<uint8_t>((colour >> 8) & 0xFFu); }
constexpr uint8_t blueOf(Colorref colour) { return static_cast<uint8_t>((colour >> 16) & 0xFFu); }

} // namespace plat
