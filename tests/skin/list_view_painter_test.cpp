// The list view painter on headless windows: grid lines and visible rows of the
// chooser's list, scroll arrows, background and row fills, the selection bar and its
// write to the record, text colours, check boxes, cell images, character budgets and
// scrolled rows and columns.
#include "tests/skin/list_painter_fixture.h"

#include <array>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

using namespace listpaint;

constexpr int32_t originX = 7; // the list's place in its window
constexpr int32_t originY = 40;
constexpr int32_t noSelection = 99; // a selected row past every list's end: no bar

SkinListRow rowOf(std::vector<std::string> texts)
{
    SkinListRow row;
    row.cellTexts = std::move(texts);
    return row;
}

// The station chooser's list: 386 x 222, columns 30, 180, 90, 60, rows 30 high.
SkinListView chooserList(int32_t rows = 0)
{
    SkinListView list;
    list.rect = { originX, originY, 386, 222 };
    list.columnCount = 4;
    list.columnWidths = { 30, 180, 90, 60 };
    list.rowHeight = 30;
    list.gridOn = 1;
    for (int32_t i = 0; i < rows; ++i)
        list.rows.push_back(rowOf({ "", "ABCDEFGH", "", "" }));
    return list;
}

// Which of the colours the ink of a text was drawn in: the candidate whose direction
// away from the ground best matches the darkest change in the box (antialiased ink
// lies between the ground and the text colour).
int32_t inkColourOf(const std::vector<uint32_t>& box, uint32_t ground, const std::vector<int32_t>& candidates)
{
    auto channels = [](uint32_t p) {
        return std::array<double, 3> { double((p >> 16) & 0xFF), double((p >> 8) & 0xFF), double(p & 0xFF) };
    };
    const auto g = channels(ground);
    double strongest = 0;
    std::array<double, 3> ink {};
    for (uint32_t p : box) {
        const auto c = channels(p);
        const double d = std::hypot(c[0] - g[0], c[1] - g[1], c[2] - g[2]);
        if (d > strongest) {
            strongest = d;
            ink = { c[0] - g[0], c[1] - g[1], c[2] - g[2] };
        }
    }
    int32_t best = -1;
    double bestCosine = -2;
    for (int32_t colour : candidates) {
        const auto c = channels(pixelOf(colour));
        const std::array<double, 3> dir { c[0] - g[0], c[1] - g[1], c[2] - g[2] };
        const double norm = std::hypot(dir[0], dir[1], dir[2]) * strongest;
        const double cosine = norm > 0 ? (dir[0] * ink[0] + dir[1] * ink[1] + dir[2] * ink[2]) / norm : -2;
        if (cosine > bestCosine) {
            bestCosine = cosine;
            best = colour;
        }
    }
    return best;
}

class ListViewPainterTest : public ListPainterTest {
protected:
    int32_t addList(const SkinListView& list, int32_t background = greenColour)
    {
        const int32_t n = addWindow(400, 300, background);
        appendControl(registry, n, list);
        return n;
    }
    // Pixels relative to the list's top-left corner.
    uint32_t at(int32_t n, int32_t x, int32_t y) { return pixel(n, originX + x, originY + y); }
    Box inList(int32_t x, int32_t y, int32_t w, int32_t h) { return { originX + x, originY + y, w, h }; }
    uint32_t gridPixel(int32_t colour = 0)
    {
        return blendOver(
            pixelOf(colour ? colour : defaultLineColour), defaultLineAlpha, pixelOf(greenColour));
    }
};

