// Painters not written yet: each paints nothing. This file goes when they are.
#include "skin/paint/kind_painters.h"

// clang-format off
void paintLabelControl(int32_t, int32_t, int32_t, int32_t) { }
void paintTextBlockControl(int32_t, int32_t, int32_t, int32_t) { }
void paintButtonControl(int32_t, int32_t, int32_t, int32_t) { }
void paintCheckBoxControl(int32_t, int32_t, int32_t, int32_t) { }
void paintPageTabControl(int32_t, int32_t, int32_t, int32_t) { }
void paintSwitchControl(int32_t, int32_t, int32_t, int32_t) { }
void paintStarToggleControl(int32_t, int32_t, int32_t, int32_t) { }
void paintRatingControl(int32_t, int32_t, int32_t, int32_t) { }
void paintPictureControl(int32_t, int32_t, int32_t, int32_t) { }
// clang-format on
