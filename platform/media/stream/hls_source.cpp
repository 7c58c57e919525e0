// The HLS reader's thread: the variant, the media playlist and its reloads, the
// segments into the pipe; see hls_source.h. Every wait polls in short slices so that
// abort() frees the thread at once; every read is bounded in size and time.
#include "platform/media/stream/hls_source.h"

#include "platform/media/hls_playlist.h"
#include "platform/media/media_url.h"
#include "platform/media/playlist_entries.h"
#include "platform/media/stream/hls_decrypt.h"
#include "platform/media/stream/hls_segment_bytes.h"
#include "platform/media/stream/http_connection.h"
#include "platform/media/stream/http_request.h"
#include "platform/media/stream/icy_protocol.h"
#include "platform/media/stream/media_engine.h"
#include "platform/media/stream/socket_wait.h"
#include "platform/media/stream/stream_media_player.h"
#include "platform/media/stream/stream_retry.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A segment longer than this is no segment of a radio stream (a minute of 320 kbit/s
// audio is under 3 MiB).
constexpr size_t maxSegmentBytes = 32 * 1024 * 1024;
// How much of a first MPEG-TS segment is read for its program map before it is refused.
constexpr size_t maxTsProbeBytes = 64 * 1024;
// A live playlist that brings no new segment this long after its audio ran out has
// stopped, as a silent station has.
constexpr auto stalledEnd = 10s;

void note(const std::string& line) { MediaEngine::shared().log().add("hls: " + line); }

// Asking the server to close after the answer fits openBody, which makes a new connection for each
// request.
std::string requestFor(const UrlParts& parts, const std::string& userAgent)
{
    return httpRequestHead(parts) + "User-Agent: " + userAgent
        + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

// Why a read ended: broken chunks (count -2) are garbage, silence timed out.
EngineCondition waitFailure(Wait wait, long count)
{
    // `count` is looked at before `wait`, because broken chunks are garbage whatever the wait
    // says. A failed read with neither an abort nor a timeout counts as a lost connection.
    if (count != -2 && wait == Wait::Aborted)
        return EngineCondition::Stopped;
    if (count != -2 && wait == Wait::TimedOut)
        return EngineCondition::TimedOut;
    return count == -2 ? EngineCondition::OpenFailed : EngineCondition::ConnectFailed;
}

// Ok maps to Opening, the value used for success throughout this reader, so loadMediaPlaylist can
// return the result as it is.
EngineCondition parseFailure(HlsParse parse)
{
    switch (parse) {
    case HlsParse::Ok:
        return EngineCondition::Opening;
    case HlsParse::Encrypted:
        note("encrypted segments are not played");
        return EngineCondition::OpenFailed;
    case HlsParse::Empty:
        note("no segment or variant usable");
        return EngineCondition::OpenFailed;
    default:
        return EngineCondition::OpenFailed;
    }
}

// The tries of one run of failed fetches.
class Retries {
public:
    // Whether another try is allowed now; the run starts at its first failure.
    bool another(Clock::time_point now)
    {
        if (!m_inRun) {
            m_inRun = true;
            // Tries and window are renewed only after a steady stretch since the last recovery. A
            // segment that keeps failing while the playlist reloads in between succeed would
            // otherwise get a full set of tries each time and never end the stream.
            if (now - m_recovered >= steadyAgain) {
                m_left = retryAttempts;
                m_giveUp = now + retryWindow;
            }
        }
        if (m_left <= 0 || now >= m_giveUp)
            return false;
        --m_left;
        return true;
    }
    // When the try just allowed is due.
    Clock::time_point due(Clock::time_point now) const
    {
        // To be called after another() has taken the try off `m_left`: the first try of a full set
        // is due at once, the second after one pause, the third after two, and none later than the
        // end of the window.
        return std::min(m_giveUp, now + retryPause * (retryAttempts - 1 - m_left));
    }
    void succeeded(Clock::time_point now)
    {
        // Only a success that ends a run moves this time; later successes leave it alone, so the
        // steady stretch is measured from the recovery.
        if (m_inRun)
            m_recovered = now;
        m_inRun = false;
    }

private:
    bool m_inRun = false;
    int m_left = 0;
    Clock::time_point m_giveUp {};
    // Set back by the full stretch so that the very first run already gets its tries.
    Clock::time_point m_recovered = Clock::now() - steadyAgain;
};

} // namespace