TEST_F(ListViewPainterTest, ChooserListShowsSixRowsAndGridLinesUpToTheThirdColumn)
{
    SkinListView list = chooserList(10);
    list.selectedRow = noSelection;
    const int32_t n = addList(list);
    paintWindow(n);

    // Column lines at 30, 210 and 300; the fourth column would end at 360, past the
    // scroll column at 356, and gets none. y = 93 is inside row 4, above its text.
    for (int32_t x : { 30, 210, 300, 356 }) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(nearPixel(at(n, x, 93), gridPixel()));
    }
    for (int32_t x : { 29, 31, 209, 211, 299, 301, 330, 359, 360 }) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(n, x, 93), pixelOf(greenColour));
    }
    // Outer border, row lines under rows 1 to 6 and the scroll row's separator.
    EXPECT_TRUE(nearPixel(at(n, 0, 93), gridPixel()));
    EXPECT_TRUE(nearPixel(at(n, 385, 93), gridPixel()));
    for (int32_t y : { 60, 90, 120, 150, 180, 192 }) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(nearPixel(at(n, 250, y), gridPixel()));
    }
    EXPECT_EQ(at(n, 250, 210), pixelOf(greenColour));

    // Six rows of text; the seventh would reach into the scroll row and is not drawn.
    for (int32_t row = 1; row <= 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_GT(darkIn(n, inList(32, 30 * (row - 1) + 3, 120, 25)), 0);
        EXPECT_EQ(changedIn(n, inList(3, 30 * (row - 1) + 3, 26, 25), pixelOf(greenColour)), 0);
    }
    EXPECT_EQ(changedIn(n, inList(35, 194, 280, 26), pixelOf(greenColour)), 0);

    // Without the grid, only the lines go.
    SkinListView plain = list;
    plain.gridOn = 0;
    const int32_t bare = addList(plain);
    paintWindow(bare);
    EXPECT_EQ(at(bare, 30, 93), pixelOf(greenColour));
    EXPECT_EQ(at(bare, 250, 60), pixelOf(greenColour));
    EXPECT_GT(darkIn(bare, inList(32, 93, 120, 25)), 0);
}

