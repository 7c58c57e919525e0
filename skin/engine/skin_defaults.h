// The default frame and text settings of a skinned window, and how a caller's
// settings are completed with them at set-up: a zero or empty cell selects the
// default, so black, zero opacity or size 0 cannot be asked for there.
#pragma once

#include "skin/engine/skin_records.h"

#include <cstdint>

constexpr int32_t kDefaultBackgroundColour = 15724524; // RGB 236, 239, 239
constexpr int32_t kDefaultCaptionHeight = 80;
constexpr int32_t kDefaultFontSize = 12;
constexpr const char* kDefaultFontName = "宋体";
constexpr int32_t kDefaultTextColour = 6316128; // 0x606060
constexpr int32_t kDefaultTextAlpha = 250;
constexpr int32_t kDefaultLineColour = 11053224; // RGB 168, 168, 168
constexpr int32_t kDefaultLineAlpha = 155;
constexpr int32_t kDefaultLineWidth = 1;
constexpr int32_t kDefaultFillAlpha = 250;
constexpr int32_t kDefaultControlAlpha = 255;
constexpr int32_t kDefaultSliderFillColour = 14924418; // RGB 130, 186, 227

// The caller's frame settings completed with the defaults. The background image stays
// empty when none was given: an empty image paints the built-in background picture.
// In panel mode the window can be neither resized, minimised, maximised, closed nor
// dragged, whatever the caller asked.
SkinFrameStyle frameStyleWithDefaults(const SkinFrameStyle& given, int32_t panelMode);

// The caller's text settings with every zero or empty cell replaced by its default.
SkinTextStyle textStyleWithDefaults(const SkinTextStyle& given);