HlsSource::HlsSource(std::string url, std::string body, std::string userAgent, Listener listener)
    : m_url(std::move(url))
    , m_body(std::move(body))
    , m_userAgent(std::move(userAgent))
    , m_listener(std::move(listener))
{
}

// The thread is joined before the descriptors are closed, since it may still be writing; a closed
// number could meanwhile be reused for another file. `m_writeFd` is already -1 when finishStream
// closed it.
HlsSource::~HlsSource()
{
    abort();
    if (m_thread.joinable())
        m_thread.join();
    if (m_writeFd >= 0)
        close(m_writeFd);
    if (m_readFd >= 0)
        close(m_readFd);
}

bool HlsSource::start()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    m_readFd = ends[0];
    m_writeFd = ends[1];
    // Only the write end is made non-blocking. A blocking write into a full pipe would not see the
    // abort flag, and the destructor would hang in join().
    fcntl(m_writeFd, F_SETFL, fcntl(m_writeFd, F_GETFL) | O_NONBLOCK);
    // The thread starts last, when both descriptors are in place.
    m_thread = std::thread([this] { run(); });
    return true;
}

// Only sets the flag; the thread sees it at its next check, and the destructor does the waiting.
void HlsSource::abort() { m_abort = true; }

// Reports a failure on the reader's thread, or nothing once aborted. The write end stays open, so
// the pipe shows no end of file until the object is destroyed.
void HlsSource::refuse(EngineCondition condition)
{
    if (!m_abort.load() && m_listener)
        m_listener(Event::Failed, condition);
}

// The way out once audio may have been written. EndOfStream and Stopped are not reported as
// failures; for them the closed pipe is the only sign given here.
void HlsSource::finishStream(EngineCondition condition)
{
    if (condition != EngineCondition::EndOfStream && condition != EngineCondition::Stopped)
        refuse(condition);
    // Closing the write end lets the decoder play what is still in the pipe and then read end of
    // file. The failure is told before that, so the listener knows it ahead of the end.
    close(m_writeFd);
    m_writeFd = -1;
}

