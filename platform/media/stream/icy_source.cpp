// The HTTP reader's thread: connection, request, redirects, the decision and the body
// with its metadata blocks cut out; see icy_source.h. Every wait polls in short slices
// so that abort() frees the thread at once; every read is bounded in size and time.
#include "platform/media/stream/icy_source.h"

#include "platform/media/media_url.h"
#include "platform/media/playlist_entries.h"
#include "platform/media/stream/http_connection.h"
#include "platform/media/stream/http_request.h"
#include "platform/media/stream/icy_protocol.h"
#include "platform/media/stream/media_engine.h"
#include "platform/media/stream/mmsh_protocol.h"
#include "platform/media/stream/socket_wait.h"
#include "platform/media/stream/stream_cushion.h"
#include "platform/media/stream/stream_media_player.h"
#include "platform/media/stream/stream_retry.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace plat {

namespace {

// The start hold of an MMS stream: the link's (startCushionFor), and at least a third of
// a packet's audio. On loopback VLC's server sent the second packet about 300 ms after
// the first, whose 342 ms decoded to about 234 ms: a start on the first packet was
// followed by a gap of 60 to 90 ms in every run (bench/network_compare.py).
double mmsStartHold(double roundTripSeconds, uint32_t packetMilliseconds)
{
    return std::max(startCushionFor(roundTripSeconds), packetMilliseconds / 3000.0);
}

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Enough of the body to tell audio from a playlist or a page served under an audio type.
constexpr size_t sniffBytes = 16;
// What an MMS-over-HTTP client calls itself: a server sends its stream the MMS way only
// to a player agent it knows.
constexpr const char* mmshAgent = "NSPlayer/7.10.0.3059";
// The most of an MMS stream's ASF header read before the stream is handed off instead.
constexpr size_t maxAsfHeader = 256 * 1024;
// A data packet longer than this is no packet of a stream we pad.
constexpr uint32_t maxAsfPacket = 65536;

std::string requestFor(const UrlParts& parts, const std::string& userAgent, bool mmshPlay = false)
{
    const std::string request = httpRequestHead(parts);
    if (parts.scheme == UrlScheme::Mmsh && mmshPlay)
        return request + "User-Agent: " + mmshAgent + "\r\nAccept: */*\r\n" + mmshPlayPragmas()
            + "Connection: close\r\n\r\n";
    if (parts.scheme == UrlScheme::Mmsh)
        return request + "User-Agent: " + mmshAgent
            + "\r\nAccept: */*\r\nPragma: no-cache,rate=1.000000,stream-time=0,stream-offset=0:0,"
              "request-context=1,max-duration=0\r\nConnection: close\r\n\r\n";
    return request + "User-Agent: " + userAgent
        + "\r\nAccept: */*\r\nIcy-MetaData: 1\r\nConnection: close\r\n\r\n";
}

// Why a read before the decision ended: a broken answer (or chunks, count -2) is
// garbage to the player, a silent one timed out.
EngineCondition waitFailure(Wait wait, long count)
{
    if (count != -2 && wait == Wait::Aborted)
        return EngineCondition::Stopped;
    if (count != -2 && wait == Wait::TimedOut)
        return EngineCondition::TimedOut;
    return EngineCondition::OpenFailed;
}

} // namespace

IcySource::IcySource(std::string url, std::string userAgent, size_t maxEntries, Listener listener)
    : m_url(std::move(url))
    , m_userAgent(std::move(userAgent))
    , m_maxEntries(maxEntries)
    , m_listener(std::move(listener))
{
}

IcySource::~IcySource()
{
    abort();
    if (m_thread.joinable())
        m_thread.join();
    m_cushion.reset(); // closes the pipe's write end
    if (m_readFd >= 0)
        close(m_readFd);
}

