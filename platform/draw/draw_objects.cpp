// Pens and solid fills: records in the drawing handle tables; see draw_objects.h.
#include "platform/draw/draw_objects.h"

#include "platform/draw/draw_registry.h"

#include <cmath>

namespace plat::draw {

HandleTable<GpPen, PenRecord>& penTable()
{
    static HandleTable<GpPen, PenRecord> table;
    return table;
}

HandleTable<GpBrush, BrushRecord>& brushTable()
{
    static HandleTable<GpBrush, BrushRecord> table;
    return table;
}

} // namespace plat::draw

namespace plat {

using namespace draw;

GpStatus gdipCreatePen1(Argb colour, float width, GpUnit unit, GpPen& out)
{
    out = GpPen {};
    float scale = pixelsPerUnit(unit);
    if (!std::isfinite(width) || width < 0 || scale == 0)
        return GpStatus::InvalidParameter;
    PenRecord pen;
    pen.colour = colour;
    pen.width = width;
    pen.unit = unit;
    pen.pixelWidth = width == 0 ? 1.0f : width * scale;
    out = penTable().add(pen);
    return GpStatus::Ok;
}

GpStatus gdipDeletePen(GpPen pen)
{
    return penTable().remove(pen) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipGetPenWidth(GpPen pen, float& width)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    width = record->width;
    return GpStatus::Ok;
}

GpStatus gdipGetPenColor(GpPen pen, Argb& colour)
{
    PenRecord* record = penTable().find(pen);
    if (!record)
        return GpStatus::InvalidParameter;
    colour = record->colour;
    return GpStatus::Ok;
}

GpStatus gdipCreateSolidFill(Argb colour, GpSolidFill& out)
{
    out = brushTable().add(BrushRecord { colour });
    return GpStatus::Ok;
}

GpStatus gdipSetSolidFillColor(GpSolidFill brush, Argb colour)
{
    BrushRecord* record = brushTable().find(brush);
    if (!record)
        return GpStatus::InvalidParameter;
    record->colour = colour;
    return GpStatus::Ok;
}

GpStatus gdipGetSolidFillColor(GpSolidFill brush, Argb& colour)
{
    BrushRecord* record = brushTable().find(brush);
    if (!record)
        return GpStatus::InvalidParameter;
    colour = record->colour;
    return GpStatus::Ok;
}

GpStatus gdipDeleteBrush(GpBrush brush)
{
    return brushTable().remove(brush) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

} // namespace plat
