// MPRIS 2 over GDBus; see mpris_session.h.
//
// [SECTION] names and the interface description
// [SECTION] values of the properties
// [SECTION] the bus side: connection, name, object
// [SECTION] calls from the bus
// [SECTION] the session: handlers, update, announcements
#include "platform/desktop/mpris_session.h"

#include <cstring>
#include <gio/gio.h>
#include <unistd.h>
#include <utility>

namespace plat {

// --- [SECTION] names and the interface description ----------------------------------------

namespace {

constexpr const char* objectPath = "/org/mpris/MediaPlayer2";
constexpr const char* rootInterface = "org.mpris.MediaPlayer2";
constexpr const char* playerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char* namePrefix = "org.mpris.MediaPlayer2.";
constexpr gint busCallTimeout = 5000; // milliseconds

constexpr const char* introspection
    = "<node>"
      " <interface name='org.mpris.MediaPlayer2'>"
      "  <method name='Raise'/>"
      "  <method name='Quit'/>"
      "  <property name='CanQuit' type='b' access='read'/>"
      "  <property name='CanRaise' type='b' access='read'/>"
      "  <property name='HasTrackList' type='b' access='read'/>"
      "  <property name='Identity' type='s' access='read'/>"
      "  <property name='DesktopEntry' type='s' access='read'/>"
      "  <property name='SupportedUriSchemes' type='as' access='read'/>"
      "  <property name='SupportedMimeTypes' type='as' access='read'/>"
      " </interface>"
      " <interface name='org.mpris.MediaPlayer2.Player'>"
      "  <method name='Next'/>"
      "  <method name='Previous'/>"
      "  <method name='Pause'/>"
      "  <method name='PlayPause'/>"
      "  <method name='Stop'/>"
      "  <method name='Play'/>"
      "  <method name='Seek'><arg name='Offset' type='x' direction='in'/></method>"
      "  <method name='SetPosition'>"
      "   <arg name='TrackId' type='o' direction='in'/>"
      "   <arg name='Position' type='x' direction='in'/>"
      "  </method>"
      "  <method name='OpenUri'><arg name='Uri' type='s' direction='in'/></method>"
      "  <signal name='Seeked'><arg name='Position' type='x'/></signal>"
      "  <property name='PlaybackStatus' type='s' access='read'/>"
      "  <property name='Rate' type='d' access='read'/>"
      "  <property name='Metadata' type='a{sv}' access='read'/>"
      "  <property name='Volume' type='d' access='readwrite'/>"
      "  <property name='Position' type='x' access='read'/>"
      "  <property name='MinimumRate' type='d' access='read'/>"
      "  <property name='MaximumRate' type='d' access='read'/>"
      "  <property name='CanGoNext' type='b' access='read'/>"
      "  <property name='CanGoPrevious' type='b' access='read'/>"
      "  <property name='CanPlay' type='b' access='read'/>"
      "  <property name='CanPause' type='b' access='read'/>"
      "  <property name='CanSeek' type='b' access='read'/>"
      "  <property name='CanControl' type='b' access='read'/>"
      " </interface>"
      "</node>";

GDBusInterfaceInfo* interfaceInfo(const char* name)
{
    // Parsed once; lives as long as the process.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    return node ? g_dbus_node_info_lookup_interface(node, name) : nullptr;
}

// --- [SECTION] values of the properties -----------------------------------------------------

const char* statusName(PlaybackStatus status)
{
    switch (status) {
    case PlaybackStatus::Playing:
        return "Playing";
    case PlaybackStatus::Paused:
        return "Paused";
    case PlaybackStatus::Stopped:
        break;
    }
    return "Stopped";
}

// D-Bus strings must be UTF-8; a text that is not (it should never happen) goes out
// with its bad bytes replaced rather than failing the whole reply.
GVariant* text(const std::string& value)
{
    if (g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr))
        return g_variant_new_string(value.c_str());
    gchar* valid = g_utf8_make_valid(value.data(), static_cast<gssize>(value.size()));
    GVariant* result = g_variant_new_string(valid);
    g_free(valid);
    return result;
}

// The track: nothing before a station is chosen; else its id, title, album (only
// while the stream names its track) and address.
GVariant* metadata(const MediaSessionState& state)
{
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    if (!state.trackId.empty() && g_variant_is_object_path(state.trackId.c_str())) {
        g_variant_builder_add(
            &builder, "{sv}", "mpris:trackid", g_variant_new_object_path(state.trackId.c_str()));
        g_variant_builder_add(&builder, "{sv}", "xesam:title", text(state.title));
        if (!state.album.empty())
            g_variant_builder_add(&builder, "{sv}", "xesam:album", text(state.album));
        if (!state.url.empty())
            g_variant_builder_add(&builder, "{sv}", "xesam:url", text(state.url));
    }
    return g_variant_builder_end(&builder);
}

GVariant* noStrings() { return g_variant_new_strv(nullptr, 0); }

void run(const std::function<void()>& handler)
{
    if (handler)
        handler();
}

} // namespace

