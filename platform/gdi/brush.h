// Solid brushes. UI thread only.
#pragma once

#include "platform/core/handles.h"
#include "platform/gdi/colorref.h"

#include <cstdint>

namespace plat {

// A new brush of the colour (the top byte is ignored).
Hbrush createSolidBrush(Colorref colour);
// 1 and the colour of a live solid brush; 0 for a dead handle or the null brush.
int32_t getBrushColour(Hbrush brush, Colorref& out);

} // namespace plat
