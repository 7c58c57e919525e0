#include "skin/engine/skin_defaults.h"

namespace {

int32_t orDefault(int32_t value, int32_t fallback) { return value != 0 ? value : fallback; }

} // namespace

SkinFrameStyle frameStyleWithDefaults(const SkinFrameStyle& given, int32_t panelMode)
{
    SkinFrameStyle style = given;
    style.backgroundColour = orDefault(given.backgroundColour, kDefaultBackgroundColour);
    style.captionHeight = orDefault(given.captionHeight, kDefaultCaptionHeight);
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
    style.fontSize = orDefault(given.fontSize, kDefaultFontSize);
    style.fontName = given.fontName.empty() ? kDefaultFontName : given.fontName;
    style.textColour = orDefault(given.textColour, kDefaultTextColour);
    style.textAlpha = orDefault(given.textAlpha, kDefaultTextAlpha);
    style.lineColour = orDefault(given.lineColour, kDefaultLineColour);
    style.lineAlpha = orDefault(given.lineAlpha, kDefaultLineAlpha);
    style.lineWidth = orDefault(given.lineWidth, kDefaultLineWidth);
    style.fillAlpha = orDefault(given.fillAlpha, kDefaultFillAlpha);
    style.controlAlpha = orDefault(given.controlAlpha, kDefaultControlAlpha);
    return style;
}
