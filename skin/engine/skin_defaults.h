// The default frame and text settings of a skinned window, and how a caller's
// settings are completed with them at set-up: a zero or empty cell selects the
// default, so black, zero opacity or size 0 cannot be asked for there.
#pragma once

#include "skin/engine/skin_records.h"

#include <cstdint>

constexpr int32_t defaultBackgroundColour = 15724524; // RGB 236, 239, 239
constexpr int32_t defaultCaptionHeight = 80;
constexpr int32_t defaultFontSize = 12;
constexpr const char* defaultFontName = "宋体";
constexpr int32_t defaultTextColour = 6316128; // 0x606060
constexpr int32_t defaultTextAlpha = 250;
constexpr int32_t defaultLineColour = 11053224; // RGB 168, 168, 168
constexpr int32_t defaultLineAlpha = 155;
constexpr int32_t defaultLineWidth = 1;
constexpr int32_t defaultFillAlpha = 250;
constexpr int32_t defaultControlAlpha = 255;
constexpr int32_t defaultSliderFillColour = 14924418; // RGB 130, 186, 227

// The caller's frame settings completed with the defaults. The background image stays
// empty when none was given: an empty image paints the built-in background picture.
// In panel mode the window can be neither resized, minimised, maximised, closed nor
// dragged, whatever the caller asked.
SkinFrameStyle frameStyleWithDefaults(const SkinFrameStyle& given, int32_t panelMode);

// The caller's text settings with every zero or empty cell replaced by its default.
SkinTextStyle textStyleWithDefaults(const SkinTextStyle& given);