bool IcySource::start()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    m_readFd = ends[0];
    // Only the writer waits without blocking; the decoder's reader polls the other end.
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    // The pipe holds one page: the cushion is ours, where its level can be seen.
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
    m_cushion = std::make_unique<StreamCushion>(ends[1], [this](bool) {
        if (!m_abort.load() && m_listener)
            m_listener(Event::CushionChanged, EngineCondition::AudioPlaying);
    });
    m_cushion->start();
    m_thread = std::thread([this] { run(); });
    return true;
}

void IcySource::abort()
{
    m_abort = true;
    if (m_cushion)
        m_cushion->abort(); // the decoder reads the end of the pipe at once
}

bool IcySource::cushionFull() const { return m_cushion && m_cushion->full(); }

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
    // The reason goes first: the end of the pipe that follows only tells the decoder the
    // stream is over.
    if (!m_abort.load() && m_listener)
        m_listener(Event::Failed, condition);
}

void IcySource::refuse(EngineCondition condition)
{
    m_outcome = Outcome::Failed;
    fail(condition);
}

void IcySource::run()
{
    // The whole exchange up to the first body bytes gets the player's no-audio time:
    // the player's watchdog ends a silent server before this does.
    Clock::time_point deadline = Clock::now() + noAudioTimeout;
    std::string url = m_url;
    for (int hop = 0; hop <= maxRedirects && !m_abort.load(); ++hop) {
        UrlParts parts;
        if (checkUrl(url, parts) != EngineCondition::Opening)
            return refuse(EngineCondition::ConnectFailed);
        bool mmsh = parts.scheme == UrlScheme::Mmsh;
        HttpConnection connection;
        EngineCondition opened = connection.open(parts, deadline, m_abort);
        if (opened != EngineCondition::Opening)
            return refuse(opened);
        if (!connection.sendAll(requestFor(parts, m_userAgent), deadline, m_abort))
            return refuse(EngineCondition::ConnectFailed);

        HttpHead head;
        std::string rest;
        Wait wait = connection.readHead(deadline, m_abort, head, rest);
        if (wait != Wait::Ready)
            return refuse(waitFailure(wait, -1));

        if (isHttpRedirect(head.status) && !head.location.empty()) {
            // Only the network: a redirect to a file, a device or any other scheme ends here.
            url = resolveLocation(parts, head.location);
            UrlParts next;
            if (checkUrl(url, next) != EngineCondition::Opening)
                return refuse(EngineCondition::ConnectFailed);
            if (next.scheme == UrlScheme::Http || next.scheme == UrlScheme::Https
                || (mmsh && next.scheme == UrlScheme::Mmsh))
                continue;
            m_entries = { url };
            return decide(Outcome::Entries);
        }
        // The stream itself comes with a second request; a server that does not answer it
        // as we expect is handed off, which ends the attempt.
        if (mmsh)
            return head.status >= 200 && head.status <= 299 ? streamMmsh(parts, deadline)
                                                            : refuse(httpStatusFailure(head.status));
        if (head.status < 200 || head.status > 299)
            return refuse(httpStatusFailure(head.status));
        connection.chunked = head.transferEncoding == "chunked";
        connection.remaining = connection.chunked ? -1 : head.contentLength;
        std::string body;
        if (!connection.decode(rest, body))
            return refuse(EngineCondition::OpenFailed);
        // A streaming server's head settles it, so the decoder starts while the first
        // audio is on its way (Icecast sends it a few hundred milliseconds after
        // the head).
        if (!isStreamingAudioHead(head)) {
            while (body.size() < sniffBytes) {
                wait = Wait::Ready;
                long count = connection.receiveBody(body, deadline, m_abort, wait);
                if (count == 0)
                    break;
                if (count < 0)
                    return refuse(waitFailure(wait, count));
            }
            // Text that a playlist names or that is no audio by its type is read whole;
            // binary bytes stream whatever the type says.
            std::string_view first = std::string_view(body).substr(0, sniffBytes);
            if (body.empty()
                || (looksLikeText(first)
                    && (playlistHint(head.contentType, url) != PlaylistKind::None
                        || !isAudioResponse(head, first))))
                return readWhole(connection, head, url, std::move(body), deadline);
        }
        m_contentType = head.contentType;
        decide(Outcome::Audio);
        streamAudio(connection, url, head.metaint, std::move(body));
        return;
    }
    refuse(EngineCondition::ConnectFailed);
}

