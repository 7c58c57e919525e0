// Painters not written yet: each paints nothing. A painter's own file replaces its
// line here.
#include "skin/paint/kind_painters.h"

// clang-format off
void paintWindowFrame(int32_t) { }
void paintPageTabControl(int32_t, int32_t, int32_t, int32_t) { }
void paintListViewControl(int32_t, int32_t, int32_t, int32_t) { }
void paintEditControl(int32_t, int32_t, int32_t, int32_t) { }
void paintSliderControl(int32_t, int32_t, int32_t, int32_t) { }
void paintListBoxControl(int32_t, int32_t, int32_t, int32_t) { }
void paintStarToggleControl(int32_t, int32_t, int32_t, int32_t) { }
void paintSwitchControl(int32_t, int32_t, int32_t, int32_t) { }
void paintRatingControl(int32_t, int32_t, int32_t, int32_t) { }
void paintSpinBoxControl(int32_t, int32_t, int32_t, int32_t) { }
void paintProgressBarControl(int32_t, int32_t, int32_t, int32_t) { }
void paintPictureControl(int32_t, int32_t, int32_t, int32_t) { }
void paintTextBlockControl(int32_t, int32_t, int32_t, int32_t) { }
void paintScrollBarControl(int32_t, int32_t, int32_t, int32_t) { }
void paintComboBoxControl(int32_t, int32_t, int32_t, int32_t) { }
void paintCheckBoxControl(int32_t, int32_t, int32_t, int32_t) { }
void paintButtonControl(int32_t, int32_t, int32_t, int32_t) { }
void paintLabelControl(int32_t, int32_t, int32_t, int32_t) { }
void paintCaptionButtonControl(int32_t, int32_t, int32_t, int32_t) { }
// clang-format on
