// The MPRIS session on a real session bus (the test runs under dbus-run-session): what
// a desktop reads of it, which handler each call from the bus reaches and when, the
// volume a desktop sets, the PropertiesChanged announcements (only what changed), the
// name of a second copy, and the name given up at the end. The client is a second bus
// connection of this process; its calls are asynchronous and the test iterates GLib's
// default main context for both sides, each wait bounded.
#include "platform/desktop/mpris_session.h"
#include "tests/e2e/bounded_wait.h"

#include <chrono>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* path = "/org/mpris/MediaPlayer2";
constexpr const char* rootInterface = "org.mpris.MediaPlayer2";
constexpr const char* playerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char* busName = "org.mpris.MediaPlayer2.quorlin-test";

// Narrow literals of our sources are GBK bytes; what goes over the bus is UTF-8.
std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// Iterates the default main context until `done` or the time is up.
template <typename Done> bool iterateUntil(Done done, std::chrono::milliseconds limit = 5000ms)
{
    return e2e::waitUntil(
        [&] {
            if (done())
                return true;
            g_main_context_iteration(nullptr, FALSE);
            return false;
        },
        limit, std::chrono::milliseconds(1));
}

struct Reply {
    bool done = false;
    GVariant* value = nullptr; // owned
    std::string error;
};

void onReply(GObject* source, GAsyncResult* result, gpointer data)
{
    auto* reply = static_cast<Reply*>(data);
    GError* failure = nullptr;
    reply->value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &failure);
    if (failure) {
        reply->error = failure->message;
        g_error_free(failure);
    }
    reply->done = true;
}

// Every PropertiesChanged of the player interface: the names of the changed properties
// with their values printed.
struct Announcement {
    std::map<std::string, std::string> changed;
};

void onSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
    gpointer data)
{
    const gchar* interfaceName = nullptr;
    GVariant* changed = nullptr;
    GVariant* invalidated = nullptr;
    g_variant_get(parameters, "(&s@a{sv}@as)", &interfaceName, &changed, &invalidated);
    Announcement announcement;
    GVariantIter iter;
    g_variant_iter_init(&iter, changed);
    const gchar* name = nullptr;
    GVariant* value = nullptr;
    while (g_variant_iter_next(&iter, "{&sv}", &name, &value)) {
        gchar* printed = g_variant_print(value, FALSE);
        announcement.changed[name] = printed;
        g_free(printed);
        g_variant_unref(value);
    }
    g_variant_unref(changed);
    g_variant_unref(invalidated);
    if (std::string(interfaceName) == playerInterface)
        static_cast<std::vector<Announcement>*>(data)->push_back(announcement);
}

class MprisSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        session = plat::MprisSession::connect({ "quorlin-test", "Quorlin Test", "quorlin-radio" }, error);
        ASSERT_TRUE(session) << error;
        plat::MediaSessionHandlers handlers;
        handlers.next = [this] { calls.push_back("next"); };
        handlers.previous = [this] { calls.push_back("previous"); };
        handlers.playPause = [this] { calls.push_back("playPause"); };
        handlers.play = [this] { calls.push_back("play"); };
        handlers.pause = [this] { calls.push_back("pause"); };
        handlers.stop = [this] { calls.push_back("stop"); };
        handlers.raise = [this] { calls.push_back("raise"); };
        handlers.quit = [this] { calls.push_back("quit"); };
        handlers.setVolume = [this](double v) { volumes.push_back(v); };
        session->setHandlers(handlers);

        GError* failure = nullptr;
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
        ASSERT_NE(address, nullptr);
        client = g_dbus_connection_new_for_address_sync(address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &failure);
        g_free(address);
        ASSERT_NE(client, nullptr) << (failure ? failure->message : "");
        subscription = g_dbus_connection_signal_subscribe(client, nullptr, "org.freedesktop.DBus.Properties",
            "PropertiesChanged", path, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, onSignal, &announcements, nullptr);
    }
    void TearDown() override
    {
        session.reset();
        if (client) {
            g_dbus_connection_signal_unsubscribe(client, subscription);
            g_dbus_connection_close_sync(client, nullptr, nullptr);
            g_object_unref(client);
        }
    }

    // A call to `destination`, its reply waited for while both sides are served. The
    // reply (owned by the caller) or null with the error in `error`.
    GVariant* call(const char* destination, const char* objectPath, const char* interfaceName,
        const char* method, GVariant* parameters, std::string* error = nullptr)
    {
        Reply reply;
        g_dbus_connection_call(client, destination, objectPath, interfaceName, method, parameters, nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, onReply, &reply);
        EXPECT_TRUE(iterateUntil([&] { return reply.done; })) << method << " got no reply";
        if (error)
            *error = reply.error;
        return reply.value;
    }
    GVariant* callPlayer(const char* interfaceName, const char* method, GVariant* parameters = nullptr,
        std::string* error = nullptr)
    {
        return call(session->busName().c_str(), path, interfaceName, method, parameters, error);
    }
    // A property as printed by GLib ("'Stopped'", "true", "0.5", ...).
    std::string property(const char* interfaceName, const char* name)
    {
        GVariant* reply = callPlayer(
            "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", interfaceName, name));
        if (!reply)
            return "<none>";
        GVariant* value = nullptr;
        g_variant_get(reply, "(v)", &value);
        gchar* printed = g_variant_print(value, FALSE);
        std::string text = printed;
        g_free(printed);
        g_variant_unref(value);
        g_variant_unref(reply);
        return text;
    }
    bool nameHasOwner(const std::string& name)
    {
        GVariant* reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", name.c_str()));
        gboolean owned = FALSE;
        if (reply) {
            g_variant_get(reply, "(b)", &owned);
            g_variant_unref(reply);
        }
        return owned;
    }
    // Every announcement made so far has arrived once a later call is answered: the
    // bus keeps the order of one sender's messages.
    std::vector<Announcement> announcementsNow()
    {
        property(playerInterface, "PlaybackStatus");
        std::vector<Announcement> taken;
        taken.swap(announcements);
        return taken;
    }

    static plat::MediaSessionState stationState()
    {
        plat::MediaSessionState state;
        state.playbackStatus = plat::PlaybackStatus::Playing;
        state.trackId = "/org/quorlin/radio/station/31";
        state.title = "CRI Round the Clock";
        state.url = "http://192.0.2.21/fm/criround.mp3";
        state.canGoNext = true;
        state.canGoPrevious = true;
        state.volume = 0.5;
        return state;
    }

    std::unique_ptr<plat::MprisSession> session;
    GDBusConnection* client = nullptr;
    guint subscription = 0;
    std::vector<std::string> calls;
    std::vector<double> volumes;
    std::vector<Announcement> announcements;
};

