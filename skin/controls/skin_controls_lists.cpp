// SkinControls: the kinds that hold entries - combo boxes and list boxes (items), list
// views (rows of cells) - and the page tabs, whose selection switches the page windows.
#include "skin/controls/control_access.h"
#include "skin/controls/skin_control_routines.h"
#include "skin/controls/skin_controls.h"

#include <cstddef>
#include <utility>

namespace {

using controlaccess::changeAndRepaint;
using controlaccess::entryAt;
using controlaccess::insertAt;
using controlaccess::isDisabled;
using controlaccess::locate;
using controlaccess::Located;
using controlaccess::oneLess;
using controlaccess::readOr;
using controlaccess::removeAt;
using controlaccess::setDisabled;

// The add-item shape of combo boxes and list boxes: repaints whatever the position.
template <class Record>
int32_t addItem(plat::Hwnd host, const std::string& id, const std::string& text, int32_t value,
    int32_t value2, const std::string& text2, int32_t position)
{
    Located<Record> found = locate<Record>(host, id);
    if (!found)
        return -1;
    const int32_t result = insertAt(found.record->items, SkinItem { value, text, value2, text2 }, position);
    found.repaint();
    return result;
}

template <class Record>
int32_t getItem(plat::Hwnd host, const std::string& id, int32_t item, std::string& text, int32_t& value,
    int32_t& value2, std::string& text2)
{
    Located<Record> found = locate<Record>(host, id);
    if (!found)
        return 0;
    const SkinItem* entry = entryAt(found.record->items, item);
    if (!entry)
        return 0;
    text = entry->text;
    value = entry->value;
    value2 = entry->value2;
    text2 = entry->text2;
    return 1;
}

// Row n of the list view, or null when the list view or the row is not there.
SkinListRow* rowOf(
    plat::Hwnd host, const std::string& id, int32_t row, Located<SkinListView>* where = nullptr)
{
    Located<SkinListView> found = locate<SkinListView>(host, id);
    if (where)
        *where = found;
    return found ? entryAt(found.record->rows, row) : nullptr;
}

} // namespace

// --- combo boxes -------------------------------------------------------------------------

int32_t SkinControls::comboBoxAddItem(plat::Hwnd host, const std::string& id, const std::string& text,
    int32_t value, int32_t value2, const std::string& text2, int32_t position) const
{
    return addItem<SkinComboBox>(host, id, text, value, value2, text2, position);
}

int32_t SkinControls::comboBoxRemoveItem(plat::Hwnd host, const std::string& id, int32_t item) const
{
    Located<SkinComboBox> found = locate<SkinComboBox>(host, id);
    if (!found)
        return 0;
    removeAt(found.record->items, item);
    return 1;
}

int32_t SkinControls::comboBoxSetSelection(plat::Hwnd host, const std::string& id, int32_t item) const
{
    return changeAndRepaint<SkinComboBox>(host, id, [item](SkinComboBox& r) { r.selectedItem = item; });
}

int32_t SkinControls::comboBoxGetItem(plat::Hwnd host, const std::string& id, int32_t item, std::string& text,
    int32_t& value, int32_t& value2, std::string& text2) const
{
    return getItem<SkinComboBox>(host, id, item, text, value, value2, text2);
}

int32_t SkinControls::comboBoxGetSelection(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinComboBox>(host, id, -1, [](const SkinComboBox& r) { return r.selectedItem; });
}

int32_t SkinControls::comboBoxSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinComboBox>(host, id, flag);
}

int32_t SkinControls::comboBoxIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinComboBox>(host, id);
}

// --- list boxes -----------------------------------------------------------------------------

int32_t SkinControls::listBoxAddItem(plat::Hwnd host, const std::string& id, const std::string& text,
    int32_t value, int32_t value2, const std::string& text2, int32_t position) const
{
    return addItem<SkinListBox>(host, id, text, value, value2, text2, position);
}

