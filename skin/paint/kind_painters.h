// The per-kind painters behind SkinPainter, one file each (label_painter.cpp, ...).
// Arguments as SkinPainter's operations.
#pragma once

#include <cstdint>

void paintWindowFrame(int32_t window);
void paintPageTabControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintListViewControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintEditControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintSliderControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintListBoxControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintStarToggleControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintSwitchControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintRatingControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintSpinBoxControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintProgressBarControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintPictureControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintTextBlockControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintScrollBarControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintComboBoxControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintCheckBoxControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintButtonControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintLabelControl(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven);
void paintCaptionButtonControl(int32_t window, int32_t button, int32_t opacity, int32_t opacityGiven);