void HlsSource::run()
{
    // Up to the first segment's bytes, the player's no-audio time, as for any stream.
    const Clock::time_point startDeadline = Clock::now() + noAudioTimeout;
    HlsPlaylist playlist;
    std::string mediaUrl = m_url;
    // The first playlist was already fetched and handed to the constructor, so a plain media
    // playlist needs no request here.
    HlsParse parsed = parseHlsPlaylist(m_body, m_url, playlist);
    m_body.clear();
    // A master playlist lists only variants. One is chosen and loaded into the same `playlist`,
    // and `mediaUrl` then names the address to reload.
    if (parsed == HlsParse::Ok && playlist.master) {
        mediaUrl = chooseHlsVariant(playlist);
        if (mediaUrl.empty())
            return refuse(EngineCondition::OpenFailed);
        note("variant " + mediaUrl);
        EngineCondition loaded = loadMediaPlaylist(mediaUrl, startDeadline, playlist);
        if (loaded != EngineCondition::Opening)
            return refuse(loaded);
    } else if (parsed != HlsParse::Ok) {
        return refuse(parseFailure(parsed));
    }

    // From here on the position is kept as a sequence number in `next`, not as an index: each
    // reload may drop segments from the front and shift the indexes.
    size_t start = hlsStartIndex(playlist);
    // An empty live playlist's sequence number is that of its first segment to come.
    uint64_t next
        = start < playlist.segments.size() ? playlist.segments[start].sequence : playlist.mediaSequence;
    Clock::time_point reloadAt = Clock::now() + std::chrono::milliseconds(playlist.targetMs);
    Retries retries;
    for (;;) {
        if (m_abort.load())
            return finishStream(EngineCondition::Stopped);
        bool fellBehind = false;
        size_t index = hlsNextIndex(playlist, next, fellBehind);
        if (fellBehind && index < playlist.segments.size())
            note("fell off the playlist: on from segment "
                + std::to_string(playlist.segments[index].sequence));
        bool reload = false;
        if (index < playlist.segments.size()) {
            // A copy, because a missing duration is filled in with the target duration. A length
            // of 0 would not advance the written time, and a stall would be reported too early.
            HlsSegment segment = playlist.segments[index];
            if (segment.durationMs == 0)
                segment.durationMs = playlist.targetMs;
            bool wrote = false;
            // Until the kind of audio is decided, all work shares the one start deadline, so
            // retries or slow servers cannot stretch the start. Afterwards each segment gets its
            // own time.
            EngineCondition streamed
                = streamSegment(segment, decided() ? Clock::now() + retryTryTime : startDeadline, wrote);
            if (streamed == EngineCondition::Stopped)
                return finishStream(streamed);
            // A segment cut off half-way is not asked again: its start is played.
            if (streamed == EngineCondition::Opening || wrote)
                next = segment.sequence + 1;
            if (streamed == EngineCondition::Opening) {
                retries.succeeded(Clock::now());
            } else {
                // Before the decision nothing has been played, so the failure goes straight to the
                // player without a retry here.
                if (!decided())
                    return refuse(streamed);
                note("segment " + std::to_string(segment.sequence)
                    + " failed: " + std::string(conditionName(streamed)));
                if (!retries.another(Clock::now()))
                    return finishStream(streamed);
                // After a failure the playlist is loaded again before the next try. `next` still
                // names the failed segment if none of it was written, so it is asked for again
                // while the playlist lists it.
                reloadAt = retries.due(Clock::now());
                reload = true;
            }
            // Segments already listed are fetched one after another until a reload is due. A
            // playlist with an end mark will not grow, so it is reloaded only after a failure.
            if (!reload && (Clock::now() < reloadAt || playlist.endList))
                continue;
        } else if (playlist.endList) {
            return finishStream(EngineCondition::EndOfStream);
        }
        if (!decided() && Clock::now() >= startDeadline)
            return refuse(EngineCondition::TimedOut);
        // `m_stallTold` is cleared by the next audio written, so this measures one unbroken stall
        // and not several short ones added up.
        if (m_stallTold && Clock::now() - m_stalledAt >= stalledEnd) {
            note("the playlist stopped growing");
            return finishStream(EngineCondition::TimedOut);
        }
        // The sleep also watches for the stall: noteStall() runs in each slice, so a stall is
        // noticed while waiting for the reload.
        if (!sleepUntil(reloadAt))
            return finishStream(EngineCondition::Stopped);

        // Loaded into a separate object so that a failed reload leaves the old playlist and its
        // segments usable.
        HlsPlaylist fresh;
        EngineCondition loaded
            = loadMediaPlaylist(mediaUrl, decided() ? Clock::now() + retryTryTime : startDeadline, fresh);
        // The reload asks for `mediaUrl` again, not for the address a redirect led to, so
        // redirects are followed anew each time.
        if (loaded == EngineCondition::Stopped)
            return finishStream(loaded);
        if (loaded != EngineCondition::Opening) {
            if (!decided())
                return refuse(loaded);
            note("playlist reload failed: " + std::string(conditionName(loaded)));
            if (!retries.another(Clock::now()))
                return finishStream(loaded);
            reloadAt = retries.due(Clock::now());
            continue;
        }
        retries.succeeded(Clock::now());
        // News is a higher last sequence number, the first segments of a list that was empty, or
        // an end mark on a list with segments.
        bool news = !fresh.segments.empty()
            && (playlist.segments.empty()
                || fresh.segments.back().sequence > playlist.segments.back().sequence || fresh.endList);
        std::chrono::milliseconds target(fresh.targetMs);
        // Without news the next reload comes after half the target duration: 3 s instead of 6 s
        // for a target of 6000 ms.
        reloadAt = Clock::now() + (news ? target : target / 2);
        playlist = std::move(fresh);
    }
}