int32_t SkinControls::listBoxRemoveItem(plat::Hwnd host, const std::string& id, int32_t item) const
{
    return changeAndRepaint<SkinListBox>(host, id, [item](SkinListBox& r) { removeAt(r.items, item); });
}

int32_t SkinControls::listBoxSetSelection(plat::Hwnd host, const std::string& id, int32_t item) const
{
    return changeAndRepaint<SkinListBox>(host, id, [item](SkinListBox& r) {
        r.selectedItem = item;
        r.topItem = oneLess(item);
    });
}

int32_t SkinControls::listBoxGetItem(plat::Hwnd host, const std::string& id, int32_t item, std::string& text,
    int32_t& value, int32_t& value2, std::string& text2) const
{
    return getItem<SkinListBox>(host, id, item, text, value, value2, text2);
}

int32_t SkinControls::listBoxGetSelection(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinListBox>(host, id, -1, [](const SkinListBox& r) { return r.selectedItem; });
}

int32_t SkinControls::listBoxSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinListBox>(host, id, flag);
}

int32_t SkinControls::listBoxIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinListBox>(host, id);
}

// --- list views -----------------------------------------------------------------------------

int32_t SkinControls::listViewSetSelection(
    plat::Hwnd host, const std::string& id, int32_t row, int32_t column) const
{
    return changeAndRepaint<SkinListView>(host, id, [row, column](SkinListView& r) {
        r.selectedRow = row;
        r.rowOffset = oneLess(row);
        r.selectedColumn = column;
        r.columnOffset = oneLess(column);
    });
}

int32_t SkinControls::listViewGetSelection(
    plat::Hwnd host, const std::string& id, int32_t which, int32_t whichGiven) const
{
    const bool column = whichGiven && which == 1;
    return readOr<SkinListView>(
        host, id, -1, [column](const SkinListView& r) { return column ? r.selectedColumn : r.selectedRow; });
}

int32_t SkinControls::listViewSetCellText(
    plat::Hwnd host, const std::string& id, int32_t row, int32_t column, const std::string& text) const
{
    Located<SkinListView> found;
    SkinListRow* entry = rowOf(host, id, row, &found);
    if (!entry || column < 1)
        return 0;
    // A row may hold fewer texts than the list has columns: the cell is made on demand.
    if (entry->cellTexts.size() < static_cast<std::size_t>(column))
        entry->cellTexts.resize(static_cast<std::size_t>(column));
    entry->cellTexts[static_cast<std::size_t>(column) - 1] = text;
    found.repaint();
    return 1;
}

std::string SkinControls::listViewGetCellText(
    plat::Hwnd host, const std::string& id, int32_t row, int32_t column) const
{
    SkinListRow* entry = rowOf(host, id, row);
    const std::string* cell = entry ? entryAt(entry->cellTexts, column) : nullptr;
    return cell ? *cell : std::string();
}

int32_t SkinControls::listViewSetRowValue(
    plat::Hwnd host, const std::string& id, int32_t row, float value) const
{
    SkinListRow* entry = rowOf(host, id, row);
    if (!entry)
        return 0;
    entry->rowValue = value;
    return 1;
}

float SkinControls::listViewGetRowValue(plat::Hwnd host, const std::string& id, int32_t row) const
{
    SkinListRow* entry = rowOf(host, id, row);
    return entry ? entry->rowValue : -1.0f;
}

int32_t SkinControls::listViewSetCellImage(
    plat::Hwnd host, const std::string& id, int32_t row, int32_t column, const SkinImage& image) const
{
    Located<SkinListView> found;
    SkinListRow* entry = rowOf(host, id, row, &found);
    SkinImage* cell = entry ? entryAt(entry->cellImages, column) : nullptr;
    if (!cell)
        return 0;
    *cell = image;
    found.repaint();
    return 1;
}

SkinImage SkinControls::listViewGetCellImage(
    plat::Hwnd host, const std::string& id, int32_t row, int32_t column) const
{
    SkinListRow* entry = rowOf(host, id, row);
    const SkinImage* cell = entry ? entryAt(entry->cellImages, column) : nullptr;
    return cell ? *cell : SkinImage();
}

