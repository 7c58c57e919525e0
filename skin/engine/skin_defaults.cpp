#include "skin/engine/skin_defaults.h"

namespace {

int32_t orDefault(int32_t value, int32_t fallback) { return value != 0 ? value : fallback; }

} // namespace

SkinFrameStyle frameStyleWithDefaults(const SkinFrameStyle& given, int32_t panelMode)
{
    SkinFrameStyle style = given;
    style.backgroundColour = orDefault(given.backgroundColour, defaultBackgroundColour);
    style.captionHeight = orDefault(given.captionHeight, defaultCaptionHeight);
    if (panelMode == 1) {
        style.noResize = 1;
        style.noMinimize = 1;
        style.noMaximize = 1;
        style.noClose = 1;
        style.noDrag = 1;
    }
    return style;
}

SkinTextStyle textStyleWithDefaults(const SkinTextStyle& given)
{
    SkinTextStyle style;
    style.fontSize = orDefault(given.fontSize, defaultFontSize);
    style.fontName = given.fontName.empty() ? defaultFontName : given.fontName;
    style.textColour = orDefault(given.textColour, defaultTextColour);
    style.textAlpha = orDefault(given.textAlpha, defaultTextAlpha);
    style.lineColour = orDefault(given.lineColour, defaultLineColour);
    style.lineAlpha = orDefault(given.lineAlpha, defaultLineAlpha);
    style.lineWidth = orDefault(given.lineWidth, defaultLineWidth);
    style.fillAlpha = orDefault(given.fillAlpha, defaultFillAlpha);
    style.controlAlpha = orDefault(given.controlAlpha, defaultControlAlpha);
    return style;
}