EngineCondition HlsSource::openBody(std::string url, Clock::time_point deadline,
    std::unique_ptr<HttpConnection>& connection, std::string& body, std::string& finalUrl)
{
    // The first request is hop 0, so up to `maxRedirects` redirects are followed. A longer chain
    // or a loop ends as ConnectFailed.
    for (int hop = 0; hop <= maxRedirects; ++hop) {
        if (m_abort.load())
            return EngineCondition::Stopped;
        // Only the network, http or https, at every hop.
        UrlParts parts;
        if (checkUrl(url, parts) != EngineCondition::Opening
            || (parts.scheme != UrlScheme::Http && parts.scheme != UrlScheme::Https)) {
            note("refused " + url);
            return EngineCondition::ConnectFailed;
        }
        // Each hop gets a new connection; assigning it destroys the one from the hop before.
        connection = std::make_unique<HttpConnection>();
        EngineCondition opened = connection->open(parts, deadline, m_abort);
        if (opened != EngineCondition::Opening)
            return opened;
        if (!connection->sendAll(requestFor(parts, m_userAgent), deadline, m_abort))
            return m_abort.load() ? EngineCondition::Stopped : EngineCondition::ConnectFailed;
        HttpHead head;
        std::string rest;
        Wait wait = connection->readHead(deadline, m_abort, head, rest);
        if (wait != Wait::Ready)
            return waitFailure(wait, -1);
        // A redirect without a location falls through to the status check below and fails there.
        // The location is resolved against the current hop, since it may be relative.
        if (isHttpRedirect(head.status) && !head.location.empty()) {
            url = resolveLocation(parts, head.location);
            continue;
        }
        if (head.status < 200 || head.status > 299)
            return httpStatusFailure(head.status);
        // Both fields have to be set before decode() sees the first body bytes. With chunks, any
        // Content-Length is ignored.
        connection->chunked = head.transferEncoding == "chunked";
        connection->remaining = connection->chunked ? -1 : head.contentLength;
        body.clear();
        // `rest` holds body bytes that arrived together with the head; they would be lost if the
        // body were read only from the next receive on.
        if (!connection->decode(rest, body))
            return EngineCondition::OpenFailed;
        // Relative addresses in a playlist count from where it was finally read, so the caller
        // needs this address and not the one it asked for.
        finalUrl = url;
        return EngineCondition::Opening;
    }
    return EngineCondition::ConnectFailed;
}

EngineCondition HlsSource::fetchPlaylist(
    const std::string& url, Clock::time_point deadline, std::string& body, std::string& finalUrl)
{
    std::unique_ptr<HttpConnection> connection;
    EngineCondition opened = openBody(url, deadline, connection, body, finalUrl);
    if (opened != EngineCondition::Opening)
        return opened;
    // The size is part of the condition so that a server that never stops sending cannot fill the
    // memory. openBody may already have put bytes into `body`, so a short answer may need no read
    // at all.
    while (body.size() <= maxPlaylistBytes && !connection->bodyEnded()) {
        Wait wait = Wait::Ready;
        long count = connection->receiveBody(body, deadline, m_abort, wait);
        if (count == 0)
            break;
        if (count < 0)
            return waitFailure(wait, count);
    }
    return EngineCondition::Opening;
}

EngineCondition HlsSource::loadMediaPlaylist(
    const std::string& url, Clock::time_point deadline, HlsPlaylist& out)
{
    std::string body;
    std::string finalUrl;
    EngineCondition fetched = fetchPlaylist(url, deadline, body, finalUrl);
    if (fetched != EngineCondition::Opening)
        return fetched;
    HlsParse parsed = parseHlsPlaylist(body, finalUrl, out);
    if (parsed == HlsParse::Ok && out.master)
        return EngineCondition::OpenFailed; // a variant is a media playlist, never another master
    return parseFailure(parsed);
}

