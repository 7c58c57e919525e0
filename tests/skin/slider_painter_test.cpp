// The slider painter: the area flattened to the colour shown at its corner (not the
// back buffer's), the filled part and the thumb at values inside and outside 0 to
// 100, the default fill colour, the track background and its outline.
#include "bar_paint_fixture.h"

namespace barpaint {
namespace {

constexpr SkinRect sliderRect { 10, 10, 200, 20 }; // 200 wide: one per cent is two pixels
constexpr int32_t trackRow = 8; // fully inside the track (rows 5 to 12)

class SliderPainterTest : public BarPaintTest {
protected:
    // A teal window whose slider area shows blue (a picture painted there since the
    // last full paint), so the back buffer and the screen differ under the slider.
    void SetUp() override
    {
        BarPaintTest::SetUp();
        mWindow = addSkinWindow(300, 60, tealColour);
        SkinPicture picture;
        picture.rect = sliderRect;
        picture.image = flatPng(4, 4, blueColour);
        painter.paintPicture(mWindow, add(mWindow, picture), 0, 0);
    }
    Area paint(const SkinSlider& slider)
    {
        painter.paintSlider(mWindow, add(mWindow, slider), 0, 0);
        return grab(mWindow, slider.rect);
    }
    static SkinSlider slider(float value)
    {
        SkinSlider s;
        s.rect = sliderRect;
        s.value = value;
        s.fillColour = colorrefOf(redColour);
        s.thumbImage = flatPng(9, 17, greenColour);
        return s;
    }
    int32_t mWindow = 0;
};

TEST_F(SliderPainterTest, AreaTakesTheColourShownAtItsCorner)
{
    SkinSlider s = slider(0);
    s.thumbImage = flatPng(9, 17, blueColour); // no visible thumb
    const Area area = paint(s);
    // Blue everywhere, even in the first and last columns and rows: the back buffer's
    // teal nowhere.
    EXPECT_EQ(inkOf(area, blueColour).count, 0);
    EXPECT_EQ(pixel(mWindow, 210, 30), tealColour);
}

TEST_F(SliderPainterTest, FilledPartAndThumbByValue)
{
    const uint32_t fill = blend(redColour, defaultFillAlpha, blueColour);
    struct Case {
        const char* name;
        float value;
        int32_t lastFilled; // last fully filled column of the track, 0 for none
        int32_t firstThumb, lastThumb; // fully covered thumb columns, -1 for none
    } cases[] = {
        // Fill (1, 5, 100, 7); the thumb at x = 95.5, 9 x 17: columns 95 and 104 half.
        { "50: the documented example", 50, 100, 96, 103 },
        { "0: no fill; the thumb half cut off", 0, 0, 0, 3 },
        { "100: thumb half past the end", 100, 199, 196, 199 },
        { "25", 25, 50, 46, 53 },
        { "150: fill to the edge, thumb gone", 150, 199, -1, -1 },
        { "-10: neither", -10, 0, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Area area = paint(slider(c.value));
        for (int32_t x = 2; x < 200; ++x) {
            const bool inThumb = c.firstThumb >= 0 && x >= c.firstThumb - 1 && x <= c.lastThumb + 1;
            if (inThumb)
                continue;
            ASSERT_THAT(area.at(x, trackRow), NearColour(x <= c.lastFilled ? fill : blueColour, 1)) << x;
        }
        if (c.firstThumb < 0) {
            EXPECT_EQ(inkOf(area, greenColour).count, 200 * 20); // no green anywhere
            continue;
        }
        for (int32_t y : { 0, 8, 16 }) {
            // The slider's own corner pixel keeps the flat colour, even under the thumb.
            EXPECT_EQ(area.at(c.firstThumb, y), c.firstThumb == 0 && y == 0 ? blueColour : greenColour) << y;
            EXPECT_EQ(area.at(c.lastThumb, y), greenColour) << y;
        }
        EXPECT_EQ(area.at(c.firstThumb, 17), blueColour); // 17 high
        if (c.lastThumb + 2 < 200) {
            EXPECT_EQ(area.at(c.lastThumb + 2, 0), blueColour);
        }
        if (c.firstThumb >= 2) {
            EXPECT_EQ(area.at(c.firstThumb - 2, 0), blueColour);
        }
    }
}

// Regression: a paint at value 0 left the thumb's edge colour in the corner pixel,
// the next paint read it as the colour of the area, and the whole slider turned grey
// until the next full window paint.
TEST_F(SliderPainterTest, ThumbAtTheStartDoesNotColourTheNextPaint)
{
    const int32_t window = addSkinWindow(300, 60); // white
    SkinSlider s;
    s.rect = sliderRect;
    const int32_t index = add(window, s);
    for (float value : { 0.0f, 0.0f, 1.0f, 50.0f }) {
        SCOPED_TRACE(value);
        control<SkinSlider>(window, index).value = value;
        painter.paintSlider(window, index, 0, 0);
        EXPECT_EQ(pixel(window, sliderRect.x, sliderRect.y), whiteColour);
        EXPECT_EQ(pixel(window, sliderRect.x + 150, sliderRect.y), whiteColour);
        EXPECT_EQ(pixel(window, sliderRect.x + 150, sliderRect.y + 16), whiteColour);
    }
    // Just right of the corner the built-in thumb still shows at value 0.
    control<SkinSlider>(window, index).value = 0;
    painter.paintSlider(window, index, 0, 0);
    EXPECT_NE(pixel(window, sliderRect.x + 1, sliderRect.y), whiteColour);
    EXPECT_NE(pixel(window, sliderRect.x, sliderRect.y + 1), whiteColour);
}

TEST_F(SliderPainterTest, TrackRowsAndDefaultFillColour)
{
    SkinSlider s = slider(50);
    s.fillColour = 0;
    const Area area = paint(s);
    const uint32_t fill
        = blend(plat::pixelFromColorref(defaultSliderFillColour), defaultFillAlpha, blueColour);
    EXPECT_EQ(area.at(50, 4), blueColour);
    EXPECT_THAT(area.at(50, 5),
        NearColour(halfOver(plat::pixelFromColorref(defaultSliderFillColour), 250, blueColour), 3));
    for (int32_t y = 6; y <= 11; ++y)
        EXPECT_THAT(area.at(50, y), NearColour(fill, 1)) << y;
    EXPECT_THAT(area.at(50, 12),
        NearColour(halfOver(plat::pixelFromColorref(defaultSliderFillColour), 250, blueColour), 3));
    EXPECT_EQ(area.at(50, 13), blueColour);
}

TEST_F(SliderPainterTest, TrackBackgroundAndOutline)
{
    struct Case {
        const char* name;
        int32_t borderOn;
        int32_t borderColour;
        int32_t backColour;
        uint32_t outline; // at rows 4 and 13 and at column 0 of the track
        uint32_t track; // right of the fill
        uint32_t lastColumn; // of the track, 199
    } cases[] = {
        { "outline in the line colour", 1, 0, 0, lineOver(blueColour), blueColour, lineOver(blueColour) },
        { "outline in its own colour", 1, colorrefOf(yellowColour), 0, blend(yellowColour, 155, blueColour),
            blueColour, blend(yellowColour, 155, blueColour) },
        { "background (1, 5, w - 3, 7)", 0, 0, colorrefOf(tealColour), blueColour,
            blend(tealColour, 250, blueColour), blueColour },
        { "both", 1, 0, colorrefOf(tealColour), lineOver(blueColour), blend(tealColour, 250, blueColour),
            lineOver(blueColour) },
        { "borderOn 2 draws no outline", 2, 0, 0, blueColour, blueColour, blueColour },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinSlider s = slider(25);
        s.borderOn = c.borderOn;
        s.borderColour = c.borderColour;
        s.backColour = c.backColour;
        const Area area = paint(s);
        EXPECT_THAT(area.at(150, 4), NearColour(c.outline, 2));
        EXPECT_THAT(area.at(150, 13), NearColour(c.outline, 2));
        EXPECT_THAT(area.at(0, trackRow), NearColour(c.outline, 2));
        EXPECT_THAT(area.at(150, trackRow), NearColour(c.track, 2));
        EXPECT_THAT(area.at(199, trackRow), NearColour(c.lastColumn, 2));
        // The background ends half way through column 198.
        if (c.backColour) {
            EXPECT_THAT(area.at(198, trackRow), NearColour(halfOver(tealColour, 250, blueColour), 3));
        }
        // The fill over the background.
        EXPECT_THAT(area.at(20, trackRow),
            NearColour(
                blend(redColour, 250, c.backColour ? blend(tealColour, 250, blueColour) : blueColour), 2));
        EXPECT_EQ(area.at(150, 2), blueColour);
    }
}

TEST_F(SliderPainterTest, BuiltinThumb)
{
    SkinSlider s = slider(50);
    s.thumbImage.clear();
    s.fillColour = colorrefOf(blueColour);
    const Area area = paint(s);
    // A blue fill on the blue ground vanishes: what is left is the built-in thumb at
    // 95.5, as the same picture drawn there by hand.
    const Area expected
        = composite(200, 20, blueColour, { { bytesOf(SkinBuiltinImage::SliderThumb), 95.5, 0, 9, 17 } });
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 200; ++x)
            ASSERT_THAT(area.at(x, y), NearColour(expected.at(x, y), 1)) << x << "," << y;
}

} // namespace
} // namespace barpaint
