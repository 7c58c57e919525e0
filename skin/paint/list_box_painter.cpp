// The list box painter: two scroll arrows, background, border, the selection bar and
// one line of text per item, rows font size + 4 pixels apart. Called through
// SkinPainter::paintListBox by the window paint, the pointer code and the control
// operations. Its only write: a selectedItem of 0 or past the last item becomes 1.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/list_paint_common.h"

#include <algorithm>

namespace {

constexpr double arrowSize = 30;
constexpr double textX = 2;
constexpr double textTop = 3; // the first row's text below the control's top

} // namespace

void paintListBoxControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    SkinWindowRecord* window = paintableWindowForUpdate(windowNumber);
    if (!window)
        return;
    SkinListBox* box = window->controls.at<SkinListBox>(index);
    if (!box)
        return;
    const int64_t itemCount = int64_t(box->items.size());
    if (box->selectedItem == 0 || itemCount < box->selectedItem)
        box->selectedItem = 1;

    ControlSurface surface(*window, box->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const SkinTextStyle& style = window->textStyle;
    const double w = box->rect.width, h = box->rect.height;
    const double fontSize = effectiveFontSize(*window, box->font);
    const double pitch = fontSize + 4;
    const int32_t budget = listCharacterBudget((w - 32) / (fontSize / 2) - 1);

    drawImageBytes(graphics, builtinImage(SkinBuiltinImage::ArrowUp), w - 30, 0, arrowSize, arrowSize);
    drawImageBytes(graphics, builtinImage(SkinBuiltinImage::ArrowDown), w - 30, h - 30, arrowSize, arrowSize);
    if (box->backColour != 0)
        fillRectangle(graphics, toArgb(box->backColour, style.fillAlpha, 1), 1, 1, w - 2, h - 2);
    if (box->borderOn == 1) {
        const uint32_t pen = borderArgb(*window, box->borderColour);
        strokeRectangle(graphics, pen, borderWidth(*window), 0, 0, w - 1, h - 1);
        strokeLine(graphics, pen, borderWidth(*window), w - 30, 0, w - 30, h);
    }
    // The bar is drawn wherever it falls; one scrolled out of view lands outside the
    // bitmap.
    const int64_t top = box->topItem;
    if (itemCount > 0)
        fillRectangle(graphics, toArgb(listSelectionColour, style.fillAlpha, 1), 1,
            double(box->selectedItem - top) * pitch - pitch, w - 31, pitch);

    // Only whole rows are drawn; the font's own colours are not used here.
    const int32_t visible = listCharacterBudget(h / pitch);
    for (int64_t i = std::max<int64_t>(1, 1 - top); i <= visible; ++i) {
        const SkinItem* item = listEntry(box->items, top + i);
        if (!item)
            break;
        drawSkinText(graphics, *window, box->font, listFirstBytes(item->text, budget), style.textColour,
            textX, pitch * double(i - 1) + textTop, style.fillAlpha);
    }
}
