// The ICY reader's thread: connection, request, redirects, the decision and the body
// with its metadata blocks cut out; see icy_source.h. Every wait polls in short slices
// so that abort() frees the thread at once; every read is bounded in size and time.
#include "platform/media/vlc/icy_source.h"

#include "platform/media/media_url.h"
#include "platform/media/vlc/icy_protocol.h"
#include "platform/media/vlc/socket_wait.h"
#include "platform/media/vlc/vlc_media_player.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int maxRedirects = 5;
// Enough of the body to tell audio from a playlist or a page served under an audio type.
constexpr size_t sniffBytes = 16;
// How long libVLC may leave the pipe full before the stream counts as stalled.
constexpr auto readerStall = 60s;

// The request path of a split URL: its path and query, without the fragment.
std::string requestPath(const UrlParts& parts)
{
    std::string path = parts.rest.substr(0, parts.rest.find('#'));
    if (path.empty() || path.front() != '/')
        path = "/" + path;
    return path;
}

} // namespace

struct IcySource::Connection {
    int fd = -1;
    ~Connection()
    {
        if (fd >= 0)
            close(fd);
    }

    bool sendAll(const std::string& text, Clock::time_point deadline, const std::atomic<bool>& abort)
    {
        size_t sent = 0;
        while (sent < text.size()) {
            if (waitFor(fd, POLLOUT, deadline, abort) != Wait::Ready)
                return false;
            ssize_t count = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (count < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            if (count > 0)
                sent += static_cast<size_t>(count);
        }
        return true;
    }

    // Appends what arrives to `into` (at most `most` bytes). The count read, 0 at the
    // end of the stream, -1 when the wait ended otherwise (in `wait`).
    long receive(std::string& into, size_t most, Clock::time_point deadline, const std::atomic<bool>& abort,
        Wait& wait)
    {
        char buffer[16384];
        for (;;) {
            wait = waitFor(fd, POLLIN, deadline, abort);
            if (wait != Wait::Ready)
                return -1;
            ssize_t count = recv(fd, buffer, std::min(most, sizeof buffer), 0);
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

    // The body: chunked transfer and Content-Length undone.
    bool chunked = false;
    ChunkedDecoder decoder;
    int64_t remaining = -1; // bytes of the body still to come; -1: up to the end

    // Appends the body bytes of `raw` to `into`; false when the chunks are broken.
    bool decode(std::string_view raw, std::string& into)
    {
        if (chunked)
            return decoder.feed(raw, into);
        if (remaining >= 0) {
            raw = raw.substr(
                0, static_cast<size_t>(std::min<int64_t>(remaining, static_cast<int64_t>(raw.size()))));
            remaining -= static_cast<int64_t>(raw.size());
        }
        into.append(raw);
        return true;
    }
    bool bodyEnded() const { return chunked ? decoder.done() : remaining == 0; }

    // Appends the next body bytes to `into`. Their count, 0 at the end of the body, -1
    // when the wait ended otherwise (in `wait`), -2 when the chunks are broken.
    long receiveBody(
        std::string& into, Clock::time_point deadline, const std::atomic<bool>& abort, Wait& wait)
    {
        size_t before = into.size();
        std::string raw;
        while (into.size() == before) {
            if (bodyEnded())
                return 0;
            raw.clear();
            long count = receive(raw, 16384, deadline, abort, wait);
            if (count <= 0)
                return count;
            if (!decode(raw, into))
                return -2;
        }
        return static_cast<long>(into.size() - before);
    }
};

IcySource::IcySource(std::string url, std::string userAgent, Listener listener)
    : m_url(std::move(url))
    , m_userAgent(std::move(userAgent))
    , m_listener(std::move(listener))
{
}

IcySource::~IcySource()
{
    abort();
    if (m_thread.joinable())
        m_thread.join();
    if (m_writeFd >= 0)
        close(m_writeFd);
    if (m_readFd >= 0)
        close(m_readFd);
}

bool IcySource::start()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    m_readFd = ends[0];
    m_writeFd = ends[1];
    // Only the writer waits without blocking; libVLC reads the other end as it likes.
    fcntl(m_writeFd, F_SETFL, fcntl(m_writeFd, F_GETFL) | O_NONBLOCK);
    m_thread = std::thread([this] { run(); });
    return true;
}

void IcySource::abort() { m_abort = true; }

std::string IcySource::title() const
{
    std::lock_guard<std::mutex> lock(m_titleMutex);
    return m_title;
}

void IcySource::decide(Outcome outcome)
{
    m_outcome = outcome;
    if (!m_abort.load() && m_listener)
        m_listener(Event::Decided, EngineCondition::Opening);
}

void IcySource::fail(EngineCondition condition)
{
    // The reason goes first: the end of the pipe that follows only tells libVLC the
    // stream is over.
    if (!m_abort.load() && m_listener)
        m_listener(Event::Failed, condition);
}

void IcySource::run()
{
    // The whole exchange up to the first body bytes gets the player's no-audio time:
    // the player's watchdog ends a silent server before this does.
    Clock::time_point deadline = Clock::now() + noAudioTimeout;
    std::string url = m_url;
    for (int hop = 0; hop <= maxRedirects && !m_abort.load(); ++hop) {
        UrlParts parts;
        // Credentials in the address are libVLC's to handle.
        if (checkUrl(url, parts) != EngineCondition::Opening || parts.scheme != UrlScheme::Http
            || parts.authority.find('@') != std::string::npos)
            return decide(Outcome::Declined);
        Connection connection;
        connection.fd = connectTo(parts.host, parts.port > 0 ? parts.port : 80, deadline, m_abort);
        if (connection.fd < 0)
            return decide(Outcome::Declined);
        std::string request = "GET " + requestPath(parts) + " HTTP/1.0\r\nHost: " + parts.authority
            + "\r\nUser-Agent: " + m_userAgent
            + "\r\nAccept: */*\r\nIcy-MetaData: 1\r\nConnection: close\r\n\r\n";
        if (!connection.sendAll(request, deadline, m_abort))
            return decide(Outcome::Declined);

        std::string received;
        size_t headEnd = std::string::npos;
        size_t separator = 0;
        while (headEnd == std::string::npos) {
            if (received.size() >= maxHttpHead)
                return decide(Outcome::Declined);
            Wait wait = Wait::Ready;
            if (connection.receive(received, maxHttpHead - received.size(), deadline, m_abort, wait) <= 0)
                return decide(Outcome::Declined);
            headEnd = received.find("\r\n\r\n");
            separator = 4;
            if (headEnd == std::string::npos && (headEnd = received.find("\n\n")) != std::string::npos)
                separator = 2;
        }
        HttpHead head;
        if (!parseHttpHead(std::string_view(received).substr(0, headEnd), head))
            return decide(Outcome::Declined);

        bool redirect = head.status == 301 || head.status == 302 || head.status == 303 || head.status == 307
            || head.status == 308;
        if (redirect && !head.location.empty()) {
            url = resolveLocation(parts, head.location);
            continue;
        }
        if (head.status < 200 || head.status > 299)
            return decide(Outcome::Declined);
        connection.chunked = head.transferEncoding == "chunked";
        connection.remaining = connection.chunked ? -1 : head.contentLength;
        std::string body;
        if (!connection.decode(std::string_view(received).substr(headEnd + separator), body))
            return decide(Outcome::Declined);
        // A streaming server's head settles it, so libVLC sets its player up while the
        // first audio is on its way (Icecast sends it a few hundred milliseconds after
        // the head).
        bool settled = isStreamingAudioHead(head);
        while (!settled && body.size() < sniffBytes) {
            Wait wait = Wait::Ready;
            long count = connection.receiveBody(body, deadline, m_abort, wait);
            if (count == 0)
                break;
            if (count < 0)
                return decide(Outcome::Declined);
        }
        if (!settled
            && (body.empty() || !isAudioResponse(head, std::string_view(body).substr(0, sniffBytes))))
            return decide(Outcome::Declined);
        m_contentType = head.contentType;
        decide(Outcome::Audio);
        streamBody(connection, head.metaint, std::move(body));
        return;
    }
    decide(Outcome::Declined);
}

void IcySource::streamBody(Connection& connection, int64_t metaint, std::string pending)
{
    int64_t audioLeft = metaint; // audio bytes before the next length byte
    bool inBlock = false;
    size_t blockLeft = 0;
    std::string block;
    std::string audio;

    for (;;) {
        // Splits what arrived into audio and metadata blocks.
        audio.clear();
        size_t at = 0;
        while (at < pending.size()) {
            if (metaint == 0) {
                audio.append(pending, at);
                break;
            }
            if (inBlock) {
                size_t take = std::min(blockLeft, pending.size() - at);
                block.append(pending, at, take);
                at += take;
                blockLeft -= take;
                if (blockLeft == 0) {
                    inBlock = false;
                    audioLeft = metaint;
                    if (!takeMetadata(block))
                        return finishStream(EngineCondition::OpenFailed);
                }
            } else if (audioLeft == 0) {
                blockLeft = static_cast<unsigned char>(pending[at++]) * 16u;
                block.clear();
                if (blockLeft == 0)
                    audioLeft = metaint;
                else
                    inBlock = true;
            } else {
                size_t take = static_cast<size_t>(
                    std::min<int64_t>(audioLeft, static_cast<int64_t>(pending.size() - at)));
                audio.append(pending, at, take);
                at += take;
                audioLeft -= static_cast<int64_t>(take);
            }
        }
        if (!audio.empty() && !writeAudio(audio.data(), audio.size()))
            return finishStream(m_abort.load() ? EngineCondition::Stopped : EngineCondition::TimedOut);

        pending.clear();
        Wait wait = Wait::Ready;
        long count = connection.receiveBody(pending, Clock::now() + noAudioTimeout, m_abort, wait);
        if (count == 0)
            break;
        if (count == -2)
            return finishStream(EngineCondition::OpenFailed);
        if (count < 0) {
            if (wait == Wait::Aborted)
                return finishStream(EngineCondition::Stopped);
            return finishStream(
                wait == Wait::TimedOut ? EngineCondition::TimedOut : EngineCondition::ConnectFailed);
        }
    }
    // A stream that ends inside a metadata block was cut off in the middle of it.
    finishStream(inBlock ? EngineCondition::OpenFailed : EngineCondition::EndOfStream);
}

void IcySource::finishStream(EngineCondition condition)
{
    if (condition != EngineCondition::EndOfStream && condition != EngineCondition::Stopped)
        fail(condition);
    // libVLC reads the end of the stream.
    close(m_writeFd);
    m_writeFd = -1;
}

bool IcySource::writeAudio(const char* data, size_t size)
{
    Clock::time_point deadline = Clock::now() + readerStall;
    while (size > 0) {
        if (waitFor(m_writeFd, POLLOUT, deadline, m_abort) != Wait::Ready)
            return false;
        ssize_t count = write(m_writeFd, data, size);
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (count > 0) {
            data += count;
            size -= static_cast<size_t>(count);
        }
    }
    return true;
}

bool IcySource::takeMetadata(const std::string& block)
{
    std::string title;
    bool hasTitle = false;
    if (!parseIcyMetadata(block, title, hasTitle))
        return false;
    if (!hasTitle)
        return true;
    {
        std::lock_guard<std::mutex> lock(m_titleMutex);
        if (title == m_title)
            return true;
        m_title = std::move(title);
    }
    if (!m_abort.load() && m_listener)
        m_listener(Event::TitleChanged, EngineCondition::Opening);
    return true;
}

} // namespace plat
