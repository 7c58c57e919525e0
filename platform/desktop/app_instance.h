// One copy of the player per desktop session: the first copy owns the application's
// well-known name on the session bus and serves org.freedesktop.Application's
// Activate on it; a later copy finds the name taken, asks the owner to activate (raise
// its window) and ends. Without a session bus every copy runs on its own. Its calls
// arrive on GLib's default main context (the GTK backend's wait). UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plat {

class AppInstance {
public:
    enum class Role {
        First, // the name is ours: this copy runs, and activations reach `onActivate`
        Handed, // another copy holds it and was asked to activate: this copy ends
        Alone, // no session bus, or no answer from it: this copy runs on its own
    };

    // Claims `appId` ("org.example.quorlin.radio"; its object is /org/example/quorlin/radio).
    // `onActivate` runs on each later start (it should only post a message). Sets
    // `role`; the result holds the name while it lives (null unless First).
    static std::unique_ptr<AppInstance> claim(
        const std::string& appId, std::function<void()> onActivate, Role& role, std::string& error);
    ~AppInstance();
    AppInstance(const AppInstance&) = delete;
    AppInstance& operator=(const AppInstance&) = delete;

    struct Bus; // the GDBus side, defined in the .cpp

private:
    explicit AppInstance(std::unique_ptr<Bus> bus);
    std::unique_ptr<Bus> m_bus;
};

// The object path of an application id: "/" and its dots as slashes.
std::string applicationObjectPath(const std::string& appId);

} // namespace plat
