// The repaint watcher of the control operations (see control_access.h): one slot,
// empty in the program, set by tests that check which operations repaint.
#include "skin/controls/control_access.h"

namespace {

SkinRepaintWatcher& watcherSlot()
{
    static SkinRepaintWatcher watcher = nullptr;
    return watcher;
}

} // namespace

void setSkinRepaintWatcher(SkinRepaintWatcher watcher) { watcherSlot() = watcher; }

SkinRepaintWatcher skinRepaintWatcher() { return watcherSlot(); }
