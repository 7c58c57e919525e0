// The one way a single control is repainted, for the control operations, the pointer
// steps and the window procedure alike: the repaint watcher sees it, then the kind's
// painter (skin_kind_traits.h) draws it when a painter is installed, and the desktop's
// accessibility hears of the change.
#pragma once

#include "skin/engine/accessible_tree.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_kind_traits.h"
#include "skin/engine/skin_records.h"
#include "skin/paint/skin_painter.h"

#include <cstdint>

// Sees every single-control repaint before the painter runs. Null (the default)
// watches nothing; tests install one to check which operations and events repaint.
using SkinRepaintWatcher = void (*)(SkinKind kind, int32_t windowNumber, int32_t controlNumber);
void setSkinRepaintWatcher(SkinRepaintWatcher watcher);
SkinRepaintWatcher skinRepaintWatcher();

template <class Record> void repaintControl(int32_t windowNumber, int32_t controlNumber)
{
    if (SkinRepaintWatcher watcher = skinRepaintWatcher())
        watcher(Record::kind, windowNumber, controlNumber);
    if (skinGlobals().painter)
        skinKindTraits<Record>.paint(windowNumber, controlNumber, 0, 0);
    noteSkinAccessibleChange(Record::kind, windowNumber, controlNumber);
}

inline void repaintCaptionButton(int32_t windowNumber, int32_t button)
{
    if (const SkinPainter* painter = skinGlobals().painter)
        painter->paintCaptionButton(windowNumber, button, 0, 0);
}
