// Painters not written yet: each paints nothing. This file goes when they are.
#include "skin/paint/kind_painters.h"

// clang-format off
void paintEditControl(int32_t, int32_t, int32_t, int32_t) { }
void paintSliderControl(int32_t, int32_t, int32_t, int32_t) { }
void paintSpinBoxControl(int32_t, int32_t, int32_t, int32_t) { }
void paintProgressBarControl(int32_t, int32_t, int32_t, int32_t) { }
void paintScrollBarControl(int32_t, int32_t, int32_t, int32_t) { }
// clang-format on