TEST_F(ListViewPainterTest, ColumnLinesStopAtTheScrollColumnAndSkipEmptyColumns)
{
    struct Case {
        const char* name;
        std::vector<int32_t> widths;
        int32_t columnCount;
        int32_t gridColour;
        std::vector<int32_t> lines;
        std::vector<int32_t> noLines;
    };
    const Case cases[] = {
        { "chooser", { 30, 180, 90, 60 }, 4, 0, { 30, 210, 300 }, { 360 } },
        { "a zero-width column adds no line", { 30, 0, 90 }, 3, 0, { 30, 120 }, { 31, 121 } },
        { "only columnCount columns", { 30, 180, 90 }, 2, 0, { 30, 210 }, { 300 } },
        { "fewer widths than columns", { 30 }, 4, 0, { 30 }, { 60, 210 } },
        { "grid colour", { 30, 180 }, 2, redColour, { 30, 210 }, { 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinListView list = chooserList();
        list.columnWidths = c.widths;
        list.columnCount = c.columnCount;
        list.gridColour = c.gridColour;
        const int32_t n = addList(list);
        paintWindow(n);
        for (int32_t x : c.lines)
            EXPECT_TRUE(nearPixel(at(n, x, 93), gridPixel(c.gridColour))) << x;
        for (int32_t x : c.noLines)
            EXPECT_EQ(at(n, x, 93), pixelOf(greenColour)) << x;
    }
}

TEST_F(ListViewPainterTest, ScrollArrowsStandAlongTheRightAndBottomEdges)
{
    SkinListView list;
    list.rect = { originX, originY, 200, 150 };
    list.rowHeight = 30;
    const int32_t n = addList(list);
    paintWindow(n);

    struct Arrow {
        const char* name;
        int32_t x, y; // the 30 x 30 square's corner
        std::vector<std::pair<int32_t, int32_t>> outside;
    };
    const Arrow arrows[] = {
        { "up", 170, 0, { { 169, 15 }, { 185, 30 } } },
        { "down, 59 above the bottom", 170, 91, { { 169, 100 }, { 185, 90 }, { 185, 121 } } },
        { "left", 0, 120, { { 30, 135 }, { 15, 119 } } },
        { "right, scaled from 32 to 30", 141, 120, { { 140, 135 }, { 171, 135 }, { 155, 119 } } },
    };
    for (const Arrow& arrow : arrows) {
        SCOPED_TRACE(arrow.name);
        EXPECT_EQ(changedIn(n, inList(arrow.x, arrow.y, 30, 30), pixelOf(greenColour)), 900);
        for (auto [x, y] : arrow.outside)
            EXPECT_EQ(at(n, x, y), pixelOf(greenColour)) << x << "," << y;
    }
    // The corner right of the right arrow and below the down arrow stays empty.
    EXPECT_EQ(changedIn(n, inList(171, 121, 29, 29), pixelOf(greenColour)), 0);
}

TEST_F(ListViewPainterTest, BackgroundAndRowFillsCoverTheirAreas)
{
    SkinListView list = chooserList(8);
    list.gridOn = 0;
    list.backColour = whiteColour;
    list.selectedRow = noSelection;
    list.rows[1].rowBackColour = blueColour;
    list.rows[6].rowBackColour = redColour; // row 7 is not visible
    const int32_t n = addList(list);
    paintWindow(n);

    const uint32_t white = blendOver(pixelOf(whiteColour), defaultFillAlpha, pixelOf(greenColour));
    // The background lies one pixel inside the edges and over the arrows.
    EXPECT_EQ(at(n, 0, 100), pixelOf(greenColour));
    EXPECT_TRUE(nearPixel(at(n, 2, 100), white));
    EXPECT_TRUE(nearPixel(at(n, 371, 15), white, 12));
    EXPECT_TRUE(nearPixel(at(n, 15, 207), white, 12));
    // Row 2's fill: one pixel inside its row, 32 short of the right edge.
    const uint32_t blue = blendOver(pixelOf(blueColour), defaultFillAlpha, white);
    EXPECT_TRUE(nearPixel(at(n, 330, 45), blue));
    EXPECT_TRUE(nearPixel(at(n, 352, 45), blue));
    EXPECT_TRUE(nearPixel(at(n, 356, 45), white));
    EXPECT_TRUE(nearPixel(at(n, 330, 31), blendOver(pixelOf(blueColour), defaultFillAlpha / 2, white), 8));
    EXPECT_TRUE(nearPixel(at(n, 330, 30), white));
    EXPECT_TRUE(nearPixel(at(n, 330, 60), white));
    EXPECT_TRUE(nearPixel(at(n, 330, 15), white));
    EXPECT_TRUE(nearPixel(at(n, 330, 185), white));
}

TEST_F(ListViewPainterTest, SelectionBarLiesUnderTheSelectedRowAndIsWrittenBack)
{
    struct Case {
        const char* name;
        int32_t rows;
        int32_t rowOffset;
        int32_t selectedRow;
        int32_t barAt; // screen row 1-6, 0 for none
        int32_t selectedAfter;
    };
    const Case cases[] = {
        { "none selected selects row 1", 10, 0, 0, 1, 1 },
        { "row 3", 10, 0, 3, 3, 3 },
        { "row 5 scrolled by 3 is the second shown", 10, 3, 5, 2, 5 },
        { "scrolled off the top", 10, 3, 1, 0, 1 },
        { "below the shown rows", 10, 0, 7, 0, 7 },
        { "past the last row", 4, 0, 5, 0, 5 },
        { "empty list: row 1 selected, no bar", 0, 0, 0, 0, 1 },
    };
    const uint32_t bar = blendOver(pixelOf(selection), defaultFillAlpha, pixelOf(greenColour));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinListView list = chooserList(c.rows);
        list.gridOn = 0;
        list.rowOffset = c.rowOffset;
        list.selectedRow = c.selectedRow;
        const int32_t n = addList(list);
        paintWindow(n);
        EXPECT_EQ(control<SkinListView>(n).selectedRow, c.selectedAfter);
        for (int32_t row = 1; row <= 6; ++row) {
            const uint32_t p = at(n, 340, 30 * (row - 1) + 15);
            if (row == c.barAt) {
                EXPECT_TRUE(nearPixel(p, bar)) << row;
            } else {
                EXPECT_EQ(p, pixelOf(greenColour)) << row;
            }
        }
        if (c.barAt == 0)
            continue;
        // The full row height, from x = 1 to 31 short of the right edge (which leaves
        // pixel 356 half covered).
        const int32_t top = 30 * (c.barAt - 1);
        for (auto [x, y, inside] : { std::tuple { 340, top + 1, true }, std::tuple { 340, top + 28, true },
                 std::tuple { 355, top + 15, true }, std::tuple { 356, top + 15, false },
                 std::tuple { 0, top + 15, false } })
            EXPECT_EQ(nearPixel(at(n, x, y), bar), inside) << x << "," << y;
    }
}

TEST_F(ListViewPainterTest, TextColourComesFromRowFontOrWindowAndHoverMarksTheSelectedRow)
{
    constexpr int32_t hover = rgb(0, 160, 0);
    struct Case {
        const char* name;
        int32_t rowTextColour;
        int32_t colourNormal;
        int32_t colourHover;
        bool selected;
        int32_t expected;
    };
    const Case cases[] = {
        { "window text colour", 0, 0, 0, false, defaultTextColour },
        { "font colour", 0, blueColour, 0, false, blueColour },
        { "row colour over font colour", redColour, blueColour, 0, false, redColour },
        { "hover colour on the selected row", redColour, blueColour, hover, true, hover },
        { "hover colour only on the selected row", redColour, blueColour, hover, false, redColour },
        { "selected row without a hover colour", 0, blueColour, 0, true, blueColour },
    };
    const std::vector<int32_t> candidates { defaultTextColour, blueColour, redColour, hover };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows 4 to 9 shown; row 5, the second shown, is the one looked at.
        SkinListView list = chooserList(10);
        list.gridOn = 0;
        list.rowOffset = 3;
        list.selectedRow = c.selected ? 5 : 4;
        list.font.colourNormal = c.colourNormal;
        list.font.colourHover = c.colourHover;
        list.rows[4].rowTextColour = c.rowTextColour;
        const int32_t n = addList(list, whiteColour);
        paintWindow(n);
        const uint32_t ground = at(n, 340, 45);
        EXPECT_EQ(inkColourOf(pixels(n, inList(32, 33, 120, 25)), ground, candidates), c.expected);
    }
}

