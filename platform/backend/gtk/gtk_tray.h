// The notification-area icons of the GTK backend. Each icon is a StatusNotifierItem
// while a watcher takes it, and a GtkStatusIcon (the XEmbed tray) while none does or
// when there is no session bus at all; either way the core's data is kept, so later
// changes and the removal work. Clicks reach the icon's window as its callback
// message. Owned by the GtkBackend; UI thread only.
#pragma once

#include "platform/backend/backend.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace plat::gtk {

class GtkBackend;

class GtkTray {
public:
    explicit GtkTray(GtkBackend& backend);
    ~GtkTray();
    GtkTray(const GtkTray&) = delete;
    GtkTray& operator=(const GtkTray&) = delete;

    // Add: 0 when the (window, id) icon exists; Modify and Delete: 0 when it does not.
    // Otherwise 1, whatever the desktop offers.
    int32_t apply(TrayOperation operation, const TrayIconData& data);

    // --- inspection, for tests -------------------------------------------------------------
    // Pending: on the bus, waiting to hear whether a watcher takes it.
    enum class Shown { Absent, Pending, StatusNotifier, StatusIcon };
    Shown shownAs(Hwnd window, uint32_t id) const;
    // The icon's bus name; empty without a session bus.
    std::string busName(Hwnd window, uint32_t id) const;

    class Icon;

private:
    GtkBackend& m_backend;
    std::map<std::pair<Hwnd, uint32_t>, std::unique_ptr<Icon>> m_icons;
    uint32_t m_serial = 0;
};

} // namespace plat::gtk
