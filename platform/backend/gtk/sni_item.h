// One StatusNotifierItem on the session bus: its own connection and bus name, the
// org.kde.StatusNotifierItem object (id, title, status, icon pixmaps, tooltip) at
// /StatusNotifierItem, and its registration with org.kde.StatusNotifierWatcher,
// renewed whenever a watcher appears. Clicks the host reports and the watcher coming
// and going are told to a listener. The GTK tray owns one per icon; UI thread only.
#pragma once

#include "platform/backend/gtk/icon_pixels.h"
#include "platform/core/geometry.h"

#include <gio/gio.h>
#include <memory>
#include <string>
#include <vector>

namespace plat::gtk {

class SniItem {
public:
    enum class Click { Primary, Secondary, Context };
    class Listener {
    public:
        virtual ~Listener() = default;
        // The host reported a click at the screen point (0, 0 when it gave none).
        virtual void sniClicked(Click click, Point at) = 0;
        // A watcher accepted the item (true), or there is none any more (false).
        virtual void sniWatched(bool watched) = 0;
    };

    // Connects to the session bus and publishes the item. Null, with the reason in
    // `error`, when there is no session bus. `serial` tells this process's items apart.
    static std::unique_ptr<SniItem> publish(Listener& listener, uint32_t serial, std::string& error);
    ~SniItem();
    SniItem(const SniItem&) = delete;
    SniItem& operator=(const SniItem&) = delete;

    // UTF-8 texts.
    void setTip(const std::string& title, const std::string& body);
    void setIcon(const std::vector<RgbaImage>& images);

    const std::string& busName() const { return m_busName; }
    bool watched() const { return m_watched; }

private:
    SniItem(Listener& listener, GDBusConnection* connection, uint32_t serial);
    bool start(std::string& error);
    void registerWithWatcher();
    void emit(const char* signal);

    static void onMethodCall(GDBusConnection* connection, const gchar* sender, const gchar* objectPath,
        const gchar* interfaceName, const gchar* methodName, GVariant* parameters,
        GDBusMethodInvocation* invocation, gpointer self);
    static GVariant* onGetProperty(GDBusConnection* connection, const gchar* sender, const gchar* objectPath,
        const gchar* interfaceName, const gchar* propertyName, GError** error, gpointer self);
    static void onWatcherAppeared(
        GDBusConnection* connection, const gchar* name, const gchar* owner, gpointer self);
    static void onWatcherVanished(GDBusConnection* connection, const gchar* name, gpointer self);
    static void onRegistered(GObject* source, GAsyncResult* result, gpointer self);

    Listener& m_listener;
    GDBusConnection* m_connection; // owned
    GCancellable* m_cancellable; // owned; cancels the registration call when the item goes
    uint32_t m_serial;
    std::string m_busName;
    guint m_registration = 0;
    guint m_watch = 0;
    bool m_watched = false;
    std::string m_title;
    std::string m_body;
    std::vector<RgbaImage> m_images;
};

} // namespace plat::gtk
