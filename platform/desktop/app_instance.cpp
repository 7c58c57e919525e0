// The application's name on the session bus; see app_instance.h.
#include "platform/desktop/app_instance.h"

#include <gio/gio.h>
#include <utility>

namespace plat {

namespace {

constexpr const char* applicationInterface = "org.freedesktop.Application";
// Bounds every call on the bus: a copy that hangs must not hang the next start.
constexpr int busCallTimeoutMs = 5000;

const char* const introspection = "<node>"
                                  "  <interface name='org.freedesktop.Application'>"
                                  "    <method name='Activate'>"
                                  "      <arg type='a{sv}' name='platform_data' direction='in'/>"
                                  "    </method>"
                                  "    <method name='Open'>"
                                  "      <arg type='as' name='uris' direction='in'/>"
                                  "      <arg type='a{sv}' name='platform_data' direction='in'/>"
                                  "    </method>"
                                  "    <method name='ActivateAction'>"
                                  "      <arg type='s' name='action_name' direction='in'/>"
                                  "      <arg type='av' name='parameter' direction='in'/>"
                                  "      <arg type='a{sv}' name='platform_data' direction='in'/>"
                                  "    </method>"
                                  "  </interface>"
                                  "</node>";

} // namespace

struct AppInstance::Bus {
    GDBusConnection* connection = nullptr;
    GDBusNodeInfo* node = nullptr;
    guint registration = 0;
    std::function<void()> onActivate;

    ~Bus()
    {
        if (registration)
            g_dbus_connection_unregister_object(connection, registration);
        if (node)
            g_dbus_node_info_unref(node);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
    }

    // Every method raises the window: a start with addresses (Open) or an action is
    // still a start of the player, and it takes nothing from the command line.
    static void onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
        GVariant*, GDBusMethodInvocation* invocation, gpointer data)
    {
        auto* bus = static_cast<Bus*>(data);
        if (bus->onActivate)
            bus->onActivate();
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
};

std::string applicationObjectPath(const std::string& appId)
{
    std::string path = "/" + appId;
    for (char& c : path)
        if (c == '.')
            c = '/';
        else if (c == '-')
            c = '_';
    return path;
}

AppInstance::AppInstance(std::unique_ptr<Bus> bus)
    : m_bus(std::move(bus))
{
}

AppInstance::~AppInstance() = default;

std::unique_ptr<AppInstance> AppInstance::claim(
    const std::string& appId, std::function<void()> onActivate, Role& role, std::string& error)
{
    role = Role::Alone;
    GError* failure = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    auto bus = std::make_unique<Bus>();
    if (address) {
        bus->connection = g_dbus_connection_new_for_address_sync(address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &failure);
        g_free(address);
    }
    if (!bus->connection) {
        error = failure ? failure->message : "no session bus";
        g_clear_error(&failure);
        return nullptr;
    }
    g_dbus_connection_set_exit_on_close(bus->connection, FALSE);
    const std::string path = applicationObjectPath(appId);
    // The object before the name: a copy that finds the name taken calls it at once.
    static const GDBusInterfaceVTable vtable = { Bus::onMethodCall, nullptr, nullptr, { nullptr } };
    bus->node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    GDBusInterfaceInfo* info
        = bus->node ? g_dbus_node_info_lookup_interface(bus->node, applicationInterface) : nullptr;
    if (info)
        bus->registration = g_dbus_connection_register_object(
            bus->connection, path.c_str(), info, &vtable, bus.get(), nullptr, nullptr);
    if (!bus->registration) {
        error = "the application object could not be exported";
        return nullptr;
    }
    GVariant* reply = g_dbus_connection_call_sync(bus->connection, "org.freedesktop.DBus",
        "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", appId.c_str(), 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, busCallTimeoutMs, nullptr, &failure);
    guint32 answer = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &answer);
        g_variant_unref(reply);
    }
    if (answer == 1) { // the primary owner
        bus->onActivate = std::move(onActivate);
        role = Role::First;
        return std::unique_ptr<AppInstance>(new AppInstance(std::move(bus)));
    }
    if (answer != 3) { // no answer: run alone rather than not at all
        error = failure ? failure->message : "the bus name " + appId + " could not be taken";
        g_clear_error(&failure);
        return nullptr;
    }
    // Another copy holds it.
    GVariantBuilder platformData;
    g_variant_builder_init(&platformData, G_VARIANT_TYPE("a{sv}"));
    reply = g_dbus_connection_call_sync(bus->connection, appId.c_str(), path.c_str(), applicationInterface,
        "Activate", g_variant_new("(a{sv})", &platformData), nullptr, G_DBUS_CALL_FLAGS_NONE,
        busCallTimeoutMs, nullptr, &failure);
    if (!reply) {
        error = std::string("the running copy did not answer: ") + (failure ? failure->message : "no reply");
        g_clear_error(&failure);
        role = Role::Alone;
        return nullptr;
    }
    g_variant_unref(reply);
    role = Role::Handed;
    return nullptr;
}

} // namespace plat
