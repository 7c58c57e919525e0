// One StatusNotifierItem; see sni_item.h.
#include "platform/backend/gtk/sni_item.h"

#include <cstring>
#include <unistd.h>

namespace plat::gtk {

namespace {

constexpr const char* itemInterface = "org.kde.StatusNotifierItem";
constexpr const char* itemPath = "/StatusNotifierItem";
constexpr const char* watcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* watcherPath = "/StatusNotifierWatcher";
constexpr gint busCallTimeout = 5000; // milliseconds

constexpr const char* introspection = "<node>"
                                      " <interface name='org.kde.StatusNotifierItem'>"
                                      "  <property name='Category' type='s' access='read'/>"
                                      "  <property name='Id' type='s' access='read'/>"
                                      "  <property name='Title' type='s' access='read'/>"
                                      "  <property name='Status' type='s' access='read'/>"
                                      "  <property name='WindowId' type='i' access='read'/>"
                                      "  <property name='IconName' type='s' access='read'/>"
                                      "  <property name='IconPixmap' type='a(iiay)' access='read'/>"
                                      "  <property name='OverlayIconName' type='s' access='read'/>"
                                      "  <property name='AttentionIconName' type='s' access='read'/>"
                                      "  <property name='ToolTip' type='(sa(iiay)ss)' access='read'/>"
                                      "  <property name='ItemIsMenu' type='b' access='read'/>"
                                      "  <method name='ContextMenu'>"
                                      "   <arg name='x' type='i' direction='in'/>"
                                      "   <arg name='y' type='i' direction='in'/>"
                                      "  </method>"
                                      "  <method name='Activate'>"
                                      "   <arg name='x' type='i' direction='in'/>"
                                      "   <arg name='y' type='i' direction='in'/>"
                                      "  </method>"
                                      "  <method name='SecondaryActivate'>"
                                      "   <arg name='x' type='i' direction='in'/>"
                                      "   <arg name='y' type='i' direction='in'/>"
                                      "  </method>"
                                      "  <method name='Scroll'>"
                                      "   <arg name='delta' type='i' direction='in'/>"
                                      "   <arg name='orientation' type='s' direction='in'/>"
                                      "  </method>"
                                      "  <signal name='NewTitle'/>"
                                      "  <signal name='NewIcon'/>"
                                      "  <signal name='NewToolTip'/>"
                                      "  <signal name='NewStatus'><arg name='status' type='s'/></signal>"
                                      " </interface>"
                                      "</node>";

GDBusInterfaceInfo* itemInterfaceInfo()
{
    // Parsed once; lives as long as the process.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    return node ? g_dbus_node_info_lookup_interface(node, itemInterface) : nullptr;
}

SniItem* self(gpointer data) { return static_cast<SniItem*>(data); }

GVariant* pixmaps(const std::vector<RgbaImage>& images)
{
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
    for (const RgbaImage& image : images) {
        std::vector<uint8_t> argb = argbBigEndian(image);
        GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
        g_variant_builder_add(&builder, "(ii@ay)", image.width, image.height, bytes);
    }
    return g_variant_builder_end(&builder);
}

} // namespace

// --- construction --------------------------------------------------------------------------

SniItem::SniItem(Listener& listener, GDBusConnection* connection, uint32_t serial)
    : m_listener(listener)
    , m_connection(connection)
    , m_cancellable(g_cancellable_new())
    , m_serial(serial)
{
}

std::unique_ptr<SniItem> SniItem::publish(Listener& listener, uint32_t serial, std::string& error)
{
    GError* failure = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    GDBusConnection* connection = nullptr;
    if (address) {
        // A connection of its own: each item needs its own name at the same path.
        connection = g_dbus_connection_new_for_address_sync(address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &failure);
        g_free(address);
    }
    if (!connection) {
        error = failure ? failure->message : "no session bus";
        g_clear_error(&failure);
        return nullptr;
    }
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    std::unique_ptr<SniItem> item(new SniItem(listener, connection, serial));
    if (!item->start(error))
        return nullptr;
    return item;
}

bool SniItem::start(std::string& error)
{
    static const GDBusInterfaceVTable vtable = { onMethodCall, onGetProperty, nullptr, { nullptr } };
    GDBusInterfaceInfo* info = itemInterfaceInfo();
    GError* failure = nullptr;
    if (info)
        m_registration = g_dbus_connection_register_object(
            m_connection, itemPath, info, &vtable, this, nullptr, &failure);
    if (m_registration == 0) {
        error = failure ? failure->message : "the item could not be published";
        g_clear_error(&failure);
        return false;
    }
    // The well-known name tray hosts look for; without it the unique name serves.
    std::string name
        = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(m_serial);
    GVariant* reply
        = g_dbus_connection_call_sync(m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", name.c_str(), 4u /* do not queue */),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, busCallTimeout, nullptr, nullptr);
    guint32 result = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &result);
        g_variant_unref(reply);
    }
    m_busName = result == 1 ? name : std::string(g_dbus_connection_get_unique_name(m_connection));
    m_watch = g_bus_watch_name_on_connection(m_connection, watcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
        onWatcherAppeared, onWatcherVanished, this, nullptr);
    return true;
}

