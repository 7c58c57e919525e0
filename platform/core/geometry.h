// Rectangles and points of the window system, and the packing of pointer positions
// into a message's lParam. Used by every layer that talks to windows.
#pragma once

#include "platform/core/handles.h"

#include <algorithm>
#include <cstdint>

namespace plat {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Right and bottom are exclusive: width = right - left, height = bottom - top.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect rectFromSize(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Rect { x, y, x + width, y + height };
}

inline bool ptInRect(const Rect& rect, Point point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

inline Rect offsetRect(Rect rect, int32_t dx, int32_t dy)
{
    return Rect { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

// An empty result when the two do not overlap.
inline Rect intersectRect(const Rect& a, const Rect& b)
{
    Rect result { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    if (result.isEmpty())
        return Rect {};
    return result;
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline Rect unionRect(const Rect& a, const Rect& b)
{
    if (a.isEmpty())
        return b.isEmpty() ? Rect {} : b;
    if (b.isEmpty())
        return a;
    return Rect { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

// x in the low 16 bits, y in the high 16 bits, both as signed 16-bit values.
inline Lparam makePointLparam(int32_t x, int32_t y)
{
    return static_cast<Lparam>((static_cast<uint32_t>(x) & 0xFFFFu) | (static_cast<uint32_t>(y) << 16));
}
inline int32_t pointXFromLparam(Lparam value)
{
    return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFFu);
}
inline int32_t pointYFromLparam(Lparam value)
{
    return static_cast<int16_t>(static_cast<uint32_t>(value) >> 16);
}

} // namespace plat
