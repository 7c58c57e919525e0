// What the three list painters (list view, list box, combo box) share: the selection
// colour, the character budget that stands in for measuring text, and cutting a text
// to that budget. Used by list_view_painter.cpp, list_box_painter.cpp and
// combo_box_painter.cpp only.
#pragma once

#include "skin/paint/paint_support.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// RGB(130, 186, 227) as a COLORREF: the bar under the selected row or item.
constexpr int32_t listSelectionColour = 0x00E3BA82;

// A computed character budget as a byte count, the fraction dropped. A budget that is
// not finite (a font size of 0 divides by zero) draws nothing; one beyond the int range
// is clamped rather than converted out of range.
inline int32_t listCharacterBudget(double budget)
{
    if (!std::isfinite(budget) || budget <= 0)
        return 0;
    if (budget >= 2147483647.0)
        return 2147483647;
    return truncateTowardZero(budget);
}

// The first n bytes of the text (all of it when shorter, none when n <= 0). A cut
// inside a two-byte character leaves its lead byte last, which the text conversion
// drops when drawing.
inline std::string listFirstBytes(const std::string& text, int32_t n)
{
    if (n <= 0)
        return {};
    if (static_cast<std::size_t>(n) >= text.size())
        return text;
    return text.substr(0, static_cast<std::size_t>(n));
}

// The element at a 1-based position, or null outside 1..size.
template <class Array> auto listEntry(Array& array, int64_t number) -> decltype(&array[0])
{
    if (number < 1 || static_cast<uint64_t>(number) > array.size())
        return nullptr;
    return &array[static_cast<std::size_t>(number - 1)];
}
