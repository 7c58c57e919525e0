// The scroll bar painter: which picture each arrow shows by state and pressed part
// (own cells, and the built-in arrows where the drawn cell is empty), where they go,
// the background between them, and the frame that either set's noFrame removes.
#include "bar_paint_fixture.h"

namespace barpaint {
namespace {

constexpr SkinRect barRect { 10, 10, 20, 100 };

// Flat colours of the own pictures: one per cell and arrow.
constexpr uint32_t upNormal = 0xC02020, upHover = 0xC06020, upPressed = 0xC0A020, upDisabled = 0xC020A0;
constexpr uint32_t downNormal = 0x2040C0, downHover = 0x2080C0, downPressed = 0x20C0C0,
                   downDisabled = 0x6020C0;

SkinImageSet ownSet(uint32_t normal, uint32_t hover, uint32_t pressed, uint32_t disabled)
{
    SkinImageSet set;
    set.normal = flatPng(4, 4, normal);
    set.hover = flatPng(4, 4, hover);
    set.pressed = flatPng(4, 4, pressed);
    set.disabled = flatPng(4, 4, disabled);
    set.noFrame = 1;
    return set;
}

class ScrollBarPainterTest : public BarPaintTest {
protected:
    void SetUp() override
    {
        BarPaintTest::SetUp();
        mWindow = addSkinWindow(100, 150, tealColour);
    }
    Area paint(const SkinScrollBar& bar)
    {
        painter.paintScrollBar(mWindow, add(mWindow, bar), 0, 0);
        return grab(mWindow, bar.rect);
    }
    int32_t mWindow = 0;
};

TEST_F(ScrollBarPainterTest, OwnPicturesByStateAndPressedPart)
{
    struct Case {
        const char* name;
        int32_t state, pressedPart;
        uint32_t up, down; // tealColour: no picture
    } cases[] = {
        { "normal", 0, 0, upNormal, downNormal },
        { "hover", 1, 0, upHover, downHover },
        { "pressed on the up arrow", 2, -1, upPressed, downNormal },
        { "pressed on the down arrow", 2, 1, upNormal, downPressed },
        { "pressed elsewhere", 2, 0, upNormal, downNormal },
        { "disabled", -1, 0, upDisabled, downDisabled },
        { "pressed part ignored outside state 2", 1, 1, upHover, downHover },
        { "unknown state: no pictures", 3, 0, tealColour, tealColour },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinScrollBar bar;
        bar.rect = barRect;
        bar.upImages = ownSet(upNormal, upHover, upPressed, upDisabled);
        bar.downImages = ownSet(downNormal, downHover, downPressed, downDisabled);
        bar.state = c.state;
        bar.pressedPart = c.pressedPart;
        const Area area = paint(bar);
        // Up arrow rows 0 to 29, down arrow rows 70 to 99, background between.
        EXPECT_EQ(inkOf(area, c.up, { 0, 0, 20, 30 }).count, 0);
        EXPECT_EQ(inkOf(area, tealColour, { 0, 30, 20, 40 }).count, 0);
        EXPECT_EQ(inkOf(area, c.down, { 0, 70, 20, 30 }).count, 0);
    }
}

TEST_F(ScrollBarPainterTest, EmptyDrawnCellFallsBackToTheBuiltinArrow)
{
    const SkinImage up = bytesOf(SkinBuiltinImage::ArrowUp), down = bytesOf(SkinBuiltinImage::ArrowDown);
    const SkinImage upDark = bytesOf(SkinBuiltinImage::ArrowUpDark);
    const SkinImage downDark = bytesOf(SkinBuiltinImage::ArrowDownDark);
    const SkinImage ownNormal = flatPng(4, 4, upNormal);
    struct Case {
        const char* name;
        int32_t state, pressedPart;
        bool ownUpNormal; // only the up set's normal cell is filled
        SkinImage upShown, downShown;
    } cases[] = {
        { "normal", 0, 0, false, up, down },
        { "hover", 1, 0, false, up, down },
        { "pressed up: dark up", 2, -1, false, upDark, down },
        { "pressed down: dark down", 2, 1, false, up, downDark },
        { "disabled", -1, 0, false, up, down },
        // The test is made on the cell drawn: a filled normal cell does not stand in
        // for an empty pressed one, nor for an empty hover one.
        { "pressed up, own normal only", 2, -1, true, upDark, down },
        { "hover, own normal only", 1, 0, true, up, down },
        { "pressed down, own normal only", 2, 1, true, ownNormal, downDark },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinScrollBar bar;
        bar.rect = barRect;
        bar.upImages.noFrame = 1;
        if (c.ownUpNormal)
            bar.upImages.normal = ownNormal;
        bar.state = c.state;
        bar.pressedPart = c.pressedPart;
        // Stretched to the bar's width and 30 high at the top and at h - 30.
        EXPECT_TRUE(paint(bar)
            == composite(
                20, 100, tealColour, { { c.upShown, 0, 0, 20, 30 }, { c.downShown, 0, 70, 20, 30 } }));
    }
}

TEST_F(ScrollBarPainterTest, FrameUnlessEitherSetAsksForNone)
{
    struct Case {
        const char* name;
        int32_t upNoFrame, downNoFrame;
        bool framed;
    } cases[] = {
        { "both 0: framed", 0, 0, true },
        { "up set says none", 1, 0, false },
        { "down set says none", 0, 1, false },
        { "both say none", 1, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinScrollBar bar;
        bar.rect = barRect;
        bar.upImages = ownSet(upNormal, upHover, upPressed, upDisabled);
        bar.downImages = ownSet(downNormal, downHover, downPressed, downDisabled);
        bar.upImages.noFrame = c.upNoFrame;
        bar.downImages.noFrame = c.downNoFrame;
        const Area area = paint(bar);
        // The window's line pen over the outermost pixels, in the middle over the background.
        EXPECT_EQ(area.at(0, 50), c.framed ? lineOver(tealColour) : tealColour);
        EXPECT_EQ(area.at(19, 50), c.framed ? lineOver(tealColour) : tealColour);
        EXPECT_EQ(area.at(10, 0), c.framed ? lineOver(upNormal) : upNormal);
        EXPECT_EQ(area.at(10, 99), c.framed ? lineOver(downNormal) : downNormal);
        EXPECT_EQ(area.at(1, 50), tealColour);
        EXPECT_EQ(area.at(10, 1), upNormal);
    }
}

TEST_F(ScrollBarPainterTest, FrameInTheWindowsLineSettings)
{
    windowRecord(mWindow).textStyle.lineColour = colorrefOf(yellowColour);
    windowRecord(mWindow).textStyle.lineAlpha = 255;
    windowRecord(mWindow).textStyle.lineWidth = 3;
    SkinScrollBar bar;
    bar.rect = barRect;
    bar.upImages = ownSet(upNormal, upHover, upPressed, upDisabled);
    bar.upImages.noFrame = 0;
    const Area area = paint(bar);
    // A 3-pixel pen centred on the outermost pixels: columns 0 and 1 inside the bar.
    EXPECT_EQ(area.at(0, 50), yellowColour);
    EXPECT_EQ(area.at(1, 50), yellowColour);
    EXPECT_EQ(area.at(2, 50), tealColour);
    EXPECT_EQ(area.at(18, 50), yellowColour);
}

} // namespace
} // namespace barpaint
