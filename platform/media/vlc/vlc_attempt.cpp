// A libVLC player for one address and its event callbacks; see vlc_attempt.h.
// The callbacks run on libVLC's threads, some of them inside libVLC's own locks: they
// only push to the inbox (which never calls libVLC) and never touch the application.
#include "platform/media/vlc/vlc_attempt.h"

#include "platform/media/media_url.h"
#include "platform/media/vlc/hls_source.h"
#include "platform/media/vlc/icy_protocol.h"
#include "platform/media/vlc/icy_source.h"
#include "platform/media/vlc/rtsp_source.h"
#include "platform/media/vlc/vlc_engine.h"

#include <atomic>
#include <string>
#include <vlc/vlc.h>

namespace plat {

struct VlcAttempt::Context {
    uint64_t id = 0;
    std::shared_ptr<WorkerInbox> inbox;
    std::shared_ptr<const AudioSink> sink;
    std::atomic<bool> audioStream { false };
    std::atomic<bool> responded { false };
    std::atomic<bool> buffering { false };
    std::atomic<bool> clockStarted { false };

    void push(AttemptEvent::Kind kind, EngineCondition condition = EngineCondition::OpenFailed)
    {
        inbox->pushEvent(AttemptEvent { id, kind, condition });
    }
};

namespace {

// What libVLC's log said about the failure of the attempt on this (its input) thread.
EngineCondition failureFromLog()
{
    int32_t status = VlcEngine::takeThreadHttpStatus();
    if (status >= 500 && status <= 599)
        return EngineCondition::ServerError;
    if (status >= 400 && status <= 499)
        return EngineCondition::ClientError;
    return EngineCondition::ConnectFailed;
}

void onPlayerEvent(const libvlc_event_t* event, void* data)
{
    auto* context = static_cast<VlcAttempt::Context*>(data);
    using Kind = AttemptEvent::Kind;
    switch (event->type) {
    case libvlc_MediaPlayerOpening:
        VlcEngine::takeThreadHttpStatus(); // forget what an earlier input said
        context->push(Kind::Opening);
        break;
    case libvlc_MediaPlayerESAdded:
        if (event->u.media_player_es_changed.i_type == libvlc_track_audio) {
            context->audioStream = true;
            if (!context->responded.exchange(true))
                context->push(Kind::Responded);
        }
        break;
    case libvlc_MediaPlayerBuffering:
        // libVLC says 0 % before it has even connected; what follows is real.
        if (event->u.media_player_buffering.new_cache > 0.0f && context->audioStream.load()
            && !context->buffering.exchange(true))
            context->push(Kind::Buffering);
        break;
    case libvlc_MediaPlayerTimeChanged:
        // The clock starts when the buffer is full and the decoders are let go: the
        // first audio is being played.
        if (context->audioStream.load() && !context->clockStarted.exchange(true))
            context->push(Kind::AudioStarted);
        break;
    case libvlc_MediaPlayerPlaying:
        context->push(Kind::Playing);
        break;
    case libvlc_MediaPlayerPaused:
        context->push(Kind::Paused);
        break;
    case libvlc_MediaPlayerEndReached:
        context->push(Kind::EndReached);
        break;
    case libvlc_MediaPlayerEncounteredError:
        context->push(Kind::Error, failureFromLog());
        break;
    default:
        break;
    }
}

void onMediaEvent(const libvlc_event_t* event, void* data)
{
    // Only a flag: the text is read by the worker, never from inside libVLC's callback.
    if (event->type == libvlc_MediaMetaChanged
        && event->u.media_meta_changed.meta_type == libvlc_meta_NowPlaying)
        static_cast<VlcAttempt::Context*>(data)->push(AttemptEvent::Kind::NowPlayingChanged);
}

// The demultiplexer for a Content-Type, as libVLC's HTTP input forces it; a pipe has
// no type, and probing instead costs time (about 60 ms measured) on a stream that
// starts in the middle of a frame, as a station's burst does. Only the MPEG audio
// demultiplexer, whose start was measured, and ASF from an MMS stream; anything else is
// probed.
const char* demuxForContentType(const std::string& type)
{
    if (type == "audio/mpeg")
        return "mpga";
    if (type == asfContentType)
        return "asf";
    return nullptr;
}

// What our HTTP reader calls itself: what libVLC calls itself, so a server treats both
// readers of one address alike.
std::string userAgent()
{
    std::string version = libvlc_get_version();
    version = version.substr(0, version.find(' '));
    return "VLC/" + version + " LibVLC/" + version;
}

// A media libVLC opens by its address: never http or https (our readers fetch those).
libvlc_media_t* mediaForLocation(libvlc_instance_t* instance, const std::string& address)
{
    UrlParts parts;
    checkUrl(address, parts);
    if (parts.scheme == UrlScheme::Http || parts.scheme == UrlScheme::Https)
        return nullptr;
    libvlc_media_t* media = libvlc_media_new_location(instance, address.c_str());
    bool mms = parts.scheme == UrlScheme::Mmsh || parts.scheme == UrlScheme::Mmst
        || parts.scheme == UrlScheme::Mmsu;
    if (media && mms)
        libvlc_media_add_option(media, (":network-caching=" + std::to_string(mmsCachingMs)).c_str());
    return media;
}

// Our readers' events (HTTP and HLS) into the worker's inbox.
IcySource::Listener sourceListener(VlcAttempt::Context* context)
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

void onAudioPlay(void* data, const void* samples, unsigned count, int64_t pts)
{
    auto* context = static_cast<VlcAttempt::Context*>(data);
    (*context->sink)(static_cast<const int16_t*>(samples), count, pts);
}

} // namespace

VlcAttempt::~VlcAttempt() { release(); }

std::unique_ptr<VlcAttempt> VlcAttempt::start(libvlc_instance_t* instance, uint64_t id,
    const std::string& address, const std::shared_ptr<WorkerInbox>& inbox,
    const std::shared_ptr<const AudioSink>& sink, AudioSinkFormat format, const MediaPlayerSettings& settings,
    size_t maxEntries)
{
    if (!instance)
        return nullptr;
    std::unique_ptr<VlcAttempt> attempt(new VlcAttempt);
    attempt->m_id = id;
    attempt->m_address = address;
    attempt->m_instance = instance;
    attempt->m_format = format;
    attempt->m_settings = settings;
    auto context = std::make_shared<Context>();
    context->id = id;
    context->inbox = inbox;
    context->sink = sink;
    attempt->m_context = context;
    Context* raw = context.get();

    UrlParts parts;
    checkUrl(address, parts);
    if (parts.scheme == UrlScheme::Http || parts.scheme == UrlScheme::Https
        || parts.scheme == UrlScheme::Mmsh) {
        // libVLC follows an HTTP redirect to any scheme, a local file included: our
        // reader fetches http and https itself (libVLC only ever reads its pipe) and
        // reads an mmsh:// server's stream too, so that every hop is checked. It also keeps
        // the raw ICY titles that libVLC drops when they are not UTF-8.
        attempt->m_icy = std::make_unique<IcySource>(address, userAgent(), maxEntries, sourceListener(raw));
        if (!attempt->m_icy->start())
            return nullptr;
        return attempt;
    }

    libvlc_media_t* media = nullptr;
    if (parts.scheme == UrlScheme::Rtsp) {
        attempt->m_rtsp = std::make_unique<RtspSource>(address,
            [raw](EngineCondition condition) { raw->push(AttemptEvent::Kind::SourceFailed, condition); });
        media = libvlc_media_new_callbacks(instance, RtspSource::openCallback, RtspSource::readCallback,
            nullptr, RtspSource::closeCallback, attempt->m_rtsp.get());
        if (media)
            libvlc_media_add_option(media, ":demux=ts");
    } else {
        media = mediaForLocation(instance, address);
    }
    if (!attempt->launch(media))
        return nullptr;
    return attempt;
}

bool VlcAttempt::proceed()
{
    if (!m_icy || m_media)
        return m_media != nullptr;
    if (m_icy->outcome() == IcySource::Outcome::Entries)
        return true; // nothing for libVLC: the worker tries the entries
    libvlc_media_t* media = nullptr;
    if (m_hls && !m_hls->decided())
        return true;
    if (m_hls) {
        // The HLS reader decided: libVLC reads its segments from the pipe.
        media = libvlc_media_new_fd(m_instance, m_hls->readFd());
        if (media) {
            libvlc_media_add_option(media, (":file-caching=" + std::to_string(networkCachingMs)).c_str());
            libvlc_media_add_option(media, (std::string(":demux=") + m_hls->demux()).c_str());
        }
        VlcEngine::shared().log().add("player: our HLS reader feeds libVLC from " + m_address);
    } else if (m_icy->outcome() == IcySource::Outcome::Audio) {
        // A pipe is read by libVLC's file access, whose cushion is the file caching:
        // the same short one as for a stream libVLC reads from the network.
        media = libvlc_media_new_fd(m_instance, m_icy->readFd());
        const bool mms = m_icy->contentType() == asfContentType;
        if (media) {
            int32_t caching = mms ? mmsCachingFor(m_icy->packetMilliseconds()) : networkCachingMs;
            libvlc_media_add_option(media, (":file-caching=" + std::to_string(caching)).c_str());
            if (const char* demux = demuxForContentType(m_icy->contentType()))
                libvlc_media_add_option(media, (std::string(":demux=") + demux).c_str());
            // Named, not probed: each decoder libVLC tries first stays mapped.
            if (m_icy->contentType() == "audio/mpeg")
                libvlc_media_add_option(media, ":codec=mpg123,any");
        }
        VlcEngine::shared().log().add("player: our HTTP reader feeds libVLC from " + m_address
            + (mms ? ", caching " + std::to_string(mmsCachingFor(m_icy->packetMilliseconds())) + " ms" : ""));
    } else if (m_icy->outcome() == IcySource::Outcome::Handoff) {
        UrlParts parts;
        checkUrl(m_icy->handoffUrl(), parts);
        if (parts.scheme == UrlScheme::Http || parts.scheme == UrlScheme::Https) {
            // An HLS playlist: our HLS reader decides next (SourceDecided again).
            m_hls = std::make_unique<HlsSource>(
                m_icy->handoffUrl(), m_icy->handoffBody(), userAgent(), sourceListener(m_context.get()));
            return m_hls->start();
        }
        media = mediaForLocation(m_instance, m_icy->handoffUrl());
    }
    return launch(media);
}

bool VlcAttempt::launch(libvlc_media_t* media)
{
    m_media = media;
    if (!m_media)
        return false;
    m_player = libvlc_media_player_new_from_media(m_media);
    if (!m_player)
        return false;
    Context* context = m_context.get();

    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player);
    const libvlc_event_type_t watched[] = {
        libvlc_MediaPlayerOpening,
        libvlc_MediaPlayerESAdded,
        libvlc_MediaPlayerBuffering,
        libvlc_MediaPlayerTimeChanged,
        libvlc_MediaPlayerPlaying,
        libvlc_MediaPlayerPaused,
        libvlc_MediaPlayerEndReached,
        libvlc_MediaPlayerEncounteredError,
    };
    for (libvlc_event_type_t type : watched)
        libvlc_event_attach(events, type, onPlayerEvent, context);
    libvlc_event_attach(libvlc_media_event_manager(m_media), libvlc_MediaMetaChanged, onMediaEvent, context);

