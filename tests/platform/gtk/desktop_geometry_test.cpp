// The taskbar band the GTK backend reports from a monitor's work area, and the
// window-manager edges the resize hit codes grab.
#include "platform/backend/gtk/desktop_geometry.h"
#include "platform/core/messages.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;
using plat::gtk::edgeForHitCode;
using plat::gtk::taskbarFromWorkArea;

struct TaskbarCase {
    const char* name;
    Rect work;
    Rect taskbar;
};

TEST(DesktopGeometry, TaskbarIsTheBandTheWorkAreaLeavesOut)
{
    const Rect screen { 0, 0, 1920, 1080 };
    const TaskbarCase cases[] = {
        { "bottom panel", { 0, 0, 1920, 1040 }, { 0, 1040, 1920, 1080 } },
        { "top panel", { 0, 32, 1920, 1080 }, { 0, 0, 1920, 32 } },
        { "left dock", { 64, 0, 1920, 1080 }, { 0, 0, 64, 1080 } },
        { "right dock", { 0, 0, 1856, 1080 }, { 1856, 0, 1920, 1080 } },
        { "no panel", screen, { 0, 1080, 1920, 1080 } },
        { "no work area at all", {}, { 0, 1080, 1920, 1080 } },
    };
    for (const TaskbarCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(taskbarFromWorkArea(screen, c.work), c.taskbar);
    }
}

TEST(DesktopGeometry, ResizeCodesGrabTheirEdgesAndOthersNone)
{
    const std::pair<int32_t, GdkWindowEdge> edges[] = {
        { HTLEFT, GDK_WINDOW_EDGE_WEST },
        { HTRIGHT, GDK_WINDOW_EDGE_EAST },
        { HTTOP, GDK_WINDOW_EDGE_NORTH },
        { HTTOPLEFT, GDK_WINDOW_EDGE_NORTH_WEST },
        { HTTOPRIGHT, GDK_WINDOW_EDGE_NORTH_EAST },
        { HTBOTTOM, GDK_WINDOW_EDGE_SOUTH },
        { HTBOTTOMLEFT, GDK_WINDOW_EDGE_SOUTH_WEST },
        { HTBOTTOMRIGHT, GDK_WINDOW_EDGE_SOUTH_EAST },
    };
    for (auto [code, expected] : edges) {
        SCOPED_TRACE(code);
        GdkWindowEdge edge = GDK_WINDOW_EDGE_NORTH;
        ASSERT_EQ(edgeForHitCode(code, edge), 1);
        EXPECT_EQ(edge, expected);
    }
    GdkWindowEdge untouched = GDK_WINDOW_EDGE_NORTH;
    for (int32_t code : { HTCAPTION, HTCLIENT, 0, 18 })
        EXPECT_EQ(edgeForHitCode(code, untouched), 0);
}

} // namespace
