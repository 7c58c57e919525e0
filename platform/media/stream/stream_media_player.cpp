// The media player: its UI-thread side and its worker thread; see
// stream_media_player.h.
//
// The worker's life of one stream (one write of the URL, or play()):
//
//   command Open    -> targets = [the URL's protocols]; start the first   state 9
//   our reader decided (http, https, mmsh) -> the playback reads its pipe, or the HLS
//                                            reader starts (and decides again: its
//                                            pipe), or the playlist's or redirect's
//                                            entries are next; an mmsh:// it could not
//                                            read fails (the decoder opens only mmst://)
//   our reader failed (status, connection, a redirect off the network)
//                                         -> next protocol or entry
//   decoder found the audio stream        -> a rollover protocol keeps the URL's time
//   the output fills before the sound     -> state 6
//   first audio went to the output        -> state 3 (the output was opened first, so
//                                            a missing sound device has failed by then)
//   a live http(s) stream breaks off       -> our reader asks again (3 tries, ~10 s),
//                                            state 6 if that takes more than a moment,
//                                            3 again when audio flows
//   end, audio played                     -> state 8, nothing more is tried
//   end or error, no audio                -> next protocol or entry; none left: the
//                                            failure's state (8 or 10)
//   watchdog: no audio in time            -> timed out; next protocol or entry
//   command Stop or a newer Open          -> the attempt goes to the teardown thread
//   no sound device could be opened       -> state 101, nothing more is tried
//   the reader's ICY StreamTitle changes  -> its text, decoded, is the title; it goes
//                                            when the attempt ends
//
// Events carry the attempt's number; those of an attempt that is no longer current
// are dropped here, and reports of an older stream are dropped by the status channel.
#include "platform/media/stream/stream_media_player.h"

#include "platform/media/media_url.h"
#include "platform/media/play_state_table.h"
#include "platform/media/stream/media_engine.h"
#include "platform/media/stream/worker_inbox.h"
#include "platform/media/stream_title.h"

#include <algorithm>
#include <deque>
#include <thread>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

// Bounds on what one URL can make the player try: nested playlists and attempts.
constexpr int maxPlaylistDepth = 4;
constexpr int maxAttemptsPerStream = 24;

void note(const std::string& line) { MediaEngine::shared().log().add("player: " + line); }

} // namespace

class StreamMediaPlayer::Worker {
public:
    Worker(
        MediaStatusChannel& channel, const StreamPlayerOptions& options, const MediaPlayerSettings& settings)
        : m_inbox(std::make_shared<WorkerInbox>())
        , m_channel(channel)
        , m_options(options)
        , m_settings(settings)
    {
        if (options.audioSink)
            m_sink = std::make_shared<const AudioSink>(options.audioSink);
        m_thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        m_inbox->quit();
        m_thread.join();
    }

    WorkerInbox& inbox() { return *m_inbox; }

    // The stream a command drops counts as on its way to the teardown thread from
    // now until the worker acts on it, so that waitForTeardown() cannot miss it.
    void send(WorkerCommand command)
    {
        TeardownQueue& teardown = MediaEngine::shared().teardown();
        teardown.beginHandOff();
        if (!m_inbox->pushCommand(std::move(command)))
            teardown.endHandOff(); // it replaced one not taken yet, which counts for both
    }

private:
    // One URL (or playlist entry) and the protocols to try for it.
    struct Target {
        std::vector<std::string> alternatives;
        size_t next = 0;
        int depth = 0;
        Clock::time_point start {};
    };

    void run()
    {
        for (;;) {
            Clock::time_point wake
                = m_current && !m_audio ? m_attemptDeadline : Clock::now() + std::chrono::hours(1);
            WorkerInbox::Taken taken = m_inbox->wait(wake);
            if (taken.quit) {
                endAttempt();
                if (taken.command)
                    MediaEngine::shared().teardown().endHandOff();
                return;
            }
            if (taken.settings) {
                m_settings = *taken.settings;
                if (m_current)
                    m_current->apply(m_settings);
            }
            if (taken.command) {
                handleCommand(*taken.command);
                MediaEngine::shared().teardown().endHandOff();
            }
            for (const AttemptEvent& event : taken.events)
                handleEvent(event);
            if (m_current && !m_audio && Clock::now() >= m_attemptDeadline)
                onWatchdog();
        }
    }

    void handleCommand(const WorkerCommand& command)
    {
        endAttempt();
        m_targets.clear();
        m_failure.reset();
        m_audio = false;
        m_attempts = 0;
        m_generation = command.generation;
        if (command.kind == WorkerCommand::Kind::Stop) {
            m_published = PLAYSTATE_STOPPED; // the UI thread has set it
            return;
        }
        m_published = PLAYSTATE_TRANSITIONING; // likewise
        m_targets.push_back(Target { protocolRollover(command.url), 0, 0, {} });
        startNext();
    }

