// The GTK tests' shared fixture; see gtk_test_fixture.h.
#include "tests/e2e/gtk/gtk_test_fixture.h"

#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "tests/e2e/bounded_wait.h"
#include "tests/e2e/gtk/display_session.h"

#include <chrono>
#include <cstdlib>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <memory>

namespace gtke2e {

using namespace plat;

namespace {

Lresult testWindowProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    TestWindowBehaviour& behaviour = GtkBackendTest::behaviour();
    if (message != WM_PAINT)
        GtkBackendTest::recorded().push_back(Recorded { window, message, wParam, lParam });
    switch (message) {
    case WM_PAINT: {
        PaintStruct paint;
        Hdc dc = beginPaint(window, paint);
        Rect client;
        getClientRect(window, client);
        Hbrush brush = createSolidBrush(behaviour.fill);
        fillRect(dc, client, brush);
        deleteObject(brush);
        endPaint(window, paint);
        return 0;
    }
    case WM_CLOSE:
        if (behaviour.allowClose)
            destroyWindow(window);
        return 0;
    case WM_CHAR:
        if (behaviour.destroyChildOnChar && lParam != 0)
            destroyWindow(static_cast<Hwnd>(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        if (behaviour.pressHitCode != 0)
            defWindowProc(window, WM_NCLBUTTONDOWN, static_cast<Wparam>(behaviour.pressHitCode), 0);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        if (behaviour.editBrush == CLR_INVALID)
            return 0;
        setTextColor(static_cast<Hdc>(wParam), behaviour.editText);
        setBkColor(static_cast<Hdc>(wParam), behaviour.editBrush);
        // One brush for the test process: the edit never deletes it.
        static Hbrush brush = 0;
        static Colorref brushColour = CLR_INVALID;
        if (brushColour != behaviour.editBrush) {
            brush = createSolidBrush(behaviour.editBrush);
            brushColour = behaviour.editBrush;
        }
        return static_cast<Lresult>(brush);
    }
    default:
        return defWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

gtk::GtkBackend& GtkBackendTest::backend()
{
    static std::unique_ptr<Backend> made = [] {
        std::string error;
        std::unique_ptr<Backend> created = createGtkBackend(error);
        if (!created) {
            std::fprintf(stderr, "e2e_gtk: %s\n", error.c_str());
            std::abort();
        }
        return created;
    }();
    return static_cast<gtk::GtkBackend&>(*made);
}

TestWindowBehaviour& GtkBackendTest::behaviour()
{
    static TestWindowBehaviour value;
    return value;
}

std::vector<Recorded>& GtkBackendTest::recorded()
{
    static std::vector<Recorded> list;
    return list;
}

void GtkBackendTest::SetUp()
{
    installBackend(&backend());
    behaviour() = TestWindowBehaviour {};
    recorded().clear();
    WindowClass windowClass;
    windowClass.className = className();
    windowClass.windowProc = testWindowProc;
    registerClass(windowClass);
}

void GtkBackendTest::TearDown()
{
    resetWindowSystem();
    // The desktop has seen the windows go before the next test opens its own.
    EXPECT_TRUE(pumpUntil([] { return !run("xdotool search --onlyvisible --name '^GtkE2e$'"); }))
        << "a test window is still on the screen";
    installBackend(nullptr);
}

Hwnd GtkBackendTest::makeWindow(const Rect& rect, bool show)
{
    Hwnd window = createWindow(0, className(), "GtkE2e", WS_POPUP | (show ? WS_VISIBLE : 0), rect.left,
        rect.top, rect.width(), rect.height(), 0, 0, nullptr);
    EXPECT_NE(window, 0u);
    if (show) {
        EXPECT_TRUE(pumpUntil([&] { return nativeMapped(window) && nativeRect(window) == rect; }))
            << "the window did not appear where it was asked to";
        // The first paint has reached the screen: its middle shows the fill.
        Point middle { rect.left + rect.width() / 2, rect.top + rect.height() / 2 };
        EXPECT_TRUE(pumpUntil([&] { return screenPixel(middle.x, middle.y) == behaviour().fill; }))
            << "the window's first paint did not reach the screen";
    }
    return window;
}

bool GtkBackendTest::pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    return e2e::waitUntil(
        [&] {
            for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) { }
            pumpMessages();
            return done();
        },
        std::chrono::milliseconds(timeoutMs));
}

void GtkBackendTest::pumpFor(int milliseconds)
{
    pumpUntil([] { return false; }, milliseconds);
}

Colorref GtkBackendTest::screenPixel(int32_t x, int32_t y)
{
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, x, y, 1, 1);
    if (!pixbuf)
        return CLR_INVALID;
    const guchar* pixel = gdk_pixbuf_get_pixels(pixbuf);
    Colorref colour = rgb(pixel[0], pixel[1], pixel[2]);
    g_object_unref(pixbuf);
    return colour;
}

void GtkBackendTest::saveScreenshot(const std::string& name)
{
    const char* folder = std::getenv("QUORLIN_GTK_ARTEFACTS");
    if (!folder || !*folder)
        return;
    g_mkdir_with_parents(folder, 0755);
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf
        = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (!pixbuf)
        return;
    std::string path = std::string(folder) + "/" + name + ".png";
    gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
}

Rect GtkBackendTest::nativeRect(Hwnd window)
{
    GtkWidget* widget = backend().nativeWidget(window);
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow)
        return Rect {};
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(gdkWindow, &x, &y);
    return rectFromSize(x, y, gdk_window_get_width(gdkWindow), gdk_window_get_height(gdkWindow));
}

bool GtkBackendTest::nativeMapped(Hwnd window)
{
    GtkWidget* widget = backend().nativeWidget(window);
    return widget && gtk_widget_get_mapped(widget);
}

unsigned long GtkBackendTest::nativeXid(Hwnd window)
{
    GtkWidget* widget = backend().nativeWidget(window);
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    return gdkWindow ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

std::vector<Recorded> GtkBackendTest::messagesOf(uint32_t message)
{
    std::vector<Recorded> found;
    for (const Recorded& entry : recorded()) {
        if (entry.message == message)
            found.push_back(entry);
    }
    return found;
}

bool GtkBackendTest::run(const std::string& command) { return runCommand(command, 10000) == 0; }

} // namespace gtke2e