TEST_F(ListViewPainterTest, CheckBoxesShiftOnlyTheirOwnRowsFirstColumn)
{
    SkinListView list = chooserList();
    list.gridOn = 0;
    list.selectedRow = noSelection;
    list.columnWidths = { 120, 180 };
    list.columnCount = 2;
    auto row = [](int32_t hasCheckBox, int32_t checked, std::string text) {
        SkinListRow r = rowOf({ std::move(text) });
        r.hasCheckBox = hasCheckBox;
        r.checked = checked;
        return r;
    };
    list.rows = { row(1, 1, "ABCD"), row(1, 1, ""), row(0, 0, "ABCD"), row(1, 0, ""), row(0, 1, ""),
        row(1, 1, "") };
    list.rows[4].cellTexts.push_back("ABCD");
    list.rows[5].cellTexts.push_back("ABCD");
    const int32_t n = addList(list);
    paintWindow(n);
    auto rowBox = [&](int32_t r, int32_t x, int32_t w) { return inList(x, 30 * (r - 1) + 1, w, 28); };

    // The picture at its own 18 x 18, two pixels in, centred on the row.
    EXPECT_GT(changedIn(n, rowBox(2, 2, 18), pixelOf(greenColour)), 18 * 28 / 2);
    EXPECT_EQ(changedIn(n, rowBox(2, 20, 100), pixelOf(greenColour)), 0);
    EXPECT_EQ(changedIn(n, rowBox(2, 0, 2), pixelOf(greenColour)), 0);
    EXPECT_EQ(changedIn(n, inList(2, 30 + 1, 18, 5), pixelOf(greenColour)), 0);
    EXPECT_EQ(changedIn(n, inList(2, 30 + 24, 18, 5), pixelOf(greenColour)), 0);
    EXPECT_EQ(changedIn(n, inList(5, 30 + 9, 12, 12), pixelOf(greenColour)), 12 * 12);
    // Ticked and empty boxes differ; a row without hasCheckBox = 1 shows none.
    EXPECT_NE(pixels(n, rowBox(2, 0, 20)), pixels(n, rowBox(4, 0, 20)));
    EXPECT_EQ(changedIn(n, rowBox(5, 0, 120), pixelOf(greenColour)), 0);
    // Row 1's text starts after the box: left of x = 20 it equals the row without text.
    EXPECT_EQ(pixels(n, rowBox(1, 0, 20)), pixels(n, rowBox(2, 0, 20)));
    EXPECT_GT(darkIn(n, rowBox(1, 20, 60)), 0);
    // Row 3 has no box: its text starts at x = 2.
    EXPECT_GT(darkIn(n, rowBox(3, 2, 10)), 0);
    EXPECT_EQ(changedIn(n, rowBox(3, 0, 2), pixelOf(greenColour)), 0);
    // The second column starts at 122 with or without a check box in the row.
    EXPECT_GT(darkIn(n, rowBox(6, 122, 100)), 0);
    EXPECT_EQ(pixels(n, rowBox(5, 120, 200)), pixels(n, rowBox(6, 120, 200)));
}