SniItem::~SniItem()
{
    g_cancellable_cancel(m_cancellable);
    if (m_watch)
        g_bus_unwatch_name(m_watch);
    if (m_registration)
        g_dbus_connection_unregister_object(m_connection, m_registration);
    // Closing drops the bus name, which tells the watcher the item is gone.
    g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
    g_object_unref(m_connection);
    g_object_unref(m_cancellable);
}

// --- contents ------------------------------------------------------------------------------------

void SniItem::emit(const char* signal)
{
    g_dbus_connection_emit_signal(m_connection, nullptr, itemPath, itemInterface, signal, nullptr, nullptr);
}

void SniItem::setTip(const std::string& title, const std::string& body)
{
    if (title == m_title && body == m_body)
        return;
    bool titleChanged = title != m_title;
    m_title = title;
    m_body = body;
    if (titleChanged)
        emit("NewTitle");
    emit("NewToolTip");
}

void SniItem::setIcon(const std::vector<RgbaImage>& images)
{
    m_images = images;
    emit("NewIcon");
}

// --- the watcher -------------------------------------------------------------------------------------

void SniItem::registerWithWatcher()
{
    g_dbus_connection_call(m_connection, watcherName, watcherPath, watcherName, "RegisterStatusNotifierItem",
        g_variant_new("(s)", m_busName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, busCallTimeout,
        m_cancellable, onRegistered, this);
}

void SniItem::onRegistered(GObject* source, GAsyncResult* result, gpointer data)
{
    GError* failure = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &failure);
    if (reply)
        g_variant_unref(reply);
    // Cancelled: the item is gone, and so is `data`.
    if (failure && g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        g_error_free(failure);
        return;
    }
    bool accepted = failure == nullptr;
    g_clear_error(&failure);
    SniItem* item = self(data);
    item->m_watched = accepted;
    item->m_listener.sniWatched(accepted);
}

void SniItem::onWatcherAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer data)
{
    self(data)->registerWithWatcher();
}

void SniItem::onWatcherVanished(GDBusConnection*, const gchar*, gpointer data)
{
    SniItem* item = self(data);
    item->m_watched = false;
    item->m_listener.sniWatched(false);
}

// --- the object ------------------------------------------------------------------------------------------

void SniItem::onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
    const gchar* methodName, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    Click click = Click::Primary;
    if (std::strcmp(methodName, "Activate") == 0) {
        click = Click::Primary;
    } else if (std::strcmp(methodName, "SecondaryActivate") == 0) {
        click = Click::Secondary;
    } else if (std::strcmp(methodName, "ContextMenu") == 0) {
        click = Click::Context;
    } else {
        // Scrolling means nothing to the icon.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        return;
    }
    gint32 x = 0;
    gint32 y = 0;
    g_variant_get(parameters, "(ii)", &x, &y);
    g_dbus_method_invocation_return_value(invocation, nullptr);
    self(data)->m_listener.sniClicked(click, Point { x, y });
}

GVariant* SniItem::onGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
    const gchar* propertyName, GError** error, gpointer data)
{
    SniItem* item = self(data);
    std::string name = propertyName;
    if (name == "Category")
        return g_variant_new_string("ApplicationStatus");
    if (name == "Id")
        return g_variant_new_string(("quorlin-" + std::to_string(item->m_serial)).c_str());
    if (name == "Title")
        return g_variant_new_string(item->m_title.c_str());
    if (name == "Status")
        return g_variant_new_string("Active");
    if (name == "WindowId")
        return g_variant_new_int32(0);
    if (name == "IconName" || name == "OverlayIconName" || name == "AttentionIconName")
        return g_variant_new_string("");
    if (name == "IconPixmap")
        return pixmaps(item->m_images);
    if (name == "ToolTip")
        return g_variant_new("(s@a(iiay)ss)", "", pixmaps({}), item->m_title.c_str(), item->m_body.c_str());
    if (name == "ItemIsMenu")
        return g_variant_new_boolean(FALSE);
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", propertyName);
    return nullptr;
}

} // namespace plat::gtk