EngineCondition HlsSource::streamSegment(const HlsSegment& segment, Clock::time_point deadline, bool& wrote)
{
    // Tells the caller whether any of the segment reached the pipe, also when the result is a
    // failure; run() decides by it whether the segment may be asked for again.
    wrote = false;
    std::unique_ptr<HttpConnection> connection;
    std::string body;
    std::string finalUrl;
    std::unique_ptr<HlsDecryptor> decryptor;
    // The key comes before the segment, so a missing key costs no segment download. The IV belongs
    // to the segment, the key may be shared by many.
    if (!segment.keyUri.empty()) {
        EngineCondition keyed = loadKey(segment.keyUri, deadline);
        if (keyed != EngineCondition::Opening)
            return keyed;
        decryptor = std::make_unique<HlsDecryptor>(m_key, segment.iv);
    }
    EngineCondition opened = openBody(segment.uri, deadline, connection, body, finalUrl);
    if (opened != EngineCondition::Opening)
        return opened;

    // The segment's start is held until its ID3 tags are cut out (packed audio carries
    // its timestamp in one, which no demultiplexer wants in the middle of a stream) and,
    // for the first segment, until its bytes tell the demultiplexer.
    std::string head;
    bool refusedKind = false;
    bool headDone = false;
    int64_t skip = 0;
    size_t total = 0;
    bool ended = false;
    // Takes the segment's plain bytes piece by piece. True means go on, also when the bytes are
    // only held for now; false means the kind was refused or the pipe took no more.
    auto take = [&](std::string_view data) -> bool {
        if (!headDone) {
            head.append(data);
            for (;;) {
                // A tag may be longer than what has arrived: for 1000 bytes with 400 held, 400 are
                // cut and 600 stay in `skip` for the next pieces. The loop goes round again
                // because another tag may follow.
                if (skip > 0) {
                    size_t cut
                        = static_cast<size_t>(std::min<int64_t>(skip, static_cast<int64_t>(head.size())));
                    head.erase(0, cut);
                    skip -= static_cast<int64_t>(cut);
                    if (skip > 0)
                        return true;
                }
                int64_t tag = id3TagSize(head);
                if (tag == 0)
                    break;
                // Too few bytes to tell a tag: wait for more, unless the segment has ended, when
                // the short rest is treated as audio.
                if (tag < 0 && !ended)
                    return true;
                if (tag < 0)
                    break;
                skip = tag;
            }
            std::string audio; // the head's audio, when the segments are MPEG-TS
            bool extracted = false;
            if (!decided()) {
                // hlsSegmentDemux checks the second packet's sync byte at offset 188, so at least
                // 189 bytes are gathered first. A segment that ends earlier is judged by what it
                // has.
                if (head.size() <= 188 && !ended)
                    return true;
                m_demux = hlsSegmentDemux(head, segment.uri);
                if (m_demux && std::strcmp(m_demux, "ts") == 0) {
                    // The program map comes within the first packets; until it names an
                    // audio stream the head is held, up to maxTsProbeBytes. A stream whose
                    // audio is of another kind stays MPEG-TS for the decoder's own demuxer.
                    TsAudioExtractor probe;
                    // The whole head is fed to a new probe each time. `probe` and `audio` are both
                    // local to this call, so reading the held bytes again does not double the
                    // audio.
                    probe.feed(head, audio);
                    if (!probe.demux() && !ended && head.size() < maxTsProbeBytes)
                        return true;
                    if (probe.demux()) {
                        // The probe is kept with all it has read, so the next bytes carry on from
                        // its state. `extracted` then stops the head from being fed a second time
                        // below.
                        m_tsAudio = probe;
                        m_demux = probe.demux();
                        m_extractAudio = true;
                        extracted = true;
                    }
                }
                // Reached when neither the sync bytes nor the extension name a kind; nothing has
                // been written to the pipe at this point.
                if (!m_demux) {
                    note("segments of a kind not played");
                    refusedKind = true;
                    return false;
                }
                note(std::string("segments demultiplexed as ") + m_demux
                    + (m_extractAudio ? " from MPEG-TS" : ""));
                // Set before the listener is told. From now on later segments are neither probed
                // nor judged, and keep this demultiplexer.
                m_decided = true;
                if (!m_abort.load() && m_listener)
                    m_listener(Event::Decided, EngineCondition::Opening);
            }
            headDone = true;
            // The later segments come through here: their head has not been through the extractor
            // yet, whose state goes on from the segment before.
            if (m_extractAudio && !extracted) {
                m_tsAudio.feed(head, audio);
                extracted = true;
            }
            if (m_extractAudio)
                head = std::move(audio);
            // `data` now views `head`, which therefore has to stay unchanged until writeAudio()
            // has returned.
            data = head;
        } else if (m_extractAudio) {
            // With the start done, `head` is free and serves as the buffer for the extracted
            // audio.
            head.clear();
            m_tsAudio.feed(data, head);
            data = head;
        }
        // The extractor may hold back everything it was given; an empty result does not count as
        // written.
        if (data.empty())
            return true;
        if (!writeAudio(data.data(), data.size()))
            return false;
        // The segment's whole length is counted once, at its first bytes. This has to come before
        // `wrote` is set.
        if (!wrote)
            noteWritten(std::chrono::milliseconds(segment.durationMs));
        wrote = true;
        return true;
    };

    for (;;) {
        // openBody may have left bytes in `body`, so each round handles what is there before it
        // reads more. Bytes are counted as received, before decryption or extraction.
        total += body.size();
        if (total > maxSegmentBytes)
            return EngineCondition::OpenFailed;
        ended = ended || connection->bodyEnded();
        if (decryptor) {
            std::string plain;
            // finish() runs only once the end is known, because the block held back is the one
            // with the padding.
            decryptor->feed(body, plain);
            if (ended && !decryptor->finish(plain)) {
                note("segment " + std::to_string(segment.sequence) + " does not decrypt");
                return EngineCondition::OpenFailed;
            }
            body = std::move(plain);
        }
        // Called even with an empty `body`: at the end this is what releases a head still being
        // held. A false without an abort or a refused kind means the decoder did not empty the
        // pipe in time, hence TimedOut.
        if (!take(body))
            return m_abort.load() ? EngineCondition::Stopped
                : refusedKind     ? EngineCondition::OpenFailed
                                  : EngineCondition::TimedOut;
        if (ended)
            return EngineCondition::Opening;
        body.clear();
        Wait wait = Wait::Ready;
        // After the decision each read gets a fresh limit, so a long segment may take its time as
        // long as bytes keep coming. Before it, the fixed start deadline holds.
        Clock::time_point readBy = decided() ? Clock::now() + noAudioTimeout : deadline;
        long count = connection->receiveBody(body, readBy, m_abort, wait);
        if (count == 0)
            ended = true; // what is held is flushed in the next round
        else if (count < 0)
            return waitFailure(wait, count);
    }
}

