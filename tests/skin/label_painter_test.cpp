// The label painter: where its text starts (centred from the byte estimate, one pixel
// lower under a border), its background (black for 0, none for -1), border pen and
// text colour. Text is compared as ink boxes against a plain label, never as glyphs.
#include "text_image_paint_fixture.h"

namespace textpaint {
namespace {

constexpr const char* tenBytes = "网络广播台"; // 5 characters, 10 bytes

class LabelPainterTest : public TextImagePaintTest {
protected:
    int32_t addLabel(
        int32_t window, SkinRect rect, const std::string& text, int32_t centred = 0, int32_t borderOn = 0)
    {
        SkinLabel label;
        label.rect = rect;
        label.text = text;
        label.centred = centred;
        label.borderOn = borderOn;
        const int32_t index = add(window, label);
        painter.paintLabel(window, index, 0, 0);
        return index;
    }
};

TEST_F(LabelPainterTest, CentredTextStartsAtHalfWidthLessAQuarterOfSizeTimesBytes)
{
    const int32_t window = addSkinWindow(300, 120);
    addLabel(window, { 0, 0, 140, 30 }, tenBytes, 1);
    addLabel(window, { 0, 60, 140, 30 }, tenBytes, 0);
    const Ink centred = inkOf(grab(window, { 0, 0, 140, 30 }), whiteColour);
    const Ink plain = inkOf(grab(window, { 0, 60, 140, 30 }), whiteColour);
    ASSERT_GT(plain.count, 0);
    // 140 / 2 - 12 * 10 / 4 = 40: the same ink moved 40 pixels right, nothing before it.
    EXPECT_LE(plain.left, 4);
    EXPECT_EQ(centred.left - plain.left, 40);
    EXPECT_EQ(centred.top, plain.top);
    EXPECT_EQ(centred.count, plain.count);
}

TEST_F(LabelPainterTest, BorderedTextIsOnePixelLower)
{
    const int32_t window = addSkinWindow(300, 120);
    addLabel(window, { 0, 0, 140, 30 }, tenBytes, 0, 0);
    addLabel(window, { 0, 60, 140, 30 }, tenBytes, 0, 1);
    const SkinRect inside { 1, 1, 138, 28 }; // clear of the border
    const Ink plain = inkOf(grab(window, { 0, 0, 140, 30 }), whiteColour, inside);
    const Ink bordered = inkOf(grab(window, { 0, 60, 140, 30 }), whiteColour, inside);
    ASSERT_GT(plain.count, 0);
    // y = 30 / 2 - 12 / 2 = 9, and 10 with the border.
    EXPECT_EQ(bordered.top - plain.top, 1);
    EXPECT_EQ(bordered.left, plain.left);
}

TEST_F(LabelPainterTest, BackgroundAndBorder)
{
    const uint32_t line = plat::pixelFromColorref(defaultLineColour);
    struct Case {
        const char* name;
        int32_t backColour;
        int32_t borderOn;
        int32_t borderColour;
        uint32_t inside;
        uint32_t edge; // the last column and row, and the border where there is one
    } cases[] = {
        { "no background", -1, 0, 0, whiteColour, whiteColour },
        { "0 is black at the fill alpha", 0, 0, 0, blend(blackColour, 250, whiteColour),
            blend(blackColour, 250, whiteColour) },
        { "a colour at the fill alpha", colorrefOf(0x2040C0), 0, 0, blend(0x2040C0, 250, whiteColour),
            blend(0x2040C0, 250, whiteColour) },
        { "border in the line colour", -1, 1, 0, whiteColour, blend(line, 155, whiteColour) },
        { "border in its own colour", -1, 1, colorrefOf(0xC02020), whiteColour,
            blend(0xC02020, 155, whiteColour) },
        { "border over a background", colorrefOf(0x2040C0), 1, 0, blend(0x2040C0, 250, whiteColour),
            blend(line, 155, blend(0x2040C0, 250, whiteColour)) },
        { "border 2 is no border", -1, 2, 0, whiteColour, whiteColour },
    };
    const int32_t window = addSkinWindow(100, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinLabel label;
        label.rect = { 10, 5, 60, 24 };
        label.backColour = c.backColour;
        label.borderOn = c.borderOn;
        label.borderColour = c.borderColour;
        painter.paintLabel(window, add(window, label), 0, 0);
        const Area area = grab(window, label.rect);
        EXPECT_THAT(area.at(30, 12), NearColour(c.inside, 2));
        EXPECT_THAT(area.at(1, 1), NearColour(c.inside, 2));
        EXPECT_THAT(area.at(59, 23), NearColour(c.edge, 2));
        if (c.borderOn == 1 && c.backColour == -1) { // a fill's first row and column are half covered
            EXPECT_THAT(area.at(0, 0), NearColour(c.edge, 2));
            EXPECT_THAT(area.at(30, 0), NearColour(c.edge, 2));
        }
        EXPECT_EQ(pixel(window, 9, 4), whiteColour); // nothing outside the control
        EXPECT_EQ(pixel(window, 70, 29), whiteColour);
    }
}

TEST_F(LabelPainterTest, TextColourIsTheFontsOrTheWindowsAtTextAlpha)
{
    struct Case {
        const char* name;
        int32_t colourNormal;
        uint32_t expected;
    } cases[] = {
        { "window text colour", 0, plat::pixelFromColorref(defaultTextColour) },
        { "font colour", colorrefOf(0x10A040), 0x10A040 },
    };
    const int32_t window = addSkinWindow(100, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinLabel label;
        label.rect = { 0, 0, 60, 50 };
        label.text = "■";
        label.font.size = 30;
        label.font.colourNormal = c.colourNormal;
        painter.paintLabel(window, add(window, label), 0, 0);
        const Area area = grab(window, label.rect);
        const Ink ink = inkOf(area, whiteColour);
        ASSERT_GT(ink.count, 0);
        EXPECT_THAT(area.at((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2),
            NearColour(blend(c.expected, defaultTextAlpha, whiteColour), 3));
    }
}

} // namespace
} // namespace textpaint
