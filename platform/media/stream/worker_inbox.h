// What reaches the libVLC player's worker thread: the newest command of the UI thread
// (a newer one replaces one not yet taken, so fast station switching never piles up
// work) and the events of its attempts, pushed by libVLC's and the RTSP reader's
// threads. Shared by the worker and every attempt's callback context; never calls
// into libVLC, so pushing from inside a libVLC callback cannot deadlock.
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
        Opening,
        Responded, // the server answered: an audio stream was found or buffering began
        Buffering,
        AudioStarted, // the clock of an input with an audio stream started
        Playing, // libVLC opened the input (a playlist too)
        Paused,
        EndReached,
        Error, // libVLC's error; `condition` says why as far as the log told
        SourceFailed, // the RTSP or HTTP reader's failure, in `condition`
        SourceDecided, // the HTTP reader knows what comes next: proceed() or its entries
        NowPlayingChanged, // the media's "now playing" meta changed
        SourceStalled, // the HTTP reader lost a stream that played and asks for it again
        SourceResumed, // ... and has it back
        CushionChanged, // the HTTP reader's cushion became full or ran low: the rate follows
        AudioOutputFailed, // libVLC could not open a sound device for the decoded audio
    };
    uint64_t attempt = 0;
    Kind kind = Kind::Opening;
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
