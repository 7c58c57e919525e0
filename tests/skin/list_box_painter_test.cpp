// The list box painter on headless windows: the rows that fit, scrolled items, the
// selection bar and the corrections written to selectedItem, the character budget,
// arrows, border and background.
#include "tests/skin/list_painter_fixture.h"

namespace {

using namespace listpaint;

constexpr int32_t originX = 10;
constexpr int32_t originY = 20;

SkinListBox listBox(int32_t w, int32_t h, std::vector<std::string> texts)
{
    SkinListBox box;
    box.rect = { originX, originY, w, h };
    for (std::string& text : texts) {
        SkinItem item;
        item.text = std::move(text);
        box.items.push_back(item);
    }
    return box;
}

std::vector<std::string> repeated(int32_t count, const std::string& text)
{
    return std::vector<std::string>(std::size_t(count), text);
}

class ListBoxPainterTest : public ListPainterTest {
protected:
    int32_t addBox(const SkinListBox& box, int32_t background = whiteColour)
    {
        const int32_t n = addWindow(300, 300, background);
        appendControl(registry, n, box);
        return n;
    }
    Box inBox(int32_t x, int32_t y, int32_t w, int32_t h) { return { originX + x, originY + y, w, h }; }
    uint32_t at(int32_t n, int32_t x, int32_t y) { return pixel(n, originX + x, originY + y); }
    // Rows with text ink, counted from the top at font size 12 (16 pixels a row).
    int32_t rowsWithText(int32_t n, int32_t rows)
    {
        int32_t count = 0;
        for (int32_t row = 1; row <= rows; ++row)
            count += darkIn(n, inBox(2, 16 * (row - 1) + 3, 60, 13)) > 0 ? 1 : 0;
        return count;
    }
};

TEST_F(ListBoxPainterTest, OnlyWholeRowsAreDrawn)
{
    struct Case {
        int32_t height;
        int32_t rows;
    };
    for (const Case c : { Case { 100, 6 }, Case { 127, 7 }, Case { 128, 8 } }) {
        SCOPED_TRACE(c.height);
        const int32_t n = addBox(listBox(120, c.height, repeated(10, "ABCD")));
        paintWindow(n);
        EXPECT_EQ(rowsWithText(n, 8), c.rows);
    }
}

TEST_F(ListBoxPainterTest, SelectionIsCorrectedBeforeDrawing)
{
    struct Case {
        const char* name;
        int32_t items;
        int32_t selected;
        int32_t after;
    };
    const Case cases[] = {
        { "none selected", 3, 0, 1 },
        { "past the last item", 3, 4, 1 },
        { "in range", 3, 3, 3 },
        { "empty list", 0, 0, 1 },
        { "empty list, item 2", 0, 2, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinListBox box = listBox(120, 100, repeated(c.items, "A"));
        box.selectedItem = c.selected;
        const int32_t n = addBox(box);
        paintWindow(n);
        EXPECT_EQ(control<SkinListBox>(n).selectedItem, c.after);
    }
}

TEST_F(ListBoxPainterTest, SelectionBarFollowsTheSelectedAndTopItems)
{
    struct Case {
        const char* name;
        int32_t items;
        int32_t selected;
        int32_t topItem;
        int32_t barRow; // 0: not in view
    };
    const Case cases[] = {
        { "item 3", 10, 3, 0, 3 },
        { "item 5 with two scrolled off", 10, 5, 2, 3 },
        { "item 1 scrolled off the top", 10, 1, 2, 0 },
        { "empty list has no bar", 0, 0, 0, 0 },
    };
    const uint32_t bar = blendOver(pixelOf(selection), defaultFillAlpha, pixelOf(whiteColour));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinListBox box = listBox(120, 100, repeated(c.items, ""));
        box.selectedItem = c.selected;
        box.topItem = c.topItem;
        const int32_t n = addBox(box);
        paintWindow(n);
        for (int32_t row = 1; row <= 6; ++row)
            EXPECT_EQ(nearPixel(at(n, 60, 16 * (row - 1) + 8), bar), row == c.barRow) << row;
        if (c.barRow) { // 16 high, from x = 1 to 31 short of the right edge
            EXPECT_TRUE(nearPixel(at(n, 60, 16 * (c.barRow - 1) + 1), bar));
            EXPECT_TRUE(nearPixel(at(n, 60, 16 * (c.barRow - 1) + 15), bar));
            EXPECT_TRUE(nearPixel(at(n, 87, 16 * c.barRow - 8), bar));
            EXPECT_FALSE(nearPixel(at(n, 91, 16 * c.barRow - 8), bar));
            EXPECT_FALSE(nearPixel(at(n, 0, 16 * c.barRow - 8), bar));
        }
    }
}

TEST_F(ListBoxPainterTest, ScrolledListStartsAtTheItemAfterTopItem)
{
    // Item 3 is the long one: with two items scrolled off it is the first row.
    std::vector<std::string> texts = repeated(10, "A");
    texts[2] = "ABCDEFGHIJ";
    SkinListBox box = listBox(120, 100, texts);
    box.topItem = 2;
    box.selectedItem = 1;
    const int32_t n = addBox(box);
    paintWindow(n);
    EXPECT_GT(darkIn(n, inBox(30, 3, 40, 13)), 0);
    EXPECT_EQ(darkIn(n, inBox(30, 19, 40, 13)), 0);
    EXPECT_EQ(rowsWithText(n, 6), 6);
    EXPECT_EQ(control<SkinListBox>(n).selectedItem, 1);
}

TEST_F(ListBoxPainterTest, TextsAreCutToTheBoxWidth)
{
    // Width 103: trunc((103 - 32) / 6 - 1) = trunc(10.83) = 10 bytes.
    const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    SkinListBox box = listBox(103, 100, { "", latin, latin.substr(0, 10), latin.substr(0, 9) });
    const int32_t n = addBox(box);
    paintWindow(n);
    auto rowPixels = [&](int32_t row) { return pixels(n, inBox(1, 16 * (row - 1) + 1, 68, 14)); };
    EXPECT_EQ(rowPixels(2), rowPixels(3));
    EXPECT_NE(rowPixels(3), rowPixels(4));
}

TEST_F(ListBoxPainterTest, FontSizeZeroOrNegativeTopItemDrawNoStrayText)
{
    // A font size of 0 makes the budget a division by zero: nothing is drawn.
    const int32_t n = addBox(listBox(120, 100, repeated(5, "ABCD")));
    window(n).textStyle.fontSize = 0;
    paintWindow(n);
    EXPECT_EQ(darkIn(n, inBox(0, 0, 88, 100)), 0);
    // A negative topItem leaves the rows above item 1 empty.
    SkinListBox lowered = listBox(120, 100, repeated(3, "ABCD"));
    lowered.topItem = -2;
    const int32_t down = addBox(lowered);
    paintWindow(down);
    for (int32_t row = 1; row <= 6; ++row)
        EXPECT_EQ(darkIn(down, inBox(2, 16 * (row - 1) + 3, 60, 13)) > 0, row >= 3 && row <= 5) << row;
}

TEST_F(ListBoxPainterTest, ArrowsBorderAndBackground)
{
    SkinListBox box = listBox(120, 100, {});
    box.borderOn = 1;
    box.backColour = blueColour;
    const int32_t n = addBox(box, greenColour);
    paintWindow(n);
    const uint32_t line = blendOver(pixelOf(defaultLineColour), defaultLineAlpha,
        blendOver(pixelOf(blueColour), defaultFillAlpha, pixelOf(greenColour)));
    EXPECT_TRUE(nearPixel(
        at(n, 0, 50), blendOver(pixelOf(defaultLineColour), defaultLineAlpha, pixelOf(greenColour))));
    EXPECT_TRUE(nearPixel(at(n, 90, 50), line));
    EXPECT_TRUE(
        nearPixel(at(n, 50, 50), blendOver(pixelOf(blueColour), defaultFillAlpha, pixelOf(greenColour))));
    // Arrows at the top and bottom of the right-hand strip, under the background.
    SkinListBox bare = listBox(120, 100, {});
    const int32_t plain = addBox(bare, greenColour);
    paintWindow(plain);
    EXPECT_EQ(changedIn(plain, inBox(90, 0, 30, 30), pixelOf(greenColour)), 900);
    EXPECT_EQ(changedIn(plain, inBox(90, 70, 30, 30), pixelOf(greenColour)), 900);
    EXPECT_EQ(changedIn(plain, inBox(90, 30, 30, 40), pixelOf(greenColour)), 0);
    EXPECT_EQ(changedIn(plain, inBox(0, 0, 90, 100), pixelOf(greenColour)), 0);
}

} // namespace
