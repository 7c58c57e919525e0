// The progress bar painter: the height it writes to the record, the fill and edge
// pictures at values inside and outside 0 to 100 (framed and not, built-in fill and
// own), the background and frame, and where the percentage text goes. Pictures are
// compared with the same pictures stacked by hand; text with the same text drawn alone.
#include "bar_paint_fixture.h"

#include <utility>

namespace barpaint {
namespace {

constexpr SkinRect barRect { 10, 10, 200, 40 }; // 200 wide: one per cent is two pixels

class ProgressBarPainterTest : public BarPaintTest {
protected:
    // Paints the bar into its own window of teal; returns its control area.
    Area paint(SkinProgressBar bar, SkinProgressBar** record = nullptr)
    {
        mWindow = addSkinWindow(300, 100, tealColour);
        const int32_t index = add(mWindow, bar);
        painter.paintProgressBar(mWindow, index, 0, 0);
        SkinProgressBar& written = control<SkinProgressBar>(mWindow, index);
        if (record)
            *record = &written;
        return grab(mWindow, written.rect);
    }
    int32_t mWindow = 0;
};

TEST_F(ProgressBarPainterTest, HeightIsWrittenToTheRecord)
{
    struct Case {
        const char* name;
        int32_t borderOn;
        int32_t givenHeight;
        int32_t height;
    } cases[] = {
        { "not framed: 16", 0, 40, 16 },
        { "framed: 20", 1, 40, 20 },
        { "framed, given less: still 20", 1, 5, 20 },
        { "borderOn 2 is not framed", 2, 30, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinProgressBar bar;
        bar.rect = { 10, 10, 200, c.givenHeight };
        bar.borderOn = c.borderOn;
        bar.backColour = colorrefOf(blueColour);
        SkinProgressBar* written = nullptr;
        paint(bar, &written);
        EXPECT_EQ(written->rect, (SkinRect { 10, 10, 200, c.height }));
        // The bitmap has the new height: the background ends there.
        EXPECT_NE(pixel(mWindow, 110, 10 + c.height - 2), tealColour);
        EXPECT_EQ(pixel(mWindow, 110, 10 + c.height + 1), tealColour);
    }
}

TEST_F(ProgressBarPainterTest, BuiltinFillAndEdgesNotFramed)
{
    // The fill picture spans the value's share; a 2-pixel edge marks the start and a
    // 1-pixel edge the end, both a pixel short of the top and bottom.
    struct Case {
        const char* name;
        float value;
        double fillWidth; // 0: no fill
        double endX;
    } cases[] = {
        { "25: the documented example", 25, 50, 49 },
        { "0: no fill, the start edge only", 0, 0, -1 },
        { "50", 50, 100, 99 },
        { "100: the whole width", 100, 200, 199 },
        { "150: cut at the edge", 150, 300, 299 },
        { "a huge value: cut at the edge", 1e9f, 2e9, 2e9 - 1 },
        { "-10: no fill", -10, 0, -21 },
        { "12.25: a fractional end", 12.25f, 24.5, 23.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinProgressBar bar;
        bar.rect = barRect;
        bar.value = c.value;
        std::vector<Placed> pictures;
        if (c.fillWidth > 0)
            pictures.push_back({ bytesOf(SkinBuiltinImage::ProgressFill), 0, 0, c.fillWidth, 16 });
        pictures.push_back({ bytesOf(SkinBuiltinImage::ProgressEdge), 0, 1, 2, 14 });
        pictures.push_back({ bytesOf(SkinBuiltinImage::ProgressEdge), c.endX, 1, 1, 14 });
        EXPECT_TRUE(paint(bar) == composite(200, 16, tealColour, pictures));
    }
}

TEST_F(ProgressBarPainterTest, BuiltinFillAndEdgesFramed)
{
    struct Case {
        const char* name;
        float value;
        double fillWidth; // 0: no fill
        double endX;
    } cases[] = {
        { "25", 25, 46, 47 },
        { "50", 50, 96, 97 },
        { "100", 100, 196, 197 },
        { "150: cut at the edge", 150, 296, 297 },
        // Four pixels or less give a fill of no width: nothing of it shows, not even
        // a mirrored sliver left of the start.
        { "0", 0, 0, -3 },
        { "1: two pixels, less than the inset", 1, 0, -1 },
        { "-10", -10, 0, -23 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinProgressBar bar;
        bar.rect = barRect;
        bar.borderOn = 1;
        bar.value = c.value;
        std::vector<Placed> pictures;
        if (c.fillWidth > 0)
            pictures.push_back({ bytesOf(SkinBuiltinImage::ProgressFill), 2, 2, c.fillWidth, 16 });
        pictures.push_back({ bytesOf(SkinBuiltinImage::ProgressEdge), 2, 3, 2, 14 });
        pictures.push_back({ bytesOf(SkinBuiltinImage::ProgressEdge), c.endX, 3, 1, 14 });
        const Area expected = composite(200, 20, tealColour, pictures);
        const Area area = paint(bar);
        for (int32_t y = 1; y < 19; ++y)
            for (int32_t x = 1; x < 199; ++x)
                ASSERT_EQ(area.at(x, y), expected.at(x, y)) << x << "," << y;
        // The frame in the line colour over the last column and row, whatever is under.
        const std::pair<int32_t, int32_t> framePixels[]
            = { { 0, 0 }, { 0, 10 }, { 100, 0 }, { 100, 19 }, { 199, 10 }, { 199, 19 } };
        for (auto [x, y] : framePixels)
            EXPECT_THAT(area.at(x, y), NearColour(lineOver(expected.at(x, y)), 2)) << x << "," << y;
    }
}

TEST_F(ProgressBarPainterTest, OwnFillHasNoEdges)
{
    struct Case {
        const char* name;
        int32_t borderOn;
        float value;
        int32_t firstRed, lastRed; // columns, -1 for none
        int32_t top, bottom; // rows of the fill
    } cases[] = {
        { "not framed, 25", 0, 25, 0, 49, 0, 15 },
        { "framed, 25", 1, 25, 2, 47, 2, 17 },
        { "framed, 100", 1, 100, 2, 197, 2, 17 },
        { "framed, 0", 1, 0, -1, -1, 2, 17 },
        { "not framed, -5", 0, -5, -1, -1, 0, 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinProgressBar bar;
        bar.rect = barRect;
        bar.borderOn = c.borderOn;
        bar.value = c.value;
        bar.barImage = flatPng(10, 10, redColour);
        const Area area = paint(bar);
        const int32_t h = area.rect.height;
        const SkinRect inside = c.borderOn ? SkinRect { 1, 1, 198, h - 2 } : SkinRect { 0, 0, 200, h };
        const Ink ink = inkOf(area, tealColour, inside);
        if (c.firstRed < 0) {
            EXPECT_EQ(ink.count, 0);
            continue;
        }
        EXPECT_EQ(ink.left, c.firstRed);
        EXPECT_EQ(ink.right, c.lastRed);
        EXPECT_EQ(ink.top, c.top);
        EXPECT_EQ(ink.bottom, c.bottom);
        EXPECT_EQ(ink.count, (c.lastRed - c.firstRed + 1) * (c.bottom - c.top + 1)); // all red, no edge
        EXPECT_EQ(area.at(c.lastRed, c.bottom), redColour);
    }
}

TEST_F(ProgressBarPainterTest, BackgroundAndFrame)
{
    const uint32_t back = blend(blueColour, defaultFillAlpha, tealColour);
    struct Case {
        const char* name;
        int32_t borderOn;
        int32_t backColour;
        int32_t borderColour;
        uint32_t firstColumn, middle, lastColumn; // at mid height, right of the fill
    } cases[] = {
        { "background over the whole bar", 0, colorrefOf(blueColour), 0,
            halfOver(blueColour, 250, tealColour), back, back },
        // The inset background ends half way through the last column, under the frame.
        { "framed: background inset, frame", 1, colorrefOf(blueColour), 0, lineOver(tealColour), back,
            lineOver(halfOver(blueColour, 250, tealColour)) },
        { "framed in its own colour", 1, 0, colorrefOf(yellowColour), blend(yellowColour, 155, tealColour),
            tealColour, blend(yellowColour, 155, tealColour) },
        { "no background, not framed", 0, 0, 0, tealColour, tealColour, tealColour },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinProgressBar bar;
        bar.rect = barRect;
        bar.borderOn = c.borderOn;
        bar.backColour = c.backColour;
        bar.borderColour = c.borderColour;
        bar.barImage = flatPng(10, 10, redColour);
        bar.value = 0;
        const Area area = paint(bar);
        const int32_t mid = area.rect.height / 2;
        EXPECT_THAT(area.at(0, mid), NearColour(c.firstColumn, 3));
        EXPECT_THAT(area.at(100, mid), NearColour(c.middle, 2));
        EXPECT_THAT(area.at(199, mid), NearColour(c.lastColumn, 3));
        if (c.borderOn) {
            EXPECT_THAT(
                area.at(1, mid), NearColour(halfOver(blueColour, c.backColour ? 250 : 0, tealColour), 3));
        }
    }
}

TEST_F(ProgressBarPainterTest, PercentTextCentredByItsLength)
{
    // x = w / 2 - (bytes of the number + 1) * FS / 4, y = h / 2 - FS / 2; the number in
    // its shortest form.
    struct Case {
        const char* name;
        float value;
        int32_t fontSize;
        int32_t borderOn;
        const char* text;
        double x, y;
    } cases[] = {
        { "25 at size 12: the documented example", 25, 12, 0, "25%", 91, 2 },
        { "0", 0, 12, 0, "0%", 94, 2 },
        { "100", 100, 12, 0, "100%", 88, 2 },
        { "a fraction keeps its digits only", 33.5f, 12, 0, "33.5%", 85, 2 },
        { "negative", -5, 12, 0, "-5%", 91, 2 },
        { "beyond 100", 250, 12, 0, "250%", 88, 2 },
        { "size 16", 25, 16, 0, "25%", 88, 0 },
        { "framed: 20 high", 25, 12, 1, "25%", 91, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinProgressBar bar;
        bar.rect = barRect;
        bar.value = c.value;
        bar.borderOn = c.borderOn;
        bar.barImage = flatPng(10, 10, tealColour); // a fill of the background's colour: only text shows
        bar.borderColour = colorrefOf(tealColour); // a frame that blends away
        bar.showPercent = 1;
        bar.font.size = c.fontSize;
        const Area area = paint(bar);
        const int32_t h = area.rect.height;
        const Area expected
            = textReference(mWindow, bar.font, c.text, defaultTextColour, c.x, c.y, 200, h, tealColour);
        ASSERT_GT(inkOf(expected, tealColour).count, 0);
        EXPECT_EQ(inkOf(area, tealColour).left, inkOf(expected, tealColour).left);
        EXPECT_TRUE(area == expected);
    }
}

TEST_F(ProgressBarPainterTest, PercentTextOnlyForShowPercentOneInTheFontsNormalColour)
{
    for (int32_t showPercent : { 0, 2 }) {
        SCOPED_TRACE(showPercent);
        SkinProgressBar bar;
        bar.rect = barRect;
        bar.value = 25;
        bar.barImage = flatPng(10, 10, tealColour);
        bar.showPercent = showPercent;
        EXPECT_EQ(inkOf(paint(bar), tealColour).count, 0);
    }
    SkinProgressBar bar;
    bar.rect = barRect;
    bar.value = 25;
    bar.barImage = flatPng(10, 10, tealColour);
    bar.showPercent = 1;
    bar.font.colourNormal = colorrefOf(redColour);
    bar.font.colourHover = colorrefOf(greenColour);
    EXPECT_TRUE(paint(bar)
        == textReference(mWindow, bar.font, "25%", colorrefOf(redColour), 91, 2, 200, 16, tealColour));
}

} // namespace
} // namespace barpaint
