// One connection of the HTTP reader to a server: plain TCP for http:// (and the first
// answer of mmsh://), TLS through libcurl for https:// (libcurl only connects and
// shakes hands; the reader writes its own request and reads the answer, so libcurl
// follows nothing), and the body with chunked transfer and Content-Length undone.
// Every wait polls in slices, so an abort frees the reader's thread at once.
#pragma once

#include "platform/media/media_url.h"
#include "platform/media/play_state_table.h"
#include "platform/media/stream/icy_protocol.h"
#include "platform/media/stream/socket_wait.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace plat {

class HttpConnection {
public:
    HttpConnection() = default;
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Connects to the server of `parts` (https: with TLS, the certificate checked
    // against the system's authorities). Opening, or ConnectFailed, TimedOut or Stopped.
    EngineCondition open(
        const UrlParts& parts, SocketClock::time_point deadline, const std::atomic<bool>& abort);

    bool sendAll(const std::string& text, SocketClock::time_point deadline, const std::atomic<bool>& abort);

    // Appends what arrives to `into` (at most `most` bytes). The count read, 0 at the
    // end of the stream, -1 when the wait ended otherwise (in `wait`).
    long receive(std::string& into, size_t most, SocketClock::time_point deadline,
        const std::atomic<bool>& abort, Wait& wait);

    // Reads and parses the answer's head (at most maxHttpHead bytes; a bare LF ends lines
    // too): Ready with `head` and the bytes after it in `rest`; Failed when it is closed
    // early, too long or no HTTP head, else how the wait ended.
    Wait readHead(
        SocketClock::time_point deadline, const std::atomic<bool>& abort, HttpHead& head, std::string& rest);

    // The body: set from the head before the first body bytes are decoded.
    bool chunked = false;
    int64_t remaining = -1; // bytes of the body still to come; -1: up to the end

    // Appends the body bytes of `raw` to `into`; false when the chunks are broken.
    bool decode(std::string_view raw, std::string& into);
    bool bodyEnded() const { return chunked ? m_decoder.done() : remaining == 0; }

    // The kernel's smoothed round trip of the connection so far, in seconds; 0 when it
    // cannot tell.
    double roundTripSeconds() const;

    // Appends the next body bytes to `into`. Their count, 0 at the end of the body, -1
    // when the wait ended otherwise (in `wait`), -2 when the chunks are broken.
    long receiveBody(
        std::string& into, SocketClock::time_point deadline, const std::atomic<bool>& abort, Wait& wait);

private:
    int m_fd = -1;
    void* m_tls = nullptr; // libcurl's handle of a TLS connection; it owns m_fd then
    ChunkedDecoder m_decoder;
};

} // namespace plat
