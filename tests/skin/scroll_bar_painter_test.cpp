// The scroll bar painter: which picture each arrow shows by state and pressed part
// (own cells, and the built-in arrows where the drawn cell is empty), where they go,
// the background between them, and the frame that either set's noFrame removes.
#include "bar_paint_fixture.h"

namespace barpaint {
namespace {

constexpr SkinRect kBar { 10, 10, 20, 100 };

// Flat colours of the own pictures: one per cell and arrow.
constexpr uint32_t kUpNormal = 0xC02020, kUpHover = 0xC06020, kUpPressed = 0xC0A020, kUpDisabled = 0xC020A0;
constexpr uint32_t kDownNormal = 0x2040C0, kDownHover = 0x2080C0, kDownPressed = 0x20C0C0,
                   kDownDisabled = 0x6020C0;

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
        m_window = addSkinWindow(100, 150, kTeal);
    }
    Area paint(const SkinScrollBar& bar)
    {
        painter.paintScrollBar(m_window, add(m_window, bar), 0, 0);
        return grab(m_window, bar.rect);
    }
    int32_t m_window = 0;
};

TEST_F(ScrollBarPainterTest, OwnPicturesByStateAndPressedPart)
{
    struct Case {
        const char* name;
        int32_t state, pressedPart;
        uint32_t up, down; // kTeal: no picture
    } cases[] = {
        { "normal", 0, 0, kUpNormal, kDownNormal },
        { "hover", 1, 0, kUpHover, kDownHover },
        { "pressed on the up arrow", 2, -1, kUpPressed, kDownNormal },
        { "pressed on the down arrow", 2, 1, kUpNormal, kDownPressed },
        { "pressed elsewhere", 2, 0, kUpNormal, kDownNormal },
        { "disabled", -1, 0, kUpDisabled, kDownDisabled },
        { "pressed part ignored outside state 2", 1, 1, kUpHover, kDownHover },
        { "unknown state: no pictures", 3, 0, kTeal, kTeal },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinScrollBar bar;
        bar.rect = kBar;
        bar.upImages = ownSet(kUpNormal, kUpHover, kUpPressed, kUpDisabled);
        bar.downImages = ownSet(kDownNormal, kDownHover, kDownPressed, kDownDisabled);
        bar.state = c.state;
        bar.pressedPart = c.pressedPart;
        const Area area = paint(bar);
        // Up arrow rows 0 to 29, down arrow rows 70 to 99, background between.
        EXPECT_EQ(inkOf(area, c.up, { 0, 0, 20, 30 }).count, 0);
        EXPECT_EQ(inkOf(area, kTeal, { 0, 30, 20, 40 }).count, 0);
        EXPECT_EQ(inkOf(area, c.down, { 0, 70, 20, 30 }).count, 0);
    }
}

TEST_F(ScrollBarPainterTest, EmptyDrawnCellFallsBackToTheBuiltinArrow)
{
    const SkinImage up = bytesOf(SkinBuiltinImage::arrowUp), down = bytesOf(SkinBuiltinImage::arrowDown);
    const SkinImage upDark = bytesOf(SkinBuiltinImage::arrowUpDark);
    const SkinImage downDark = bytesOf(SkinBuiltinImage::arrowDownDark);
    const SkinImage ownNormal = flatPng(4, 4, kUpNormal);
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
        bar.rect = kBar;
        bar.upImages.noFrame = 1;
        if (c.ownUpNormal)
            bar.upImages.normal = ownNormal;
        bar.state = c.state;
        bar.pressedPart = c.pressedPart;
        // Stretched to the bar's width and 30 high at the top and at h - 30.
        EXPECT_TRUE(paint(bar)
            == composite(20, 100, kTeal, { { c.upShown, 0, 0, 20, 30 }, { c.downShown, 0, 70, 20, 30 } }));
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
        bar.rect = kBar;
        bar.upImages = ownSet(kUpNormal, kUpHover, kUpPressed, kUpDisabled);
        bar.downImages = ownSet(kDownNormal, kDownHover, kDownPressed, kDownDisabled);
        bar.upImages.noFrame = c.upNoFrame;
        bar.downImages.noFrame = c.downNoFrame;
        const Area area = paint(bar);
        // The window's line pen over the outermost pixels, in the middle over the background.
        EXPECT_EQ(area.at(0, 50), c.framed ? lineOver(kTeal) : kTeal);
        EXPECT_EQ(area.at(19, 50), c.framed ? lineOver(kTeal) : kTeal);
        EXPECT_EQ(area.at(10, 0), c.framed ? lineOver(kUpNormal) : kUpNormal);
        EXPECT_EQ(area.at(10, 99), c.framed ? lineOver(kDownNormal) : kDownNormal);
        EXPECT_EQ(area.at(1, 50), kTeal);
        EXPECT_EQ(area.at(10, 1), kUpNormal);
    }
}

TEST_F(ScrollBarPainterTest, FrameInTheWindowsLineSettings)
{
    windowRecord(m_window).textStyle.lineColour = colorrefOf(kYellow);
    windowRecord(m_window).textStyle.lineAlpha = 255;
    windowRecord(m_window).textStyle.lineWidth = 3;
    SkinScrollBar bar;
    bar.rect = kBar;
    bar.upImages = ownSet(kUpNormal, kUpHover, kUpPressed, kUpDisabled);
    bar.upImages.noFrame = 0;
    const Area area = paint(bar);
    // A 3-pixel pen centred on the outermost pixels: columns 0 and 1 inside the bar.
    EXPECT_EQ(area.at(0, 50), kYellow);
    EXPECT_EQ(area.at(1, 50), kYellow);
    EXPECT_EQ(area.at(2, 50), kTeal);
    EXPECT_EQ(area.at(18, 50), kYellow);
}

} // namespace
} // namespace barpaint