    if (context->sink) {
        libvlc_audio_set_callbacks(m_player, onAudioPlay, nullptr, nullptr, nullptr, nullptr, context);
        libvlc_audio_set_format(m_player, "S16N", m_format.rate, m_format.channels);
    }
    apply(m_settings);
    if (m_rtsp)
        m_rtsp->start();
    return libvlc_media_player_play(m_player) == 0;
}

void VlcAttempt::apply(const MediaPlayerSettings& settings)
{
    m_settings = settings;
    if (!m_player)
        return;
    int volume = settings.volume < 0 ? 0 : settings.volume > 100 ? 100 : settings.volume;
    libvlc_audio_set_volume(m_player, volume);
    libvlc_audio_set_mute(m_player, settings.mute ? 1 : 0);
    double rate = settings.rate > 0.0 ? settings.rate : 1.0;
    // Our reader's stream plays a little slower until its cushion covers a stall. Not MMS:
    // changing its rate was heard as a gap of 130 ms in 5 of 12 runs (WMA through
    // PulseAudio, none without the change); libVLC caches a packet of it instead.
    if (m_audioStarted && m_icy && m_icy->outcome() == IcySource::Outcome::Audio && !m_icy->cushionFull()
        && m_icy->contentType() != asfContentType)
        rate *= m_growRate;
    libvlc_media_player_set_rate(m_player, static_cast<float>(rate));
}

