// One address's reader and playback and their callbacks; see stream_attempt.h.
// The callbacks run on the readers' and the playback's threads: they only push to the
// inbox (which never calls back) and never touch the application.
#include "platform/media/stream/stream_attempt.h"

#include "platform/media/engine/audio_decoder.h"
#include "platform/media/engine/stream_playback.h"
#include "platform/media/media_url.h"
#include "platform/media/stream/hls_source.h"
#include "platform/media/stream/icy_protocol.h"
#include "platform/media/stream/icy_source.h"
#include "platform/media/stream/libav_loader.h"
#include "platform/media/stream/media_engine.h"
#include "platform/media/stream/rtsp_source.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace plat {

struct StreamAttempt::Context {
    uint64_t id = 0;
    std::shared_ptr<WorkerInbox> inbox;
    std::atomic<bool> abort { false };

    void push(AttemptEvent::Kind kind, EngineCondition condition = EngineCondition::OpenFailed)
    {
        inbox->pushEvent(AttemptEvent { id, kind, condition });
    }
};

namespace {

// How long one wait for a pipe's bytes lasts before the abort flag is looked at again.
constexpr int pipeSliceMs = 50;

// The demuxer for a Content-Type: a forced one starts at the first frame, a probe
// waits for more bytes. Anything not named here is probed among the audio formats.
std::string formatForContentType(const std::string& type)
{
    if (type == "audio/mpeg" || type == "audio/mp3" || type == "audio/mpeg3" || type == "audio/x-mpeg")
        return "mp3";
    if (type == asfContentType)
        return "asf";
    if (type == "audio/aac" || type == "audio/aacp" || type == "audio/x-aac")
        return "aac";
    if (type == "application/ogg" || type == "audio/ogg" || type == "audio/opus" || type == "audio/vorbis")
        return "ogg";
    if (type == "audio/flac" || type == "audio/x-flac")
        return "flac";
    return {};
}

// The HLS reader's name for what its segments hold, as the decoder's demuxer.
std::string formatForSegments(const char* demux)
{
    if (!demux)
        return {};
    if (std::strcmp(demux, "ts") == 0)
        return "mpegts";
    if (std::strcmp(demux, "mpga") == 0)
        return "mp3";
    return demux; // "aac"
}

// What our readers call themselves, as the station directory's client does.
std::string userAgent() { return std::string("quorlin-radio/") + QUORLIN_VERSION; }

// The bytes of a pipe our reader writes, for the decoder: waits in slices, so an
// abort ends a wait at once.
ByteReader pipeReader(int fd, const std::shared_ptr<StreamAttempt::Context>& context)
{
    return [fd, context](uint8_t* buffer, int size) -> int {
        while (!context->abort.load()) {
            pollfd wait { fd, POLLIN, 0 };
            int ready = poll(&wait, 1, pipeSliceMs);
            if (ready < 0 && errno != EINTR)
                return -1;
            if (ready <= 0)
                continue;
            ssize_t count = read(fd, buffer, static_cast<size_t>(size));
            if (count > 0)
                return static_cast<int>(count);
            if (count == 0)
                return 0;
            if (errno != EAGAIN && errno != EINTR)
                return -1;
        }
        return -1;
    };
}

// Our readers' events (HTTP and HLS) into the worker's inbox.
IcySource::Listener sourceListener(StreamAttempt::Context* context)
{
    return [context](IcySource::Event event, EngineCondition condition) {
        using Kind = AttemptEvent::Kind;
        switch (event) {
        case IcySource::Event::Decided:
            context->push(Kind::SourceDecided);
            break;
        case IcySource::Event::Failed:
            context->push(Kind::SourceFailed, condition);
            break;
        case IcySource::Event::TitleChanged:
            context->push(Kind::NowPlayingChanged);
            break;
        case IcySource::Event::Stalled:
            context->push(Kind::SourceStalled, condition);
            break;
        case IcySource::Event::Resumed:
            context->push(Kind::SourceResumed, condition);
            break;
        case IcySource::Event::CushionChanged:
            context->push(Kind::CushionChanged, condition);
            break;
        }
    };
}

// The playback's events into the worker's inbox, as the states the worker knows.
StreamPlayback::Listener playbackListener(StreamAttempt::Context* context)
{
    return [context](StreamPlayback::Event event, EngineCondition condition) {
        using Kind = AttemptEvent::Kind;
        switch (event) {
        case StreamPlayback::Event::Opened:
            context->push(Kind::Responded);
            context->push(Kind::Buffering);
            break;
        case StreamPlayback::Event::AudioStarted:
            context->push(Kind::AudioStarted);
            break;
        case StreamPlayback::Event::Ended:
            context->push(Kind::EndReached);
            break;
        case StreamPlayback::Event::Failed:
            context->push(Kind::Error, condition);
            break;
        case StreamPlayback::Event::OutputFailed:
            context->push(Kind::AudioOutputFailed);
            break;
        }
    };
}

} // namespace

StreamAttempt::~StreamAttempt() { release(); }

