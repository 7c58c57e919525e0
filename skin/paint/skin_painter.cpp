#include "skin/paint/skin_painter.h"

#include "skin/paint/kind_painters.h"

// clang-format off
void SkinPainter::paintWindow(int32_t w) const { paintWindowFrame(w); }
void SkinPainter::paintPageTab(int32_t w, int32_t i, int32_t o, int32_t g) const { paintPageTabControl(w, i, o, g); }
void SkinPainter::paintListView(int32_t w, int32_t i, int32_t o, int32_t g) const { paintListViewControl(w, i, o, g); }
void SkinPainter::paintEdit(int32_t w, int32_t i, int32_t o, int32_t g) const { paintEditControl(w, i, o, g); }
void SkinPainter::paintSlider(int32_t w, int32_t i, int32_t o, int32_t g) const { paintSliderControl(w, i, o, g); }
void SkinPainter::paintListBox(int32_t w, int32_t i, int32_t o, int32_t g) const { paintListBoxControl(w, i, o, g); }
void SkinPainter::paintStarToggle(int32_t w, int32_t i, int32_t o, int32_t g) const { paintStarToggleControl(w, i, o, g); }
void SkinPainter::paintSwitch(int32_t w, int32_t i, int32_t o, int32_t g) const { paintSwitchControl(w, i, o, g); }
void SkinPainter::paintRating(int32_t w, int32_t i, int32_t o, int32_t g) const { paintRatingControl(w, i, o, g); }
void SkinPainter::paintSpinBox(int32_t w, int32_t i, int32_t o, int32_t g) const { paintSpinBoxControl(w, i, o, g); }
void SkinPainter::paintProgressBar(int32_t w, int32_t i, int32_t o, int32_t g) const { paintProgressBarControl(w, i, o, g); }
void SkinPainter::paintPicture(int32_t w, int32_t i, int32_t o, int32_t g) const { paintPictureControl(w, i, o, g); }
void SkinPainter::paintTextBlock(int32_t w, int32_t i, int32_t o, int32_t g) const { paintTextBlockControl(w, i, o, g); }
void SkinPainter::paintScrollBar(int32_t w, int32_t i, int32_t o, int32_t g) const { paintScrollBarControl(w, i, o, g); }
void SkinPainter::paintComboBox(int32_t w, int32_t i, int32_t o, int32_t g) const { paintComboBoxControl(w, i, o, g); }
void SkinPainter::paintCheckBox(int32_t w, int32_t i, int32_t o, int32_t g) const { paintCheckBoxControl(w, i, o, g); }
void SkinPainter::paintButton(int32_t w, int32_t i, int32_t o, int32_t g) const { paintButtonControl(w, i, o, g); }
void SkinPainter::paintLabel(int32_t w, int32_t i, int32_t o, int32_t g) const { paintLabelControl(w, i, o, g); }
void SkinPainter::paintCaptionButton(int32_t w, int32_t b, int32_t o, int32_t g) const { paintCaptionButtonControl(w, b, o, g); }
// clang-format on
