// What the scroll bar, slider, progress bar, spin box and edit frame painters share:
// the text form of a value, and calls that must draw nothing (a destroyed window, a
// control number outside its array).
#include "bar_paint_fixture.h"
#include "skin/paint/value_text.h"

#include <limits>

namespace barpaint {
namespace {

TEST(ValueTextTest, ShortestFormWithoutTrailingZeros)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        { 25, "25" },
        { 100, "100" },
        { 0, "0" },
        { -0.0f, "0" },
        { 33.3f, "33.3" }, // not 33.299999
        { 0.1f, "0.1" },
        { 12.5f, "12.5" },
        { -1.5f, "-1.5" },
        { 0.001f, "0.001" },
        { 123456.7f, "123456.7" },
        { 16777216, "16777216" },
        { 1e20f, "1e+20" },
        { std::numeric_limits<float>::infinity(), "inf" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(skinValueText(c.value), c.text) << c.value;
}

class BarAndEditPaintersTest : public BarPaintTest { };

TEST_F(BarAndEditPaintersTest, NothingDrawnForAMissingControlOrADestroyedWindow)
{
    struct Painter {
        const char* name;
        void (SkinPainter::*paint)(int32_t, int32_t, int32_t, int32_t) const;
    } painters[] = {
        { "scroll bar", &SkinPainter::paintScrollBar },
        { "slider", &SkinPainter::paintSlider },
        { "progress bar", &SkinPainter::paintProgressBar },
        { "spin box", &SkinPainter::paintSpinBox },
        { "edit", &SkinPainter::paintEdit },
    };
    const int32_t window = addSkinWindow(120, 60, tealColour);
    SkinScrollBar bar;
    bar.rect = { 0, 0, 20, 60 };
    SkinSlider slider;
    slider.rect = { 20, 0, 100, 20 };
    slider.value = 50;
    SkinProgressBar progress;
    progress.rect = { 20, 20, 100, 40 };
    progress.value = 50;
    SkinSpinBox spin;
    spin.rect = { 20, 40, 50, 20 };
    SkinEdit edit;
    edit.rect = { 70, 40, 50, 20 };
    edit.borderOn = 1;
    add(window, bar);
    add(window, slider);
    add(window, progress);
    add(window, spin);
    add(window, edit);
    const auto unchanged = [&] { return inkOf(grab(window, { 0, 0, 120, 60 }), tealColour).count == 0; };
    for (const Painter& p : painters) {
        SCOPED_TRACE(p.name);
        for (int32_t index : { 0, 2, -1, std::numeric_limits<int32_t>::max() })
            (painter.*p.paint)(window, index, 0, 0);
        (painter.*p.paint)(window + 1, 1, 0, 0);
        (painter.*p.paint)(0, 1, 0, 0);
        EXPECT_TRUE(unchanged());
    }
    // A destroyed window is skipped, and its progress bar keeps the height it had.
    windowRecord(window).windowState = skinWindowDestroyed;
    for (const Painter& p : painters)
        (painter.*p.paint)(window, 1, 0, 0);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(control<SkinProgressBar>(window, 1).rect.height, 40);
    // Once alive again, the same calls draw.
    windowRecord(window).windowState = skinWindowNormal;
    for (const Painter& p : painters)
        (painter.*p.paint)(window, 1, 0, 0);
    EXPECT_FALSE(unchanged());
    EXPECT_EQ(control<SkinProgressBar>(window, 1).rect.height, 16);
}

} // namespace
} // namespace barpaint
