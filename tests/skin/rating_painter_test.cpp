// The rating painter: five empty stars centred on the height, `value` filled stars at
// y = 7 over them at the same 22-pixel pitch, the box (own or built-in) behind them,
// and values outside 0 to 5. The reference is the same pictures stacked by hand.
#include "text_image_paint_fixture.h"

#include <chrono>
#include <limits>
#include <vector>

namespace textpaint {
namespace {

// The rows of stars of a rating w x h, empty ones at emptyY, filled ones at y = 7.
Area expectedRating(
    int32_t w, int32_t h, uint32_t background, int32_t emptyY, const std::vector<int32_t>& filledX)
{
    std::vector<Placed> stars;
    for (int32_t x : { 8, 30, 52, 74, 96 })
        stars.push_back({ bytesOf(SkinBuiltinImage::StarOff), double(x), double(emptyY), 16, 16 });
    for (int32_t x : filledX)
        stars.push_back({ bytesOf(SkinBuiltinImage::StarOn), double(x), 7, 16, 16 });
    return composite(w, h, background, stars);
}

class RatingPainterTest : public TextImagePaintTest {
protected:
    // A rating on a box of the window's own colour, so only its stars show.
    Area paintRating(int32_t window, SkinRect rect, int32_t value)
    {
        SkinRating rating;
        rating.rect = rect;
        rating.value = value;
        rating.backImage = flatPng(119, 30, tealColour);
        painter.paintRating(window, add(window, rating), 0, 0);
        return grab(window, rect);
    }
};

TEST_F(RatingPainterTest, StarsByValueAndHeight)
{
    struct Case {
        const char* name;
        int32_t value;
        SkinRect rect;
        int32_t emptyY;
        std::vector<int32_t> filledX;
    } cases[] = {
        { "three in a box 30 high: over the first three", 3, { 0, 0, 119, 30 }, 7, { 8, 30, 52 } },
        { "none", 0, { 0, 0, 119, 30 }, 7, {} },
        { "negative: none", -2, { 0, 0, 119, 30 }, 7, {} },
        { "five", 5, { 0, 0, 119, 30 }, 7, { 8, 30, 52, 74, 96 } },
        { "40 high: empty row at 12, filled row stays at 7", 2, { 0, 0, 119, 40 }, 12, { 8, 30 } },
        { "seven run on past the box", 7, { 0, 0, 170, 30 }, 7, { 8, 30, 52, 74, 96, 118, 140 } },
        { "a huge value is cut at the control's edge", std::numeric_limits<int32_t>::max(), { 0, 0, 119, 30 },
            7, { 8, 30, 52, 74, 96, 118 } },
    };
    const int32_t window = addSkinWindow(200, 100, tealColour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const Area area = paintRating(window, c.rect, c.value);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(area == expectedRating(c.rect.width, c.rect.height, tealColour, c.emptyY, c.filledX));
    }
}

TEST_F(RatingPainterTest, EmptyBackImageIsTheBuiltinBox)
{
    const int32_t window = addSkinWindow(200, 100);
    SkinRating rating;
    rating.rect = { 0, 0, 119, 30 };
    rating.value = 1;
    painter.paintRating(window, add(window, rating), 0, 0);
    const Area expected
        = composite(119, 30, whiteColour, { { bytesOf(SkinBuiltinImage::RatingBox), 0, 0, 119, 30 } });
    const Area area = grab(window, rating.rect);
    // The box shows between and beside the stars.
    for (int32_t x : { 0, 5, 7, 24, 27, 29, 112, 118 })
        for (int32_t y = 0; y < 30; ++y)
            EXPECT_EQ(area.at(x, y), expected.at(x, y)) << x << "," << y;
}

} // namespace
} // namespace textpaint
