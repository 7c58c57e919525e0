// The page tab painter: the row placement it writes back to the record whatever the
// tab was created with, the icon's box, the outline by state, and the caption's place.
#include "text_image_paint_fixture.h"

namespace textpaint {
namespace {

class PageTabPainterTest : public TextImagePaintTest { };

TEST_F(PageTabPainterTest, TabsFormARow62PixelsApartWrittenToTheRecord)
{
    const int32_t window = addSkinWindow(300, 120);
    const SkinRect created[] = { { 200, 90, 10, 10 }, { 0, 0, 0, 0 }, { -40, 7, 300, 3 } };
    for (const SkinRect& rect : created) {
        SkinPageTab tab;
        tab.rect = rect;
        add(window, tab);
    }
    control<SkinPageTab>(window, 2).font.size = 20;
    for (int32_t index = 1; index <= 3; ++index)
        painter.paintPageTab(window, index, 0, 0);
    EXPECT_EQ(control<SkinPageTab>(window, 1).rect, (SkinRect { 5, 18, 62, 62 }));
    EXPECT_EQ(control<SkinPageTab>(window, 2).rect, (SkinRect { 67, 18, 62, 70 })); // FS 20 + 50 high
    EXPECT_EQ(control<SkinPageTab>(window, 3).rect, (SkinRect { 129, 18, 62, 62 }));
}

TEST_F(PageTabPainterTest, IconIn32PixelBoxAt15And7)
{
    const int32_t window = addSkinWindow(300, 120);
    SkinPageTab tab;
    tab.icon = flatPng(16, 16, 0xC02020);
    add(window, tab);
    add(window, tab);
    painter.paintPageTab(window, 2, 0, 0);
    const Area area = grab(window, { 67, 18, 62, 62 });
    const Ink ink = inkOf(area, whiteColour);
    EXPECT_EQ(area.at(31, 23), 0xC02020u);
    EXPECT_EQ(ink.left, 15);
    EXPECT_EQ(ink.top, 7);
    EXPECT_EQ(ink.right, 15 + 31);
    EXPECT_EQ(ink.bottom, 7 + 31);
}

TEST_F(PageTabPainterTest, OutlineByState)
{
    struct Case {
        const char* name;
        int32_t state;
        bool outlined;
        SkinBuiltinImage outline;
    } cases[] = {
        { "current page", skinStatePressed, true, SkinBuiltinImage::TileCurrent },
        { "hover", skinStateHover, true, SkinBuiltinImage::TileHover },
        { "normal", skinStateNormal, false, {} },
        { "disabled", skinStateDisabled, false, {} },
    };
    const int32_t window = addSkinWindow(300, 200);
    const SkinRect tabRect { 5, 18, 62, 62 };
    const SkinRect referenceRect { 150, 100, 62, 62 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinPageTab tab;
        tab.state = c.state;
        registry.window(window)->controls.of<SkinPageTab>().assign(1, tab);
        painter.paintPageTab(window, 1, 0, 0);
        const Area area = grab(window, tabRect);
        if (c.outlined)
            EXPECT_TRUE(area == pictureOf(window, referenceRect, bytesOf(c.outline)));
        else
            EXPECT_EQ(inkOf(area, whiteColour).count, 0);
    }
}

TEST_F(PageTabPainterTest, CaptionCentredFromTheByteEstimateAtY44)
{
    const int32_t window = addSkinWindow(300, 200);
    // A label 100 high starts its text at (0, 100 / 2 - 6) = (0, 44).
    SkinLabel label;
    label.rect = { 200, 90, 62, 100 };
    label.text = "网络";
    painter.paintLabel(window, add(window, label), 0, 0);
    const Ink reference = inkOf(grab(window, label.rect), whiteColour);
    ASSERT_GT(reference.count, 0);

    struct Case {
        const char* name;
        SkinOffset offset;
        int32_t dx;
    } cases[] = {
        { "x = 31 - 3 x 4 - 1", { 0, 0 }, 18 },
        { "with the font's dx (dy is not used)", { 5, 9 }, 23 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinPageTab tab;
        tab.caption = "网络";
        tab.font.offset = c.offset;
        registry.window(window)->controls.of<SkinPageTab>().assign(1, tab);
        painter.paintPageTab(window, 1, 0, 0);
        const Ink ink = inkOf(grab(window, { 5, 18, 62, 62 }), whiteColour);
        EXPECT_EQ(ink.left - reference.left, c.dx);
        EXPECT_EQ(ink.top - reference.top, 0);
    }
}

} // namespace
} // namespace textpaint