std::unique_ptr<StreamAttempt> StreamAttempt::start(uint64_t id, const std::string& address,
    const std::shared_ptr<WorkerInbox>& inbox, const std::shared_ptr<const AudioSink>& sink,
    AudioSinkFormat format, const MediaPlayerSettings& settings, size_t maxEntries)
{
    std::unique_ptr<StreamAttempt> attempt(new StreamAttempt);
    attempt->m_id = id;
    attempt->m_address = address;
    attempt->m_format = format;
    attempt->m_settings = settings;
    auto context = std::make_shared<Context>();
    context->id = id;
    context->inbox = inbox;
    attempt->m_context = context;
    attempt->m_sink = sink;
    Context* raw = context.get();

    UrlParts parts;
    checkUrl(address, parts);
    if (parts.scheme == UrlScheme::Http || parts.scheme == UrlScheme::Https
        || parts.scheme == UrlScheme::Mmsh) {
        // Our reader fetches http and https itself and reads an mmsh:// server's stream
        // too, so that every hop is checked; it also keeps the raw ICY titles.
        attempt->m_icy = std::make_unique<IcySource>(address, userAgent(), maxEntries, sourceListener(raw));
        // FFmpeg (tens of milliseconds to map, more on a busy machine) loads while the
        // reader connects; once per process.
        static std::once_flag preload;
        std::call_once(preload, [] { std::thread([] { libavFunctions(); }).detach(); });
        if (!attempt->m_icy->start())
            return nullptr;
        return attempt;
    }
    if (parts.scheme == UrlScheme::Rtsp) {
        attempt->m_rtsp = std::make_unique<RtspSource>(address,
            [raw](EngineCondition condition) { raw->push(AttemptEvent::Kind::SourceFailed, condition); });
        RtspSource* rtsp = attempt->m_rtsp.get();
        DecoderSource source;
        source.read = [rtsp](uint8_t* buffer, int size) -> int {
            return static_cast<int>(RtspSource::readCallback(rtsp, buffer, static_cast<size_t>(size)));
        };
        source.format = "mpegts";
        rtsp->start();
        if (!attempt->launch(std::move(source)))
            return nullptr;
        return attempt;
    }
    if (parts.scheme == UrlScheme::Mmst) {
        DecoderSource source;
        source.url = address;
        if (!attempt->launch(std::move(source)))
            return nullptr;
        return attempt;
    }
    return nullptr; // mmsu:// and anything else: nothing of ours reads it
}

bool StreamAttempt::proceed()
{
    if (!m_icy || m_playback)
        return m_playback != nullptr;
    if (m_icy->outcome() == IcySource::Outcome::Entries)
        return true; // nothing to play: the worker tries the entries
    if (m_hls && !m_hls->decided())
        return true;
    DecoderSource source;
    if (m_hls) {
        source.read = pipeReader(m_hls->readFd(), m_context);
        source.format = formatForSegments(m_hls->demux());
        MediaEngine::shared().log().add("player: our HLS reader plays " + m_address);
    } else if (m_icy->outcome() == IcySource::Outcome::Audio) {
        source.read = pipeReader(m_icy->readFd(), m_context);
        source.format = formatForContentType(m_icy->contentType());
        MediaEngine::shared().log().add("player: our HTTP reader plays " + m_address + " ("
            + (source.format.empty() ? "probed" : source.format) + ")");
    } else if (m_icy->outcome() == IcySource::Outcome::Handoff) {
        // An HLS playlist: our HLS reader decides next (SourceDecided again).
        m_hls = std::make_unique<HlsSource>(
            m_icy->handoffUrl(), m_icy->handoffBody(), userAgent(), sourceListener(m_context.get()));
        return m_hls->start();
    } else {
        return false;
    }
    return launch(std::move(source));
}

bool StreamAttempt::launch(DecoderSource source)
{
    StreamPlayback::Options options;
    options.source = std::move(source);
    options.sink = m_sink;
    options.sinkFormat = m_format;
    options.name = m_address;
    m_playback = std::make_unique<StreamPlayback>(std::move(options), playbackListener(m_context.get()));
    apply(m_settings);
    m_playback->start();
    return true;
}

void StreamAttempt::apply(const MediaPlayerSettings& settings)
{
    m_settings = settings;
    if (!m_playback)
        return;
    m_playback->setVolume(settings.volume, settings.mute);
    double rate = settings.rate > 0.0 ? settings.rate : 1.0;
    // Our reader's stream plays a little slower until its cushion covers a stall, from
    // its first sample on: the stretch's look-ahead is then part of the start, where a
    // switch just after it left a 50 ms gap on a server sending in real time.
    if (m_icy && m_icy->outcome() == IcySource::Outcome::Audio && !m_icy->cushionFull())
        rate *= m_growRate;
    m_playback->setRate(rate);
}

void StreamAttempt::audioStarted(const MediaPlayerSettings& settings)
{
    m_audioStarted = true;
    apply(settings);
}

bool StreamAttempt::hasEntries() const { return m_icy && m_icy->outcome() == IcySource::Outcome::Entries; }

std::vector<std::string> StreamAttempt::entries() const
{
    if (hasEntries())
        return m_icy->entries();
    return {};
}

std::string StreamAttempt::nowPlaying() const
{
    if (m_icy && m_icy->outcome() == IcySource::Outcome::Audio)
        return m_icy->title();
    return {};
}

void StreamAttempt::teardown(std::unique_ptr<StreamAttempt> attempt) { attempt.reset(); }

void StreamAttempt::release()
{
    // Every wait is let go first; the playback, which reads the readers' pipes, ends
    // before them.
    if (m_context)
        m_context->abort = true;
    if (m_rtsp)
        m_rtsp->abort();
    if (m_icy)
        m_icy->abort();
    if (m_hls)
        m_hls->abort();
    if (m_playback)
        m_playback->abort();
    m_playback.reset();
    m_rtsp.reset();
    m_icy.reset();
    m_hls.reset();
    m_context.reset(); // no callback can come any more
}

} // namespace plat
