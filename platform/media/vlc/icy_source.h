// Our own reader of a plain http:// station: one GET asking for ICY metadata, and, when
// the answer is audio, its body with the metadata blocks cut out written into a pipe
// that libVLC reads as an fd:// input, while each StreamTitle is kept as its raw bytes
// (libVLC's own ICY reading drops every title that is not UTF-8). Anything else (a
// playlist, a page, an error status, no connection) is declined, and libVLC opens the
// address itself as before. Created and torn down by VlcAttempt; runs on its own thread.
#pragma once

#include "platform/media/play_state_table.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

class IcySource {
public:
    enum class Outcome { Pending, Audio, Declined };
    enum class Event {
        Decided, // outcome() is Audio or Declined now; sent once
        Failed, // the audio stream broke off (the condition says how); sent at most once
        TitleChanged, // title() names something else now
    };
    // Called on the reader's thread; never after abort().
    using Listener = std::function<void(Event, EngineCondition)>;

    IcySource(std::string url, std::string userAgent, Listener listener);
    ~IcySource(); // aborts and joins (may block: teardown thread only)
    IcySource(const IcySource&) = delete;
    IcySource& operator=(const IcySource&) = delete;

    // Makes the pipe and starts the reader; false when there is no pipe (nothing runs).
    bool start();
    // Any thread: every wait of the reader ends within a slice.
    void abort();

    Outcome outcome() const { return m_outcome.load(); }
    // The end of the pipe libVLC reads; valid while the source lives.
    int readFd() const { return m_readFd; }
    // The response's Content-Type (lower case, no parameters), once outcome() is Audio.
    const std::string& contentType() const { return m_contentType; }
    // The newest StreamTitle, bytes as the station sent them; empty before the first.
    std::string title() const;

private:
    struct Connection;
    void run();
    void decide(Outcome outcome);
    void streamBody(Connection& connection, int64_t metaint, std::string pending);
    // Ends the pipe; a condition other than EndOfStream or Stopped is reported first.
    void finishStream(EngineCondition condition);
    void fail(EngineCondition condition);
    bool writeAudio(const char* data, size_t size);
    bool takeMetadata(const std::string& block);

    std::string m_url;
    std::string m_userAgent;
    Listener m_listener;
    std::atomic<bool> m_abort { false };
    std::atomic<Outcome> m_outcome { Outcome::Pending };
    std::string m_contentType; // written before the Decided event, read after it
    int m_readFd = -1;
    int m_writeFd = -1;
    mutable std::mutex m_titleMutex;
    std::string m_title;
    std::thread m_thread;
};

} // namespace plat
