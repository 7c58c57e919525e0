// The HTTP reader's connection; see http_connection.h.
#include "platform/media/stream/http_connection.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <curl/curl.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

using namespace std::chrono_literals;

void initialiseCurl()
{
    // Handles can be opened from several reader threads, and the global initialisation must have
    // finished before the first of them; call_once makes latecomers wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl asks this during the connection and the handshake; non-zero aborts them.
int onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // The pointer is the abort flag that open() registered as progress data; it is only read here.
    return static_cast<const std::atomic<bool>*>(data)->load() ? 1 : 0;
}

EngineCondition connectFailure(ConnectFailure failure)
{
    switch (failure) {
    case ConnectFailure::TimedOut:
        return EngineCondition::TimedOut;
    case ConnectFailure::Aborted:
        return EngineCondition::Stopped;
    default:
        return EngineCondition::ConnectFailed;
    }
}

} // namespace

// A TLS handle closes its own socket during cleanup, so m_fd is closed here only for plain TCP.
// Closing it in both cases could hit a descriptor that another thread has been given meanwhile.
HttpConnection::~HttpConnection()
{
    if (m_tls)
        curl_easy_cleanup(static_cast<CURL*>(m_tls));
    else if (m_fd >= 0)
        close(m_fd);
}

// Opening is the success value here. Call it once per object: a second call would overwrite m_fd
// or m_tls without releasing them.
EngineCondition HttpConnection::open(
    const UrlParts& parts, SocketClock::time_point deadline, const std::atomic<bool>& abort)
{
    if (parts.scheme != UrlScheme::Https) {
        ConnectFailure failure = ConnectFailure::None;
        m_fd = connectTo(parts.host, parts.port > 0 ? parts.port : 80, deadline, abort, &failure);
        return m_fd >= 0 ? EngineCondition::Opening : connectFailure(failure);
    }
    initialiseCurl();
    CURL* curl = curl_easy_init();
    if (!curl)
        return EngineCondition::ConnectFailed;
    // Kept in the member before any later return, so the destructor frees the handle on each
    // failure path too.
    m_tls = curl;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SocketClock::now());
    // A zero timeout would make libcurl use its own long default, so a spent deadline has to end
    // here. The cast truncates: 0.4 ms left counts as none.
    if (left <= 0ms)
        return EngineCondition::TimedOut;
    // Only the host and port: the credentials and the path are the reader's to send.
    std::string origin
        = "https://" + parts.host + (parts.port > 0 ? ":" + std::to_string(parts.port) : "") + "/";
    curl_easy_setopt(curl, CURLOPT_URL, origin.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // The transfer call returns once the handshake is done, and curl_easy_send and curl_easy_recv
    // can then be used on the handle.
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(left.count()));
    // Without this libcurl never calls onProgress, and an abort would go unseen until the connect
    // timeout.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
    CURLcode result = curl_easy_perform(curl);
    // The abort flag is asked first because a transfer stopped by onProgress returns an error code
    // of its own, which would otherwise be reported as ConnectFailed.
    if (result != CURLE_OK)
        return abort.load()                      ? EngineCondition::Stopped
            : result == CURLE_OPERATION_TIMEDOUT ? EngineCondition::TimedOut
                                                 : EngineCondition::ConnectFailed;
    // The socket is borrowed from the handle for polling and for roundTripSeconds(); bytes must
    // still go through libcurl, since the socket itself carries encrypted records.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD)
        return EngineCondition::ConnectFailed;
    m_fd = socket;
    return EngineCondition::Opening;
}

Wait HttpConnection::readHead(
    SocketClock::time_point deadline, const std::atomic<bool>& abort, HttpHead& head, std::string& rest)
{
    std::string received;
    size_t headEnd = std::string::npos;
    size_t separator = 0;
    Wait wait = Wait::Ready;
    while (headEnd == std::string::npos) {
        // Asking only for the room left keeps the head and any body bytes read with it within
        // maxHttpHead. A close leaves `wait` at Ready, so it is turned into Failed here.
        if (received.size() >= maxHttpHead
            || receive(received, maxHttpHead - received.size(), deadline, abort, wait) <= 0)
            return wait == Wait::Ready ? Wait::Failed : wait; // closed, or a head too long
        // The search covers everything received so far, so a blank line split over two reads is
        // still found, as when one ends in "\r\n" and the next starts with "\r\n".
        headEnd = received.find("\r\n\r\n");
        separator = 4;
        if (headEnd == std::string::npos && (headEnd = received.find("\n\n")) != std::string::npos)
            separator = 2;
    }
    if (!parseHttpHead(std::string_view(received).substr(0, headEnd), head))
        return Wait::Failed;
    // These bytes are still raw: they have to pass through decode() once `chunked` and `remaining`
    // are set from the head.
    rest = received.substr(headEnd + separator);
    return Wait::Ready;
}

