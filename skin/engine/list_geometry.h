// The scrolling geometry the list kinds share between the pointer, the keys and the
// wheel: the scroll-arrow side, the combo box's open list, how many rows a list shows
// and how an offset steps within its limits. Pure functions of the records.
#pragma once

#include "skin/engine/skin_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The side of every list's scroll arrows.
constexpr int32_t arrowSide = 30;

// The combo box's open list: item areas 16 pixels apart from 31 below the top, six of
// them, and scroll areas on the right at 31 and 102 below the top.
constexpr int32_t comboListTop = 31;
constexpr int32_t comboItemHeight = 16;
constexpr int32_t comboVisibleItems = 6;
constexpr int32_t comboLowerScrollTop = 102;

// Moves an offset by one step and keeps it within 0..limit (0 wins over a negative
// limit).
inline int32_t stepOffset(int32_t offset, int32_t step, int32_t limit)
{
    int32_t moved = offset + step;
    if (step > 0)
        moved = std::min(moved, limit);
    return std::max(moved, 0);
}

// Rows of a list view that take clicks: a row cut by the bottom edge is left to the
// arrows.
inline int32_t clickableRows(int32_t height, int32_t rowHeight)
{
    if (rowHeight <= 0)
        return 0;
    const double q = static_cast<double>(height) / rowHeight;
    if (q == std::floor(q))
        return static_cast<int32_t>(q);
    return static_cast<int32_t>(std::trunc(q - 1));
}

// A list box's row height: its font size, else the window's, plus 4.
inline int32_t listBoxRowHeight(const SkinListBox& list, int32_t windowFontSize)
{
    return (list.font.size != 0 ? list.font.size : windowFontSize) + 4;
}

// The rows a list box shows; a font size of -4 or less leaves none (and no division
// by zero).
inline int32_t listBoxRows(const SkinListBox& list, int32_t windowFontSize)
{
    const int32_t rowHeight = listBoxRowHeight(list, windowFontSize);
    return rowHeight > 0 ? list.rect.height / rowHeight : 0;
}
