// Bounded socket waits and connections; see socket_wait.h.
#include "platform/media/stream/socket_wait.h"

#include <algorithm>
#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

using namespace std::chrono_literals;

// The longest single poll, and so about the longest an abort goes unnoticed.
constexpr auto slice = 50ms;

} // namespace

Wait waitFor(int fd, short events, SocketClock::time_point deadline, const std::atomic<bool>& abort)
{
    for (;;) {
        if (abort.load())
            return Wait::Aborted;
        SocketClock::time_point now = SocketClock::now();
        if (now >= deadline)
            return Wait::TimedOut;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // The cast drops fractions: 0.4 ms left would become 0 and make the loop spin, so it is
        // raised to 1; 20 ms stays 20, and 8 s is cut to 50.
        int timeout = static_cast<int>(std::clamp<std::chrono::milliseconds>(left, 1ms, slice).count());
        pollfd waiting { fd, events, 0 };
        int result = poll(&waiting, 1, timeout);
        // poll also reports errors and hang-ups nobody asked for, so Ready does not mean the
        // socket is healthy.
        if (result > 0)
            return Wait::Ready;
        // An interrupted poll goes round again; the deadline is a fixed point in time, so this
        // does not lengthen the wait.
        if (result < 0 && errno != EINTR)
            return Wait::Failed;
    }
}

int connectTo(std::string host, int32_t port, SocketClock::time_point deadline,
    const std::atomic<bool>& abort, ConnectFailure* failure)
{
    ConnectFailure reason = ConnectFailure::Refused;
    // getaddrinfo takes an IPv6 address without brackets: "[::1]" becomes "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        if (failure)
            *failure = ConnectFailure::NoAddress;
        return -1;
    }
    int connected = -1;
    // All addresses share one deadline: after one has used it up, a later one succeeds only if its
    // connect completes at once.
    for (addrinfo* address = found; address && connected < 0 && !abort.load(); address = address->ai_next) {
        int fd = socket(
            address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0)
            continue;
        bool ok = connect(fd, address->ai_addr, address->ai_addrlen) == 0;
        if (!ok && errno == EINPROGRESS) {
            Wait wait = waitFor(fd, POLLOUT, deadline, abort);
            if (wait == Wait::Ready) {
                // A failed connect makes the socket writable too; SO_ERROR tells the two apart.
                int error = 0;
                socklen_t length = sizeof error;
                ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            } else if (wait == Wait::TimedOut) {
                // This reason stays even if a later address refuses.
                reason = ConnectFailure::TimedOut;
            }
        }
        if (ok)
            connected = fd;
        else
            close(fd);
    }
    freeaddrinfo(found);
    // A connection made just before the abort is still handed to the caller, who must close it.
    if (abort.load() && connected < 0)
        reason = ConnectFailure::Aborted;
    if (failure)
        *failure = connected >= 0 ? ConnectFailure::None : reason;
    return connected;
}

} // namespace plat
