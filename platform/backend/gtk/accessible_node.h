// The ATK object of one node of a window's accessible tree: its role, name, states
// and extents (AtkComponent), its actions (AtkAction, queued to the window as
// WM_ACCESSIBLEACTION so they run from the message loop as a click does), and by role
// its value (AtkValue: sliders, progress bars, spin buttons), its text (AtkText:
// labels), its selection (AtkSelection: lists, tab lists, tables), its rows and cells
// (AtkTable, AtkTableCell: tables of TableRow and TableCell nodes). It reads what it
// answers from its AccessibleMirror; once the mirror is gone it is defunct.
#pragma once

#include "platform/core/accessible.h"

#include <atk/atk.h>
#include <string>

namespace plat::gtk {

class AccessibleMirror;

// A new object (one reference, the caller's) for node `key` of the mirror.
AtkObject* newAccessibleNodeObject(AccessibleMirror* mirror, uint32_t key, AccessibleRole role);
// Whether an object made for `before` answers for `after` too (same interfaces).
bool sameAccessibleNodeType(AccessibleRole before, AccessibleRole after);
// The mirror is going: the object answers as defunct from now on.
void detachAccessibleNodeObject(AtkObject* object);
// The name the object answers (UTF-8); kept by the object.
void setAccessibleNodeName(AtkObject* object, const std::string& utf8);

AtkRole atkRoleFor(AccessibleRole role);
// The ATK states of one of our state bits (ATK_STATE_INVALID for none).
AtkStateType atkStateFor(AccessibleState state);

} // namespace plat::gtk