void IcySource::streamAudio(
    HttpConnection& first, const std::string& url, int64_t metaint, std::string pending)
{
    std::unique_ptr<HttpConnection> again;
    HttpConnection* connection = &first;
    // The tries of one run of breaks: a station that breaks off again soon after it came
    // back spends the same tries, so one that keeps closing cannot keep us asking.
    int triesLeft = 0;
    const double roundTrip = first.roundTripSeconds();
    const double hold = startCushionFor(roundTrip);
    m_cushion->holdFirst(hold);
    if (hold > 0.0)
        MediaEngine::shared().log().add("cushion: " + std::to_string(static_cast<int>(hold * 1000))
            + " ms before the start, round trip " + std::to_string(static_cast<int>(roundTrip * 1000))
            + " ms");
    Clock::time_point giveUp {};
    Clock::time_point resumed = Clock::now() - steadyAgain;
    for (;;) {
        bool dropped = false;
        EngineCondition end = streamBody(*connection, metaint, std::move(pending), dropped);
        if (!dropped || m_abort.load())
            return finishStream(end);
        // A live stream that played and broke off: the same address is asked again, a few
        // times within a few seconds, while the cushion plays out what it holds.
        const Clock::time_point now = Clock::now();
        if (now - resumed >= steadyAgain) {
            triesLeft = retryAttempts;
            giveUp = now + retryWindow;
        }
        again = reconnect(url, metaint, pending, triesLeft, giveUp);
        if (!again)
            return finishStream(end);
        connection = again.get();
        resumed = Clock::now();
    }
}

std::unique_ptr<HttpConnection> IcySource::reconnect(
    const std::string& url, int64_t& metaint, std::string& body, int& triesLeft, Clock::time_point giveUp)
{
    const Clock::time_point dropped = Clock::now();
    UrlParts parts;
    if (checkUrl(url, parts) != EngineCondition::Opening)
        return nullptr;
    for (int attempt = 0; triesLeft > 0 && !m_abort.load(); ++attempt) {
        if (attempt > 0 && !pauseUntil(std::min(giveUp, Clock::now() + retryPause * attempt), dropped))
            return nullptr;
        if (Clock::now() >= giveUp)
            break;
        --triesLeft;
        const Clock::time_point deadline = std::min(giveUp, Clock::now() + retryTryTime);
        auto connection = std::make_unique<HttpConnection>();
        HttpHead head;
        std::string rest;
        if (connection->open(parts, deadline, m_abort) != EngineCondition::Opening
            || !connection->sendAll(requestFor(parts, m_userAgent), deadline, m_abort)
            || connection->readHead(deadline, m_abort, head, rest) != Wait::Ready || head.status < 200
            || head.status > 299)
            continue;
        connection->chunked = head.transferEncoding == "chunked";
        connection->remaining = connection->chunked ? -1 : head.contentLength;
        body.clear();
        if (!connection->decode(rest, body))
            continue;
        metaint = head.metaint;
        m_resumeDue = true;
        return connection;
    }
    return nullptr;
}

bool IcySource::pauseUntil(Clock::time_point until, Clock::time_point dropped)
{
    while (!m_abort.load() && Clock::now() < until) {
        noteStall(dropped);
        std::this_thread::sleep_for(std::min<Clock::duration>(until - Clock::now(), 50ms));
    }
    noteStall(dropped);
    return !m_abort.load();
}

void IcySource::noteStall(Clock::time_point dropped)
{
    // Said only once the gap is longer than a moment: a quick reconnection goes unseen.
    if (m_stallTold || Clock::now() - dropped < stallGrace)
        return;
    m_stallTold = true;
    if (!m_abort.load() && m_listener)
        m_listener(Event::Stalled, EngineCondition::Buffering);
}

