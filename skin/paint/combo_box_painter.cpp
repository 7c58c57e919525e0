// The combo box painter: body and arrow pictures of the state, the selected item's
// text and, while open, a drop-down of up to six items in the same bitmap. Called
// through SkinPainter::paintComboBox by the window paint, the pointer code and the
// control operations. It writes the record: selectedItem past the last item or 0
// becomes 1, and the rectangle is made 132 pixels high while open and 30 otherwise.
//
// Closing shrinks the rectangle; the painter does not clear the area the drop-down
// covered, which keeps the last drawn list until something repaints it.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/list_paint_common.h"

#include <algorithm>

namespace {

constexpr int32_t closedHeight = 30;
constexpr int32_t openHeight = 132;
constexpr double boxHeight = 30;
constexpr double arrowSize = 30;
constexpr double textX = 2;
constexpr int32_t selectedTextSize = 12; // the box's text, whatever the font's size
constexpr int32_t dropDownColour = 0x00ECECEC; // RGB(236, 236, 236)
constexpr int32_t dropDownRows = 6;
constexpr double dropDownTop = 31;
constexpr double dropDownHeight = 100;
constexpr double dropDownTextTop = 34;

// Pictures and text colour of one state. Unknown states have no pictures and a
// colour of ARGB 0, which draws nothing.
struct StateLook {
    bool known = false;
    std::span<const uint8_t> body;
    std::span<const uint8_t> arrow;
    int32_t textColour = 0;
};

StateLook stateLook(const SkinWindowRecord& window, const SkinComboBox& combo)
{
    const int32_t textColour = window.textStyle.textColour;
    const SkinFont& font = combo.font;
    StateLook look;
    look.known = true;
    switch (combo.state) {
    case skinStateNormal:
        look.body = imageOrBuiltin(combo.boxImages.normal, SkinBuiltinImage::ComboBody);
        look.arrow = imageOrBuiltin(combo.arrowImages.normal, SkinBuiltinImage::ComboArrow);
        look.textColour = colourOr(font.colourNormal, textColour);
        break;
    case skinStateHover:
        look.body = imageOrBuiltin(combo.boxImages.hover, SkinBuiltinImage::ComboBody);
        look.arrow = imageOrBuiltin(combo.arrowImages.hover, SkinBuiltinImage::ComboArrow);
        look.textColour = colourOr(font.colourHover, textColour);
        break;
    case skinStatePressed:
        look.body = imageOrBuiltin(combo.boxImages.pressed, SkinBuiltinImage::ComboBodyDark);
        look.arrow = imageOrBuiltin(combo.arrowImages.pressed, SkinBuiltinImage::ComboArrowDark);
        look.textColour = colourOr(font.colourPressed, dropDownColour);
        break;
    case skinStateDisabled:
        look.body = imageOrBuiltin(combo.boxImages.disabled, SkinBuiltinImage::ComboBody);
        look.arrow = imageOrBuiltin(combo.arrowImages.disabled, SkinBuiltinImage::ComboArrow);
        look.textColour = colourOr(font.colourDisabled, textColour);
        break;
    default:
        look.known = false;
        break;
    }
    return look;
}

void drawDropDown(GfxGraphics& graphics, const SkinWindowRecord& window, const SkinComboBox& combo, double w,
    double fontSize, int32_t budget)
{
    const SkinTextStyle& style = window.textStyle;
    const uint32_t pen = borderArgb(window, 0);
    fillRectangle(
        graphics, toArgb(dropDownColour, style.fillAlpha, 1), 0, dropDownTop, w - 1, dropDownHeight);
    strokeRectangle(graphics, pen, borderWidth(window), 0, dropDownTop, w - 1, dropDownHeight);
    drawImageBytes(graphics, builtinImage(SkinBuiltinImage::ArrowUp), w - 30, 31, arrowSize, arrowSize);
    drawImageBytes(graphics, builtinImage(SkinBuiltinImage::ArrowDown), w - 30, 102, arrowSize, arrowSize);
    strokeLine(graphics, pen, borderWidth(window), w - 30, 0, w - 30, 102);

    const int64_t top = combo.topItem;
    for (int64_t i = std::max<int64_t>(1, 1 - top); i <= dropDownRows; ++i) {
        const SkinItem* item = listEntry(combo.items, top + i);
        if (!item)
            break;
        drawSkinText(graphics, window, combo.font, listFirstBytes(item->text, budget), style.textColour,
            textX, (fontSize + 4) * double(i - 1) + dropDownTextTop, style.fillAlpha);
    }
}

} // namespace

void paintComboBoxControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    SkinWindowRecord* window = paintableWindowForUpdate(windowNumber);
    if (!window)
        return;
    SkinComboBox* combo = window->controls.at<SkinComboBox>(index);
    if (!combo)
        return;
    const int64_t itemCount = int64_t(combo->items.size());
    if (itemCount < combo->selectedItem)
        combo->selectedItem = 1;
    if (combo->selectedItem == 0)
        combo->selectedItem = 1;
    // The bitmap below takes this height: the open box paints its drop-down too.
    combo->rect.height = combo->state == skinStatePressed ? openHeight : closedHeight;

    ControlSurface surface(*window, combo->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const double w = combo->rect.width;
    const double fontSize = effectiveFontSize(*window, combo->font);
    const int32_t budget = listCharacterBudget((w - 32) / (fontSize / 2) - 1);

    const StateLook look = stateLook(*window, *combo);
    if (look.known) {
        drawImageBytes(graphics, look.body, 0, 0, w - 30, boxHeight);
        drawImageBytes(graphics, look.arrow, w - 30, 0, arrowSize, arrowSize);
    }
    if (combo->state == skinStatePressed)
        drawDropDown(graphics, *window, *combo, w, fontSize, budget);

    // The box shows the selected text at size 12, placed by the font's own size.
    const SkinItem* selected = listEntry(combo->items, combo->selectedItem);
    if (look.known && selected && !selected->text.empty()) {
        SkinFont boxFont = combo->font;
        boxFont.size = selectedTextSize;
        drawSkinText(graphics, *window, boxFont, listFirstBytes(selected->text, budget), look.textColour,
            textX, 15 - fontSize / 2);
    }
}
