// The GTK 3 display backend; see gtk_backend.h. Sections: creation, the window tree,
// windows, pointer and modal operations, shell services, edits, the loop.
#include "platform/backend/gtk/gtk_backend.h"

#include "platform/backend/gtk/desktop_geometry.h"
#include "platform/backend/gtk/desktop_theme.h"
#include "platform/backend/gtk/gtk_native_edit.h"
#include "platform/backend/gtk/gtk_popup_menu.h"
#include "platform/backend/gtk/gtk_top_level.h"
#include "platform/backend/gtk/gtk_tray.h"
#include "platform/backend/gtk/icon_pixels.h"
#include "platform/core/input.h"
#include "platform/core/move_size.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/draw/text/font_config.h"
#include "platform/shell/cursor.h"
#include "platform/shell/icon.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <cstring>
#include <gtk/gtk.h>
#include <thread>

namespace plat::gtk {

namespace {

// GDK_GL holds our value, not the user's: programs we start must not inherit it.
bool glVariableIsOurs = false;

GObjectPtr<GdkPixbuf> pixbufFrom(const RgbaImage& image)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
    if (!pixbuf)
        return nullptr;
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int32_t y = 0; y < image.height; ++y)
        std::memcpy(pixels + static_cast<size_t>(y) * static_cast<size_t>(stride),
            image.rgba.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
    return adoptObject(pixbuf);
}

// The desktop's names of the system cursors.
const char* systemCursorName(uint32_t id)
{
    switch (id) {
    case IDC_IBEAM:
        return "text";
    case IDC_WAIT:
        return "wait";
    case IDC_SIZENWSE:
        return "nwse-resize";
    case IDC_SIZENESW:
        return "nesw-resize";
    case IDC_SIZEWE:
        return "ew-resize";
    case IDC_SIZENS:
        return "ns-resize";
    case IDC_HAND:
        return "pointer";
    default:
        return "default";
    }
}

GObjectPtr<GdkCursor> gdkCursorFor(Hcursor cursor)
{
    GdkDisplay* display = gdk_display_get_default();
    if (cursor == 0 || !display)
        return nullptr;
    if (uint32_t id = systemCursorId(cursor))
        return adoptObject(gdk_cursor_new_from_name(display, systemCursorName(id)));
    const CursorImage* image = cursorImage(cursor);
    if (!image)
        return nullptr;
    GObjectPtr<GdkPixbuf> pixbuf = pixbufFrom(rgbaFromCursor(*image));
    if (!pixbuf)
        return nullptr;
    return adoptObject(gdk_cursor_new_from_pixbuf(display, pixbuf.get(), image->hotX, image->hotY));
}

GdkMonitor* mainMonitor()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return nullptr;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    return monitor ? monitor : gdk_display_get_monitor(display, 0);
}

Rect rectFrom(const GdkRectangle& rectangle)
{
    return rectFromSize(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
}

// Where `window` lies inside its top-level `top`, from the core's rectangles.
Point offsetInside(Hwnd window, Hwnd top)
{
    Rect inner;
    Rect outer;
    if (!getWindowRect(window, inner) || !getWindowRect(top, outer))
        return Point {};
    return Point { inner.left - outer.left, inner.top - outer.top };
}

} // namespace

// --- creation --------------------------------------------------------------------------------

GtkBackend::GtkBackend()
    : m_tray(std::make_unique<GtkTray>(*this))
{
}

GtkBackend::~GtkBackend()
{
    m_tray.reset();
    m_edits.clear();
    m_topLevels.clear();
}