void IcySource::streamMmsh(const UrlParts& parts, Clock::time_point deadline)
{
    HttpConnection connection;
    HttpHead head;
    std::string rest;
    if (connection.open(parts, deadline, m_abort) != EngineCondition::Opening
        || !connection.sendAll(requestFor(parts, m_userAgent, true), deadline, m_abort)
        || connection.readHead(deadline, m_abort, head, rest) != Wait::Ready || head.status < 200
        || head.status > 299)
        return refuse(m_abort.load() ? EngineCondition::Stopped : EngineCondition::ConnectFailed);
    using Kind = MmshChunkReader::Kind;
    MmshChunkReader chunks;
    chunks.feed(rest);
    std::string header;
    std::string payload;
    uint32_t packetSize = 0;
    bool decided = false;
    for (;;) {
        Kind kind = chunks.next(payload);
        if (kind == Kind::Header && !decided) {
            header += payload;
            if (header.size() > maxAsfHeader)
                return refuse(EngineCondition::OpenFailed);
            continue;
        }
        if (kind == Kind::Header)
            continue; // the same header again
        if (kind == Kind::Data) {
            if (!decided) {
                // The first packet: the header is whole.
                packetSize = prepareAsfHeader(header);
                if (packetSize == 0 || packetSize > maxAsfPacket)
                    return refuse(EngineCondition::OpenFailed);
                m_packetMilliseconds = asfPacketMilliseconds(packetSize, asfMaxBitrate(header));
                m_cushion->setByteRate(asfMaxBitrate(header) / 8);
                m_cushion->holdFirst(mmsStartHold(connection.roundTripSeconds(), m_packetMilliseconds),
                    m_packetMilliseconds / 1000.0);
                m_contentType = asfContentType;
                decide(Outcome::Audio);
                decided = true;
                if (!writeAudio(header.data(), header.size()))
                    return finishStream(
                        m_abort.load() ? EngineCondition::Stopped : EngineCondition::TimedOut);
            }
            if (payload.size() > packetSize)
                return finishStream(EngineCondition::OpenFailed);
            payload.resize(packetSize, '\0');
            if (!writeAudio(payload.data(), payload.size()))
                return finishStream(m_abort.load() ? EngineCondition::Stopped : EngineCondition::TimedOut);
            continue;
        }
        if (kind == Kind::End)
            return decided ? finishStream(EngineCondition::EndOfStream) : refuse(EngineCondition::OpenFailed);
        if (kind == Kind::Broken)
            return decided ? finishStream(EngineCondition::OpenFailed) : refuse(EngineCondition::OpenFailed);
        std::string more;
        Wait wait = Wait::Ready;
        long count = connection.receive(
            more, maxAsfPacket + 16, decided ? Clock::now() + noAudioTimeout : deadline, m_abort, wait);
        if (count <= 0 && m_abort.load())
            return decided ? finishStream(EngineCondition::Stopped) : refuse(EngineCondition::Stopped);
        if (count <= 0 && !decided)
            return refuse(EngineCondition::OpenFailed);
        if (count == 0)
            return finishStream(EngineCondition::EndOfStream);
        if (count < 0)
            return finishStream(
                wait == Wait::TimedOut ? EngineCondition::TimedOut : EngineCondition::ConnectFailed);
        chunks.feed(more);
    }
}

void IcySource::handOff(const std::string& url)
{
    m_handoffUrl = url;
    decide(Outcome::Handoff);
}

