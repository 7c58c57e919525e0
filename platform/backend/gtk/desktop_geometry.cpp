// Desktop geometry; see desktop_geometry.h.
#include "platform/backend/gtk/desktop_geometry.h"

#include "platform/core/messages.h"

namespace plat::gtk {

Rect taskbarFromWorkArea(const Rect& screen, const Rect& workArea)
{
    Rect none { screen.left, screen.bottom, screen.right, screen.bottom };
    Rect work = intersectRect(workArea, screen);
    if (work.isEmpty() || work == screen)
        return none;
    if (work.bottom < screen.bottom)
        return Rect { screen.left, work.bottom, screen.right, screen.bottom };
    if (work.top > screen.top)
        return Rect { screen.left, screen.top, screen.right, work.top };
    if (work.left > screen.left)
        return Rect { screen.left, screen.top, work.left, screen.bottom };
    return Rect { work.right, screen.top, screen.right, screen.bottom };
}

int32_t edgeForHitCode(int32_t hitCode, GdkWindowEdge& edge)
{
    switch (hitCode) {
    case HTLEFT:
        edge = GDK_WINDOW_EDGE_WEST;
        return 1;
    case HTRIGHT:
        edge = GDK_WINDOW_EDGE_EAST;
        return 1;
    case HTTOP:
        edge = GDK_WINDOW_EDGE_NORTH;
        return 1;
    case HTTOPLEFT:
        edge = GDK_WINDOW_EDGE_NORTH_WEST;
        return 1;
    case HTTOPRIGHT:
        edge = GDK_WINDOW_EDGE_NORTH_EAST;
        return 1;
    case HTBOTTOM:
        edge = GDK_WINDOW_EDGE_SOUTH;
        return 1;
    case HTBOTTOMLEFT:
        edge = GDK_WINDOW_EDGE_SOUTH_WEST;
        return 1;
    case HTBOTTOMRIGHT:
        edge = GDK_WINDOW_EDGE_SOUTH_EAST;
        return 1;
    default:
        return 0;
    }
}

} // namespace plat::gtk