std::unique_ptr<Backend> createGtkBackend(std::string& error)
{
    // Every pixel is drawn with Cairo into image surfaces, so GDK's OpenGL support is
    // never used; left on, the first GTK program on a display loads and probes the GL
    // driver to pick its visuals (on a software renderer that maps LLVM: ~100 ms and
    // ~50 MB for good). A value the user set is left as it is; programs we start never
    // get ours (openUri).
    if (!g_getenv("GDK_GL")) {
        g_setenv("GDK_GL", "disable", TRUE);
        glVariableIsOurs = true;
    }
    startOnEmptyTheme();
    // Our font aliases become fontconfig's configuration before GTK makes its font map
    // (at the first text it lays out, well after this). Reading the font configuration
    // takes as long as opening the display, so the two run side by side.
    std::thread fonts([] { draw::textContext(); });
    gboolean opened = gtk_init_check(nullptr, nullptr);
    fonts.join();
    if (!opened) {
        const char* display = g_getenv("DISPLAY");
        error = (display && *display) ? std::string("cannot open the display ") + display
                                      : std::string("no display: DISPLAY is not set");
        return nullptr;
    }
    return std::make_unique<GtkBackend>();
}

// --- the window tree -------------------------------------------------------------------------------

Hwnd GtkBackend::topLevelOf(Hwnd window) const
{
    // Bounded by the number of windows: the core refuses cycles.
    for (size_t depth = 0; depth <= m_nodes.size(); ++depth) {
        auto it = m_nodes.find(window);
        if (it == m_nodes.end())
            return 0;
        if (it->second.parent == 0)
            return window;
        window = it->second.parent;
    }
    return 0;
}

GtkTopLevel* GtkBackend::topLevel(Hwnd window) const
{
    auto it = m_topLevels.find(window);
    return it == m_topLevels.end() ? nullptr : it->second.get();
}

GtkNativeEdit* GtkBackend::edit(Hwnd window) const
{
    auto it = m_edits.find(window);
    return it == m_edits.end() ? nullptr : it->second.get();
}

void GtkBackend::detach(Hwnd window)
{
    auto it = m_nodes.find(window);
    if (it == m_nodes.end())
        return;
    if (auto parent = m_nodes.find(it->second.parent); parent != m_nodes.end())
        std::erase(parent->second.children, window);
    it->second.parent = 0;
}

void GtkBackend::placeEdit(Hwnd handle, GtkNativeEdit& entry)
{
    Hwnd top = topLevelOf(handle);
    GtkTopLevel* native = topLevel(top);
    Rect rect;
    Rect topRect;
    if (!native || !getWindowRect(handle, rect) || !getWindowRect(top, topRect))
        return;
    // Kept inside the window: an entry reaching past it would make GTK grow the
    // window to hold it.
    Rect inside = intersectRect(
        offsetRect(rect, -topRect.left, -topRect.top), rectFromSize(0, 0, topRect.width(), topRect.height()));
    if (!inside.isEmpty())
        entry.place(native->fixed(), Point { inside.left, inside.top }, inside.width(), inside.height());
    entry.setVisible(!inside.isEmpty() && isWindowVisible(handle) != 0);
}

void GtkBackend::placeEdits(Hwnd top)
{
    for (auto& [handle, entry] : m_edits) {
        if (topLevelOf(handle) == top)
            placeEdit(handle, *entry);
    }
}

GtkWidget* GtkBackend::nativeWidget(Hwnd window) const
{
    if (GtkTopLevel* native = topLevel(window))
        return native->widget();
    if (GtkNativeEdit* entry = edit(window))
        return entry->textWidget();
    return nullptr;
}

const std::vector<GObjectPtr<GdkPixbuf>>& GtkBackend::iconPixbufs(Hicon icon)
{
    auto it = m_iconPixbufs.find(icon);
    if (it != m_iconPixbufs.end())
        return it->second;
    // Handles are never reused, so a picture made once stays right for its handle.
    std::vector<GObjectPtr<GdkPixbuf>>& pixbufs = m_iconPixbufs[icon];
    const std::vector<uint8_t>* bytes = iconFileBytes(icon);
    if (!bytes)
        return pixbufs;
    std::vector<RgbaImage> images = decodeIconImages(*bytes);
    std::stable_sort(images.begin(), images.end(),
        [](const RgbaImage& a, const RgbaImage& b) { return a.width * a.height > b.width * b.height; });
    for (const RgbaImage& image : images) {
        if (GObjectPtr<GdkPixbuf> pixbuf = pixbufFrom(image))
            pixbufs.push_back(std::move(pixbuf));
    }
    return pixbufs;
}

// --- windows -----------------------------------------------------------------------------------------