void IcySource::readWhole(HttpConnection& connection, const HttpHead& head, const std::string& url,
    std::string body, Clock::time_point deadline)
{
    PlaylistKind hint = playlistHint(head.contentType, url);
    // Refused before reading when the length alone is too much for a playlist.
    bool tooLong = sniffPlaylist(body, hint) != PlaylistKind::None
        && head.contentLength > static_cast<int64_t>(maxPlaylistBytes);
    while (!tooLong && body.size() <= maxPlaylistBytes) {
        Wait wait = Wait::Ready;
        long count = connection.receiveBody(body, deadline, m_abort, wait);
        if (count == 0)
            break;
        if (count < 0)
            return refuse(waitFailure(wait, count));
    }
    PlaylistKind kind = sniffPlaylist(body, hint);
    tooLong = tooLong || body.size() > maxPlaylistBytes;
    if (kind == PlaylistKind::Hls) {
        if (tooLong)
            return refuse(EngineCondition::OpenFailed);
        m_handoffBody = std::move(body); // the HLS reader starts from it
        return handOff(url);
    }
    if (kind != PlaylistKind::None) {
        if (tooLong)
            return refuse(EngineCondition::OpenFailed);
        m_entries = playlistEntries(kind, body, url, m_maxEntries);
        return decide(Outcome::Entries);
    }
    // No playlist we read: audio under a text type streams; text (a page, a manifest
    // that names its media, as DASH and Smooth Streaming do) is refused as it streams.
    m_contentType = head.contentType;
    decide(Outcome::Audio);
    streamAudio(connection, url, head.metaint, std::move(body));
}

EngineCondition IcySource::streamBody(
    HttpConnection& connection, int64_t metaint, std::string pending, bool& dropped)
{
    dropped = false;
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
                        return EngineCondition::OpenFailed;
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
        if (!audio.empty()) {
            if (!writeAudio(audio.data(), audio.size()))
                return m_abort.load() ? EngineCondition::Stopped : EngineCondition::TimedOut;
            noteResumed();
        }

        pending.clear();
        Wait wait = Wait::Ready;
        long count = connection.receiveBody(pending, Clock::now() + noAudioTimeout, m_abort, wait);
        if (count == 0)
            break;
        if (count == -2)
            return EngineCondition::OpenFailed;
        if (count < 0) {
            if (wait == Wait::Aborted)
                return EngineCondition::Stopped;
            // Silence or a broken connection in the middle of the audio.
            dropped = !inBlock;
            return wait == Wait::TimedOut ? EngineCondition::TimedOut : EngineCondition::ConnectFailed;
        }
    }
    // A stream that ends inside a metadata block was cut off in the middle of it.
    if (inBlock)
        return EngineCondition::OpenFailed;
    // A body of a known length that came whole is the end; a live one that closed dropped.
    dropped = !connection.bodyEnded();
    return EngineCondition::EndOfStream;
}

void IcySource::noteResumed()
{
    if (!m_resumeDue)
        return;
    m_resumeDue = false;
    const bool told = m_stallTold;
    m_stallTold = false;
    if (told && !m_abort.load() && m_listener)
        m_listener(Event::Resumed, EngineCondition::AudioPlaying);
}

void IcySource::finishStream(EngineCondition condition)
{
    // A stream shorter than the bytes that tell is told by what it has.
    if (!m_audioChecked && !m_audioHead.empty() && condition == EngineCondition::EndOfStream
        && !releaseAudioHead())
        condition = EngineCondition::OpenFailed;
    if (m_textRefused)
        condition = EngineCondition::OpenFailed;
    if (condition != EngineCondition::EndOfStream && condition != EngineCondition::Stopped)
        fail(condition);
    // The decoder reads what the cushion holds, then the end of the stream.
    m_cushion->finish();
}

bool IcySource::writeAudio(const char* data, size_t size)
{
    if (!m_audioChecked) {
        m_audioHead.append(data, size);
        return m_audioHead.size() < sniffBytes || releaseAudioHead();
    }
    return m_cushion->append(data, size, Clock::now() + readerStall);
}

bool IcySource::releaseAudioHead()
{
    m_audioChecked = true;
    if (isPlainText(m_audioHead)) {
        MediaEngine::shared().log().add("player: refused an answer that is text, not audio");
        m_textRefused = true;
        return false;
    }
    std::string head = std::move(m_audioHead);
    m_audioHead.clear();
    return m_cushion->append(head.data(), head.size(), Clock::now() + readerStall);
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
