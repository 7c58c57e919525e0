// The repaint watcher (see control_repaint.h): one slot, empty in the program, set by
// tests that check which operations and pointer events repaint.
#include "skin/engine/control_repaint.h"

namespace {

SkinRepaintWatcher& watcherSlot()
{
    static SkinRepaintWatcher watcher = nullptr;
    return watcher;
}

} // namespace

void setSkinRepaintWatcher(SkinRepaintWatcher watcher) { watcherSlot() = watcher; }

SkinRepaintWatcher skinRepaintWatcher() { return watcherSlot(); }