double HttpConnection::roundTripSeconds() const
{
    tcp_info info {};
    socklen_t size = sizeof info;
    if (m_fd < 0 || getsockopt(m_fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return 0.0;
    // The kernel counts in microseconds: 45000 becomes 0.045.
    return info.tcpi_rtt / 1e6;
}

bool HttpConnection::sendAll(
    const std::string& text, SocketClock::time_point deadline, const std::atomic<bool>& abort)
{
    size_t sent = 0;
    while (sent < text.size()) {
        if (m_tls) {
            size_t count = 0;
            CURLcode result
                = curl_easy_send(static_cast<CURL*>(m_tls), text.data() + sent, text.size() - sent, &count);
            if (result == CURLE_OK) {
                sent += count;
                continue;
            }
            // CURLE_AGAIN means that the socket takes nothing now; the code below waits and then
            // offers the same unsent bytes again.
            if (result != CURLE_AGAIN)
                return false;
        }
        if (waitFor(m_fd, POLLOUT, deadline, abort) != Wait::Ready)
            return false;
        if (m_tls)
            continue;
        // With MSG_NOSIGNAL a connection closed by the server gives an error here instead of a
        // SIGPIPE that could end the process.
        ssize_t count = send(m_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (count > 0)
            sent += static_cast<size_t>(count);
    }
    return true;
}

long HttpConnection::receive(std::string& into, size_t most, SocketClock::time_point deadline,
    const std::atomic<bool>& abort, Wait& wait)
{
    char buffer[16384];
    for (;;) {
        if (m_tls) {
            // Decrypted bytes may wait inside the TLS layer: ask before polling.
            size_t count = 0;
            CURLcode result
                = curl_easy_recv(static_cast<CURL*>(m_tls), buffer, std::min(most, sizeof buffer), &count);
            // A count of 0 with CURLE_OK is the end of the stream, the same meaning as 0 from recv
            // below.
            if (result == CURLE_OK) {
                into.append(buffer, count);
                wait = Wait::Ready;
                return static_cast<long>(count);
            }
            if (result != CURLE_AGAIN) {
                wait = Wait::Failed;
                return -1;
            }
        }
        wait = waitFor(m_fd, POLLIN, deadline, abort);
        if (wait != Wait::Ready)
            return -1;
        // A readable socket may hold only part of a TLS record, so libcurl is asked again and may
        // send the loop back to waiting.
        if (m_tls)
            continue;
        ssize_t count = recv(m_fd, buffer, std::min(most, sizeof buffer), 0);
        if (count >= 0) {
            into.append(buffer, static_cast<size_t>(count));
            return count;
        }
        if (errno != EAGAIN && errno != EINTR) {
            wait = Wait::Failed;
            return -1;
        }
    }
}

bool HttpConnection::decode(std::string_view raw, std::string& into)
{
    if (chunked)
        return m_decoder.feed(raw, into);
    if (remaining >= 0) {
        // Bytes past the declared length are dropped: with 100 remaining and 150 in `raw`, 100 are
        // appended and `remaining` becomes 0, which makes bodyEnded() true.
        raw = raw.substr(
            0, static_cast<size_t>(std::min<int64_t>(remaining, static_cast<int64_t>(raw.size()))));
        remaining -= static_cast<int64_t>(raw.size());
    }
    into.append(raw);
    return true;
}

long HttpConnection::receiveBody(
    std::string& into, SocketClock::time_point deadline, const std::atomic<bool>& abort, Wait& wait)
{
    size_t before = into.size();
    std::string raw;
    // A read may bring only chunk framing and no body bytes. Looping until `into` grows keeps 0
    // free to mean the end.
    while (into.size() == before) {
        if (bodyEnded())
            return 0;
        raw.clear();
        long count = receive(raw, 16384, deadline, abort, wait);
        // A close before the declared length also returns 0; bodyEnded() is then still false.
        if (count <= 0)
            return count;
        if (!decode(raw, into))
            return -2;
    }
    return static_cast<long>(into.size() - before);
}

} // namespace plat