// --- [SECTION] the bus side: connection, name, object ---------------------------------------

struct MprisSession::Bus {
    GDBusConnection* connection = nullptr; // owned
    MprisIdentity identity;
    std::string busName;
    guint rootRegistration = 0;
    guint playerRegistration = 0;
    MediaSessionState state;
    MediaSessionHandlers handlers;

    ~Bus()
    {
        if (rootRegistration)
            g_dbus_connection_unregister_object(connection, rootRegistration);
        if (playerRegistration)
            g_dbus_connection_unregister_object(connection, playerRegistration);
        if (connection) {
            // Closing gives the name up, which tells the desktop the player is gone.
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
    }

    bool exportObject(std::string& error);
    bool takeName(std::string& error);
    uint32_t requestName(const std::string& name);
    void announce(GVariant* changed);

    static void onMethodCall(GDBusConnection* connection, const gchar* sender, const gchar* path,
        const gchar* interfaceName, const gchar* methodName, GVariant* parameters,
        GDBusMethodInvocation* invocation, gpointer data);
    static GVariant* onGetProperty(GDBusConnection* connection, const gchar* sender, const gchar* path,
        const gchar* interfaceName, const gchar* propertyName, GError** error, gpointer data);
    static gboolean onSetProperty(GDBusConnection* connection, const gchar* sender, const gchar* path,
        const gchar* interfaceName, const gchar* propertyName, GVariant* value, GError** error,
        gpointer data);
};

bool MprisSession::Bus::exportObject(std::string& error)
{
    static const GDBusInterfaceVTable vtable = { onMethodCall, onGetProperty, onSetProperty, { nullptr } };
    GDBusInterfaceInfo* root = interfaceInfo(rootInterface);
    GDBusInterfaceInfo* player = interfaceInfo(playerInterface);
    GError* failure = nullptr;
    if (root)
        rootRegistration = g_dbus_connection_register_object(
            connection, objectPath, root, &vtable, this, nullptr, &failure);
    if (rootRegistration && player)
        playerRegistration = g_dbus_connection_register_object(
            connection, objectPath, player, &vtable, this, nullptr, &failure);
    if (!rootRegistration || !playerRegistration) {
        error = failure ? failure->message : "the MPRIS object could not be exported";
        g_clear_error(&failure);
        return false;
    }
    return true;
}

// RequestName's answer: 1 the name is ours, 3 another connection has it, 0 no answer.
uint32_t MprisSession::Bus::requestName(const std::string& name)
{
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", name.c_str(), 4u /* do not queue */),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, busCallTimeout, nullptr, nullptr);
    guint32 result = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &result);
        g_variant_unref(reply);
    }
    return result;
}

bool MprisSession::Bus::takeName(std::string& error)
{
    std::string name = namePrefix + identity.busName;
    uint32_t result = requestName(name);
    if (result == 3) {
        // Another copy of the player has it: desktops list every
        // org.mpris.MediaPlayer2.<name>.instance<pid> as one more of the same player.
        name += ".instance" + std::to_string(getpid());
        result = requestName(name);
    }
    if (result != 1) {
        error = "the bus name " + name + " could not be taken";
        return false;
    }
    busName = name;
    return true;
}

void MprisSession::Bus::announce(GVariant* changed)
{
    g_dbus_connection_emit_signal(connection, nullptr, objectPath, "org.freedesktop.DBus.Properties",
        "PropertiesChanged", g_variant_new("(s@a{sv}@as)", playerInterface, changed, noStrings()), nullptr);
}

// --- [SECTION] calls from the bus -------------------------------------------------------------

void MprisSession::Bus::onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar* interfaceName,
    const gchar* methodName, GVariant*, GDBusMethodInvocation* invocation, gpointer data)
{
    Bus* bus = static_cast<Bus*>(data);
    const MediaSessionHandlers& h = bus->handlers;
    const std::function<void()>* handler = nullptr;
    std::string method = methodName;
    if (std::strcmp(interfaceName, rootInterface) == 0) {
        if (method == "Raise")
            handler = &h.raise;
        else if (method == "Quit")
            handler = &h.quit;
    } else if (method == "Next") {
        handler = &h.next;
    } else if (method == "Previous") {
        handler = &h.previous;
    } else if (method == "Pause") {
        handler = &h.pause;
    } else if (method == "PlayPause") {
        handler = &h.playPause;
    } else if (method == "Stop") {
        handler = &h.stop;
    } else if (method == "Play") {
        handler = &h.play;
    } else if (method == "OpenUri") {
        // No scheme is offered (SupportedUriSchemes is empty): the catalogue is the
        // only source of stations.
        g_dbus_method_invocation_return_error_literal(
            invocation, G_DBUS_ERROR, G_DBUS_ERROR_NOT_SUPPORTED, "opening addresses is not supported");
        return;
    }
    // Seek and SetPosition do nothing on a live stream (CanSeek is false).
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (handler)
        run(*handler);
}

