// What reaches the player's worker thread: the newest command of the UI thread (a
// newer one replaces one not yet taken, so fast station switching never piles up work)
// and the events of its attempts, pushed by our readers' and the playback's threads.
// Shared by the worker and every attempt's callback context; never calls back into a
// reader or the playback, so pushing from inside their callbacks cannot deadlock.
#pragma once

#include "platform/media/media_player.h"
#include "platform/media/play_state_table.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace plat {

struct WorkerCommand {
    enum class Kind { Open, Stop };
    Kind kind = Kind::Stop;
    uint32_t generation = 0;
    std::string url; // the engine URL (Open)
};

struct AttemptEvent {
    enum class Kind {
        Responded, // the decoder found the stream's audio (sent with Buffering)
        Buffering, // the output fills before the first audio sounds
        AudioStarted, // the first decoded audio went to the output
        EndReached, // the playback's stream ended or broke off
        Error, // the playback found no audio; `condition` says why
        SourceFailed, // the RTSP or HTTP reader's failure, in `condition`
        SourceDecided, // the HTTP or HLS reader knows what comes next: proceed() or its entries
        NowPlayingChanged, // the HTTP reader's ICY StreamTitle changed
        SourceStalled, // the HTTP reader lost a stream that played and asks for it again
        SourceResumed, // ... and has it back
        CushionChanged, // the HTTP reader's cushion became full or ran low: the rate follows
        AudioOutputFailed, // no sound device could be opened for the decoded audio
    };
    uint64_t attempt = 0;
    Kind kind = Kind::Responded;
    EngineCondition condition = EngineCondition::OpenFailed;
};

class WorkerInbox {
public:
    // False when it replaced a command not taken yet.
    bool pushCommand(WorkerCommand command);
    void pushSettings(const MediaPlayerSettings& settings);
    void pushEvent(const AttemptEvent& event);
    void quit();

    struct Taken {
        std::optional<WorkerCommand> command;
        std::optional<MediaPlayerSettings> settings;
        std::deque<AttemptEvent> events;
        bool quit = false;
    };
    // Waits until something is there or `deadline` passes, then takes all of it.
    Taken wait(std::chrono::steady_clock::time_point deadline);

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::optional<WorkerCommand> m_command;
    std::optional<MediaPlayerSettings> m_settings;
    std::deque<AttemptEvent> m_events;
    bool m_quit = false;
};

} // namespace plat
