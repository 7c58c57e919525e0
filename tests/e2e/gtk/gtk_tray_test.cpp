// The tray icon on a real session bus: a StatusNotifierItem that registers with a
// watcher, serves its tooltip and pictures, and turns the host's clicks into the
// window's callback message; the XEmbed icon while no watcher takes it; and an icon
// kept in memory when there is no bus at all.
#include "platform/backend/gtk/gtk_tray.h"
#include "platform/core/input.h"
#include "platform/core/messages.h"
#include "platform/shell/icon.h"
#include "platform/shell/tray_icon.h"
#include "tests/e2e/gtk/fake_watcher.h"
#include "tests/e2e/gtk/gtk_test_fixture.h"
#include "tests/platform/icon_file_builder.h"

#include <cstdlib>
#include <gio/gio.h>
#include <memory>

namespace gtke2e {
namespace {

using namespace plat;
using Shown = gtk::GtkTray::Shown;

constexpr uint32_t trayMessage = WM_USER + 1;

class GtkTrayIcons : public GtkBackendTest {
protected:
    void SetUp() override
    {
        GtkBackendTest::SetUp();
        window = makeWindow(rectFromSize(50, 50, 300, 160));
        // Two pictures of known colours: 16 x 16 red, 32 x 32 half-transparent blue.
        std::vector<uint8_t> file = plattest::iconFile(1,
            { { 16, 16, 1, 32, plattest::dib32(16, 16, std::vector<uint32_t>(256, 0xFFFF0000u)) },
                { 32, 32, 1, 32, plattest::dib32(32, 32, std::vector<uint32_t>(1024, 0x800000FFu)) } });
        icon = createIconFromIcoBytes(file);
        ASSERT_NE(icon, 0u);
    }

    void TearDown() override
    {
        NotifyIconData data;
        data.window = window;
        data.id = 1;
        shellNotifyIcon(NIM_DELETE, data);
        destroyIcon(icon);
        GtkBackendTest::TearDown();
    }

    int32_t addIcon(const std::string& tip)
    {
        NotifyIconData data;
        data.window = window;
        data.id = 1;
        data.flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.callbackMessage = trayMessage;
        data.icon = icon;
        data.tip = tip;
        return shellNotifyIcon(NIM_ADD, data);
    }

    Shown shown() { return backend().tray().shownAs(window, 1); }

