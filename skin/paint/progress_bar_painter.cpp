// Progress bar: a fill picture stretched over the value's share of the width, with
// edge lines when the built-in fill is used, an optional background, frame and
// percentage text. It writes the record: the rectangle's height becomes 20 when
// framed and 16 otherwise, whatever the caller gave. Called by SkinPainter for every
// progress bar and after each value change.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"
#include "skin/paint/value_text.h"

namespace {

constexpr int32_t framedHeight = 20;
constexpr int32_t plainHeight = 16;

} // namespace

void paintProgressBarControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    SkinWindowRecord* window = paintableWindowForUpdate(windowNumber);
    if (!window)
        return;
    SkinProgressBar* bar = window->controls.at<SkinProgressBar>(index);
    if (!bar)
        return;
    const bool framed = bar->borderOn == 1;
    // The bitmap below takes this height.
    bar->rect.height = framed ? framedHeight : plainHeight;

    ControlSurface surface(*window, bar->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const SkinTextStyle& style = window->textStyle;
    const double w = bar->rect.width, h = bar->rect.height;
    const float unit = static_cast<float>(bar->rect.width) / 100.0f;
    // Not clamped: beyond 100 the fill is cut at the edge, below 0 it has no width.
    const double filled = double(unit) * double(bar->value);

    if (bar->backColour != 0) {
        const uint32_t back = toArgb(bar->backColour, style.fillAlpha, 1);
        if (framed)
            fillRectangle(graphics, back, 1, 1, w - 2, h - 2);
        else
            fillRectangle(graphics, back, 0, 0, w, h);
    }
    // A picture drawn into a negative width comes out mirrored to the left of its
    // origin; a fill of no width must show nothing, so none is drawn then.
    const double fillX = framed ? 2 : 0;
    const double fillWidth = framed ? filled - 4 : filled;
    if (paintGreater(fillWidth, 0))
        drawImageBytes(graphics, imageOrBuiltin(bar->barImage, SkinBuiltinImage::ProgressFill), fillX, fillX,
            fillWidth, framed ? h - 4 : h);
    // The built-in fill has no ends of its own: edge lines mark its start and its end.
    if (bar->barImage.empty()) {
        const std::span<const uint8_t> edge = builtinImage(SkinBuiltinImage::ProgressEdge);
        if (framed) {
            drawImageBytes(graphics, edge, 2, 3, 2, h - 6);
            drawImageBytes(graphics, edge, filled - 3, 3, 1, h - 6);
        } else {
            drawImageBytes(graphics, edge, 0, 1, 2, h - 2);
            drawImageBytes(graphics, edge, filled - 1, 1, 1, h - 2);
        }
    }
    if (framed)
        strokeRectangle(
            graphics, borderArgb(*window, bar->borderColour), borderWidth(*window), 0, 0, w - 1, h - 1);

    if (bar->showPercent == 1) {
        // Centred by an estimate from the text's length: half the font size a byte.
        const std::string number = skinValueText(bar->value);
        const double fontSize = effectiveFontSize(*window, bar->font);
        const double x = w / 2 - (double(number.size()) + 1) * fontSize / 4;
        const double y = h / 2 - fontSize / 2;
        drawSkinText(graphics, *window, bar->font, number + "%",
            colourOr(bar->font.colourNormal, style.textColour), x, y);
    }
}
