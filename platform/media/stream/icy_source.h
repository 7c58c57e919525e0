// Our own reader of every http:// and https:// address. One GET asking for ICY
// metadata; redirects followed here, each hop's address through checkUrl, so that no
// redirect can lead to a local file or another scheme. An answer that is audio (or
// anything but a playlist) goes, with the metadata blocks cut out, through a cushion
// of our own (stream_cushion.h) into a pipe that our decoder reads, while each
// StreamTitle is kept as its raw bytes (a station's title is often GBK, not UTF-8). A
// playlist is read whole within a bound and parsed here into at most the entries that
// can still be tried. An mmsh:// address gets its first answer asked here, so that its
// redirect is checked too, then its stream with a second request, fed to the decoder as
// plain ASF (mmsh_protocol.h); a server that answers that otherwise ends the attempt,
// and the MMS rollover tries the next protocol. An HLS playlist is handed back
// with its body for the HLS reader (hls_source.h). Other text never reaches the pipe:
// a manifest or a page is no audio, and fails here at once rather than in the probe.
// Created and torn down by StreamAttempt; runs on its own thread.
#pragma once

#include "platform/media/play_state_table.h"
#include "platform/media/stream/socket_wait.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {

class HttpConnection;
class StreamCushion;
struct HttpHead;
struct UrlParts;

// The Content-Type of an MMS stream our reader feeds the decoder as plain ASF (what an MMS
// server calls its header).
constexpr const char* asfContentType = "application/vnd.ms.wms-hdr.asfv1";

class IcySource {
public:
    enum class Outcome {
        Pending,
        Audio, // the decoder reads the pipe
        Entries, // a playlist, or a redirect to mms:// or rtsp://: entries() are next
        Handoff, // an HLS playlist: the HLS reader plays handoffUrl()
        Failed, // ended before a decision; the Failed event said why
    };
    enum class Event {
        Decided, // outcome() is Audio, Entries or Handoff now; sent once
        Failed, // no decision (a connection, status or redirect failed), or the audio
                // stream broke off; the condition says how; sent at most once
        TitleChanged, // title() names something else now
        Stalled, // the audio stream broke off after it played and is being asked for again
        Resumed, // after Stalled: audio flows again
        CushionChanged, // cushionFull() changed
    };
    // Called on the reader's thread (CushionChanged: or the cushion's); never after abort().
    using Listener = std::function<void(Event, EngineCondition)>;

    // `maxEntries`: how many entries of a playlist can still be tried.
    IcySource(std::string url, std::string userAgent, size_t maxEntries, Listener listener);
    ~IcySource(); // aborts and joins (may block: teardown thread only)
    IcySource(const IcySource&) = delete;
    IcySource& operator=(const IcySource&) = delete;

    // Makes the pipe and starts the reader; false when there is no pipe (nothing runs).
    bool start();
    // Any thread: every wait of the reader ends within a slice.
    void abort();

    Outcome outcome() const { return m_outcome.load(); }
    // The end of the pipe the decoder reads; valid while the source lives.
    int readFd() const { return m_readFd; }
    // The response's Content-Type (lower case, no parameters), once outcome() is Audio.
    const std::string& contentType() const { return m_contentType; }
    // The audio one ASF packet holds (ms), once outcome() is Audio on an MMS stream; 0
    // when its header does not tell.
    uint32_t packetMilliseconds() const { return m_packetMilliseconds; }
    // Whether the audio held ahead of the decoder covers a stall (stream_cushion.h); until it
    // does, the stream plays slightly slower. Any thread.
    bool cushionFull() const;
    // The newest StreamTitle, bytes as the station sent them; empty before the first.
    std::string title() const;
    // Once outcome() is Entries: the addresses, absolute, each passing checkUrl.
    const std::vector<std::string>& entries() const { return m_entries; }
    // Once outcome() is Handoff: the HLS playlist (an http:// or https:// address) that
    // the HLS reader plays from handoffBody().
    const std::string& handoffUrl() const { return m_handoffUrl; }
    const std::string& handoffBody() const { return m_handoffBody; }

private:
    void run();
    void decide(Outcome outcome);
    // Ends the attempt before any decision.
    void refuse(EngineCondition condition);
    void handOff(const std::string& url);
    // An MMS-over-HTTP stream asked for with the play request, into the pipe as plain
    // ASF (mmsh_protocol.h); a server that answers otherwise ends the attempt (OpenFailed),
    // one that cannot be reached with its own condition, and the next protocol is tried.
    void streamMmsh(const UrlParts& parts, std::chrono::steady_clock::time_point deadline);
    // Reads the rest of a body that is no audio and decides what it is.
    void readWhole(HttpConnection& connection, const HttpHead& head, const std::string& url, std::string body,
        std::chrono::steady_clock::time_point deadline);
    // Streams the audio of `url` into the pipe, asking again when a live stream drops,
    // and ends the pipe.
    void streamAudio(HttpConnection& first, const std::string& url, int64_t metaint, std::string pending);
    // One connection's body into the pipe; the condition it ended with, and whether a
    // live stream broke off (`dropped`) rather than ended.
    EngineCondition streamBody(
        HttpConnection& connection, int64_t metaint, std::string pending, bool& dropped);
    // The same address asked again after a drop, spending `triesLeft` until `giveUp`: the
    // new connection with its metadata interval and first body bytes, or null when the
    // tries or the time ran out.
    std::unique_ptr<HttpConnection> reconnect(const std::string& url, int64_t& metaint, std::string& body,
        int& triesLeft, std::chrono::steady_clock::time_point giveUp);
    bool pauseUntil(
        std::chrono::steady_clock::time_point until, std::chrono::steady_clock::time_point dropped);
    void noteStall(std::chrono::steady_clock::time_point dropped);
    void noteResumed();
    // Ends the pipe; a condition other than EndOfStream or Stopped is reported first.
    void finishStream(EngineCondition condition);
    void fail(EngineCondition condition);
    // Into the cushion, but the first sniffBytes are held until they tell: plain text
    // (a DASH or Smooth Streaming manifest, a page) is refused as no audio, so it fails
    // at once with OpenFailed; false then, or when the cushion took nothing.
    bool writeAudio(const char* data, size_t size);
    bool releaseAudioHead();
    bool takeMetadata(const std::string& block);

    std::string m_url;
    std::string m_userAgent;
    size_t m_maxEntries = 0;
    std::vector<std::string> m_entries; // written before the Decided event, read after it
    std::string m_handoffUrl; // likewise
    std::string m_handoffBody; // likewise
    Listener m_listener;
    std::atomic<bool> m_abort { false };
    std::atomic<Outcome> m_outcome { Outcome::Pending };
    std::string m_contentType; // written before the Decided event, read after it
    uint32_t m_packetMilliseconds = 0; // likewise
    int m_readFd = -1;
    std::unique_ptr<StreamCushion> m_cushion; // owns the pipe's write end
    mutable std::mutex m_titleMutex;
    std::string m_title;
    bool m_resumeDue = false; // reader thread: a reconnection is waiting for its first audio
    bool m_stallTold = false; // reader thread: Stalled was sent for the current gap
    std::string m_audioHead; // reader thread: the first bytes, until they are checked
    bool m_audioChecked = false; // reader thread
    bool m_textRefused = false; // reader thread
    std::thread m_thread;
};

} // namespace plat