EngineCondition HlsSource::loadKey(const std::string& uri, Clock::time_point deadline)
{
    // Only the last key is kept, which is enough for a run of segments under one key; a changed
    // address loads again.
    if (uri == m_keyUri)
        return EngineCondition::Opening;
    std::string body;
    std::string finalUrl;
    EngineCondition fetched = fetchPlaylist(uri, deadline, body, finalUrl);
    if (fetched != EngineCondition::Opening)
        return fetched;
    // The size is checked before the copy because `m_key` has exactly 16 places. On failure the
    // old key and its address stay together unchanged.
    if (body.size() != m_key.size()) {
        note("a key that is no AES-128 key");
        return EngineCondition::OpenFailed;
    }
    std::copy(body.begin(), body.end(), m_key.begin());
    m_keyUri = uri;
    return EngineCondition::Opening;
}

bool HlsSource::writeAudio(const char* data, size_t size)
{
    // One deadline covers the whole call, not each write, so a decoder that takes only a few bytes
    // now and then cannot hold the thread for ever.
    Clock::time_point deadline = Clock::now() + readerStall;
    while (size > 0) {
        if (waitFor(m_writeFd, POLLOUT, deadline, m_abort) != Wait::Ready)
            return false;
        ssize_t count = write(m_writeFd, data, size);
        // EAGAIN and EINTR are no failures; the loop waits for room again. A partial write moves
        // `data` on by what was taken.
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (count > 0) {
            data += count;
            size -= static_cast<size_t>(count);
        }
    }
    return true;
}

bool HlsSource::sleepUntil(Clock::time_point until)
{
    // Slices of at most 50 ms keep both the abort and the stall check prompt.
    while (!m_abort.load() && Clock::now() < until) {
        noteStall();
        std::this_thread::sleep_for(std::min<Clock::duration>(until - Clock::now(), 50ms));
    }
    // Runs even when `until` has already passed, so a reload that is overdue still checks for the
    // stall.
    noteStall();
    return !m_abort.load();
}

void HlsSource::noteStall()
{
    // Only once what was written has played out: until then the decoder still has audio.
    if (m_stallTold || m_firstWrite == Clock::time_point {}
        || Clock::now() < m_firstWrite + m_written + stallGrace)
        return;
    // Keeps the event to one per stall; noteWritten() clears it when audio flows again. With 18 s
    // written since the first write, the stall is told 18 s plus `stallGrace` after that write.
    m_stallTold = true;
    m_stalledAt = Clock::now();
    note("no new segment in time");
    if (!m_abort.load() && m_listener)
        m_listener(Event::Stalled, EngineCondition::Buffering);
}

void HlsSource::noteWritten(std::chrono::milliseconds length)
{
    const Clock::time_point now = Clock::now();
    if (m_firstWrite == Clock::time_point {})
        m_firstWrite = now;
    // After a gap the audio goes on from now: the pipe ran dry meanwhile.
    if (now > m_firstWrite + m_written)
        m_written = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_firstWrite);
    // First write at 0 s with 12 s written and the next at 20 s: the total is raised to 20 s, and
    // a segment of 6 s makes it 26 s. Without the raise it would be 18 s, already past, and a
    // stall would be told while audio plays.
    m_written += length;
    if (!m_stallTold)
        return;
    // Cleared before the listener is told, so that Resumed follows each Stalled once and the next
    // gap can be reported again.
    m_stallTold = false;
    if (!m_abort.load() && m_listener)
        m_listener(Event::Resumed, EngineCondition::AudioPlaying);
}

} // namespace plat
