// A private desktop for the GTK end-to-end tests: Xvfb on a display number it picks
// itself, the openbox window manager and a session bus of its own, all started here
// and stopped by their process ids. The tests' main starts one per process.
#pragma once

#include <string>
#include <sys/types.h>

namespace gtke2e {

class DisplaySession {
public:
    DisplaySession() = default;
    ~DisplaySession();
    DisplaySession(const DisplaySession&) = delete;
    DisplaySession& operator=(const DisplaySession&) = delete;

    // Starts everything and points DISPLAY and DBUS_SESSION_BUS_ADDRESS at it; every
    // wait is bounded. False, with the reason in `error`, when something did not come up.
    bool start(std::string& error);
    void stop();

    const std::string& display() const { return m_display; }
    const std::string& busAddress() const { return m_busAddress; }

private:
    pid_t m_server = 0;
    pid_t m_windowManager = 0;
    pid_t m_bus = 0;
    std::string m_folder;
    std::string m_display;
    std::string m_busAddress;
};

// Runs the command (no shell) with the session's environment and waits at most
// `timeoutMs`; its exit code, or -1 when it could not run or took too long (it is
// then killed). Standard output is kept in `output` when given.
int runCommand(const std::string& command, int timeoutMs, std::string* output = nullptr);

} // namespace gtke2e
