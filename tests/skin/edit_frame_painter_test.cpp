// The edit frame painter: nothing of its own unless borderOn is 1 (the copied
// background still replaces what the screen showed), else the border pen, the opaque
// background drawn over it (its own colour or the window's), and the side line.
#include "bar_paint_fixture.h"

namespace barpaint {
namespace {

constexpr SkinRect editRect { 10, 10, 60, 20 };
constexpr int32_t mid = 10;

class EditFramePainterTest : public BarPaintTest {
protected:
    // A teal window whose edit area shows red since the last full paint.
    void SetUp() override
    {
        BarPaintTest::SetUp();
        mWindow = addSkinWindow(100, 50, tealColour);
        SkinPicture picture;
        picture.rect = editRect;
        picture.image = flatPng(4, 4, redColour);
        painter.paintPicture(mWindow, add(mWindow, picture), 0, 0);
    }
    Area paint(const SkinEdit& edit)
    {
        painter.paintEdit(mWindow, add(mWindow, edit), 0, 0);
        return grab(mWindow, { edit.rect.x - 1, edit.rect.y - 1, edit.rect.width + 2, edit.rect.height + 2 });
    }
    int32_t mWindow = 0;
};

TEST_F(EditFramePainterTest, WithoutBorderOnlyTheCopiedBackground)
{
    for (int32_t borderOn : { 0, 2 }) {
        SCOPED_TRACE(borderOn);
        SkinEdit edit;
        edit.rect = editRect;
        edit.borderOn = borderOn;
        edit.sideLine = 1;
        edit.backColour = colorrefOf(blueColour);
        EXPECT_EQ(inkOf(paint(edit), tealColour).count, 0);
    }
}

TEST_F(EditFramePainterTest, BorderBackgroundAndSideLine)
{
    struct Case {
        const char* name;
        int32_t sideLine;
        int32_t backColour;
        int32_t borderColour;
        uint32_t fill; // the background inside
        uint32_t pen; // the border pen's colour, before its alpha
    } cases[] = {
        { "own background, side line", 1, colorrefOf(blueColour), 0, blueColour,
            plat::pixelFromColorref(defaultLineColour) },
        { "own border colour, no side line", 0, colorrefOf(blueColour), colorrefOf(yellowColour), blueColour,
            yellowColour },
        { "window's background colour", 1, 0, 0, greenColour, plat::pixelFromColorref(defaultLineColour) },
        { "sideLine 2 draws none", 2, colorrefOf(blueColour), 0, blueColour,
            plat::pixelFromColorref(defaultLineColour) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The back buffer stays teal; the window's colour now reads green.
        windowRecord(mWindow).frameStyle.backgroundColour = colorrefOf(greenColour);
        SkinEdit edit;
        edit.rect = editRect;
        edit.borderOn = 1;
        edit.sideLine = c.sideLine;
        edit.backColour = c.backColour;
        edit.borderColour = c.borderColour;
        const Area area = paint(edit); // one pixel of margin: control (x, y) is at (x + 1, y + 1)
        const uint32_t border = blend(c.pen, defaultLineAlpha, tealColour);
        // The background covers the inside opaquely, and half of the border's pixels on
        // every side (its edges run through their middles), a quarter at the corners.
        EXPECT_EQ(area.at(1 + 20, 1 + mid), c.fill);
        EXPECT_EQ(area.at(1 + 1, 1 + 1), c.fill);
        EXPECT_EQ(area.at(1 + 58, 1 + 18), c.fill);
        for (auto [x, y] :
            { std::pair { 0, mid }, std::pair { 59, mid }, std::pair { 20, 0 }, std::pair { 20, 19 } })
            EXPECT_THAT(area.at(1 + x, 1 + y), NearColour(blend(c.fill, 128, border), 3)) << x << "," << y;
        EXPECT_THAT(area.at(1, 1), NearColour(blend(c.fill, 64, border), 3));
        EXPECT_THAT(area.at(1 + 59, 1 + 19), NearColour(blend(c.fill, 64, border), 3));
        // The side line 30 pixels from the right edge, full height, over the background.
        const uint32_t line = c.sideLine == 1 ? blend(c.pen, defaultLineAlpha, c.fill) : c.fill;
        EXPECT_EQ(area.at(1 + 30, 1 + mid), line);
        EXPECT_EQ(area.at(1 + 29, 1 + mid), c.fill);
        EXPECT_EQ(area.at(1 + 31, 1 + mid), c.fill);
        if (c.sideLine == 1) {
            EXPECT_NE(area.at(1 + 30, 1 + 19), area.at(1 + 20, 1 + 19));
        }
        // Nothing outside the control; what the screen showed there before is gone.
        EXPECT_EQ(inkOf(area, tealColour, { 0, 0, 62, 1 }).count, 0);
        EXPECT_EQ(inkOf(area, tealColour, { 61, 0, 1, 22 }).count, 0);
        EXPECT_EQ(inkOf(area, redColour).count, 62 * 22);
    }
}

} // namespace
} // namespace barpaint