    void handleEvent(const AttemptEvent& event)
    {
        if (!m_current || event.attempt != m_current->id())
            return;
        using Kind = AttemptEvent::Kind;
        switch (event.kind) {
        case Kind::Responded:
            // A protocol that answers keeps the rest of the URL's time.
            m_attemptDeadline = std::max(m_attemptDeadline, m_urlDeadline);
            break;
        case Kind::Buffering:
            if (!m_audio)
                publish(PLAYSTATE_BUFFERING);
            break;
        case Kind::AudioStarted:
            m_audio = true;
            m_current->audioStarted(m_settings);
            note("audio from " + m_current->address());
            // The output was opened before the first audio went to it: a stream with no
            // sound device to play on never gets here.
            publish(playStateFor(EngineCondition::AudioPlaying));
            break;
        case Kind::EndReached:
            onEnd();
            break;
        case Kind::SourceDecided:
            if (m_current->hasEntries()) {
                followEntries(m_current->entries());
            } else if (!m_current->proceed()) {
                noteFailure(EngineCondition::OpenFailed);
                endAttempt();
                startNext();
            }
            break;
        case Kind::NowPlayingChanged:
            publishTitle(streamTitleToUtf8(m_current->nowPlaying()));
            break;
        case Kind::SourceStalled:
            if (m_audio)
                publish(PLAYSTATE_BUFFERING);
            break;
        case Kind::SourceResumed:
            if (m_audio)
                publish(playStateFor(EngineCondition::AudioPlaying));
            break;
        case Kind::CushionChanged:
            m_current->apply(m_settings);
            break;
        case Kind::AudioOutputFailed:
            // No other entry or protocol would find a sound device either.
            return finish(EngineCondition::NoAudioOutput);
        case Kind::Error:
        case Kind::SourceFailed:
            if (m_audio)
                return finish(EngineCondition::EndOfStream);
            noteFailure(event.condition);
            endAttempt();
            startNext();
            break;
        }
    }

    void onEnd()
    {
        if (m_audio)
            return finish(EngineCondition::EndOfStream);
        followEntries(m_current->entries());
    }

    // A playlist (or a redirect to another protocol) has done its part: its entries,
    // as many as can still be tried, each checked, are tried next, in order.
    void followEntries(std::vector<std::string> entries)
    {
        if (entries.empty() || m_targetDepth >= maxPlaylistDepth) {
            noteFailure(EngineCondition::NothingPlayable);
            endAttempt();
            return startNext();
        }
        note(m_current->address() + ": " + std::to_string(entries.size()) + " entries");
        endAttempt();
        if (entries.size() > attemptsLeft())
            entries.resize(attemptsLeft());
        int depth = m_targetDepth + 1;
        if (!m_targets.empty())
            m_targets.pop_front();
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            UrlParts parts;
            EngineCondition check = checkUrl(*entry, parts);
            if (check != EngineCondition::Opening) {
                noteFailure(check);
                continue;
            }
            m_targets.push_front(Target { protocolRollover(*entry), 0, depth, {} });
        }
        startNext();
    }

    size_t attemptsLeft() const
    {
        return m_attempts >= maxAttemptsPerStream ? 0
                                                  : static_cast<size_t>(maxAttemptsPerStream - m_attempts);
    }

    void onWatchdog()
    {
        note("no audio in time from " + m_current->address());
        noteFailure(EngineCondition::TimedOut);
        endAttempt();
        startNext();
    }

    void startNext()
    {
        while (!m_targets.empty()) {
            Target& target = m_targets.front();
            if (target.next >= target.alternatives.size() || m_attempts >= maxAttemptsPerStream) {
                m_targets.pop_front();
                continue;
            }
            Clock::time_point now = Clock::now();
            if (target.next == 0)
                target.start = now;
            m_urlDeadline = target.start + m_options.noAudioTimeout;
            if (now >= m_urlDeadline) {
                target.next = target.alternatives.size();
                continue;
            }
            std::string address = target.alternatives[target.next++];
            bool last = target.next == target.alternatives.size();
            m_attemptDeadline
                = last ? m_urlDeadline : std::min(m_urlDeadline, now + m_options.rolloverTimeout);
            m_targetDepth = target.depth;
            ++m_attempts;
            m_current = StreamAttempt::start(
                m_nextAttempt++, address, m_inbox, m_sink, m_options.sinkFormat, m_settings, attemptsLeft());
            if (!m_current) {
                noteFailure(EngineCondition::OpenFailed);
                continue;
            }
            m_current->setGrowRate(m_options.cushionGrowRate);
            note("trying " + address);
            publish(playStateFor(EngineCondition::Opening));
            return;
        }
        m_targets.clear();
        finish(m_failure.value_or(EngineCondition::NothingPlayable));
    }

    void finish(EngineCondition condition)
    {
        note(std::string("finished: ") + std::string(conditionName(condition)));
        endAttempt();
        m_targets.clear();
        publish(playStateFor(condition));
    }

    void noteFailure(EngineCondition condition)
    {
        note(std::string("failed: ") + std::string(conditionName(condition)));
        m_failure = m_failure ? reportedFailure(*m_failure, condition) : condition;
    }

    void endAttempt()
    {
        if (!m_current)
            return;
        publishTitle({});
        std::shared_ptr<StreamAttempt> attempt(std::move(m_current));
        MediaEngine::shared().teardown().add([attempt]() mutable { attempt.reset(); });
    }

    void publish(int32_t state)
    {
        if (state == m_published)
            return;
        m_published = state;
        m_channel.post(m_generation, state);
    }

    // Only a different text is reported: every attempt's end clears the title, most often
    // when there is none, and two titles can decode to the same text.
    void publishTitle(std::string title)
    {
        if (title == m_title)
            return;
        m_title = title;
        m_channel.postTitle(m_generation, std::move(title));
    }

    std::shared_ptr<WorkerInbox> m_inbox;
    MediaStatusChannel& m_channel;
    StreamPlayerOptions m_options;
    MediaPlayerSettings m_settings;
    std::shared_ptr<const AudioSink> m_sink;
    std::thread m_thread;

    uint32_t m_generation = 0;
    int32_t m_published = PLAYSTATE_UNDEFINED;
    std::string m_title; // the now-playing title last reported
    std::deque<Target> m_targets;
    std::unique_ptr<StreamAttempt> m_current;
    int m_targetDepth = 0;
    bool m_audio = false;
    Clock::time_point m_attemptDeadline {};
    Clock::time_point m_urlDeadline {};
    std::optional<EngineCondition> m_failure;
    uint64_t m_nextAttempt = 1;
    int m_attempts = 0;
};

