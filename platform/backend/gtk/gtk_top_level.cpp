// A top-level window on the desktop; see gtk_top_level.h. Sections: construction,
// operations the core asks for, and the signal handlers that report back.
#include "platform/backend/gtk/gtk_top_level.h"

#include "platform/backend/gtk/accessible_fixed.h"
#include "platform/backend/gtk/desktop_geometry.h"
#include "platform/backend/gtk/desktop_theme.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/core/input.h"
#include "platform/core/keyboard.h"
#include "platform/core/messages.h"
#include "platform/core/native_events.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/gdi/surface.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <cmath>

namespace plat::gtk {

namespace {

GtkTopLevel* self(gpointer data) { return static_cast<GtkTopLevel*>(data); }

int32_t screenCoordinate(gdouble value) { return static_cast<int32_t>(std::floor(value)); }

gint positiveSide(int32_t side) { return std::max(side, 1); }

} // namespace

// --- construction ----------------------------------------------------------------------

GtkTopLevel::GtkTopLevel(GtkBackend& backend, Hwnd window, const Rect& rect, const std::string& gbkTitle)
    : m_backend(backend)
    , m_handle(window)
    , m_window(gtk_window_new(GTK_WINDOW_TOPLEVEL))
    , m_fixed(newAccessibleFixed(window))
    , m_rect(rect)
{
    g_object_ref_sink(m_window);
    GtkWindow* gtkWindow = GTK_WINDOW(m_window);
    gtk_window_set_decorated(gtkWindow, FALSE);
    gtk_widget_set_app_paintable(m_window, TRUE);
    gtk_window_set_gravity(gtkWindow, GDK_GRAVITY_NORTH_WEST);
    gtk_window_set_default_size(gtkWindow, positiveSide(rect.width()), positiveSide(rect.height()));
    gtk_window_resize(gtkWindow, positiveSide(rect.width()), positiveSide(rect.height()));
    gtk_window_move(gtkWindow, rect.left, rect.top);
    setTitle(gbkTitle);
    gtk_widget_add_events(m_window,
        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK | GDK_FOCUS_CHANGE_MASK
            | GDK_STRUCTURE_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_SCROLL_MASK
            | GDK_SMOOTH_SCROLL_MASK);
    gtk_container_add(GTK_CONTAINER(m_window), m_fixed);
    gtk_widget_show(m_fixed);

    g_signal_connect(m_window, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(m_window, "button-press-event", G_CALLBACK(onButtonPress), this);
    g_signal_connect(m_window, "button-release-event", G_CALLBACK(onButtonRelease), this);
    g_signal_connect(m_window, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(m_window, "key-press-event", G_CALLBACK(onKeyPress), this);
    g_signal_connect(m_window, "key-release-event", G_CALLBACK(onKeyRelease), this);
    g_signal_connect(m_window, "scroll-event", G_CALLBACK(onScroll), this);
    g_signal_connect(m_window, "configure-event", G_CALLBACK(onConfigure), this);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(m_window, "focus-in-event", G_CALLBACK(onFocusIn), this);
    g_signal_connect(m_window, "focus-out-event", G_CALLBACK(onFocusOut), this);
    g_signal_connect(m_window, "window-state-event", G_CALLBACK(onWindowState), this);
    g_signal_connect(m_window, "map-event", G_CALLBACK(onMap), this);
    g_signal_connect(m_window, "unmap-event", G_CALLBACK(onUnmap), this);
    g_signal_connect(m_window, "realize", G_CALLBACK(onRealize), this);
}

GtkTopLevel::~GtkTopLevel()
{
    // Nothing of the window may call back into a destroyed object.
    g_signal_handlers_disconnect_by_data(m_window, this);
    gtk_widget_destroy(m_window);
    g_object_unref(m_window);
}

// --- operations ----------------------------------------------------------------------------

void GtkTopLevel::move(const Rect& rect)
{
    bool sized = rect.width() != m_rect.width() || rect.height() != m_rect.height();
    m_rect = rect;
    GtkWindow* gtkWindow = GTK_WINDOW(m_window);
    gtk_window_move(gtkWindow, rect.left, rect.top);
    if (sized) {
        gtk_window_set_default_size(gtkWindow, positiveSide(rect.width()), positiveSide(rect.height()));
        gtk_window_resize(gtkWindow, positiveSide(rect.width()), positiveSide(rect.height()));
    }
}

void GtkTopLevel::show(NativeShow show)
{
    NativeShow previous = m_show;
    m_show = show;
    GtkWindow* gtkWindow = GTK_WINDOW(m_window);
    switch (show) {
    case NativeShow::Hidden:
        gtk_widget_hide(m_window);
        m_mapped = false;
        break;
    case NativeShow::Normal:
        if (previous == NativeShow::Minimized) {
            m_pendingIconified = false;
            gtk_window_deiconify(gtkWindow);
        }
        if (previous == NativeShow::Hidden)
            gtk_window_move(gtkWindow, m_rect.left, m_rect.top);
        gtk_widget_show(m_window);
        if (previous == NativeShow::Minimized)
            gtk_window_present(gtkWindow);
        break;
    case NativeShow::Minimized:
        m_pendingIconified = true;
        // Iconified before it is mapped, a window is mapped minimised.
        gtk_window_iconify(gtkWindow);
        if (previous == NativeShow::Hidden) {
            gtk_window_move(gtkWindow, m_rect.left, m_rect.top);
            gtk_widget_show(m_window);
        }
        break;
    }
}

void GtkTopLevel::raise()
{
    if (m_show == NativeShow::Normal)
        gtk_window_present(GTK_WINDOW(m_window));
}

void GtkTopLevel::setTitle(const std::string& gbkTitle)
{
    gtk_window_set_title(GTK_WINDOW(m_window), gbkToUtf8(gbkTitle).c_str());
}

void GtkTopLevel::setIcon(Hicon icon)
{
    GList* list = nullptr;
    for (const GObjectPtr<GdkPixbuf>& pixbuf : m_backend.iconPixbufs(icon))
        list = g_list_append(list, pixbuf.get());
    gtk_window_set_icon_list(GTK_WINDOW(m_window), list);
    g_list_free(list);
}

void GtkTopLevel::invalidate(const Rect& region)
{
    gtk_widget_queue_draw_area(m_window, region.left, region.top, region.width(), region.height());
}

void GtkTopLevel::setCursor(GObjectPtr<GdkCursor> cursor)
{
    m_cursor = std::move(cursor);
    if (GdkWindow* window = gtk_widget_get_window(m_window))
        gdk_window_set_cursor(window, m_cursor.get());
}

int32_t GtkTopLevel::beginMoveSize(int32_t hitCode)
{
    if (!m_press.down || !m_mapped)
        return 0;
    GtkWindow* gtkWindow = GTK_WINDOW(m_window);
    GdkWindowEdge edge = GDK_WINDOW_EDGE_SOUTH_EAST;
    if (hitCode == HTCAPTION)
        gtk_window_begin_move_drag(
            gtkWindow, static_cast<gint>(m_press.button), m_press.rootX, m_press.rootY, m_press.time);
    else if (edgeForHitCode(hitCode, edge))
        gtk_window_begin_resize_drag(
            gtkWindow, edge, static_cast<gint>(m_press.button), m_press.rootX, m_press.rootY, m_press.time);
    else
        return 0;
    // The window manager has the pointer now; the release goes to it.
    m_press.down = false;
    return 1;
}

bool GtkTopLevel::entryHasFocus() const
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(m_window));
    return focus && gtk_widget_is_ancestor(focus, m_fixed);
}

void GtkTopLevel::clearEntryFocus()
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(m_window));
    if (focus && gtk_widget_is_ancestor(focus, m_fixed))
        gtk_window_set_focus(GTK_WINDOW(m_window), nullptr);
}

