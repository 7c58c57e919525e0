// The text block painter: the frame and fill that start half a font size down under a
// title, the title tab that covers the frame line (with its three lines only when
// bordered), the plain frame of an untitled block, and the title at (2, 2).
#include "text_image_paint_fixture.h"

#include <vector>

namespace textpaint {
namespace {

constexpr uint32_t blueColour = 0x2040C0;

struct Probe {
    int32_t x, y;
    uint32_t expected;
};

class TextBlockPainterTest : public TextImagePaintTest { };

TEST_F(TextBlockPainterTest, FrameFillAndTab)
{
    // Block 120 x 60 at the window's font size 12. A title of four spaces is 4 bytes and
    // draws no ink: the tab is 6 x 5 = 30 wide and 12 high; the frame runs from y = 8.
    // Opaque pens and fills, so a probe shows whatever was drawn last over it.
    constexpr uint32_t line = 0xC02020;
    struct Case {
        const char* name;
        std::string title;
        int32_t borderOn;
        int32_t backColour;
        std::vector<Probe> probes;
    } cases[] = {
        { "titled, bordered, filled", "    ", 1, colorrefOf(blueColour),
            {
                { 60, 7, whiteColour }, // above the frame, right of the tab
                { 60, 8, line }, // top of the frame
                { 60, 9, blueColour },
                { 60, 58, blueColour },
                { 60, 59, line }, // bottom: 8 + (60 - 6 - 3) = 59
                { 119, 30, line },
                { 0, 30, line },
                { 15, 8, blueColour }, // the tab hides the frame line under the title
                { 15, 5, blueColour },
                { 29, 4, blueColour },
                { 15, 0, line }, // tab line (0, 0) - (30, 0)
                { 0, 10, line }, // tab line (0, 0) - (0, 11)
                { 30, 4, line }, // tab line (30, 0) - (30, 8)
                { 31, 4, whiteColour },
            } },
        { "titled, no border: tab without lines", "    ", 0, colorrefOf(blueColour),
            {
                { 60, 7, whiteColour },
                { 60, 8, blend(blueColour, 128, whiteColour) }, // the fill's half-covered top row
                { 60, 9, blueColour },
                { 60, 59, blueColour },
                { 15, 1, blueColour },
                { 15, 11, blueColour },
                { 0, 5, blend(blueColour, 128, whiteColour) },
                { 31, 4, whiteColour },
            } },
        { "untitled: plain frame and fill, no tab", "", 1, colorrefOf(blueColour),
            {
                { 60, 0, line },
                { 15, 0, line },
                { 60, 5, blueColour },
                { 15, 5, blueColour },
                { 31, 4, blueColour },
                { 119, 30, line },
                { 60, 59, line },
            } },
        { "no background: frame only", "", 1, 0,
            {
                { 60, 0, line },
                { 60, 30, whiteColour },
                { 15, 5, whiteColour },
            } },
    };
    const int32_t window = addSkinWindow(200, 100);
    SkinTextStyle& style = windowRecord(window).textStyle;
    style.lineColour = colorrefOf(line);
    style.lineAlpha = 255;
    style.fillAlpha = 255;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinTextBlock block;
        block.rect = { 0, 0, 120, 60 };
        block.text = c.title;
        block.borderOn = c.borderOn;
        block.backColour = c.backColour;
        painter.paintTextBlock(window, add(window, block), 0, 0);
        const Area area = grab(window, block.rect);
        for (const Probe& probe : c.probes)
            EXPECT_THAT(area.at(probe.x, probe.y), NearColour(probe.expected, 2))
                << "at " << probe.x << "," << probe.y;
    }
}

TEST_F(TextBlockPainterTest, TabWithoutBackColourTakesTheWindowBackground)
{
    const int32_t window = addSkinWindow(200, 100, tealColour);
    windowRecord(window).textStyle.lineAlpha = 255;
    SkinTextBlock block;
    block.rect = { 0, 0, 120, 60 };
    block.text = "    ";
    block.borderOn = 1;
    painter.paintTextBlock(window, add(window, block), 0, 0);
    const uint32_t line = plat::pixelFromColorref(defaultLineColour);
    EXPECT_EQ(pixel(window, 60, 8), line);
    // The frame line under the tab is covered by the window's colour at the fill alpha.
    EXPECT_THAT(pixel(window, 15, 8), NearColour(blend(tealColour, defaultFillAlpha, line), 2));
    EXPECT_EQ(pixel(window, 60, 30), tealColour);
}

TEST_F(TextBlockPainterTest, TitleStartsAt2And2)
{
    const int32_t window = addSkinWindow(200, 100);
    // A label 16 high starts its text at (0, 16 / 2 - 6) = (0, 2).
    SkinLabel label;
    label.rect = { 0, 70, 100, 16 };
    label.text = "网络";
    painter.paintLabel(window, add(window, label), 0, 0);
    const Ink reference = inkOf(grab(window, label.rect), whiteColour);
    ASSERT_GT(reference.count, 0);
    SkinTextBlock block; // no border, no fill: the tab is the window's own colour
    block.rect = { 0, 0, 120, 60 };
    block.text = "网络";
    painter.paintTextBlock(window, add(window, block), 0, 0);
    const Ink ink = inkOf(grab(window, block.rect), whiteColour);
    EXPECT_EQ(ink.left - reference.left, 2);
    EXPECT_EQ(ink.top - reference.top, 0);
}

} // namespace
} // namespace textpaint
