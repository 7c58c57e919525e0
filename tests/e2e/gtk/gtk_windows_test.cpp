// Top-level windows on a real X server under openbox: placement, painting, the
// window manager's moves, close requests, show states, focus, pointer input, the
// resize drag, cursors, the screen's geometry and the wait.
#include "platform/backend/gtk/desktop_geometry.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/focus.h"
#include "platform/core/input.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/shell/cursor.h"
#include "platform/shell/icon.h"
#include "tests/e2e/gtk/gtk_test_fixture.h"
#include "tests/platform/icon_file_builder.h"

#include <atomic>
#include <chrono>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <thread>

namespace gtke2e {
namespace {

using namespace plat;

using Clock = std::chrono::steady_clock;

class GtkWindows : public GtkBackendTest { };

std::string xid(unsigned long value) { return std::to_string(value); }

TEST_F(GtkWindows, TopLevelAppearsUndecoratedWhereTheCoreAsksAndShowsItsSurface)
{
    behaviour().fill = rgb(30, 160, 90);
    Hwnd window = makeWindow(rectFromSize(50, 50, 300, 160));
    ASSERT_TRUE(setWindowText(window, "Quorlin在线广播电台"));
    GtkWidget* native = backend().nativeWidget(window);
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(native)));
    EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(native)), utf8(u8"Quorlin在线广播电台"));
    EXPECT_EQ(nativeRect(window), rectFromSize(50, 50, 300, 160));
    EXPECT_TRUE(pumpUntil([] { return screenPixel(60, 60) == rgb(30, 160, 90); }));
    EXPECT_TRUE(pumpUntil([] { return screenPixel(349, 209) == rgb(30, 160, 90); }));

    // The core moves and sizes it: the native window follows.
    ASSERT_TRUE(moveWindow(window, 200, 120, 320, 180, 1));
    EXPECT_TRUE(pumpUntil([&] { return nativeRect(window) == rectFromSize(200, 120, 320, 180); }));
    EXPECT_TRUE(pumpUntil([] { return screenPixel(519, 299) == rgb(30, 160, 90); }));
}

TEST_F(GtkWindows, WindowCarriesItsClassIconLargestFirst)
{
    std::vector<uint8_t> file = plattest::iconFile(1,
        { { 16, 16, 1, 32, plattest::dib32(16, 16, std::vector<uint32_t>(256, 0xFF00FF00u)) },
            { 32, 32, 1, 32, plattest::dib32(32, 32, std::vector<uint32_t>(1024, 0xFFFF0000u)) } });
    Hicon icon = createIconFromIcoBytes(file);
    WindowClass withIcon;
    withIcon.className = "GtkE2eIconWindow";
    withIcon.windowProc = [](Hwnd window, uint32_t message, Wparam wParam, Lparam lParam) {
        return defWindowProc(window, message, wParam, lParam);
    };
    withIcon.icon = icon;
    ASSERT_NE(registerClass(withIcon), 0u);
    Hwnd window = createWindow(0, "GtkE2eIconWindow", "", WS_POPUP, 50, 50, 100, 100, 0, 0, nullptr);
    GList* icons = gtk_window_get_icon_list(GTK_WINDOW(backend().nativeWidget(window)));
    ASSERT_EQ(g_list_length(icons), 2u);
    GdkPixbuf* largest = GDK_PIXBUF(icons->data);
    EXPECT_EQ(gdk_pixbuf_get_width(largest), 32);
    const guchar* pixel = gdk_pixbuf_get_pixels(largest);
    EXPECT_EQ(pixel[0], 0xFF); // red, as the 32 x 32 image is
    EXPECT_EQ(pixel[1], 0);
    g_list_free(icons);
    destroyWindow(window);
    destroyIcon(icon);
}

