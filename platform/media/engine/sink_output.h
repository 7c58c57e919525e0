// An output that hands the audio to a function instead of a sound device (tests and
// measurements), paced as a device would take it: like the sound server, it starts once
// PcmBuffering::startMs of audio are in (and again after it ran dry), then write()
// returns once what it was given fits into a buffer of bufferMs ahead of the real-time
// clock, and the function sees the samples then. A writer that falls behind is a device
// running dry: the clock starts again once the start's worth is in, as the sound would.
#pragma once

#include "platform/media/engine/pcm_format.h"
#include "platform/media/engine/pcm_output.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

// Decoded audio as interleaved signed 16-bit samples, with its time in microseconds
// since the stream's first frame, on the engine's playback thread.
using AudioSink = std::function<void(const int16_t* samples, uint32_t frames, int64_t pts)>;

class SinkOutput final : public PcmOutput {
public:
    SinkOutput(std::shared_ptr<const AudioSink> sink, PcmFormat format, PcmBuffering buffering);

    bool write(const int16_t* samples, uint32_t frames) override;
    uint64_t pendingFrames() override;
    void flush() override;
    const char* name() const override { return "sink"; }
    void endOfStream() override;
    void interrupt() override { m_interrupted = true; }

private:
    using Clock = std::chrono::steady_clock;
    // Starts the clock with what waits, and hands it on.
    bool start();
    // Waits until `frames` fit into the buffer ahead of the clock, then hands them on.
    bool deliver(const int16_t* samples, uint32_t frames);
    // Frames the clock has played by `now`.
    double playedBy(Clock::time_point now) const;

    std::shared_ptr<const AudioSink> m_sink;
    PcmFormat m_format;
    uint64_t m_bufferFrames;
    uint64_t m_startFrames;
    std::vector<int16_t> m_waiting; // held until the start's worth is in
    Clock::time_point m_anchor {}; // when the frame m_anchorFrames was (to be) heard
    uint64_t m_anchorFrames = 0;
    uint64_t m_written = 0;
    bool m_running = false;
    std::atomic<bool> m_interrupted { false };
};

} // namespace plat