TEST_F(ListViewPainterTest, CellImagesFillTheRowHeightBesideOrCentredWithoutTheirText)
{
    const SkinImage red = solidPng(10, 20, pixelOf(redColour)); // drawn 14 x 28
    SkinListView list = chooserList();
    list.gridOn = 0;
    list.selectedRow = noSelection;
    auto row = [](std::vector<std::string> texts, std::vector<SkinImage> images, int32_t hasCheckBox = 0) {
        SkinListRow r = rowOf(std::move(texts));
        r.cellImages = std::move(images);
        r.hasCheckBox = hasCheckBox;
        return r;
    };
    list.rows = {
        row({ "", "AB" }, { {}, red }),
        row({ "", "" }, { {}, red }),
        row({ "", "AB" }, { {}, { 1, 2, 3, 4 } }), // bytes that are no picture
        row({ "AB" }, { red }, 1),
        row({ "", "AB" }, {}),
    };
    const int32_t n = addList(list);
    paintWindow(n);
    const uint32_t redPixel = pixelOf(redColour);

    // Beside its text: one pixel into the second column (x = 32), 14 x 28.
    EXPECT_EQ(changedIn(n, inList(33, 1, 13, 28), redPixel), 0);
    EXPECT_NE(at(n, 32, 15), redPixel);
    EXPECT_NE(at(n, 40, 0), redPixel);
    EXPECT_NE(at(n, 40, 29), redPixel);
    EXPECT_GT(darkIn(n, inList(47, 1, 40, 28)), 0);
    // Alone, centred on the column by the picture's own width: 32 - 2 + 90 - 5 = 115.
    EXPECT_EQ(changedIn(n, inList(115, 31, 14, 28), redPixel), 0);
    EXPECT_NE(at(n, 114, 45), redPixel);
    EXPECT_NE(at(n, 129, 45), redPixel);
    // Undecodable bytes draw nothing; the text starts where it would without a picture.
    EXPECT_EQ(pixels(n, inList(0, 61, 300, 28)), pixels(n, inList(0, 121, 300, 28)));
    // In the first column the check box comes first: 2 + 18 + 1.
    EXPECT_EQ(changedIn(n, inList(21, 91, 14, 28), redPixel), 0);
    EXPECT_NE(at(n, 20, 105), redPixel);
}

