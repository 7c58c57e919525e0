// The GTK 3 display backend: one undecorated GtkWindow per top-level window of the
// core, painting the core's surfaces; GtkEntry / GtkTextView over Edit children; GTK
// pop-up menus and message dialogs; the tray icon as a StatusNotifierItem (GtkStatusIcon
// without a watcher); the GLib main loop as the wait. The program installs the
// backend createGtkBackend makes; UI thread only, except wake().
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/gtk/gobject_ptr.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;

namespace plat::gtk {

class GtkNativeEdit;
class GtkTopLevel;
class GtkTray;

class GtkBackend final : public Backend {
public:
    GtkBackend();
    ~GtkBackend() override;
    GtkBackend(const GtkBackend&) = delete;
    GtkBackend& operator=(const GtkBackend&) = delete;

    // --- Backend ----------------------------------------------------------------------
    void createWindow(const NativeWindowInfo& info) override;
    void destroyWindow(Hwnd window) override;
    void moveWindow(Hwnd window, const Rect& rect) override;
    void showWindow(Hwnd window, NativeShow show) override;
    void raiseWindow(Hwnd window) override;
    void setParent(Hwnd window, Hwnd parent) override;
    void setTitle(Hwnd window, const std::string& gbkTitle) override;
    void setFocus(Hwnd window) override;
    void present(Hwnd window, const Rect& region) override;
    void setCursor(Hwnd window, Hcursor cursor) override;
    void moveSizeLoop(Hwnd window, int32_t hitCode) override;
    uint32_t trackPopupMenu(Hwnd owner, const std::vector<MenuEntry>& entries, Point screenPoint) override;
    int32_t messageBox(
        Hwnd owner, const std::string& text, const std::string& caption, uint32_t type) override;
    int32_t trayIcon(TrayOperation operation, const TrayIconData& data) override;
    int32_t openUri(const std::string& uri) override;
    Rect screenRect() override;
    Rect workArea() override;
    Rect taskbarRect() override;
    int32_t createNativeEdit(const NativeEditInfo& info) override;
    void updateNativeEdit(const NativeEditInfo& info) override;
    void accessibleChanged(Hwnd window, uint32_t key, AccessibleChange change) override;
    WaitResult waitForEvents() override;
    void wake() override;
    uint32_t now() override;

    // --- for the backend's own parts ---------------------------------------------------
    // The window's icon pictures, largest first (owned by the backend; empty for a
    // dead handle or an icon without readable images).
    const std::vector<GObjectPtr<GdkPixbuf>>& iconPixbufs(Hicon icon);
    // The top-level holding `window` (itself for a top-level); 0 when unknown.
    Hwnd topLevelOf(Hwnd window) const;

    // --- inspection, for tests ------------------------------------------------------------
    // The GtkWindow of a top-level, or the entry / text view of an Edit; null otherwise.
    GtkWidget* nativeWidget(Hwnd window) const;
    // The pop-up menu or message dialog being run, or null.
    GtkWidget* shownMenu() const { return m_shownMenu; }
    GtkWidget* shownDialog() const { return m_shownDialog; }
    GtkTray& tray() { return *m_tray; }

private:
    struct Node {
        Hwnd parent = 0;
        std::vector<Hwnd> children; // creation order: back to front
    };
    GtkTopLevel* topLevel(Hwnd window) const;
    GtkNativeEdit* edit(Hwnd window) const;
    // Puts the native entry where the core has its edit, within the top-level, and
    // shows it when the core shows the edit; placeEdits does so for every entry under
    // `top`.
    void placeEdit(Hwnd edit, GtkNativeEdit& entry);
    void placeEdits(Hwnd top);
    void detach(Hwnd window);

    std::map<Hwnd, Node> m_nodes; // every window the core announced
    std::map<Hwnd, std::unique_ptr<GtkTopLevel>> m_topLevels;
    std::map<Hwnd, std::unique_ptr<GtkNativeEdit>> m_edits;
    std::map<Hicon, std::vector<GObjectPtr<GdkPixbuf>>> m_iconPixbufs;
    std::unique_ptr<GtkTray> m_tray;
    GtkWidget* m_shownMenu = nullptr;
    GtkWidget* m_shownDialog = nullptr;
};

// Opens the default display. Null, with a one-line reason in `error`, when there is
// none (no DISPLAY, or the display refused us).
std::unique_ptr<Backend> createGtkBackend(std::string& error);

} // namespace plat::gtk

namespace plat {
using gtk::createGtkBackend;
} // namespace plat
