// The stand-in watcher; see fake_watcher.h.
#include "tests/e2e/gtk/fake_watcher.h"

#include <cstdio>
#include <cstring>

namespace gtke2e {

namespace {

constexpr const char* introspection = "<node><interface name='org.kde.StatusNotifierWatcher'>"
                                      "<method name='RegisterStatusNotifierItem'>"
                                      "<arg name='service' type='s' direction='in'/></method>"
                                      "<method name='RegisterStatusNotifierHost'>"
                                      "<arg name='service' type='s' direction='in'/></method>"
                                      "</interface></node>";

} // namespace

FakeWatcher::~FakeWatcher()
{
    if (!m_connection)
        return;
    if (m_registration)
        g_dbus_connection_unregister_object(m_connection, m_registration);
    g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
    g_object_unref(m_connection);
}

bool FakeWatcher::start()
{
    static const GDBusInterfaceVTable vtable = { onMethodCall, nullptr, nullptr, { nullptr } };
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address || !node)
        return false;
    m_connection = g_dbus_connection_new_for_address_sync(address,
        GDBusConnectionFlags(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    if (!m_connection)
        return false;
    g_dbus_connection_set_exit_on_close(m_connection, FALSE);
    m_registration = g_dbus_connection_register_object(
        m_connection, "/StatusNotifierWatcher", node->interfaces[0], &vtable, this, nullptr, nullptr);
    GVariant* reply
        = g_dbus_connection_call_sync(m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 4u),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    guint32 result = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &result);
        g_variant_unref(reply);
    }
    return m_registration != 0 && result == 1;
}

void FakeWatcher::onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
    const gchar* methodName, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    FakeWatcher* watcher = static_cast<FakeWatcher*>(data);
    if (std::strcmp(methodName, "RegisterStatusNotifierItem") == 0) {
        const gchar* service = nullptr;
        g_variant_get(parameters, "(&s)", &service);
        watcher->m_registered.push_back(service);
        if (watcher->m_echo) {
            std::printf("registered %s\n", service);
            std::fflush(stdout);
        }
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

} // namespace gtke2e
