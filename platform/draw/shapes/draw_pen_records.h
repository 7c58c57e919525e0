// The records behind pens, brushes and custom line caps (see draw_registry.h for the
// tables' rules). A pen owns its custom caps (copies made when they were set) and
// deletes them with itself. Internal to platform/draw.
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/graphics/draw_handle_table.h"
#include "platform/draw/shapes/draw_objects.h"

#include <vector>

namespace plat::draw {

struct PenRecord {
    Argb colour = 0;
    float width = 1; // as given, in `unit`
    GpUnit unit = GpUnit::World;
    float pixelWidth = 1; // what is stroked; 1 for the thinnest line (width 0)
    GpLineCap startCap = GpLineCap::Flat;
    GpLineCap endCap = GpLineCap::Flat;
    GpDashCap dashCap = GpDashCap::Flat;
    GpLineJoin lineJoin = GpLineJoin::Miter;
    float miterLimit = 10;
    GpCustomLineCap customStartCap {}; // owned; used while startCap is Custom
    GpCustomLineCap customEndCap {};
    GpPenAlignment alignment = GpPenAlignment::Center;
    float transform[6] = { 1, 0, 0, 1, 0, 0 }; // m11 m12 m21 m22 dx dy
    GpDashStyle dashStyle = GpDashStyle::Solid;
    float dashOffset = 0; // in pen widths
    std::vector<float> dashArray; // in pen widths; empty while the style is Solid
    std::vector<float> compoundArray; // empty: one solid band

    // The thinnest line is one device pixel whatever the transforms.
    bool hairline() const { return width == 0; }
};

struct BrushRecord {
    Argb colour = 0;
};

// A custom cap: the outline (fill path and/or stroke path, owned copies) drawn at a
// line's end in units of the pen's width, with y pointing along the line outwards.
struct CustomLineCapRecord {
    GpPath fillPath {};
    GpPath strokePath {};
    GpLineCap baseCap = GpLineCap::Flat;
    float baseInset = 0;
    GpLineCap strokeStartCap = GpLineCap::Flat;
    GpLineCap strokeEndCap = GpLineCap::Flat;
    GpLineJoin strokeJoin = GpLineJoin::Miter;
    float widthScale = 1;
};

HandleTable<GpPen, PenRecord>& penTable();
HandleTable<GpBrush, BrushRecord>& brushTable();
HandleTable<GpCustomLineCap, CustomLineCapRecord>& customLineCapTable();

} // namespace plat::draw