    Hwnd window = 0;
    Hicon icon = 0;
};

// A call from another connection, answered while the test keeps the loop running.
GVariant* call(GDBusConnection* connection, const std::string& destination, const char* path,
    const char* interfaceName, const char* method, GVariant* parameters)
{
    struct Answer {
        GVariant* reply = nullptr;
        bool done = false;
    } answer;
    g_dbus_connection_call(
        connection, destination.c_str(), path, interfaceName, method, parameters, nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            Answer* done = static_cast<Answer*>(data);
            done->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
            done->done = true;
        },
        &answer);
    GtkBackendTest::pumpUntil([&] { return answer.done; }, 6000);
    return answer.reply;
}

GVariant* property(GDBusConnection* connection, const std::string& item, const char* name)
{
    GVariant* reply = call(connection, item, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
    if (!reply)
        return nullptr;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

std::string stringProperty(GDBusConnection* connection, const std::string& item, const char* name)
{
    GVariant* value = property(connection, item, name);
    std::string text = value ? g_variant_get_string(value, nullptr) : "(none)";
    if (value)
        g_variant_unref(value);
    return text;
}

bool hasOwner(GDBusConnection* connection, const std::string& name)
{
    GVariant* reply = call(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name.c_str()));
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    return owned;
}

bool trayEventSeen(Hwnd window, uint32_t pointerMessage)
{
    for (const Recorded& entry : GtkBackendTest::messagesOf(trayMessage)) {
        if (entry.window == window && entry.wParam == 1
            && static_cast<uint32_t>(entry.lParam) == pointerMessage)
            return true;
    }
    return false;
}

TEST_F(GtkTrayIcons, StatusNotifierItemRegistersServesItsTipAndPicturesAndReportsClicks)
{
    FakeWatcher watcher;
    ASSERT_TRUE(watcher.start());
    ASSERT_EQ(addIcon("Quorlin在线广播电台\r\nradio.example"), 1);
    ASSERT_TRUE(pumpUntil([&] { return shown() == Shown::StatusNotifier; }));
    std::string item = backend().tray().busName(window, 1);
    ASSERT_EQ(watcher.registered(), std::vector<std::string> { item });
    GDBusConnection* host = watcher.connection();

    EXPECT_EQ(stringProperty(host, item, "Category"), "ApplicationStatus");
    EXPECT_EQ(stringProperty(host, item, "Status"), "Active");
    EXPECT_EQ(stringProperty(host, item, "Title"), utf8(u8"Quorlin在线广播电台"));
    GVariant* tip = property(host, item, "ToolTip");
    ASSERT_NE(tip, nullptr);
    const gchar* tipTitle = nullptr;
    const gchar* tipBody = nullptr;
    g_variant_get(tip, "(&s@a(iiay)&s&s)", nullptr, nullptr, &tipTitle, &tipBody);
    EXPECT_EQ(std::string(tipTitle), utf8(u8"Quorlin在线广播电台"));
    EXPECT_EQ(std::string(tipBody), "radio.example");
    g_variant_unref(tip);

    GVariant* pixmaps = property(host, item, "IconPixmap");
    ASSERT_NE(pixmaps, nullptr);
    ASSERT_EQ(g_variant_n_children(pixmaps), 2u);
    for (size_t i = 0; i < 2; ++i) {
        gint32 width = 0;
        gint32 height = 0;
        GVariant* bytes = nullptr;
        g_variant_get_child(pixmaps, i, "(ii@ay)", &width, &height, &bytes);
        gsize length = 0;
        const guint8* argb = static_cast<const guint8*>(g_variant_get_fixed_array(bytes, &length, 1));
        int32_t side = i == 0 ? 16 : 32;
        EXPECT_EQ(width, side);
        EXPECT_EQ(height, side);
        ASSERT_EQ(length, static_cast<gsize>(side * side * 4));
        // Alpha first, then red, green, blue.
        std::vector<guint8> first(argb, argb + 4);
        EXPECT_EQ(first,
            i == 0 ? (std::vector<guint8> { 0xFF, 0xFF, 0, 0 }) : (std::vector<guint8> { 0x80, 0, 0, 0xFF }));
        g_variant_unref(bytes);
    }
    g_variant_unref(pixmaps);

    // The host's right click: the callback message, with the pointer where it was.
    GVariant* reply = call(host, item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "ContextMenu",
        g_variant_new("(ii)", 600, 500));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
    EXPECT_TRUE(pumpUntil([&] { return trayEventSeen(window, WM_RBUTTONUP); }));
    EXPECT_EQ(getCursorPos(), (Point { 600, 500 }));
    reply = call(host, item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate",
        g_variant_new("(ii)", 610, 510));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
    EXPECT_TRUE(pumpUntil([&] { return trayEventSeen(window, WM_LBUTTONUP); }));

    // A new tip is announced and served.
    bool announced = false;
    guint subscription = g_dbus_connection_signal_subscribe(
        host, nullptr, "org.kde.StatusNotifierItem", "NewToolTip", "/StatusNotifierItem", nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
            gpointer data) { *static_cast<bool*>(data) = true; },
        &announced, nullptr);
    NotifyIconData change;
    change.window = window;
    change.id = 1;
    change.flags = NIF_TIP;
    change.tip = "Quorlin在线广播电台\r\n正在播放";
    ASSERT_EQ(shellNotifyIcon(NIM_MODIFY, change), 1);
    EXPECT_TRUE(pumpUntil([&] { return announced; }));
    g_dbus_connection_signal_unsubscribe(host, subscription);
    tip = property(host, item, "ToolTip");
    ASSERT_NE(tip, nullptr);
    g_variant_get(tip, "(&s@a(iiay)&s&s)", nullptr, nullptr, &tipTitle, &tipBody);
    EXPECT_EQ(std::string(tipBody), utf8(u8"正在播放"));
    g_variant_unref(tip);

    // Removed: the item leaves the bus.
    NotifyIconData removal;
    removal.window = window;
    removal.id = 1;
    ASSERT_EQ(shellNotifyIcon(NIM_DELETE, removal), 1);
    EXPECT_EQ(shown(), Shown::Absent);
    EXPECT_TRUE(pumpUntil([&] { return !hasOwner(host, item); }));
}

TEST_F(GtkTrayIcons, XEmbedIconStandsInWhileNoWatcherTakesTheItem)
{
    ASSERT_EQ(addIcon("Quorlin在线广播电台"), 1);
    EXPECT_TRUE(pumpUntil([&] { return shown() == Shown::StatusIcon; }));
    {
        // A watcher appears: the item registers and the stand-in goes.
        FakeWatcher watcher;
        ASSERT_TRUE(watcher.start());
        EXPECT_TRUE(pumpUntil([&] { return shown() == Shown::StatusNotifier; }));
        EXPECT_EQ(watcher.registered().size(), 1u);
    }
    // And it comes back when the watcher leaves.
    EXPECT_TRUE(pumpUntil([&] { return shown() == Shown::StatusIcon; }));
}

TEST_F(GtkTrayIcons, WithoutASessionBusTheIconIsKeptAndStillChangesAndGoes)
{
    std::string address = getenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorlin-bus", 1);
    EXPECT_EQ(addIcon("Quorlin在线广播电台"), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    EXPECT_EQ(shown(), Shown::StatusIcon);
    EXPECT_EQ(backend().tray().busName(window, 1), "");
    NotifyIconData change;
    change.window = window;
    change.id = 1;
    change.flags = NIF_TIP;
    change.tip = "x";
    EXPECT_EQ(shellNotifyIcon(NIM_MODIFY, change), 1);
    EXPECT_EQ(shellNotifyIcon(NIM_DELETE, change), 1);
    EXPECT_EQ(shown(), Shown::Absent);
}

TEST_F(GtkTrayIcons, SameIconTwiceIsRefusedAndUnknownOnesCannotChange)
{
    TrayIconData data;
    data.window = window;
    data.id = 9;
    EXPECT_EQ(backend().trayIcon(TrayOperation::Modify, data), 0);
    EXPECT_EQ(backend().trayIcon(TrayOperation::Delete, data), 0);
    EXPECT_EQ(backend().trayIcon(TrayOperation::Add, data), 1);
    EXPECT_EQ(backend().trayIcon(TrayOperation::Add, data), 0);
    EXPECT_EQ(backend().trayIcon(TrayOperation::Delete, data), 1);
}

} // namespace
} // namespace gtke2e
