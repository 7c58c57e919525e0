// A stand-in for the desktop's StatusNotifierWatcher: owns org.kde.StatusNotifierWatcher
// on the session bus and records the items that register. The GTK tests run it in
// process; `e2e_gtk --sni-watcher` runs it alone for the demo's test script.
#pragma once

#include <gio/gio.h>
#include <string>
#include <vector>

namespace gtke2e {

class FakeWatcher {
public:
    FakeWatcher() = default;
    ~FakeWatcher();
    FakeWatcher(const FakeWatcher&) = delete;
    FakeWatcher& operator=(const FakeWatcher&) = delete;

    // Connects and takes the name; false when either failed.
    bool start();
    // The bus names (or paths) items registered with, in order.
    const std::vector<std::string>& registered() const { return m_registered; }
    // Prints each registration on standard output as it comes.
    void setEcho(bool echo) { m_echo = echo; }
    GDBusConnection* connection() const { return m_connection; }

private:
    static void onMethodCall(GDBusConnection* connection, const gchar* sender, const gchar* objectPath,
        const gchar* interfaceName, const gchar* methodName, GVariant* parameters,
        GDBusMethodInvocation* invocation, gpointer self);

    GDBusConnection* m_connection = nullptr;
    guint m_registration = 0;
    std::vector<std::string> m_registered;
    bool m_echo = false;
};

} // namespace gtke2e
