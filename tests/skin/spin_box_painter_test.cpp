// The spin box painter: the face picture over the control (own or built-in) and the
// value as text in its shortest form, placed left of the arrow strip by its length.
// Text is compared with the same text drawn alone at the expected point.
#include "bar_paint_fixture.h"

namespace barpaint {
namespace {

class SpinBoxPainterTest : public BarPaintTest {
protected:
    void SetUp() override
    {
        BarPaintTest::SetUp();
        mWindow = addSkinWindow(200, 100, tealColour);
    }
    Area paint(const SkinSpinBox& spin)
    {
        painter.paintSpinBox(mWindow, add(mWindow, spin), 0, 0);
        return grab(mWindow, spin.rect);
    }
    int32_t mWindow = 0;
};

TEST_F(SpinBoxPainterTest, ValueTextLeftOfTheArrowStrip)
{
    // x = (w - 18) / 2 - bytes * FS / 4, y = h / 2 - FS / 2.
    struct Case {
        const char* name;
        float value;
        int32_t fontSize;
        SkinRect rect;
        const char* text;
        double x, y;
    } cases[] = {
        { "one digit", 5, 12, { 10, 10, 50, 30 }, "5", 13, 9 },
        { "a fraction without trailing zeros", 12.5f, 12, { 10, 10, 50, 30 }, "12.5", 4, 9 },
        { "negative", -3, 12, { 10, 10, 50, 30 }, "-3", 10, 9 },
        { "zero", 0, 12, { 10, 10, 50, 30 }, "0", 13, 9 },
        { "a float that is not exact keeps its short form", 0.1f, 12, { 10, 10, 50, 30 }, "0.1", 7, 9 },
        { "wider and higher", 100, 12, { 10, 10, 98, 40 }, "100", 31, 14 },
        { "size 16", 42, 16, { 10, 10, 50, 30 }, "42", 8, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinSpinBox spin;
        spin.rect = c.rect;
        spin.value = c.value;
        spin.font.size = c.fontSize;
        spin.image = flatPng(5, 5, tealColour); // a face of the background's colour: only text shows
        const Area area = paint(spin);
        const Area expected = textReference(
            mWindow, spin.font, c.text, defaultTextColour, c.x, c.y, c.rect.width, c.rect.height, tealColour);
        ASSERT_GT(inkOf(expected, tealColour).count, 0);
        EXPECT_EQ(inkOf(area, tealColour).left, inkOf(expected, tealColour).left);
        EXPECT_TRUE(area == expected);
    }
}

TEST_F(SpinBoxPainterTest, TextInTheFontsNormalColour)
{
    SkinSpinBox spin;
    spin.rect = { 10, 10, 50, 30 };
    spin.value = 7;
    spin.image = flatPng(5, 5, tealColour);
    spin.font.colourNormal = colorrefOf(redColour);
    spin.font.colourDisabled = colorrefOf(greenColour);
    spin.state = skinStateDisabled;
    EXPECT_TRUE(paint(spin)
        == textReference(mWindow, spin.font, "7", colorrefOf(redColour), 13, 9, 50, 30, tealColour));
}

TEST_F(SpinBoxPainterTest, FaceStretchedOverTheControl)
{
    struct Case {
        const char* name;
        SkinRect rect;
        SkinImage image;
        SkinImage shown;
    } cases[] = {
        { "built-in at its own size", { 10, 10, 50, 30 }, {}, bytesOf(SkinBuiltinImage::SpinBox) },
        { "built-in stretched", { 10, 10, 80, 40 }, {}, bytesOf(SkinBuiltinImage::SpinBox) },
        { "own face", { 10, 10, 60, 30 }, flatPng(6, 3, redColour), flatPng(6, 3, redColour) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinSpinBox spin;
        spin.rect = c.rect;
        spin.image = c.image;
        spin.value = 1;
        const Area area = paint(spin);
        const int32_t w = c.rect.width, h = c.rect.height;
        const Area expected = composite(w, h, tealColour, { { c.shown, 0, 0, double(w), double(h) } });
        // Everything but the text's cell (it starts at (w - 18) / 2 - 3).
        const int32_t textLeft = (w - 18) / 2 - 3;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (x < textLeft || x >= textLeft + 10) {
                    ASSERT_EQ(area.at(x, y), expected.at(x, y)) << x << "," << y;
                }
    }
}

} // namespace
} // namespace barpaint
