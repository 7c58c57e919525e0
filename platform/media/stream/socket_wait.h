// Bounded, abortable socket waits and connections for the readers that talk to
// stations themselves (the HTTP reader, the RTSP reader's reachability check). Every
// wait polls in slices of 50 ms, so an abort frees the calling thread at once.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace plat {

using SocketClock = std::chrono::steady_clock;

enum class Wait { Ready, TimedOut, Aborted, Failed };

// Waits until the descriptor is ready for `events` (poll's POLLIN, POLLOUT), the
// deadline passes or `abort` is set.
Wait waitFor(int fd, short events, SocketClock::time_point deadline, const std::atomic<bool>& abort);

// Why a connection was not made.
enum class ConnectFailure {
    None,
    NoAddress, // the name does not resolve
    Refused, // every address refused or could not be reached
    TimedOut, // no answer before the deadline
    Aborted,
};

// Connects to host:port (an IPv6 address may come in brackets), trying each address
// the name gives; a non-blocking descriptor the caller closes, or -1 with the reason
// in `failure` (when given).
int connectTo(std::string host, int32_t port, SocketClock::time_point deadline,
    const std::atomic<bool>& abort, ConnectFailure* failure = nullptr);

} // namespace plat
