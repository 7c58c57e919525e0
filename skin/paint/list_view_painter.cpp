// The list view painter: scroll arrows, background, row backgrounds, the selection
// bar, the grid, and per row an optional check box, cell images and cell texts cut
// to a byte budget. Called through SkinPainter::paintListView by the window paint, the
// pointer code and the control operations. Its only write to the record: a selectedRow
// of 0 becomes 1. The right-most and bottom 30 pixels belong to the scroll arrows; no
// row or text reaches into them.
#include "gfx/gfx_image.h"
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/list_paint_common.h"

#include <algorithm>

namespace {

constexpr double scrollBand = 30; // the scroll column on the right, the scroll row below
constexpr double arrowSize = 30;
constexpr double cellLeft = 2; // x of the first column's content

struct ListGeometry {
    double width = 0;
    double height = 0;
    double rowHeight = 0;
    int64_t rowOffset = 0;
    int64_t rowCount = 0;
    double rowsBottom = 0; // h - 30: rows end here
    double rowsRight = 0; // w - 30: texts are cut here
};

void drawScrollArrows(GfxGraphics& graphics, const ListGeometry& g)
{
    // Up and down in the scroll column, left and right in the scroll row; the right
    // arrow's picture is 32 pixels square and is drawn at the others' size.
    drawImageBytes(graphics, builtinImage(SkinBuiltinImage::ArrowUp), g.rowsRight, 0, arrowSize, arrowSize);
    drawImageBytes(graphics, builtinImage(SkinBuiltinImage::ArrowDown), g.rowsRight, g.height - 59, arrowSize,
        arrowSize);
    drawImageBytes(
        graphics, builtinImage(SkinBuiltinImage::ArrowLeft), 0, g.rowsBottom, arrowSize, arrowSize);
    drawImageBytes(graphics, builtinImage(SkinBuiltinImage::ArrowRight), g.width - 59, g.rowsBottom,
        arrowSize, arrowSize);
}

// Row position i (1-based on screen) fits above the scroll row.
bool rowFits(const ListGeometry& g, int64_t i)
{
    return paintLessEqual(g.rowHeight * double(i), g.rowsBottom);
}

// The first screen position holding a row: 1, or further down when a negative offset
// leaves positions above row 1 empty.
int64_t firstRowPosition(const ListGeometry& g) { return std::max<int64_t>(1, 1 - g.rowOffset); }

void drawRowBackgrounds(
    GfxGraphics& graphics, const SkinWindowRecord& window, const SkinListView& list, const ListGeometry& g)
{
    for (int64_t i = firstRowPosition(g); g.rowOffset + i <= g.rowCount && rowFits(g, i); ++i) {
        const SkinListRow* row = listEntry(list.rows, g.rowOffset + i);
        if (row && row->rowBackColour != 0)
            fillRectangle(graphics, toArgb(row->rowBackColour, window.textStyle.fillAlpha, 1), 1,
                g.rowHeight * double(i - 1) + 1, g.width - 32, g.rowHeight - 2);
    }
}

void drawSelectionBar(
    GfxGraphics& graphics, const SkinWindowRecord& window, int64_t selected, const ListGeometry& g)
{
    // No lower bound: a selected row scrolled off the top lands above the bitmap.
    const double bottom = g.rowHeight * double(selected - g.rowOffset);
    if (selected <= g.rowCount && paintLessEqual(bottom, g.rowsBottom))
        fillRectangle(graphics, toArgb(listSelectionColour, window.textStyle.fillAlpha, 1), 1,
            bottom - g.rowHeight, g.width - 31, g.rowHeight);
}

void drawGrid(
    GfxGraphics& graphics, const SkinWindowRecord& window, const SkinListView& list, const ListGeometry& g)
{
    const uint32_t argb = borderArgb(window, list.gridColour);
    const double pen = borderWidth(window);
    strokeRectangle(graphics, argb, pen, 0, 0, g.width - 1, g.height - 1);
    strokeLine(graphics, argb, pen, g.rowsRight, 0, g.rowsRight, g.height);
    strokeLine(graphics, argb, pen, 0, g.rowsBottom, g.rowsRight, g.rowsBottom);

    // A column gets its right-hand line only when it ends left of the scroll column.
    double x = 0;
    const int64_t columns = std::min<int64_t>(list.columnCount, int64_t(list.columnWidths.size()));
    for (int64_t c = 1; c <= columns; ++c) {
        const double columnWidth = list.columnWidths[std::size_t(c - 1)];
        if (paintGreater(x + columnWidth, g.rowsRight))
            break;
        if (columnWidth == 0)
            continue;
        x += columnWidth;
        strokeLine(graphics, argb, pen, x, 0, x, g.rowsBottom);
    }
    for (int64_t i = 1; i <= g.rowCount && rowFits(g, i); ++i)
        strokeLine(graphics, argb, pen, 0, g.rowHeight * double(i), g.rowsRight, g.rowHeight * double(i));
}

// The row's check box at its own size, centred on the row; returns its width (0 when
// the row has none or its picture does not decode).
double drawCheckBox(GfxGraphics& graphics, const SkinListRow& row, const ListGeometry& g, double top)
{
    if (row.hasCheckBox != 1)
        return 0;
    GfxImage image;
    double width = 0;
    if (image.loadImageBytes(
            builtinImage(row.checked == 1 ? SkinBuiltinImage::CheckOn : SkinBuiltinImage::CheckOff))) {
        width = image.imageWidth();
        const double height = image.imageHeight();
        graphics.drawImageRectRect(image, float(cellLeft), float(top + g.rowHeight / 2 - height / 2),
            float(width), float(height), 0, 0, float(width), float(height));
    }
    image.destroy();
    return width;
}

// A cell's picture, rowHeight - 2 high at its own aspect: beside the text, or alone
// centred on the column (by its unscaled width). False, drawing nothing, when the bytes
// do not decode: with no size to scale by, the cell counts as having no picture.
bool drawCellImage(GfxGraphics& graphics, const SkinImage& bytes, double left, double columnWidth, bool alone,
    const ListGeometry& g, double top, double& scaledWidth)
{
    GfxImage image;
    const bool decoded = image.loadImageBytes(bytes) && image.imageWidth() > 0 && image.imageHeight() > 0;
    if (decoded) {
        const double naturalWidth = image.imageWidth(), naturalHeight = image.imageHeight();
        const double height = g.rowHeight - 2;
        scaledWidth = naturalWidth * height / naturalHeight;
        const double x = alone ? left - 2 + columnWidth / 2 - naturalWidth / 2 : left + 1;
        graphics.drawImageRectRect(image, float(x), float(top + 1), float(scaledWidth), float(height), 0, 0,
            float(naturalWidth), float(naturalHeight));
    }
    image.destroy();
    return decoded;
}

// One row's check box and cells, the row's top at `top`.
void drawRowContent(GfxGraphics& graphics, const SkinWindowRecord& window, const SkinListView& list,
    const SkinListRow& row, int32_t colour, double fontSize, const ListGeometry& g, double top)
{
    const double checkWidth = drawCheckBox(graphics, row, g, top);
    const double textY = top + g.rowHeight / 2 - fontSize / 2;
    const double halfFont = fontSize / 2;
    const int64_t scrolledColumns = list.columnOffset;
    double cellX = cellLeft;
    for (int64_t j = 1; j <= int64_t(row.cellTexts.size()); ++j) {
        // Texts of data columns with no screen column left are not drawn.
        if (int64_t(list.columnWidths.size()) < scrolledColumns + j)
            break;
        const std::string* text = listEntry(row.cellTexts, scrolledColumns + j);
        const int32_t* screenColumnWidth = listEntry(list.columnWidths, j);
        if (!text || !screenColumnWidth)
            break;
        const double columnWidth = *screenColumnWidth;
        const double offset = j == 1 ? checkWidth : 0;

        const SkinImage* cellImage = listEntry(row.cellImages, scrolledColumns + j);
        double imageWidth = 0;
        const bool hasImage = cellImage && !cellImage->empty()
            && drawCellImage(
                graphics, *cellImage, cellX + offset, columnWidth, text->empty(), g, top, imageWidth);

        int32_t budget = hasImage
            ? listCharacterBudget((columnWidth - 2 - (imageWidth + offset) - 1) / halfFont - 1)
            : listCharacterBudget((columnWidth - 2) / halfFont - 1);
        const double textX = cellX + imageWidth + offset;
        if (paintGreater(textX + columnWidth, g.rowsRight))
            budget = listCharacterBudget((g.rowsRight - textX) / halfFont - 1);
        drawSkinText(graphics, window, list.font, listFirstBytes(*text, budget), colour, textX, textY,
            window.textStyle.fillAlpha);
        cellX += columnWidth;
    }
}

void drawRows(GfxGraphics& graphics, const SkinWindowRecord& window, const SkinListView& list,
    int64_t selected, const ListGeometry& g)
{
    // Visible positions: the same count whether or not the grid is drawn.
    int64_t visible = 0;
    for (int64_t i = 1; i <= g.rowCount && rowFits(g, i); ++i)
        visible = i;
    const double fontSize = effectiveFontSize(window, list.font);
    for (int64_t i = firstRowPosition(g); i <= visible; ++i) {
        const SkinListRow* row = listEntry(list.rows, g.rowOffset + i);
        if (!row)
            break;
        int32_t colour
            = colourOr(row->rowTextColour, colourOr(list.font.colourNormal, window.textStyle.textColour));
        if (g.rowOffset + i == selected && list.font.colourHover != 0)
            colour = list.font.colourHover;
        drawRowContent(graphics, window, list, *row, colour, fontSize, g, g.rowHeight * double(i - 1));
        if (paintGreater(g.rowHeight * double(i), g.rowsBottom))
            break;
    }
}

} // namespace

void paintListViewControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    SkinWindowRecord* window = paintableWindowForUpdate(windowNumber);
    if (!window)
        return;
    SkinListView* list = window->controls.at<SkinListView>(index);
    if (!list)
        return;
    // A list that has never had a selection shows row 1 selected, and says so after.
    if (list->selectedRow == 0)
        list->selectedRow = 1;

    ControlSurface surface(*window, list->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    ListGeometry g;
    g.width = list->rect.width;
    g.height = list->rect.height;
    g.rowHeight = list->rowHeight;
    g.rowOffset = list->rowOffset;
    g.rowCount = int64_t(list->rows.size());
    g.rowsBottom = g.height - scrollBand;
    g.rowsRight = g.width - scrollBand;

    drawScrollArrows(graphics, g);
    // The background goes over the arrows.
    if (list->backColour != 0)
        fillRectangle(graphics, toArgb(list->backColour, window->textStyle.fillAlpha, 1), 1, 1, g.width - 2,
            g.height - 2);
    drawRowBackgrounds(graphics, *window, *list, g);
    drawSelectionBar(graphics, *window, list->selectedRow, g);
    if (list->gridOn == 1)
        drawGrid(graphics, *window, *list, g);
    drawRows(graphics, *window, *list, list->selectedRow, g);
}
