// The keyboard focus's mark (focus_mark.h).
#include "skin/paint/focus_mark.h"

#include "skin/engine/list_geometry.h"
#include "skin/paint/paint_support.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace {

template <std::size_t... k>
const SkinRect* rectOfKind(const SkinControlTable& table, SkinControlRef control, std::index_sequence<k...>)
{
    const SkinRect* found = nullptr;
    (
        [&] {
            if (static_cast<std::size_t>(control.kind) != k)
                return;
            if (const auto* record = table.at<std::tuple_element_t<k, SkinKindRecords>>(control.number))
                found = &record->rect;
        }(),
        ...);
    return found;
}

// The selected row of a list when it shows, in window coordinates.
std::optional<SkinRect> selectedRowRect(const SkinWindowRecord& window, SkinControlRef control)
{
    if (control.kind == SkinKind::ListView) {
        const SkinListView* list = window.controls.at<SkinListView>(control.number);
        const int32_t place = list ? list->selectedRow - list->rowOffset : 0;
        if (!list || list->selectedRow < 1 || place < 1
            || place > clickableRows(list->rect.height, list->rowHeight))
            return std::nullopt;
        return SkinRect { list->rect.x, list->rect.y + list->rowHeight * (place - 1),
            list->rect.width - arrowSide, list->rowHeight };
    }
    if (control.kind == SkinKind::ListBox) {
        const SkinListBox* list = window.controls.at<SkinListBox>(control.number);
        const int32_t place = list ? list->selectedItem - list->topItem : 0;
        if (!list || list->selectedItem < 1 || place < 1
            || place > listBoxRows(*list, window.textStyle.fontSize))
            return std::nullopt;
        const int32_t height = listBoxRowHeight(*list, window.textStyle.fontSize);
        return SkinRect { list->rect.x, list->rect.y + height * (place - 1), list->rect.width - arrowSide,
            height };
    }
    return std::nullopt;
}

} // namespace

const SkinRect* skinControlRect(const SkinWindowRecord& window, SkinControlRef control)
{
    return rectOfKind(window.controls, control, std::make_index_sequence<skinKindCount>());
}

std::optional<SkinRect> focusMarkIn(const SkinWindowRecord& window, const SkinRect& surface)
{
    if (window.keyboardFocus.number == 0)
        return std::nullopt;
    const SkinRect* rect = skinControlRect(window, window.keyboardFocus);
    if (!rect || !(*rect == surface) || rect->width < 4 || rect->height < 4)
        return std::nullopt;
    const SkinRect marked = selectedRowRect(window, window.keyboardFocus).value_or(*rect);
    // Inside by one pixel, in the surface's coordinates.
    return SkinRect { marked.x - surface.x + 1, marked.y - surface.y + 1, marked.width - 3,
        marked.height - 3 };
}

void drawFocusMark(GfxGraphics& graphics, const SkinWindowRecord& window, const SkinRect& mark)
{
    if (mark.width < 1 || mark.height < 1)
        return;
    // Dots of the text colour with white between, so the mark shows on dark pictures
    // and light fills alike.
    const uint32_t dot = toArgb(window.textStyle.textColour, 255, 1);
    const uint32_t gap = 0xFFFFFFFFu;
    // Whole pixels: smoothing would spread each dot over its neighbours.
    const int32_t smoothing = graphics.getSmoothingMode();
    graphics.setSmoothingMode(3); // none
    const int32_t right = mark.x + mark.width;
    const int32_t bottom = mark.y + mark.height;
    for (int32_t x = mark.x; x <= right; ++x) {
        const uint32_t argb = (x - mark.x) % 2 == 0 ? dot : gap;
        fillRectangle(graphics, argb, x, mark.y, 1, 1);
        fillRectangle(graphics, argb, x, bottom, 1, 1);
    }
    for (int32_t y = mark.y + 1; y < bottom; ++y) {
        const uint32_t argb = (y - mark.y) % 2 == 0 ? dot : gap;
        fillRectangle(graphics, argb, mark.x, y, 1, 1);
        fillRectangle(graphics, argb, right, y, 1, 1);
    }
    graphics.setSmoothingMode(smoothing);
}
