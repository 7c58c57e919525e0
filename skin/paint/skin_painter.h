// Control and window painting. Holds no data: everything drawn comes from the registry,
// and every operation makes and releases its drawing objects within the call. The
// per-kind operations stand in the order of the creation operations that add their
// kinds. window is a 1-based window number, index a 1-based control number; opacity
// (0-255) is used only when opacityGiven is nonzero, else the window's controlAlpha.
// A destroyed window, or a number outside the registry, paints nothing.
#pragma once

#include <cstdint>

class SkinPainter {
public:
    // The whole window: frame into a new back buffer, onto the screen, then every
    // control in the fixed kind order, then the after-paint hook.
    void paintWindow(int32_t window) const;
    void paintPageTab(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintListView(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintEdit(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintSlider(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintListBox(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintStarToggle(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintSwitch(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintRating(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintSpinBox(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintProgressBar(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintPicture(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintTextBlock(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintScrollBar(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintComboBox(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintCheckBox(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintButton(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    void paintLabel(int32_t window, int32_t index, int32_t opacity, int32_t opacityGiven) const;
    // button: 1 minimise, 2 maximise, 3 close.
    void paintCaptionButton(int32_t window, int32_t button, int32_t opacity, int32_t opacityGiven) const;
};
