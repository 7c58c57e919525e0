// Painters not written yet: each paints nothing. This file goes when they are.
#include "skin/paint/kind_painters.h"

// clang-format off
void paintListViewControl(int32_t, int32_t, int32_t, int32_t) { }
void paintListBoxControl(int32_t, int32_t, int32_t, int32_t) { }
void paintComboBoxControl(int32_t, int32_t, int32_t, int32_t) { }
// clang-format on