TEST_F(ListViewPainterTest, TextsAreCutToTheirColumnsCharacterBudget)
{
    const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::string chinese = "网络广播电台在线收听列表频道节目音乐新闻"; // 40 bytes
    struct Case {
        const char* name;
        std::vector<int32_t> widths;
        int32_t listWidth;
        int32_t column; // data column holding the text
        const std::string* source;
        int32_t length;
        int32_t expected; // bytes drawn
        int32_t shorter; // a visibly shorter text
        bool image; // a 10 x 20 picture in the cell (drawn 14 wide)
        bool checkBox;
    };
    const Case cases[] = {
        { "40 bytes in 90 at size 12", { 90 }, 386, 1, &latin, 40, 13, 12, false, false },
        { "the last column is cut at the scroll column", { 100, 150 }, 200, 2, &latin, 40, 10, 9, false,
            false },
        { "a picture takes its width", { 90 }, 386, 1, &latin, 40, 11, 10, true, false },
        { "picture and check box", { 90 }, 386, 1, &latin, 40, 8, 7, true, true },
        { "a check box alone does not shorten", { 90 }, 386, 1, &latin, 40, 13, 12, false, true },
        { "a cut inside a character drops its half", { 90 }, 386, 1, &chinese, 40, 12, 10, false, false },
        { "a zero-width column draws nothing", { 0, 90 }, 386, 1, &latin, 40, 0, 0, false, false },
    };
    const SkinImage picture = solidPng(10, 20, pixelOf(redColour));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinListView list = chooserList();
        list.rect.width = c.listWidth;
        list.columnWidths = c.widths;
        list.columnCount = int32_t(c.widths.size());
        list.gridOn = 0;
        list.selectedRow = noSelection;
        for (int32_t bytes : { c.length, c.expected, c.shorter }) {
            SkinListRow row;
            row.cellTexts.assign(std::size_t(c.column), "");
            row.cellTexts.back() = c.source->substr(0, std::size_t(bytes));
            if (c.image)
                row.cellImages.assign(std::size_t(c.column), picture);
            row.hasCheckBox = c.checkBox ? 1 : 0;
            list.rows.push_back(row);
        }
        const int32_t n = addList(list);
        paintWindow(n);
        auto rowPixels
            = [&](int32_t r) { return pixels(n, inList(0, 30 * (r - 1) + 1, c.listWidth - 30, 28)); };
        EXPECT_EQ(rowPixels(1), rowPixels(2));
        if (c.expected > 0)
            EXPECT_NE(rowPixels(2), rowPixels(3));
        else
            EXPECT_EQ(darkIn(n, inList(0, 1, c.listWidth - 30, 28)), 0);
    }
}