void GtkBackend::createWindow(const NativeWindowInfo& info)
{
    Node& node = m_nodes[info.window];
    node.parent = info.parent;
    if (auto parent = m_nodes.find(info.parent); parent != m_nodes.end())
        parent->second.children.push_back(info.window);
    // Children are drawn by the core into their own surfaces; only top-levels (and
    // edits, when the core asks) get native objects.
    if (info.parent != 0)
        return;
    auto native = std::make_unique<GtkTopLevel>(*this, info.window, info.rect, info.title);
    WindowClass windowClass;
    if (getClassInfo(info.className, windowClass) && windowClass.icon != 0)
        native->setIcon(windowClass.icon);
    m_topLevels[info.window] = std::move(native);
}

void GtkBackend::destroyWindow(Hwnd window)
{
    m_edits.erase(window);
    if (m_topLevels.contains(window)) {
        // Entries left inside (the core destroys children first, a reset does not)
        // go before their window.
        std::erase_if(m_edits, [&](const auto& entry) { return topLevelOf(entry.first) == window; });
        m_topLevels.erase(window);
    }
    detach(window);
    if (auto it = m_nodes.find(window); it != m_nodes.end()) {
        for (Hwnd child : it->second.children) {
            if (auto orphan = m_nodes.find(child); orphan != m_nodes.end())
                orphan->second.parent = 0;
        }
        m_nodes.erase(it);
    }
}

void GtkBackend::moveWindow(Hwnd window, const Rect& rect)
{
    if (GtkTopLevel* native = topLevel(window)) {
        native->move(rect);
        return;
    }
    placeEdits(topLevelOf(window));
}

void GtkBackend::showWindow(Hwnd window, NativeShow show)
{
    if (GtkTopLevel* native = topLevel(window))
        native->show(show);
    placeEdits(topLevelOf(window));
}

void GtkBackend::raiseWindow(Hwnd window)
{
    if (GtkTopLevel* native = topLevel(window))
        native->raise();
}

void GtkBackend::setParent(Hwnd window, Hwnd parent)
{
    Hwnd oldTop = topLevelOf(window);
    // Entries under the window move with it: they are made again in their new place.
    std::vector<NativeEditInfo> moved;
    for (auto it = m_edits.begin(); it != m_edits.end();) {
        Hwnd handle = it->first;
        bool inside = false;
        Hwnd at = handle;
        for (size_t depth = 0; at != 0 && !inside && depth <= m_nodes.size(); ++depth) {
            inside = at == window;
            auto node = m_nodes.find(at);
            at = node == m_nodes.end() ? 0 : node->second.parent;
        }
        if (inside) {
            moved.push_back(it->second->coreState());
            it = m_edits.erase(it);
        } else {
            ++it;
        }
    }
    detach(window);
    m_nodes[window].parent = parent;
    if (auto node = m_nodes.find(parent); node != m_nodes.end())
        node->second.children.push_back(window);
    if (parent != 0) {
        m_topLevels.erase(window);
    } else if (!topLevel(window)) {
        Rect rect;
        getWindowRect(window, rect);
        auto native = std::make_unique<GtkTopLevel>(*this, window, rect, getWindowText(window));
        if (isWindowVisible(window))
            native->show(isIconic(window) ? NativeShow::Minimized : NativeShow::Normal);
        m_topLevels[window] = std::move(native);
    }
    for (NativeEditInfo& info : moved) {
        info.parent = getParent(info.edit);
        createNativeEdit(info);
    }
    placeEdits(oldTop);
    placeEdits(topLevelOf(window));
}

void GtkBackend::setTitle(Hwnd window, const std::string& gbkTitle)
{
    if (GtkTopLevel* native = topLevel(window))
        native->setTitle(gbkTitle);
}

void GtkBackend::setFocus(Hwnd window)
{
    if (window == 0)
        return;
    if (GtkNativeEdit* entry = edit(window)) {
        entry->focus();
        return;
    }
    // The keys go to the window now, not to an entry that had them.
    if (GtkTopLevel* native = topLevel(topLevelOf(window)))
        native->clearEntryFocus();
}

