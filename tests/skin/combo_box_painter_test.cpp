// The combo box painter on headless windows: the height written for each state, the
// state's pictures and their fallbacks, the drop-down and its scrolled items, the
// selected text (always at size 12) and the corrections written to selectedItem.
#include "tests/skin/list_painter_fixture.h"

namespace {

using namespace listpaint;

constexpr int32_t originX = 10;
constexpr int32_t originY = 20;
constexpr int32_t dropDown = rgb(236, 236, 236);

SkinComboBox comboBox(int32_t w, std::vector<std::string> texts, int32_t state = skinStateNormal)
{
    SkinComboBox combo;
    combo.rect = { originX, originY, w, 30 };
    combo.state = state;
    for (std::string& text : texts) {
        SkinItem item;
        item.text = std::move(text);
        combo.items.push_back(item);
    }
    return combo;
}

// Item k's text is k letters long, so a row's ink shows which item it holds.
std::vector<std::string> countedItems(int32_t count)
{
    std::vector<std::string> texts;
    for (int32_t k = 1; k <= count; ++k)
        texts.push_back(std::string("ABCDEFGHIJKLMNOP").substr(0, std::size_t(k)));
    return texts;
}

uint32_t luminance(uint32_t p) { return (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }

class ComboBoxPainterTest : public ListPainterTest {
protected:
    int32_t addCombo(const SkinComboBox& combo, int32_t background = greenColour)
    {
        const int32_t n = addWindow(300, 300, background);
        appendControl(registry, n, combo);
        return n;
    }
    Box inCombo(int32_t x, int32_t y, int32_t w, int32_t h) { return { originX + x, originY + y, w, h }; }
    uint32_t at(int32_t n, int32_t x, int32_t y) { return pixel(n, originX + x, originY + y); }
    // The rows of the box holding dark pixels: first and last, -1 when none.
    std::pair<int32_t, int32_t> inkRows(int32_t n, Box box)
    {
        std::pair<int32_t, int32_t> rows { -1, -1 };
        for (int32_t y = box.y; y < box.y + box.h; ++y)
            if (darkIn(n, { box.x, y, box.w, 1 }) > 0) {
                if (rows.first < 0)
                    rows.first = y - originY;
                rows.second = y - originY;
            }
        return rows;
    }
};

TEST_F(ComboBoxPainterTest, HeightIsWrittenForEveryState)
{
    struct Case {
        const char* name;
        int32_t state;
        int32_t height;
    };
    const Case cases[] = {
        { "normal", skinStateNormal, 30 },
        { "hover", skinStateHover, 30 },
        { "open", skinStatePressed, 132 },
        { "disabled", skinStateDisabled, 30 },
        { "unknown state", 7, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinComboBox combo = comboBox(150, countedItems(3), c.state);
        combo.rect.height = 77;
        const int32_t n = addCombo(combo);
        paintWindow(n);
        EXPECT_EQ(control<SkinComboBox>(n).rect, (SkinRect { originX, originY, 150, c.height }));
        // The drop-down shows only while open.
        EXPECT_EQ(at(n, 5, 60) != pixelOf(greenColour), c.state == skinStatePressed);
    }
}

TEST_F(ComboBoxPainterTest, SelectionIsCorrectedBeforeDrawing)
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
        { "in range", 3, 2, 2 },
        { "empty", 0, 0, 1 },
        { "empty, item 3", 0, 3, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinComboBox combo = comboBox(150, countedItems(c.items));
        combo.selectedItem = c.selected;
        const int32_t n = addCombo(combo);
        paintWindow(n);
        EXPECT_EQ(control<SkinComboBox>(n).selectedItem, c.after);
    }
}

TEST_F(ComboBoxPainterTest, StatePicturesFallBackToTheBuiltInOnes)
{
    const SkinImage red = solidPng(10, 10, pixelOf(redColour));
    const SkinImage blue = solidPng(10, 10, pixelOf(blueColour));
    struct Case {
        const char* name;
        int32_t state;
        bool ownPictures;
        bool darkBody; // the built-in open pictures are dark grey
    };
    const Case cases[] = {
        { "normal", skinStateNormal, false, false },
        { "hover", skinStateHover, false, false },
        { "open", skinStatePressed, false, true },
        { "disabled", skinStateDisabled, false, false },
        { "normal, own pictures", skinStateNormal, true, false },
        { "hover, own pictures", skinStateHover, true, false },
        { "open, own pictures", skinStatePressed, true, false },
        { "disabled, own pictures", skinStateDisabled, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinComboBox combo = comboBox(150, {}, c.state);
        if (c.ownPictures) {
            // Only the state's own cell is set: the others would show the wrong state.
            SkinImage* body[] = { &combo.boxImages.normal, &combo.boxImages.hover, &combo.boxImages.pressed,
                &combo.boxImages.disabled };
            SkinImage* arrow[] = { &combo.arrowImages.normal, &combo.arrowImages.hover,
                &combo.arrowImages.pressed, &combo.arrowImages.disabled };
            const std::size_t slot = c.state == skinStateDisabled ? 3 : std::size_t(c.state);
            *body[slot] = red;
            *arrow[slot] = blue;
        }
        const int32_t n = addCombo(combo);
        paintWindow(n);
        // Body over (0, 0, w - 30, 30), arrow over (w - 30, 0, 30, 30).
        if (c.ownPictures) {
            EXPECT_EQ(changedIn(n, inCombo(0, 0, 120, 30), pixelOf(redColour)), 0);
            // (the open box's separator line crosses its arrow at x = w - 30)
            EXPECT_EQ(changedIn(n, inCombo(121, 0, 29, 30), pixelOf(blueColour)), 0);
        } else {
            EXPECT_EQ(changedIn(n, inCombo(0, 0, 150, 30), pixelOf(greenColour)), 150 * 30);
            EXPECT_EQ(luminance(at(n, 60, 15)) < 128, c.darkBody);
        }
        EXPECT_EQ(at(n, 60, 31 + (c.state == skinStatePressed ? 110 : 0)), pixelOf(greenColour));
    }

    // Bytes that are no picture draw nothing; an unknown state draws no pictures.
    SkinComboBox broken = comboBox(150, { "ABC" });
    broken.boxImages.normal = { 1, 2, 3 };
    const int32_t n = addCombo(broken);
    paintWindow(n);
    EXPECT_EQ(at(n, 100, 28), pixelOf(greenColour));
    EXPECT_GT(changedIn(n, inCombo(120, 0, 30, 30), pixelOf(greenColour)), 0);
    const int32_t unknown = addCombo(comboBox(150, { "ABC" }, 7));
    paintWindow(unknown);
    EXPECT_EQ(changedIn(unknown, inCombo(0, 0, 150, 30), pixelOf(greenColour)), 0);
}

TEST_F(ComboBoxPainterTest, OpenBoxDrawsItsDropDown)
{
    SkinComboBox combo = comboBox(150, countedItems(3), skinStatePressed);
    const int32_t n = addCombo(combo);
    paintWindow(n);
    const uint32_t fill = blendOver(pixelOf(dropDown), defaultFillAlpha, pixelOf(greenColour));
    const uint32_t line = blendOver(pixelOf(defaultLineColour), defaultLineAlpha, fill);
    // The list (0, 31, w - 1, 100) with its outline; the fill starts half a pixel
    // into column 0 and row 31.
    const uint32_t halfFill = blendOver(pixelOf(dropDown), defaultFillAlpha / 2, pixelOf(greenColour));
    EXPECT_TRUE(nearPixel(at(n, 60, 120), fill));
    EXPECT_TRUE(nearPixel(at(n, 148, 80), fill));
    EXPECT_TRUE(
        nearPixel(at(n, 0, 80), blendOver(pixelOf(defaultLineColour), defaultLineAlpha, halfFill), 8));
    EXPECT_TRUE(
        nearPixel(at(n, 60, 131), blendOver(pixelOf(defaultLineColour), defaultLineAlpha, halfFill), 8));
    EXPECT_EQ(at(n, 60, 133), pixelOf(greenColour));
    // Up arrow at y = 31 to 60, down arrow from y = 102; the separator at x = w - 30
    // runs from the top to the down arrow.
    EXPECT_GT(notNear(n, inCombo(121, 32, 29, 28), fill), 600);
    EXPECT_GT(notNear(n, inCombo(121, 103, 29, 28), fill), 600);
    EXPECT_EQ(notNear(n, inCombo(121, 61, 27, 41), fill), 0);
    EXPECT_FALSE(nearPixel(at(n, 135, 60), fill));
    EXPECT_FALSE(nearPixel(at(n, 135, 102), fill));
    EXPECT_TRUE(nearPixel(at(n, 120, 62), line));
    EXPECT_TRUE(nearPixel(at(n, 120, 100), line));
    // Three rows of items, 16 apart from y = 34.
    for (int32_t row = 1; row <= 3; ++row)
        EXPECT_GT(darkIn(n, inCombo(2, 16 * (row - 1) + 34, 60, 13)), 0) << row;
    EXPECT_EQ(darkIn(n, inCombo(2, 16 * 3 + 34, 100, 13)), 0);
}

TEST_F(ComboBoxPainterTest, DropDownShowsUpToSixItemsAfterTopItem)
{
    struct Case {
        const char* name;
        int32_t topItem;
        int32_t fontSize;
        int32_t firstItem; // shown in row 1
        int32_t rows;
    };
    const Case cases[] = {
        { "not scrolled", 0, 12, 1, 6 },
        { "scrolled by 5 of 10", 5, 12, 6, 5 },
        { "scrolled past the end", 10, 12, 0, 0 },
        { "six rows even when more would fit", 0, 8, 1, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinComboBox combo = comboBox(200, countedItems(10), skinStatePressed);
        combo.topItem = c.topItem;
        combo.font.size = c.fontSize;
        const int32_t n = addCombo(combo, whiteColour);
        paintWindow(n);
        // Rows with text on the list's fill (small text is light: any clear change counts).
        const uint32_t fill = blendOver(pixelOf(dropDown), defaultFillAlpha, pixelOf(whiteColour));
        const int32_t pitch = c.fontSize + 4;
        int32_t rows = 0;
        for (int32_t row = 1; pitch * row + 31 < 130; ++row) // above the list's bottom line
            rows += notNear(n, inCombo(2, pitch * (row - 1) + 34, 110, pitch - 3), fill, 20) > 0 ? 1 : 0;
        EXPECT_EQ(rows, c.rows);
        if (c.firstItem && c.fontSize == 12) {
            // Item k is k letters of about 6 pixels from x = 2.
            const int32_t right = rightmostChange(n, inCombo(2, 34, 110, 13), fill);
            EXPECT_GE(right - originX, 2 + 6 * (c.firstItem - 1));
            EXPECT_LE(right - originX, 4 + 6 * c.firstItem);
        }
    }
}

TEST_F(ComboBoxPainterTest, SelectedTextIsDrawnAtSizeTwelvePlacedByTheFontSize)
{
    struct Case {
        const char* name;
        int32_t fontSize;
        int32_t state;
        int32_t top; // 15 - size / 2
    };
    const Case cases[] = {
        { "size 12", 12, skinStateNormal, 9 },
        { "size 20 still draws at 12", 20, skinStateNormal, 5 },
        { "open", 12, skinStatePressed, 9 },
    };
    std::vector<int32_t> heights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinComboBox combo = comboBox(200, { "ABCDEFGH", "XY" }, c.state);
        combo.font.size = c.fontSize;
        combo.font.colourPressed = rgb(40, 40, 40); // dark enough to find on the dark body
        const int32_t n = addCombo(combo, whiteColour);
        SkinComboBox bare = combo;
        bare.items[0].text.clear();
        const int32_t empty = addCombo(bare, whiteColour);
        paintWindow(n);
        paintWindow(empty);
        // The text's ink against the same box without it.
        const std::vector<uint32_t> with = pixels(n, inCombo(0, 0, 170, 30));
        const std::vector<uint32_t> without = pixels(empty, inCombo(0, 0, 170, 30));
        int32_t first = -1, last = -1, left = 1000;
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 170; ++x)
                if (with[std::size_t(y * 170 + x)] != without[std::size_t(y * 170 + x)]) {
                    if (first < 0)
                        first = y;
                    last = y;
                    left = std::min(left, x);
                }
        ASSERT_GE(first, c.top);
        EXPECT_LE(first, c.top + 4);
        EXPECT_GE(left, 2);
        heights.push_back(last - first);
    }
    // The same glyphs at the same size whatever the font's own size.
    EXPECT_EQ(heights[0], heights[1]);
}

TEST_F(ComboBoxPainterTest, SelectedTextUsesTheStatesColour)
{
    struct Case {
        const char* name;
        int32_t state;
        int32_t colour; // the state's font colour, 0 for the default
        uint32_t expectedPixel;
    };
    const Case cases[] = {
        { "normal", skinStateNormal, redColour, pixelOf(redColour) },
        { "hover", skinStateHover, blueColour, pixelOf(blueColour) },
        { "disabled", skinStateDisabled, redColour, pixelOf(redColour) },
        { "open defaults to light grey", skinStatePressed, 0, pixelOf(dropDown) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinComboBox combo = comboBox(200, { "HHHHHHHH" }, c.state);
        combo.font.colourNormal = combo.font.colourHover = combo.font.colourPressed
            = combo.font.colourDisabled = 0;
        (c.state == skinStateNormal           ? combo.font.colourNormal
                : c.state == skinStateHover   ? combo.font.colourHover
                : c.state == skinStatePressed ? combo.font.colourPressed
                                              : combo.font.colourDisabled)
            = c.colour;
        const int32_t n = addCombo(combo);
        paintWindow(n);
        // Some pixel of the text comes close to the colour (at textAlpha over the body).
        bool found = false;
        for (uint32_t p : pixels(n, inCombo(2, 5, 100, 20)))
            found = found || nearPixel(p, c.expectedPixel, 40);
        EXPECT_TRUE(found);
    }
}

TEST_F(ComboBoxPainterTest, EmptySelectedTextStillDrawsTheOpenList)
{
    // The box of a combo whose selected text is empty equals that of one with no
    // texts at all; its list still shows the other items.
    const int32_t n = addCombo(comboBox(150, { "", "ABC", "ABC" }, skinStatePressed));
    const int32_t blank = addCombo(comboBox(150, { "", "", "" }, skinStatePressed));
    paintWindow(n);
    paintWindow(blank);
    EXPECT_EQ(pixels(n, inCombo(0, 0, 150, 30)), pixels(blank, inCombo(0, 0, 150, 30)));
    EXPECT_GT(darkIn(n, inCombo(2, 50, 60, 13)), 0);
    EXPECT_EQ(darkIn(blank, inCombo(2, 50, 60, 13)), 0);
}

TEST_F(ComboBoxPainterTest, NegativeSelectionOrTopItemReadsNoItem)
{
    SkinComboBox combo = comboBox(150, countedItems(3), skinStatePressed);
    combo.selectedItem = -2; // not corrected: stays, and selects no text
    combo.topItem = -1;
    const int32_t n = addCombo(combo, whiteColour);
    const int32_t blank = addCombo(comboBox(150, {}, skinStatePressed), whiteColour);
    paintWindow(n);
    paintWindow(blank);
    EXPECT_EQ(control<SkinComboBox>(n).selectedItem, -2);
    EXPECT_EQ(pixels(n, inCombo(0, 0, 120, 30)), pixels(blank, inCombo(0, 0, 120, 30)));
    // Row 1 of the list is empty; items 1 to 3 follow.
    const uint32_t fill = blendOver(pixelOf(dropDown), defaultFillAlpha, pixelOf(whiteColour));
    for (int32_t row = 1; row <= 5; ++row)
        EXPECT_EQ(notNear(n, inCombo(2, 16 * (row - 1) + 34, 110, 13), fill, 20) > 0, row >= 2 && row <= 4)
            << row;
}

TEST_F(ComboBoxPainterTest, ClosingShrinksTheBoxAndLeavesTheListUntilAFullPaint)
{
    const int32_t n = addCombo(comboBox(150, countedItems(3), skinStatePressed));
    paintWindow(n);
    const std::vector<uint32_t> openList = pixels(n, inCombo(0, 31, 150, 101));
    control<SkinComboBox>(n).state = skinStateNormal;
    SkinPainter().paintComboBox(n, 1, 0, 0);
    EXPECT_EQ(control<SkinComboBox>(n).rect.height, 30);
    EXPECT_EQ(pixels(n, inCombo(0, 31, 150, 101)), openList);
    EXPECT_GT(luminance(at(n, 60, 15)), 128);
    paintWindow(n);
    EXPECT_EQ(changedIn(n, inCombo(0, 31, 150, 101), pixelOf(greenColour)), 0);
}

} // namespace
