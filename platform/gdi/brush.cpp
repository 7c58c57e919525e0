// Solid brushes; see brush.h.
#include "platform/gdi/brush.h"

#include "platform/gdi/gdi_internal.h"

namespace plat {

Hbrush createSolidBrush(Colorref colour)
{
    GdiObjectRecord record;
    record.kind = GdiKind::Brush;
    record.brushColour = colour & 0x00FFFFFFu;
    return addObject(std::move(record));
}

int32_t getBrushColour(Hbrush brush, Colorref& out)
{
    const GdiObjectRecord* record = findObject(brush, GdiKind::Brush);
    if (!record || record->nullBrush)
        return 0;
    out = record->brushColour;
    return 1;
}

} // namespace plat
