// AtkTable of a table node and AtkTableCell of its cells: a table's rows are its
// TableRow children (selected as a list's items are, through WM_ACCESSIBLEACTION's
// Select), a row's cells its children. See accessible_node_state.h.
#include "platform/backend/gtk/accessible_node_state.h"

#include <algorithm>
#include <vector>

namespace plat::gtk {

namespace {

// The table's rows, in order.
std::vector<const AccessibleMirror::Entry*> rowsOf(gpointer table)
{
    std::vector<const AccessibleMirror::Entry*> rows;
    const AccessibleMirror::Entry* entry = nodeEntryOf(table);
    if (!entry)
        return rows;
    for (uint32_t key : entry->children) {
        const AccessibleMirror::Entry* child = nodeStateOf(table).mirror->entry(key);
        if (child && child->node.role == AccessibleRole::TableRow)
            rows.push_back(child);
    }
    return rows;
}

const AccessibleMirror::Entry* rowAt(gpointer table, gint row)
{
    std::vector<const AccessibleMirror::Entry*> rows = rowsOf(table);
    return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)] : nullptr;
}

AtkObject* refAt(AtkTable* table, gint row, gint column)
{
    const AccessibleMirror::Entry* found = rowAt(table, row);
    AtkObject* cell = found ? nodeStateOf(table).mirror->child(found->node.key, column) : nullptr;
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

gint rowCount(AtkTable* table) { return static_cast<gint>(rowsOf(table).size()); }

gint columnCount(AtkTable* table)
{
    size_t columns = 0;
    for (const AccessibleMirror::Entry* row : rowsOf(table))
        columns = std::max(columns, row->children.size());
    return static_cast<gint>(columns);
}

gboolean rowSelected(AtkTable* table, gint row)
{
    const AccessibleMirror::Entry* found = rowAt(table, row);
    return found && (found->node.states & AccessibleSelected) ? TRUE : FALSE;
}

gint selectedRows(AtkTable* table, gint** selected)
{
    std::vector<gint> rows;
    std::vector<const AccessibleMirror::Entry*> all = rowsOf(table);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->node.states & AccessibleSelected)
            rows.push_back(static_cast<gint>(i));
    }
    if (selected) {
        *selected = rows.empty() ? nullptr : g_new(gint, rows.size());
        std::copy(rows.begin(), rows.end(), rows.empty() ? nullptr : *selected);
    }
    return static_cast<gint>(rows.size());
}

gboolean addRowSelection(AtkTable* table, gint row)
{
    const AccessibleMirror::Entry* found = rowAt(table, row);
    if (!found)
        return FALSE;
    return requestAccessibleAction(
               nodeStateOf(table).mirror->window(), found->node.key, AccessibleAction::Select)
        ? TRUE
        : FALSE;
}

// The cell's row (among the table's rows) and column, and the table's entry.
const AccessibleMirror::Entry* cellPlace(AtkTableCell* cell, gint& row, gint& column)
{
    const AccessibleMirror::Entry* entry = nodeEntryOf(cell);
    if (!entry)
        return nullptr;
    AccessibleMirror* mirror = nodeStateOf(cell).mirror;
    const AccessibleMirror::Entry* rowEntry = mirror->entry(entry->parent);
    const AccessibleMirror::Entry* table = rowEntry ? mirror->entry(rowEntry->parent) : nullptr;
    if (!table || table->node.role != AccessibleRole::Table
        || rowEntry->node.role != AccessibleRole::TableRow)
        return nullptr;
    std::vector<const AccessibleMirror::Entry*> rows = rowsOf(table->object);
    auto it = std::find(rows.begin(), rows.end(), rowEntry);
    if (it == rows.end())
        return nullptr;
    row = static_cast<gint>(it - rows.begin());
    column = entry->index;
    return table;
}

gboolean cellPosition(AtkTableCell* cell, gint* row, gint* column)
{
    gint r = -1;
    gint c = -1;
    bool found = cellPlace(cell, r, c) != nullptr;
    *row = r;
    *column = c;
    return found ? TRUE : FALSE;
}

gboolean cellRowColumnSpan(AtkTableCell* cell, gint* row, gint* column, gint* rowSpan, gint* columnSpan)
{
    *rowSpan = 1;
    *columnSpan = 1;
    return cellPosition(cell, row, column);
}

gint oneCell(AtkTableCell*) { return 1; }

AtkObject* cellTable(AtkTableCell* cell)
{
    gint row = 0;
    gint column = 0;
    const AccessibleMirror::Entry* table = cellPlace(cell, row, column);
    return table ? ATK_OBJECT(g_object_ref(table->object)) : nullptr;
}

} // namespace

void initNodeTable(AtkTableIface* iface)
{
    iface->ref_at = refAt;
    iface->get_n_rows = rowCount;
    iface->get_n_columns = columnCount;
    iface->is_row_selected = rowSelected;
    iface->get_selected_rows = selectedRows;
    iface->add_row_selection = addRowSelection;
}

void initNodeTableCell(AtkTableCellIface* iface)
{
    iface->get_position = cellPosition;
    iface->get_row_column_span = cellRowColumnSpan;
    iface->get_row_span = oneCell;
    iface->get_column_span = oneCell;
    iface->get_table = cellTable;
}

} // namespace plat::gtk
