// SkinPainter's operations: the whole window and the caption buttons, and one control
// of each kind through the painter its traits name.
#include "skin/paint/skin_painter.h"

#include "skin/engine/skin_kind_traits.h"
#include "skin/paint/kind_painters.h"

// clang-format off
void SkinPainter::paintWindow(int32_t w) const { paintWindowFrame(w); }
void SkinPainter::paintPageTab(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinPageTab>.paint(w, i, o, g); }
void SkinPainter::paintListView(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinListView>.paint(w, i, o, g); }
void SkinPainter::paintEdit(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinEdit>.paint(w, i, o, g); }
void SkinPainter::paintSlider(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinSlider>.paint(w, i, o, g); }
void SkinPainter::paintListBox(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinListBox>.paint(w, i, o, g); }
void SkinPainter::paintStarToggle(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinStarToggle>.paint(w, i, o, g); }
void SkinPainter::paintSwitch(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinSwitch>.paint(w, i, o, g); }
void SkinPainter::paintRating(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinRating>.paint(w, i, o, g); }
void SkinPainter::paintSpinBox(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinSpinBox>.paint(w, i, o, g); }
void SkinPainter::paintProgressBar(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinProgressBar>.paint(w, i, o, g); }
void SkinPainter::paintPicture(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinPicture>.paint(w, i, o, g); }
void SkinPainter::paintTextBlock(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinTextBlock>.paint(w, i, o, g); }
void SkinPainter::paintScrollBar(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinScrollBar>.paint(w, i, o, g); }
void SkinPainter::paintComboBox(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinComboBox>.paint(w, i, o, g); }
void SkinPainter::paintCheckBox(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinCheckBox>.paint(w, i, o, g); }
void SkinPainter::paintButton(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinButton>.paint(w, i, o, g); }
void SkinPainter::paintLabel(int32_t w, int32_t i, int32_t o, int32_t g) const { skinKindTraits<SkinLabel>.paint(w, i, o, g); }
void SkinPainter::paintCaptionButton(int32_t w, int32_t b, int32_t o, int32_t g) const { paintCaptionButtonControl(w, b, o, g); }
// clang-format on