TEST_F(GtkWindows, ChildMadeTopLevelGetsANativeWindowAndLosesItAgain)
{
    Hwnd parent = makeWindow(rectFromSize(50, 50, 300, 160));
    Hwnd child = createWindow(0, className(), "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, parent, 0, nullptr);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(backend().nativeWidget(child), nullptr);
    setParent(child, 0);
    ASSERT_NE(backend().nativeWidget(child), nullptr);
    EXPECT_TRUE(
        pumpUntil([&] { return nativeMapped(child) && nativeRect(child) == rectFromSize(10, 10, 100, 50); }));
    setParent(child, parent);
    EXPECT_EQ(backend().nativeWidget(child), nullptr);
    EXPECT_TRUE(nativeMapped(parent));
}

TEST_F(GtkWindows, DrawingOutsideAPaintReachesTheScreen)
{
    behaviour().fill = rgb(0, 0, 200);
    Hwnd window = makeWindow(rectFromSize(100, 100, 200, 100));
    ASSERT_TRUE(pumpUntil([] { return screenPixel(150, 150) == rgb(0, 0, 200); }));
    // A device context draws straight into the surface; the backend repaints that part.
    Hdc dc = getDc(window);
    Hbrush brush = createSolidBrush(rgb(250, 250, 0));
    fillRect(dc, rectFromSize(40, 40, 20, 20), brush);
    deleteObject(brush);
    releaseDc(window, dc);
    EXPECT_TRUE(pumpUntil([] { return screenPixel(150, 150) == rgb(250, 250, 0); }));
    EXPECT_EQ(screenPixel(120, 120), rgb(0, 0, 200));
}

TEST_F(GtkWindows, WindowManagerMovesReachTheCore)
{
    Hwnd window = makeWindow(rectFromSize(50, 50, 300, 160));
    ASSERT_TRUE(run("xdotool windowmove " + xid(nativeXid(window)) + " 400 300"));
    Rect rect;
    EXPECT_TRUE(pumpUntil([&] {
        return getWindowRect(window, rect) && rect == rectFromSize(400, 300, 300, 160);
    })) << rect.left
        << "," << rect.top;
    std::vector<Recorded> moves = messagesOf(WM_MOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().lParam, makePointLparam(400, 300));
}

TEST_F(GtkWindows, CloseRequestAsksTheCoreAndTheWindowStaysWhenRefused)
{
    behaviour().allowClose = false;
    Hwnd window = makeWindow(rectFromSize(50, 50, 300, 160));
    gtk_window_close(GTK_WINDOW(backend().nativeWidget(window)));
    ASSERT_TRUE(pumpUntil([] { return !messagesOf(WM_CLOSE).empty(); }));
    pumpFor(100);
    EXPECT_TRUE(isWindow(window));
    EXPECT_TRUE(nativeMapped(window));

    behaviour().allowClose = true;
    gtk_window_close(GTK_WINDOW(backend().nativeWidget(window)));
    EXPECT_TRUE(pumpUntil([&] { return !isWindow(window); }));
    EXPECT_EQ(backend().nativeWidget(window), nullptr);
}

TEST_F(GtkWindows, MinimiseRestoreAndHideBothWays)
{
    Hwnd window = makeWindow(rectFromSize(60, 70, 200, 100));
    GtkWidget* native = backend().nativeWidget(window);
    auto iconified = [&] {
        GdkWindow* gdkWindow = gtk_widget_get_window(native);
        return gdkWindow && (gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_ICONIFIED);
    };

    showWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(pumpUntil(iconified));
    showWindow(window, SW_RESTORE);
    EXPECT_TRUE(pumpUntil([&] { return !iconified() && nativeMapped(window); }));

    // The desktop minimises and restores it (a taskbar would): the core hears of it.
    gtk_window_iconify(GTK_WINDOW(native));
    EXPECT_TRUE(pumpUntil([&] { return isIconic(window) == 1; }));
    gtk_window_deiconify(GTK_WINDOW(native));
    EXPECT_TRUE(pumpUntil([&] { return isIconic(window) == 0 && nativeMapped(window); }));

    // Minimised and hidden, then shown and restored: back where it was.
    showWindow(window, SW_MINIMIZE);
    showWindow(window, SW_HIDE);
    EXPECT_TRUE(pumpUntil([&] { return !gtk_widget_get_visible(native); }));
    pumpFor(200);
    EXPECT_EQ(isIconic(window), 1);
    EXPECT_EQ(isWindowVisible(window), 0);
    showWindow(window, SW_SHOW);
    showWindow(window, SW_RESTORE);
    EXPECT_TRUE(pumpUntil([&] { return nativeMapped(window) && !iconified(); }));
    EXPECT_TRUE(pumpUntil([&] { return nativeRect(window) == rectFromSize(60, 70, 200, 100); }));
    pumpFor(300);
    EXPECT_EQ(isIconic(window), 0);
}

TEST_F(GtkWindows, ActivationAndFocusLossReachTheCore)
{
    Hwnd first = makeWindow(rectFromSize(50, 50, 200, 100));
    Hwnd second = makeWindow(rectFromSize(400, 50, 200, 100));
    ASSERT_TRUE(run("xdotool windowactivate --sync " + xid(nativeXid(first))));
    EXPECT_TRUE(pumpUntil([&] { return getActiveWindow() == first && getFocus() == first; }));
    ASSERT_TRUE(run("xdotool windowactivate --sync " + xid(nativeXid(second))));
    EXPECT_TRUE(pumpUntil([&] { return getActiveWindow() == second && getFocus() == second; }));

    // Another program's window takes the focus: nothing of ours keeps it.
    GtkWidget* other = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(other), 700, 400);
    gtk_widget_show(other);
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(other); }));
    ASSERT_TRUE(
        run("xdotool windowactivate --sync " + xid(gdk_x11_window_get_xid(gtk_widget_get_window(other)))));
    EXPECT_TRUE(pumpUntil([] { return getFocus() == 0; }));
    bool killed = false;
    for (const Recorded& entry : messagesOf(WM_KILLFOCUS))
        killed = killed || entry.window == second;
    EXPECT_TRUE(killed);
    gtk_widget_destroy(other);
}