StreamMediaPlayer::StreamMediaPlayer(StreamPlayerOptions options)
    : m_worker(std::make_unique<Worker>(m_channel, options, m_settings))
{
}

StreamMediaPlayer::~StreamMediaPlayer()
{
    m_worker.reset(); // before the channel it posts to
}

void StreamMediaPlayer::setUrl(const std::string& url)
{
    m_url = url;
    m_channel.beginGeneration();
    if (!m_settings.autoStart) {
        m_worker->send(WorkerCommand { WorkerCommand::Kind::Stop, m_channel.generation(), {} });
        m_channel.setState(PLAYSTATE_READY);
        return;
    }
    openCurrent();
}

void StreamMediaPlayer::play()
{
    m_channel.beginGeneration();
    openCurrent();
}

void StreamMediaPlayer::stop()
{
    m_channel.beginGeneration();
    m_worker->send(WorkerCommand { WorkerCommand::Kind::Stop, m_channel.generation(), {} });
    m_channel.setState(playStateFor(EngineCondition::Stopped));
}

void StreamMediaPlayer::openCurrent()
{
    std::string address = engineUrl(m_url);
    UrlParts parts;
    EngineCondition check = checkUrl(address, parts);
    if (check != EngineCondition::Opening) {
        // Never handed to the worker: the old stream is dropped and the failure shows at
        // once, before setUrl returns.
        m_worker->send(WorkerCommand { WorkerCommand::Kind::Stop, m_channel.generation(), {} });
        note(std::string("not opened: ") + std::string(conditionName(check)));
        m_channel.setState(playStateFor(check));
        return;
    }
    m_worker->send(WorkerCommand { WorkerCommand::Kind::Open, m_channel.generation(), address });
    m_channel.setState(playStateFor(EngineCondition::Opening));
}

void StreamMediaPlayer::setSettings(const MediaPlayerSettings& settings)
{
    m_settings = settings;
    m_worker->inbox().pushSettings(settings);
}

int32_t StreamMediaPlayer::setStatusChangeHandler(Hwnd host, uint32_t message)
{
    return m_channel.attach(host, message);
}

int32_t StreamMediaPlayer::setNowPlayingHandler(Hwnd host, uint32_t message)
{
    return m_channel.attachTitle(host, message);
}

std::vector<std::string> StreamMediaPlayer::recentLog() { return MediaEngine::shared().log().lines(); }

bool StreamMediaPlayer::waitForTeardown(std::chrono::milliseconds timeout)
{
    return MediaEngine::shared().teardown().waitIdle(timeout);
}

} // namespace plat