int32_t SkinControls::listViewSetRowChecked(
    plat::Hwnd host, const std::string& id, int32_t row, int32_t checked) const
{
    Located<SkinListView> found;
    SkinListRow* entry = rowOf(host, id, row, &found);
    if (!entry)
        return 0;
    entry->checked = checked;
    found.repaint();
    return 1;
}

int32_t SkinControls::listViewGetRowChecked(plat::Hwnd host, const std::string& id, int32_t row) const
{
    SkinListRow* entry = rowOf(host, id, row);
    return entry ? entry->checked : 0;
}

int32_t SkinControls::listViewAddRow(plat::Hwnd host, const std::string& id,
    std::vector<std::string>& cellTexts, float rowValue, std::vector<SkinImage>& cellImages,
    int32_t hasCheckBox, int32_t checked, int32_t rowBackColour, int32_t rowTextColour,
    int32_t position) const
{
    Located<SkinListView> found = locate<SkinListView>(host, id);
    if (!found)
        return -1;
    // Short arrays are padded for the caller too, so what it holds matches the row.
    if (found.record->columnCount > 0) {
        const std::size_t columns = static_cast<std::size_t>(found.record->columnCount);
        if (cellImages.size() < columns)
            cellImages.resize(columns);
        if (cellTexts.size() < columns)
            cellTexts.resize(columns);
    }
    SkinListRow row;
    row.rowValue = rowValue;
    row.cellImages = cellImages;
    row.hasCheckBox = hasCheckBox;
    row.checked = checked;
    row.rowBackColour = rowBackColour;
    row.rowTextColour = rowTextColour;
    row.cellTexts = cellTexts;
    const int32_t result = insertAt(found.record->rows, std::move(row), position);
    found.repaint();
    return result;
}

int32_t SkinControls::listViewRemoveRow(plat::Hwnd host, const std::string& id, int32_t row) const
{
    Located<SkinListView> found = locate<SkinListView>(host, id);
    if (!found)
        return 0;
    removeAt(found.record->rows, row);
    return 1;
}

int32_t SkinControls::listViewSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinListView>(host, id, flag);
}

int32_t SkinControls::listViewIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinListView>(host, id);
}

// --- page tabs ------------------------------------------------------------------------------

int32_t SkinControls::pageTabSelect(plat::Hwnd host, const std::string& id, int32_t tab) const
{
    Located<SkinPageTab> found = locate<SkinPageTab>(host, id);
    if (!found)
        return 0;
    const int32_t windowNumber = found.windowNumber;
    auto tabs = [windowNumber]() -> std::vector<SkinPageTab>* {
        SkinWindowRecord* window = controlaccess::windowRecord(windowNumber);
        return window ? &window->controls.of<SkinPageTab>() : nullptr;
    };
    if (!entryAt(*tabs(), tab))
        return 0;

    // Every tab loses its state, disabled ones included; the chosen one becomes current.
    for (int32_t n = 1; tabs() && entryAt(*tabs(), n); ++n) {
        entryAt(*tabs(), n)->state = skinStateNormal;
        repaintControl<SkinPageTab>(windowNumber, n);
    }
    SkinPageTab* chosen = tabs() ? entryAt(*tabs(), tab) : nullptr;
    if (!chosen)
        return 0;
    chosen->state = skinStatePressed;
    const SkinCallback onSelect = chosen->onSelect;
    repaintControl<SkinPageTab>(windowNumber, tab);

    onSelect(windowNumber, tab, 0);
    // The callback may have renumbered the windows.
    const int32_t now = controlaccess::windowNumberOf(host);
    if (now >= 1)
        showPage(now, tab);
    return 0;
}

int32_t SkinControls::pageTabSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinPageTab>(host, id, flag);
}

int32_t SkinControls::pageTabIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinPageTab>(host, id);
}