// --- signal handlers -------------------------------------------------------------------------
// Each copies what it needs before calling into the core, which may destroy this
// object, and touches nothing of it afterwards.

gboolean GtkTopLevel::onDraw(GtkWidget*, cairo_t* cr, gpointer data)
{
    // The surface is what the window shows; the entries are drawn over it next.
    if (Surface* surface = windowSurface(self(data)->m_handle)) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface->cairo(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return FALSE;
}

gboolean GtkTopLevel::onButtonPress(GtkWidget*, GdkEventButton* event, gpointer data)
{
    // The core makes double clicks itself from the presses' times and places.
    if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY)
        return TRUE;
    GtkTopLevel* top = self(data);
    top->m_press = Press { true, event->button, screenCoordinate(event->x_root),
        screenCoordinate(event->y_root), event->time };
    pointerPress(screenCoordinate(event->x_root), screenCoordinate(event->y_root));
    return TRUE;
}

gboolean GtkTopLevel::onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer data)
{
    // Only the release of a press this window saw: one that began in an entry stays
    // the entry's.
    GtkTopLevel* top = self(data);
    if (event->button != GDK_BUTTON_PRIMARY || !top->m_press.down)
        return TRUE;
    top->m_press.down = false;
    pointerRelease(screenCoordinate(event->x_root), screenCoordinate(event->y_root));
    return TRUE;
}