void VlcAttempt::audioStarted(const MediaPlayerSettings& settings)
{
    m_audioStarted = true;
    apply(settings);
}

bool VlcAttempt::hasEntries() const { return m_icy && m_icy->outcome() == IcySource::Outcome::Entries; }

std::vector<std::string> VlcAttempt::entries() const
{
    if (hasEntries())
        return m_icy->entries();
    std::vector<std::string> addresses;
    if (!m_media)
        return addresses;
    libvlc_media_list_t* list = libvlc_media_subitems(m_media);
    if (!list)
        return addresses;
    libvlc_media_list_lock(list);
    int count = libvlc_media_list_count(list);
    for (int i = 0; i < count; ++i) {
        libvlc_media_t* item = libvlc_media_list_item_at_index(list, i);
        if (!item)
            continue;
        if (char* mrl = libvlc_media_get_mrl(item)) {
            addresses.emplace_back(mrl);
            libvlc_free(mrl);
        }
        libvlc_media_release(item);
    }
    libvlc_media_list_unlock(list);
    libvlc_media_list_release(list);
    return addresses;
}

std::string VlcAttempt::nowPlaying() const
{
    if (m_icy && m_icy->outcome() == IcySource::Outcome::Audio)
        return m_icy->title();
    if (!m_media)
        return {};
    char* text = libvlc_media_get_meta(m_media, libvlc_meta_NowPlaying);
    if (!text)
        return {};
    std::string title = text;
    libvlc_free(text);
    return title;
}

void VlcAttempt::teardown(std::unique_ptr<VlcAttempt> attempt) { attempt.reset(); }

void VlcAttempt::release()
{
    // The readers let go of libVLC's read first, or the stop would wait for them.
    if (m_rtsp)
        m_rtsp->abort();
    if (m_icy)
        m_icy->abort();
    if (m_hls)
        m_hls->abort();
    if (m_player) {
        libvlc_media_player_stop(m_player);
        libvlc_media_player_release(m_player);
        m_player = nullptr;
    }
    if (m_media) {
        // The media may outlive this release (a playlist's entries refer to it).
        libvlc_event_detach(
            libvlc_media_event_manager(m_media), libvlc_MediaMetaChanged, onMediaEvent, m_context.get());
        libvlc_media_release(m_media);
        m_media = nullptr;
    }
    m_rtsp.reset();
    m_icy.reset(); // its pipe outlives the media that read it
    m_hls.reset(); // likewise
    m_context.reset(); // no callback can come any more
}

} // namespace plat
