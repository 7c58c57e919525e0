// What every one of the label, text block, button, check box, page tab, switch, star
// toggle, rating and picture painters shares: a destroyed window, a control number
// outside its kind's array, or a window number outside the registry paints nothing and
// writes nothing to the records.
#include "text_image_paint_fixture.h"

#include <functional>

namespace textpaint {
namespace {

using PaintOperation = void (SkinPainter::*)(int32_t, int32_t, int32_t, int32_t) const;

struct Kind {
    const char* name;
    PaintOperation paint;
    std::function<void(SkinRegistry&, int32_t)> addVisible; // one control over (0, 0, 70, 62)
};

const SkinRect area { 0, 0, 70, 62 };

std::vector<Kind> kinds()
{
    const SkinImage red = flatPng(8, 8, 0xC02020);
    return {
        { "label", &SkinPainter::paintLabel,
            [](SkinRegistry& r, int32_t w) {
                SkinLabel c;
                c.rect = area;
                c.backColour = 0;
                appendControl(r, w, c);
            } },
        { "text block", &SkinPainter::paintTextBlock,
            [](SkinRegistry& r, int32_t w) {
                SkinTextBlock c;
                c.rect = area;
                c.borderOn = 1;
                c.backColour = 0x808080;
                appendControl(r, w, c);
            } },
        { "button", &SkinPainter::paintButton,
            [](SkinRegistry& r, int32_t w) {
                SkinButton c;
                c.rect = area;
                appendControl(r, w, c);
            } },
        { "check box", &SkinPainter::paintCheckBox,
            [](SkinRegistry& r, int32_t w) {
                SkinCheckBox c;
                c.rect = { 0, 0, 33, 20 }; // the painter would make it 16 wide
                appendControl(r, w, c);
            } },
        { "page tab", &SkinPainter::paintPageTab,
            [red](SkinRegistry& r, int32_t w) {
                SkinPageTab c;
                c.rect = { 1, 2, 3, 4 }; // the painter would move it to (5, 18, 62, 62)
                c.icon = red;
                c.state = skinStatePressed;
                appendControl(r, w, c);
            } },
        { "switch", &SkinPainter::paintSwitch,
            [](SkinRegistry& r, int32_t w) {
                SkinSwitch c;
                c.rect = area;
                appendControl(r, w, c);
            } },
        { "star toggle", &SkinPainter::paintStarToggle,
            [](SkinRegistry& r, int32_t w) {
                SkinStarToggle c;
                c.rect = area;
                appendControl(r, w, c);
            } },
        { "rating", &SkinPainter::paintRating,
            [](SkinRegistry& r, int32_t w) {
                SkinRating c;
                c.rect = area;
                c.value = 3;
                appendControl(r, w, c);
            } },
        { "picture", &SkinPainter::paintPicture,
            [red](SkinRegistry& r, int32_t w) {
                SkinPicture c;
                c.rect = area;
                c.image = red;
                appendControl(r, w, c);
            } },
    };
}

class TextAndImagePaintersTest : public TextImagePaintTest {
protected:
    int32_t inkAfter(int32_t window, const Kind& kind, int32_t windowNumber, int32_t index)
    {
        (painter.*kind.paint)(windowNumber, index, 0, 0);
        return inkOf(grab(window, { 0, 0, 140, 100 }), whiteColour).count;
    }
};

TEST_F(TextAndImagePaintersTest, EachKindDrawsWhenPaintable)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const int32_t window = addSkinWindow(140, 100);
        kind.addVisible(registry, window);
        EXPECT_GT(inkAfter(window, kind, window, 1), 0); // the probe itself draws
    }
}

TEST_F(TextAndImagePaintersTest, DestroyedWindowPaintsNothing)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const int32_t window = addSkinWindow(140, 100);
        kind.addVisible(registry, window);
        const SkinWindowRecord before = windowRecord(window);
        windowRecord(window).windowState = skinWindowDestroyed;
        EXPECT_EQ(inkAfter(window, kind, window, 1), 0);
        // Nothing written either: the check box's width and the tab's place stay.
        EXPECT_EQ(windowRecord(window).controls.of<SkinCheckBox>().size(),
            before.controls.of<SkinCheckBox>().size());
        for (size_t i = 0; i < before.controls.of<SkinCheckBox>().size(); ++i)
            EXPECT_EQ(windowRecord(window).controls.of<SkinCheckBox>()[i].rect,
                before.controls.of<SkinCheckBox>()[i].rect);
        for (size_t i = 0; i < before.controls.of<SkinPageTab>().size(); ++i)
            EXPECT_EQ(windowRecord(window).controls.of<SkinPageTab>()[i].rect,
                before.controls.of<SkinPageTab>()[i].rect);
    }
}

TEST_F(TextAndImagePaintersTest, NumbersOutsideTheRegistryPaintNothing)
{
    struct Numbers {
        const char* name;
        int32_t windowOffset; // added to the window's number
        int32_t index;
    } cases[] = {
        { "control 0", 0, 0 },
        { "control past the count", 0, 2 },
        { "negative control", 0, -1 },
        { "window past the count", 1, 1 },
    };
    for (const Kind& kind : kinds()) {
        for (const Numbers& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            const int32_t window = addSkinWindow(140, 100);
            kind.addVisible(registry, window);
            EXPECT_EQ(inkAfter(window, kind, window + c.windowOffset, c.index), 0);
        }
    }
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(std::string(kind.name) + ", window 0");
        (painter.*kind.paint)(0, 1, 0, 0);
    }
}

} // namespace
} // namespace textpaint