gboolean GtkTopLevel::onMotion(GtkWidget*, GdkEventMotion* event, gpointer)
{
    pointerMove(screenCoordinate(event->x_root), screenCoordinate(event->y_root));
    return TRUE;
}

gboolean GtkTopLevel::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data)
{
    // GTK hands the key on to a focused entry (and its input method) itself.
    if (self(data)->entryHasFocus())
        return FALSE;
    const uint32_t virtualKey = virtualKeyOf(event->keyval);
    if (virtualKey == 0)
        return FALSE;
    keyPress(virtualKey, keyModifiersOf(event->state));
    return TRUE;
}

gboolean GtkTopLevel::onKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data)
{
    if (self(data)->entryHasFocus())
        return FALSE;
    const uint32_t virtualKey = virtualKeyOf(event->keyval);
    if (virtualKey == 0)
        return FALSE;
    keyRelease(virtualKey, keyModifiersOf(event->state));
    return TRUE;
}

gboolean GtkTopLevel::onScroll(GtkWidget*, GdkEventScroll* event, gpointer data)
{
    const int32_t delta = self(data)->m_wheel.add(*event);
    if (delta != 0)
        mouseWheel(screenCoordinate(event->x_root), screenCoordinate(event->y_root), delta,
            keyModifiersOf(event->state));
    return TRUE;
}

gboolean GtkTopLevel::onConfigure(GtkWidget*, GdkEventConfigure* event, gpointer data)
{
    GtkTopLevel* top = self(data);
    // Before the window is mapped the window manager's placement is not final: the
    // window is moved where the core wants it once it is mapped.
    if (!top->m_mapped)
        return FALSE;
    Rect rect = rectFromSize(event->x, event->y, event->width, event->height);
    Hwnd window = top->m_handle;
    Rect before;
    bool sized = getWindowRect(window, before)
        && (before.width() != rect.width() || before.height() != rect.height());
    top->m_rect = rect;
    nativeWindowConfigured(window, rect);
    // A window the desktop sized shows its new size painted anew.
    if (sized)
        invalidateRect(window, nullptr, 1);
    return FALSE;
}

gboolean GtkTopLevel::onDelete(GtkWidget*, GdkEvent*, gpointer data)
{
    // The core decides: WM_CLOSE's default destroys the window through the backend.
    nativeCloseRequested(self(data)->m_handle);
    return TRUE;
}

gboolean GtkTopLevel::onFocusIn(GtkWidget*, GdkEventFocus*, gpointer data)
{
    nativeActivated(self(data)->m_handle);
    return FALSE;
}

gboolean GtkTopLevel::onFocusOut(GtkWidget*, GdkEventFocus*, gpointer)
{
    // Another window of ours taking the focus reports itself next.
    nativeActivated(0);
    return FALSE;
}

gboolean GtkTopLevel::onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data)
{
    GtkTopLevel* top = self(data);
    if (!(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) || top->m_show == NativeShow::Hidden)
        return FALSE;
    bool iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (top->m_pendingIconified) {
        if (*top->m_pendingIconified == iconified)
            top->m_pendingIconified.reset();
        return FALSE;
    }
    NativeShow show = iconified ? NativeShow::Minimized : NativeShow::Normal;
    if (show == top->m_show)
        return FALSE;
    top->m_show = show;
    nativeShowChanged(top->m_handle, show);
    return FALSE;
}

gboolean GtkTopLevel::onMap(GtkWidget*, GdkEvent*, gpointer data)
{
    GtkTopLevel* top = self(data);
    top->m_mapped = true;
    // The first window is on the screen: the desktop's theme can load now.
    loadDesktopThemeWhenIdle();
    // The window manager may have placed the window where it liked while mapping it.
    gint x = 0;
    gint y = 0;
    gtk_window_get_position(GTK_WINDOW(top->m_window), &x, &y);
    if (x != top->m_rect.left || y != top->m_rect.top)
        gtk_window_move(GTK_WINDOW(top->m_window), top->m_rect.left, top->m_rect.top);
    return FALSE;
}

gboolean GtkTopLevel::onUnmap(GtkWidget*, GdkEvent*, gpointer data)
{
    GtkTopLevel* top = self(data);
    top->m_mapped = false;
    top->m_press.down = false;
    return FALSE;
}

void GtkTopLevel::onRealize(GtkWidget* widget, gpointer data)
{
    GtkTopLevel* top = self(data);
    if (GdkWindow* window = gtk_widget_get_window(widget))
        gdk_window_set_cursor(window, top->m_cursor.get());
}

} // namespace plat::gtk
