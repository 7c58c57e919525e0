// What the node objects' files share (accessible_node.cpp, accessible_table.cpp): the
// state each node object keeps, and the interface set-up of tables and their cells.
// Internal to the GTK backend.
#pragma once

#include "platform/backend/gtk/accessible_mirror.h"

#include <atk/atk.h>
#include <string>

namespace plat::gtk {

struct NodeState {
    AccessibleMirror* mirror = nullptr; // null once the mirror is gone
    uint32_t key = 0;
    std::string nameUtf8;
};

NodeState& nodeStateOf(gpointer object);
// The node's entry in its mirror, or null when it is defunct.
const AccessibleMirror::Entry* nodeEntryOf(gpointer object);

// A table's rows are its TableRow children, a row's cells its TableCell children.
void initNodeTable(AtkTableIface* iface);
void initNodeTableCell(AtkTableCellIface* iface);

} // namespace plat::gtk
