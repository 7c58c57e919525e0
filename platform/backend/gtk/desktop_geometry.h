// Geometry the GTK backend derives from the desktop: the taskbar band from a
// monitor's work area, and the window-manager edge a resize hit code grabs. Pure;
// the backend and its tests call it.
#pragma once

#include "platform/core/geometry.h"

#include <cstdint>
#include <gdk/gdk.h>

namespace plat::gtk {

// The band of the screen the work area leaves out, taken from the bottom edge first,
// then the top, the left and the right. A work area covering the whole screen (or
// none at all) leaves an empty band along the bottom edge.
Rect taskbarFromWorkArea(const Rect& screen, const Rect& workArea);

// 1 and the edge for HTLEFT..HTBOTTOMRIGHT; 0 for any other code (HTCAPTION moves).
int32_t edgeForHitCode(int32_t hitCode, GdkWindowEdge& edge);

} // namespace plat::gtk