TEST_F(MprisSessionTest, OwnsItsNameAndDescribesThePlayer)
{
    EXPECT_EQ(session->busName(), busName);
    EXPECT_TRUE(nameHasOwner(busName));
    struct Case {
        const char* interfaceName;
        const char* name;
        std::string value;
    };
    const Case cases[] = {
        { rootInterface, "Identity", "'Quorlin Test'" },
        { rootInterface, "DesktopEntry", "'quorlin-radio'" },
        { rootInterface, "CanQuit", "true" },
        { rootInterface, "CanRaise", "true" },
        { rootInterface, "HasTrackList", "false" },
        { rootInterface, "SupportedUriSchemes", "[]" },
        { playerInterface, "PlaybackStatus", "'Stopped'" },
        { playerInterface, "Metadata", "{}" },
        { playerInterface, "Volume", "0.5" },
        { playerInterface, "CanGoNext", "false" },
        { playerInterface, "CanGoPrevious", "false" },
        { playerInterface, "CanPlay", "true" },
        { playerInterface, "CanPause", "true" },
        { playerInterface, "CanSeek", "false" },
        { playerInterface, "CanControl", "true" },
        { playerInterface, "Rate", "1.0" },
        { playerInterface, "Position", "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(property(c.interfaceName, c.name), c.value);
    }
}

TEST_F(MprisSessionTest, PublishesTheStateItIsGiven)
{
    plat::MediaSessionState state = stationState();
    session->update(state);
    EXPECT_EQ(property(playerInterface, "PlaybackStatus"), "'Playing'");
    EXPECT_EQ(property(playerInterface, "Metadata"),
        "{'mpris:trackid': <objectpath '/org/quorlin/radio/station/31'>, 'xesam:title': <'CRI Round the "
        "Clock'>, "
        "'xesam:url': <'http://192.0.2.21/fm/criround.mp3'>}");
    EXPECT_EQ(property(playerInterface, "CanGoNext"), "true");

    // The stream named its track: the track is the title, the station the album.
    state.title = utf8(u8"爵士时光 – Jazz Hour");
    state.album = "CRI Round the Clock";
    state.playbackStatus = plat::PlaybackStatus::Paused;
    state.volume = 0.3;
    session->update(state);
    EXPECT_EQ(property(playerInterface, "Metadata"),
        utf8(u8"{'mpris:trackid': <objectpath '/org/quorlin/radio/station/31'>, 'xesam:title': <'爵士时光 – "
             u8"Jazz Hour'>, 'xesam:album': <'CRI Round the Clock'>, 'xesam:url': "
             u8"<'http://192.0.2.21/fm/criround.mp3'>}"));
    EXPECT_EQ(property(playerInterface, "PlaybackStatus"), "'Paused'");
    EXPECT_EQ(property(playerInterface, "Volume"), "0.29999999999999999");
}

TEST_F(MprisSessionTest, TextThatIsNoUtf8GoesOutRepairedNotRefused)
{
    plat::MediaSessionState state = stationState();
    state.title = "\xCD\xED news"; // GBK bytes that slipped through
    session->update(state);
    std::string metadata = property(playerInterface, "Metadata");
    EXPECT_NE(metadata.find("news"), std::string::npos) << metadata;
}

TEST_F(MprisSessionTest, EachCallReachesItsHandlerOnceTheContextRuns)
{
    struct Case {
        const char* interfaceName;
        const char* method;
        const char* handler;
    };
    const Case cases[] = {
        { playerInterface, "Next", "next" },
        { playerInterface, "Previous", "previous" },
        { playerInterface, "PlayPause", "playPause" },
        { playerInterface, "Play", "play" },
        { playerInterface, "Pause", "pause" },
        { playerInterface, "Stop", "stop" },
        { rootInterface, "Raise", "raise" },
        { rootInterface, "Quit", "quit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        calls.clear();
        GVariant* reply = callPlayer(c.interfaceName, c.method);
        ASSERT_NE(reply, nullptr);
        g_variant_unref(reply);
        EXPECT_EQ(calls, (std::vector<std::string> { c.handler }));
    }
    // A live stream: seeking is answered and does nothing.
    calls.clear();
    GVariant* reply = callPlayer(playerInterface, "Seek", g_variant_new("(x)", gint64(5000000)));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MprisSessionTest, OpeningAnAddressIsRefused)
{
    std::string error;
    GVariant* reply
        = callPlayer(playerInterface, "OpenUri", g_variant_new("(s)", "http://192.0.2.9/x.mp3"), &error);
    EXPECT_EQ(reply, nullptr);
    EXPECT_NE(error.find("NotSupported"), std::string::npos) << error;
    EXPECT_TRUE(calls.empty());
}

TEST_F(MprisSessionTest, VolumeIsAskedOfTheHandlerAndShownWhenApplied)
{
    GVariant* reply = callPlayer("org.freedesktop.DBus.Properties", "Set",
        g_variant_new("(ssv)", playerInterface, "Volume", g_variant_new_double(0.3)));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
    EXPECT_EQ(volumes, (std::vector<double> { 0.3 }));
    EXPECT_EQ(property(playerInterface, "Volume"), "0.5") << "not before the player applied it";

    plat::MediaSessionState state = session->state();
    state.volume = 0.3;
    session->update(state);
    EXPECT_EQ(property(playerInterface, "Volume"), "0.29999999999999999");

    std::string error;
    reply = callPlayer("org.freedesktop.DBus.Properties", "Set",
        g_variant_new("(ssv)", playerInterface, "PlaybackStatus", g_variant_new_string("Playing")), &error);
    EXPECT_EQ(reply, nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(MprisSessionTest, AnnouncesOnlyWhatChanged)
{
    announcementsNow();
    plat::MediaSessionState state = stationState();
    session->update(state);
    std::vector<Announcement> first = announcementsNow();
    ASSERT_EQ(first.size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, value] : first[0].changed)
        names.push_back(name);
    EXPECT_EQ(
        names, (std::vector<std::string> { "CanGoNext", "CanGoPrevious", "Metadata", "PlaybackStatus" }));
    EXPECT_EQ(first[0].changed["PlaybackStatus"], "'Playing'");

    session->update(state);
    EXPECT_TRUE(announcementsNow().empty()) << "the same state again";

    struct Case {
        const char* name;
        void (*change)(plat::MediaSessionState&);
        const char* announced;
    };
    const Case cases[] = {
        { "volume", [](plat::MediaSessionState& s) { s.volume = 0.3; }, "Volume" },
        { "title", [](plat::MediaSessionState& s) { s.title = "Jazz Hour"; }, "Metadata" },
        { "album", [](plat::MediaSessionState& s) { s.album = "CRI"; }, "Metadata" },
        { "status", [](plat::MediaSessionState& s) { s.playbackStatus = plat::PlaybackStatus::Stopped; },
            "PlaybackStatus" },
        { "last station", [](plat::MediaSessionState& s) { s.canGoNext = false; }, "CanGoNext" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(state);
        session->update(state);
        std::vector<Announcement> now = announcementsNow();
        ASSERT_EQ(now.size(), 1u);
        ASSERT_EQ(now[0].changed.size(), 1u);
        EXPECT_EQ(now[0].changed.begin()->first, c.announced);
    }
}

TEST_F(MprisSessionTest, ASecondCopyTakesAnInstanceName)
{
    std::string error;
    std::unique_ptr<plat::MprisSession> second
        = plat::MprisSession::connect({ "quorlin-test", "Quorlin Test", "quorlin-radio" }, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->busName(), std::string(busName) + ".instance" + std::to_string(getpid()));
    EXPECT_TRUE(nameHasOwner(second->busName()));
    std::string name = second->busName();
    second.reset();
    EXPECT_TRUE(iterateUntil([&] { return !nameHasOwner(name); }));
    EXPECT_TRUE(nameHasOwner(busName));
}

TEST_F(MprisSessionTest, TheNameGoesWithTheSession)
{
    session.reset();
    EXPECT_TRUE(iterateUntil([&] { return !nameHasOwner(busName); }));
}

TEST(MprisWithoutBus, NoSessionBusGivesNoSessionAndAReason)
{
    const char* saved = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string kept = saved ? saved : "";
    g_setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorlin-bus", TRUE);
    std::string error;
    std::unique_ptr<plat::MprisSession> session
        = plat::MprisSession::connect({ "quorlin-test", "Quorlin Test", "quorlin-radio" }, error);
    EXPECT_FALSE(session);
    EXPECT_FALSE(error.empty());
    g_setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), TRUE);
}

} // namespace