TEST_F(ListViewPainterTest, RowAndColumnOffsetsScrollTheContent)
{
    // Row 4 is the only one with a check box: the marker of where it lands.
    SkinListView list = chooserList(10);
    list.gridOn = 0;
    list.selectedRow = noSelection;
    list.rows[3].hasCheckBox = 1;
    for (int32_t offset : { 0, 3, 9 }) {
        SCOPED_TRACE(offset);
        list.rowOffset = offset;
        const int32_t n = addList(list);
        paintWindow(n);
        for (int32_t screen = 1; screen <= 6; ++screen) {
            const bool marker = offset + screen == 4;
            EXPECT_EQ(
                changedIn(n, inList(2, 30 * (screen - 1) + 6, 18, 18), pixelOf(greenColour)) > 0, marker)
                << screen;
            // Only rows that exist are drawn: one row is left at offset 9.
            EXPECT_EQ(darkIn(n, inList(32, 30 * (screen - 1) + 3, 120, 25)) > 0, offset + screen <= 10)
                << screen;
        }
    }

    struct Case {
        const char* name;
        int32_t columnOffset;
        std::vector<int32_t> widths;
        bool firstColumnInk;
        bool secondColumnInk;
    };
    const Case cases[] = {
        { "not scrolled", 0, { 30, 180 }, false, true },
        { "one data column off the left", 1, { 30, 180 }, true, false },
        { "no width left for the scrolled columns", 1, { 30 }, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinListView scrolled = chooserList();
        scrolled.gridOn = 0;
        scrolled.selectedRow = noSelection;
        scrolled.columnWidths = c.widths;
        scrolled.columnCount = int32_t(c.widths.size());
        scrolled.columnOffset = c.columnOffset;
        scrolled.rows = { rowOf({ "", "ABCDEF" }) };
        const int32_t n = addList(scrolled);
        paintWindow(n);
        EXPECT_EQ(darkIn(n, inList(2, 3, 28, 25)) > 0, c.firstColumnInk);
        EXPECT_EQ(darkIn(n, inList(32, 3, 150, 25)) > 0, c.secondColumnInk);
    }
}

TEST_F(ListViewPainterTest, OutOfRangeNumbersNeverIndexPastTheArrays)
{
    // Regression: with a column offset the cell loop reaches texts past the row's end;
    // a font size of 0 divides every budget by zero. Neither may read or draw wrongly.
    SkinListView list = chooserList(3);
    list.gridOn = 0;
    list.selectedRow = noSelection;
    list.columnOffset = 3; // rows have 4 texts: only text 4 is left, in screen column 1
    list.rows[0].cellTexts = { "", "", "", "ABC" };
    const int32_t n = addList(list);
    paintWindow(n);
    EXPECT_GT(darkIn(n, inList(2, 3, 28, 25)), 0);
    EXPECT_EQ(darkIn(n, inList(32, 3, 300, 25)), 0);

    SkinListView unsized = chooserList(3);
    unsized.gridOn = 0;
    unsized.selectedRow = noSelection;
    const int32_t zero = addList(unsized);
    window(zero).textStyle.fontSize = 0;
    paintWindow(zero);
    EXPECT_EQ(darkIn(zero, inList(2, 3, 350, 85)), 0);

    // A negative row offset leaves the screen positions above row 1 empty.
    SkinListView lowered = chooserList(3);
    lowered.gridOn = 0;
    lowered.rowOffset = -2;
    lowered.selectedRow = noSelection;
    const int32_t down = addList(lowered);
    paintWindow(down);
    EXPECT_EQ(darkIn(down, inList(32, 3, 120, 55)), 0);
    EXPECT_GT(darkIn(down, inList(32, 63, 120, 25)), 0);
}

TEST_F(ListViewPainterTest, OneListRepaintsAloneAndUnknownNumbersPaintNothing)
{
    SkinListView list = chooserList(3);
    const int32_t n = addList(list);
    paintWindow(n);
    control<SkinListView>(n).selectedRow = 3;
    SkinPainter().paintListView(n, 1, 0, 0);
    const uint32_t bar = blendOver(pixelOf(selection), defaultFillAlpha, pixelOf(greenColour));
    EXPECT_TRUE(nearPixel(at(n, 340, 75), bar));
    // The control paint starts from the back buffer, so row 1's old bar is gone.
    EXPECT_EQ(at(n, 340, 15), pixelOf(greenColour));

    const std::vector<uint32_t> before = pixels(n, { 0, 0, 400, 300 });
    SkinPainter().paintListView(n, 2, 0, 0);
    SkinPainter().paintListView(n + 1, 1, 0, 0);
    window(n).windowState = skinWindowDestroyed;
    control<SkinListView>(n).selectedRow = 0;
    SkinPainter().paintListView(n, 1, 0, 0);
    EXPECT_EQ(pixels(n, { 0, 0, 400, 300 }), before);
    EXPECT_EQ(control<SkinListView>(n).selectedRow, 0);
}

} // namespace
