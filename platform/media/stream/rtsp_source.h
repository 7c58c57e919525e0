// An RTSP session read with libavformat: its audio is remuxed to MPEG-TS in memory and
// read by the playback's decoder through readCallback, a byte stream like every other
// reader's. Created and closed by StreamAttempt; the session runs on its own thread,
// the decoder reads on the playback thread.
#pragma once

#include "platform/media/play_state_table.h"
#include "platform/media/stream/byte_pipe.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <thread>

namespace plat {

class RtspSource {
public:
    // Called once, on the session's thread, when the session cannot be opened or
    // read; not called after abort().
    using FailureHandler = std::function<void(EngineCondition)>;

    RtspSource(std::string url, FailureHandler onFailure);
    ~RtspSource(); // aborts and joins (may block: teardown thread only)
    RtspSource(const RtspSource&) = delete;
    RtspSource& operator=(const RtspSource&) = delete;

    // Starts the session thread.
    void start();
    // Any thread: every wait and every libavformat call returns soon.
    void abort();
    // Waits for the session thread (blocking: teardown thread only).
    void join();

    // The byte stream for the decoder's reader, `opaque` being the source: a count, 0 at
    // the end, -1 once broken or aborted.
    static ssize_t readCallback(void* opaque, unsigned char* buffer, size_t length);

    // The libavformat error code that ended the session, or 0.
    int lastError() const { return m_lastError.load(); }
    // The condition of a libavformat error code.
    static EngineCondition conditionFor(int averror);

private:
    void run();
    // 0 when the server takes a connection (or its address is FFmpeg's to read), else
    // the AVERROR a connection attempt of FFmpeg's would have ended with.
    int reachServer();
    void fail(int averror);
    static int interruptCallback(void* opaque);
    static int writePacket(void* opaque, uint8_t* data, int size);
    static int writePacketConst(void* opaque, const uint8_t* data, int size);

    std::string m_url;
    FailureHandler m_onFailure;
    BytePipe m_pipe;
    std::atomic<bool> m_abort { false };
    std::atomic<int> m_lastError { 0 };
    std::thread m_thread;
};

} // namespace plat