GVariant* MprisSession::Bus::onGetProperty(GDBusConnection*, const gchar*, const gchar*,
    const gchar* interfaceName, const gchar* propertyName, GError** error, gpointer data)
{
    const Bus* bus = static_cast<const Bus*>(data);
    const MediaSessionState& s = bus->state;
    std::string name = propertyName;
    if (std::strcmp(interfaceName, rootInterface) == 0) {
        if (name == "CanQuit" || name == "CanRaise")
            return g_variant_new_boolean(TRUE);
        if (name == "HasTrackList")
            return g_variant_new_boolean(FALSE);
        if (name == "Identity")
            return text(bus->identity.identity);
        if (name == "DesktopEntry")
            return text(bus->identity.desktopEntry);
        if (name == "SupportedUriSchemes" || name == "SupportedMimeTypes")
            return noStrings();
    } else {
        if (name == "PlaybackStatus")
            return g_variant_new_string(statusName(s.playbackStatus));
        if (name == "Rate" || name == "MinimumRate" || name == "MaximumRate")
            return g_variant_new_double(1.0);
        if (name == "Metadata")
            return metadata(s);
        if (name == "Volume")
            return g_variant_new_double(s.volume);
        if (name == "Position")
            return g_variant_new_int64(0);
        if (name == "CanGoNext")
            return g_variant_new_boolean(s.canGoNext);
        if (name == "CanGoPrevious")
            return g_variant_new_boolean(s.canGoPrevious);
        if (name == "CanPlay" || name == "CanPause" || name == "CanControl")
            return g_variant_new_boolean(TRUE);
        if (name == "CanSeek")
            return g_variant_new_boolean(FALSE);
    }
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", propertyName);
    return nullptr;
}

gboolean MprisSession::Bus::onSetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
    const gchar* propertyName, GVariant* value, GError** error, gpointer data)
{
    Bus* bus = static_cast<Bus*>(data);
    if (std::strcmp(propertyName, "Volume") != 0) {
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_PROPERTY_READ_ONLY, "%s is read-only", propertyName);
        return FALSE;
    }
    // The new volume is announced when the application has applied it (update()).
    if (bus->handlers.setVolume)
        bus->handlers.setVolume(g_variant_get_double(value));
    return TRUE;
}

// --- [SECTION] the session: handlers, update, announcements --------------------------------------

MprisSession::MprisSession(std::unique_ptr<Bus> bus)
    : m_bus(std::move(bus))
{
}

MprisSession::~MprisSession() = default;

std::unique_ptr<MprisSession> MprisSession::connect(const MprisIdentity& identity, std::string& error)
{
    GError* failure = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    GDBusConnection* connection = nullptr;
    if (address) {
        // A connection of its own, so that its name and object go with the session.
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
    // A bus that goes away ends the session, not the player.
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    auto bus = std::make_unique<Bus>();
    bus->connection = connection;
    bus->identity = identity;
    // The object first: a desktop that sees the name appear asks for it at once.
    if (!bus->exportObject(error) || !bus->takeName(error))
        return nullptr;
    return std::unique_ptr<MprisSession>(new MprisSession(std::move(bus)));
}

void MprisSession::setHandlers(MediaSessionHandlers handlers) { m_bus->handlers = std::move(handlers); }

const MediaSessionState& MprisSession::state() const { return m_bus->state; }

const std::string& MprisSession::busName() const { return m_bus->busName; }

void MprisSession::update(const MediaSessionState& state)
{
    MediaSessionState& old = m_bus->state;
    if (state == old)
        return;
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    if (state.playbackStatus != old.playbackStatus)
        g_variant_builder_add(
            &changed, "{sv}", "PlaybackStatus", g_variant_new_string(statusName(state.playbackStatus)));
    if (state.trackId != old.trackId || state.title != old.title || state.album != old.album
        || state.url != old.url)
        g_variant_builder_add(&changed, "{sv}", "Metadata", metadata(state));
    if (state.canGoNext != old.canGoNext)
        g_variant_builder_add(&changed, "{sv}", "CanGoNext", g_variant_new_boolean(state.canGoNext));
    if (state.canGoPrevious != old.canGoPrevious)
        g_variant_builder_add(&changed, "{sv}", "CanGoPrevious", g_variant_new_boolean(state.canGoPrevious));
    if (state.volume != old.volume)
        g_variant_builder_add(&changed, "{sv}", "Volume", g_variant_new_double(state.volume));
    old = state;
    m_bus->announce(g_variant_builder_end(&changed));
}

} // namespace plat
