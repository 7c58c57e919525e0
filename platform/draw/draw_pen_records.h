// The records behind pens and brushes (see draw_registry.h for the tables' rules).
// Internal to platform/draw.
#pragma once

#include "platform/draw/draw_handle_table.h"
#include "platform/draw/draw_status.h"

namespace plat::draw {

struct PenRecord {
    Argb colour = 0;
    float width = 1; // as given, in `unit`
    GpUnit unit = GpUnit::World;
    float pixelWidth = 1; // what is stroked
};

struct BrushRecord {
    Argb colour = 0;
};

HandleTable<GpPen, PenRecord>& penTable();
HandleTable<GpBrush, BrushRecord>& brushTable();

} // namespace plat::draw
