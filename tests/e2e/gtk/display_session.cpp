// The tests' private desktop; see display_session.h.
#include "tests/e2e/gtk/display_session.h"

#include "tests/e2e/bounded_wait.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gtke2e {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::vector<std::string> words(const std::string& command)
{
    std::vector<std::string> result;
    std::istringstream stream(command);
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

// Starts the program; `keepFd` stays open in the child (-1: none), its output goes to
// `outputFd` (-1: /dev/null) and its errors to the file `errorLog` (empty: /dev/null).
pid_t spawn(
    const std::vector<std::string>& arguments, int keepFd, int outputFd, const std::string& errorLog = "")
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Whatever ends the tests (a crash, a time-out's kill) ends what they started.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    int null = open("/dev/null", O_RDWR);
    int errors = errorLog.empty() ? null : open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(outputFd >= 0 ? outputFd : null, 1);
    dup2(errors >= 0 ? errors : null, 2);
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Reads one line from the pipe within the time; empty when none came.
std::string readLine(int fd, int timeoutMs)
{
    std::string line;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        pollfd wait { fd, POLLIN, 0 };
        if (poll(&wait, 1, left > 0 ? left : 0) <= 0)
            break;
        char c = 0;
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return line;
        line += c;
    }
    return line;
}

void stopProcess(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    if (!e2e::waitUntil([&] { return waitpid(pid, &status, WNOHANG) != 0; }, 5s, 10ms)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = 0;
}

} // namespace

int runCommand(const std::string& command, int timeoutMs, std::string* output)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    pid_t pid = spawn(words(command), -1, pipeFds[1]);
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return -1;
    }
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    int status = 0;
    bool finished = false;
    while (!finished) {
        pollfd wait { pipeFds[0], POLLIN, 0 };
        if (poll(&wait, 1, 10) > 0) {
            char buffer[512];
            ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
            if (got > 0)
                text.append(buffer, static_cast<size_t>(got));
        }
        finished = waitpid(pid, &status, WNOHANG) == pid;
        if (!finished && Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(pipeFds[0]);
            return -1;
        }
    }
    // Whatever is left in the pipe after the exit.
    for (char buffer[512];;) {
        pollfd wait { pipeFds[0], POLLIN, 0 };
        if (poll(&wait, 1, 0) <= 0)
            break;
        ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    close(pipeFds[0]);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

DisplaySession::~DisplaySession() { stop(); }

bool DisplaySession::start(std::string& error)
{
    char folder[] = "/tmp/quorlin-gtk-e2e-XXXXXX";
    if (!mkdtemp(folder)) {
        error = std::string("no temporary folder: ") + std::strerror(errno);
        return false;
    }
    m_folder = folder;
    // Each session's programs keep their caches and settings to themselves, so sessions
    // running side by side do not meet in the user's folders.
    setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    setenv("XDG_CACHE_HOME", m_folder.c_str(), 1);
    setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    // Nothing of the accessibility bus or the desktop's settings daemon is wanted.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);

    // A display number of our own: Xvfb's own choice (-displayfd alone) races when
    // several sessions start at once (they share /tmp), so each session starts from a
    // number of its own and moves on when that one is taken (Xvfb then exits at once).
    std::string number;
    for (int attempt = 0; attempt < 20 && number.empty(); ++attempt) {
        int candidate = 100 + static_cast<int>((getpid() + attempt * 101) % 800);
        int displayPipe[2];
        if (pipe(displayPipe) != 0) {
            error = "no pipe";
            return false;
        }
        m_server
            = spawn({ "Xvfb", ":" + std::to_string(candidate), "-displayfd", std::to_string(displayPipe[1]),
                        "-screen", "0", "1280x800x24", "-nolisten", "tcp" },
                displayPipe[1], -1, m_folder + "/xvfb.log");
        close(displayPipe[1]);
        number = readLine(displayPipe[0], 10000);
        close(displayPipe[0]);
        if (number.empty())
            stopProcess(m_server);
    }
    if (number.empty()) {
        error = "Xvfb did not start (see " + m_folder + "/xvfb.log)";
        m_folder.clear(); // kept for a look
        return false;
    }
    m_display = ":" + number;
    setenv("DISPLAY", m_display.c_str(), 1);

    // A loaded machine may take a while; a window manager that died is started again.
    bool managed = false;
    auto deadline = Clock::now() + std::chrono::seconds(20);
    for (int start = 0; start < 3 && !managed; ++start) {
        m_windowManager = spawn({ "openbox", "--sm-disable" }, -1, -1, m_folder + "/openbox.log");
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        e2e::waitUntil(
            [&] {
                managed = runCommand("xdotool get_num_desktops", 2000) == 0;
                int status = 0;
                if (!managed && waitpid(m_windowManager, &status, WNOHANG) == m_windowManager) {
                    m_windowManager = 0; // died: the next start
                    return true;
                }
                return managed;
            },
            std::max(left, 0ms), 50ms);
    }
    if (!managed) {
        error = "openbox did not take the display " + m_display + " (see " + m_folder + "/openbox.log)";
        m_folder.clear(); // kept for a look
        return false;
    }

    int busPipe[2];
    if (pipe(busPipe) != 0) {
        error = "no pipe";
        return false;
    }
    std::string address = "unix:path=" + m_folder + "/bus";
    m_bus = spawn({ "dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address,
                      "--print-address=" + std::to_string(busPipe[1]) },
        busPipe[1], -1);
    close(busPipe[1]);
    m_busAddress = readLine(busPipe[0], 10000);
    close(busPipe[0]);
    if (m_busAddress.empty()) {
        error = "dbus-daemon did not start";
        return false;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.c_str(), 1);
    return true;
}

void DisplaySession::stop()
{
    stopProcess(m_bus);
    stopProcess(m_windowManager);
    stopProcess(m_server);
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        m_folder.clear();
    }
}

} // namespace gtke2e