TEST_F(GtkWindows, PointerInputArrivesInScreenCoordinatesAndDoubleClicksOnce)
{
    Hwnd window = makeWindow(rectFromSize(50, 50, 300, 160));
    ASSERT_TRUE(run("xdotool mousemove 70 80"));
    EXPECT_TRUE(pumpUntil([] {
        std::vector<Recorded> moves = messagesOf(WM_MOUSEMOVE);
        return !moves.empty() && moves.back().lParam == makePointLparam(20, 30);
    }));
    EXPECT_EQ(getCursorPos(), (Point { 70, 80 }));

    recorded().clear();
    ASSERT_TRUE(run("xdotool click --repeat 2 --delay 80 1"));
    ASSERT_TRUE(pumpUntil([] { return messagesOf(WM_LBUTTONUP).size() == 2; }));
    EXPECT_EQ(messagesOf(WM_LBUTTONDOWN).size(), 1u);
    ASSERT_EQ(messagesOf(WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(messagesOf(WM_LBUTTONDBLCLK)[0].lParam, makePointLparam(20, 30));
    EXPECT_EQ(messagesOf(WM_LBUTTONDOWN)[0].window, window);
    EXPECT_FALSE(isPointerButtonDown());
}

TEST_F(GtkWindows, ResizeDragFromTheCornerSizesTheCoreWindowAndLeavesTheButtonUp)
{
    behaviour().pressHitCode = HTBOTTOMRIGHT;
    Hwnd window = makeWindow(rectFromSize(100, 100, 200, 100));
    ASSERT_TRUE(run("xdotool mousemove 296 196 mousedown 1"));
    // The loop ends at once for the core; the window manager drags from here.
    ASSERT_TRUE(pumpUntil([] { return messagesOf(WM_EXITSIZEMOVE).size() == 1; }));
    EXPECT_FALSE(isPointerButtonDown());
    EXPECT_EQ(messagesOf(WM_ENTERSIZEMOVE).size(), 1u);
    // The window manager takes the pointer a moment later and follows motions only: the
    // pointer is nudged to each point until the window has grown with it.
    auto grownTo = [&](int32_t x, int32_t y, int32_t width, int32_t height) {
        std::string nudge = "xdotool mousemove " + std::to_string(x - 1) + " " + std::to_string(y - 1)
            + " mousemove " + std::to_string(x) + " " + std::to_string(y);
        return pumpUntil([&] {
            Rect now = nativeRect(window);
            if (now.width() == width && now.height() == height)
                return true;
            run(nudge);
            return false;
        });
    };
    EXPECT_TRUE(grownTo(330, 220, 234, 124))
        << nativeRect(window).width() << "x" << nativeRect(window).height();
    EXPECT_TRUE(grownTo(346, 236, 250, 140))
        << nativeRect(window).width() << "x" << nativeRect(window).height();
    ASSERT_TRUE(run("xdotool mouseup 1"));
    Rect rect;
    EXPECT_TRUE(pumpUntil([&] {
        return getWindowRect(window, rect) && rect.left == 100 && rect.top == 100 && rect.width() == 250
            && rect.height() == 140;
    })) << rect.width()
        << "x" << rect.height();
    EXPECT_EQ(nativeRect(window), rect);
    EXPECT_FALSE(isPointerButtonDown());
}

TEST_F(GtkWindows, ClassCursorShowsOverTheWindow)
{
    Hwnd window = makeWindow(rectFromSize(50, 50, 200, 100));
    GdkWindow* gdkWindow = gtk_widget_get_window(backend().nativeWidget(window));
    EXPECT_EQ(gdk_window_get_cursor(gdkWindow), nullptr);

    // A cursor file's picture with its hot spot.
    std::vector<uint32_t> pixels(32 * 32, 0xFF204080u);
    std::vector<uint8_t> file = plattest::iconFile(2, { { 32, 32, 5, 7, plattest::dib32(32, 32, pixels) } });
    Hcursor cursor = createCursorFromCurBytes(file);
    ASSERT_NE(cursor, 0u);
    setClassLong(window, GCL_HCURSOR, cursor);
    ASSERT_TRUE(run("xdotool mousemove 100 100"));
    ASSERT_TRUE(pumpUntil([&] { return gdk_window_get_cursor(gdkWindow) != nullptr; }));
    GdkCursor* shown = gdk_window_get_cursor(gdkWindow);
    // The picture itself is the conversion's business (unit tests); X keeps it.
    EXPECT_EQ(gdk_cursor_get_cursor_type(shown), GDK_CURSOR_IS_PIXMAP);

    setClassLong(window, GCL_HCURSOR, loadSystemCursor(IDC_HAND));
    ASSERT_TRUE(run("xdotool mousemove 110 110"));
    EXPECT_TRUE(pumpUntil([&] { return gdk_window_get_cursor(gdkWindow) != shown; }));
}

TEST_F(GtkWindows, ScreenWorkAreaAndTaskbarComeFromTheMonitor)
{
    Rect screen = backend().screenRect();
    EXPECT_EQ(screen, rectFromSize(0, 0, 1280, 800));
    Rect work = backend().workArea();
    EXPECT_EQ(intersectRect(work, screen), work);
    EXPECT_FALSE(work.isEmpty());
    EXPECT_EQ(backend().taskbarRect(), gtk::taskbarFromWorkArea(screen, work));
}

TEST_F(GtkWindows, OpenUriFailsForAnAddressNothingHandles)
{
    EXPECT_EQ(backend().openUri("quorlin-no-such-scheme:nothing"), 0);
}

TEST_F(GtkWindows, IdleWaitBlocksWithoutTimersUntilWoken)
{
    makeWindow(rectFromSize(50, 50, 200, 100));
    // Whatever the window's first frames left to do is done first.
    pumpFor(500);
    std::atomic<bool> woken { false };
    auto started = Clock::now();
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        woken = true;
        backend().wake();
    });
    int32_t waits = 0;
    while (!woken && waits < 100) {
        backend().waitForEvents();
        ++waits;
    }
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    waker.join();
    // Polling or a timer would wake the loop again and again while nothing happens.
    EXPECT_LE(waits, 3);
    EXPECT_GE(waited, 350);
    EXPECT_LT(waited, 3000);
}

TEST_F(GtkWindows, ClockCountsMilliseconds)
{
    uint32_t before = backend().now();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    uint32_t elapsed = backend().now() - before;
    EXPECT_GE(elapsed, 115u);
    EXPECT_LT(elapsed, 1000u);
}

TEST_F(GtkWindows, MessagePostedFromAnotherThreadEndsGetMessage)
{
    makeWindow(rectFromSize(50, 50, 200, 100));
    pumpFor(200);
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        postMessage(0, WM_USER + 7, 7, 0);
    });
    Msg msg;
    int32_t result = 1;
    for (int i = 0; i < 1000 && result == 1 && msg.message != WM_USER + 7; ++i)
        result = getMessage(msg);
    poster.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(msg.message, WM_USER + 7u);
    EXPECT_EQ(msg.wParam, 7u);
}

} // namespace
} // namespace gtke2e
