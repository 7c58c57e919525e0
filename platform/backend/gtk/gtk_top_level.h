// One top-level window of the core on the desktop: an undecorated GtkWindow whose
// draw signal paints the core's surface, with a GtkFixed for native entries. It
// feeds pointer, key and wheel input (screen coordinates), window-manager moves and
// sizes, close
// requests, minimise / restore and focus changes back to the core. Owned by the
// GtkBackend; the core's entry points it calls may destroy it, so no handler touches
// the object after calling into the core.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/gtk/gobject_ptr.h"
#include "platform/backend/gtk/key_codes.h"

#include <gtk/gtk.h>
#include <optional>
#include <string>

namespace plat::gtk {

class GtkBackend;

class GtkTopLevel {
public:
    // A hidden window at `rect` (screen coordinates).
    GtkTopLevel(GtkBackend& backend, Hwnd window, const Rect& rect, const std::string& gbkTitle);
    ~GtkTopLevel();
    GtkTopLevel(const GtkTopLevel&) = delete;
    GtkTopLevel& operator=(const GtkTopLevel&) = delete;

    GtkWidget* widget() const { return m_window; }
    GtkFixed* fixed() const { return GTK_FIXED(m_fixed); }

    void move(const Rect& rect);
    void show(NativeShow show);
    // Brings the window to the front (and the keyboard focus to it) when it is shown.
    void raise();
    void setTitle(const std::string& gbkTitle);
    void setIcon(Hicon icon);
    // Repaints the region (window coordinates) at the next frame.
    void invalidate(const Rect& region);
    // The pointer shows `cursor` over the window (null: the default arrow).
    void setCursor(GObjectPtr<GdkCursor> cursor);
    // Hands a move (HTCAPTION) or a resize (HTLEFT..HTBOTTOMRIGHT) to the window
    // manager, starting from the last press of the primary button. 1 when handed
    // over; 0 when the button is not down on this window or the code is neither.
    int32_t beginMoveSize(int32_t hitCode);
    // Takes the keyboard focus away from any entry inside the window.
    void clearEntryFocus();

private:
    static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
    static gboolean onButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean onButtonRelease(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean onMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
    static gboolean onKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
    static gboolean onKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer self);
    static gboolean onScroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
    // An entry of the window has the keyboard: its keys are its own.
    bool entryHasFocus() const;
    static gboolean onConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
    static gboolean onDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
    static gboolean onFocusIn(GtkWidget* widget, GdkEventFocus* event, gpointer self);
    static gboolean onFocusOut(GtkWidget* widget, GdkEventFocus* event, gpointer self);
    static gboolean onWindowState(GtkWidget* widget, GdkEventWindowState* event, gpointer self);
    static gboolean onMap(GtkWidget* widget, GdkEvent* event, gpointer self);
    static gboolean onUnmap(GtkWidget* widget, GdkEvent* event, gpointer self);
    static void onRealize(GtkWidget* widget, gpointer self);

    struct Press {
        bool down = false;
        guint button = 0;
        gint rootX = 0;
        gint rootY = 0;
        guint32 time = 0;
    };

    GtkBackend& m_backend;
    Hwnd m_handle;
    GtkWidget* m_window; // owned: destroyed with this object
    GtkWidget* m_fixed;
    Rect m_rect; // where the core wants the window, screen coordinates
    NativeShow m_show = NativeShow::Hidden;
    bool m_mapped = false;
    // The minimised state asked of the window manager and not yet reported back;
    // window-state reports before it arrives are stale.
    std::optional<bool> m_pendingIconified;
    Press m_press;
    WheelAccumulator m_wheel;
    GObjectPtr<GdkCursor> m_cursor;
};

} // namespace plat::gtk