void GtkBackend::present(Hwnd window, const Rect& region)
{
    // Only top-levels are shown: a child's surface is the core's own business.
    if (GtkTopLevel* native = topLevel(window))
        native->invalidate(region);
}

// --- pointer and modal operations ---------------------------------------------------------------------

void GtkBackend::setCursor(Hwnd window, Hcursor cursor)
{
    if (GtkTopLevel* native = topLevel(topLevelOf(window)))
        native->setCursor(gdkCursorFor(cursor));
}

void GtkBackend::moveSizeLoop(Hwnd window, int32_t hitCode)
{
    GtkTopLevel* native = topLevel(window);
    if (!native || !native->beginMoveSize(hitCode))
        return;
    // The window manager runs the loop from here and the release never reaches us: to
    // the core it is a loop that ended at once, the button up.
    MoveSizeTracker tracker(window, hitCode);
    tracker.finish(getCursorPos());
}

uint32_t GtkBackend::trackPopupMenu(Hwnd, const std::vector<MenuEntry>& entries, Point screenPoint)
{
    return runPopupMenu(entries, screenPoint, m_shownMenu);
}

int32_t GtkBackend::messageBox(Hwnd owner, const std::string& text, const std::string& caption, uint32_t type)
{
    GtkWindow* parent = nullptr;
    if (GtkTopLevel* native = topLevel(topLevelOf(owner)); native && gtk_widget_get_visible(native->widget()))
        parent = GTK_WINDOW(native->widget());
    return runMessageBox(parent, text, caption, type, m_shownDialog);
}

// --- shell services -------------------------------------------------------------------------------------

int32_t GtkBackend::trayIcon(TrayOperation operation, const TrayIconData& data)
{
    return m_tray->apply(operation, data);
}

int32_t GtkBackend::openUri(const std::string& uri)
{
    GError* error = nullptr;
    GAppLaunchContext* context = g_app_launch_context_new();
    // The browser gets the desktop's theme and GL, not what we set for ourselves.
    if (themeVariableIsOurs())
        g_app_launch_context_unsetenv(context, "GTK_THEME");
    if (glVariableIsOurs)
        g_app_launch_context_unsetenv(context, "GDK_GL");
    // The desktop's handler for the address; no shell ever sees it.
    gboolean launched = g_app_info_launch_default_for_uri(gbkToUtf8(uri).c_str(), context, &error);
    g_object_unref(context);
    g_clear_error(&error);
    return launched ? 1 : 0;
}

Rect GtkBackend::screenRect()
{
    GdkMonitor* monitor = mainMonitor();
    if (!monitor)
        return Rect {};
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    return rectFrom(geometry);
}

Rect GtkBackend::workArea()
{
    GdkMonitor* monitor = mainMonitor();
    if (!monitor)
        return Rect {};
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return rectFrom(area);
}

Rect GtkBackend::taskbarRect() { return taskbarFromWorkArea(screenRect(), workArea()); }

// --- edits -------------------------------------------------------------------------------------------------

int32_t GtkBackend::createNativeEdit(const NativeEditInfo& info)
{
    Hwnd top = topLevelOf(info.edit);
    GtkTopLevel* native = topLevel(top);
    if (!native || top == info.edit || m_edits.contains(info.edit))
        return 0;
    auto entry = std::make_unique<GtkNativeEdit>(info, native->fixed(), offsetInside(info.edit, top));
    placeEdit(info.edit, *entry);
    m_edits[info.edit] = std::move(entry);
    return 1;
}

void GtkBackend::updateNativeEdit(const NativeEditInfo& info)
{
    if (GtkNativeEdit* entry = edit(info.edit)) {
        entry->update(info);
        placeEdit(info.edit, *entry);
    }
}

// --- the loop
// ------------------------------------------------------------------------------------------------

WaitResult GtkBackend::waitForEvents()
{
    g_main_context_iteration(nullptr, TRUE);
    return WaitResult::Events;
}

void GtkBackend::wake() { g_main_context_wakeup(nullptr); }

uint32_t GtkBackend::now() { return static_cast<uint32_t>(g_get_monotonic_time() / 1000); }

} // namespace plat::gtk
