// The paced function output; see sink_output.h.
#include "platform/media/engine/sink_output.h"

#include <algorithm>
#include <thread>

namespace plat {

namespace {

// The longest single sleep, so an interrupt is seen soon.
constexpr std::chrono::milliseconds sleepSlice { 20 };

} // namespace

SinkOutput::SinkOutput(std::shared_ptr<const AudioSink> sink, PcmFormat format, PcmBuffering buffering)
    : m_sink(std::move(sink))
    , m_format(format)
    , m_bufferFrames(static_cast<uint64_t>(format.rate) * buffering.bufferMs / 1000)
{
}

double SinkOutput::playedBy(Clock::time_point now) const
{
    double seconds = std::chrono::duration<double>(now - m_anchor).count();
    return static_cast<double>(m_anchorFrames) + std::max(0.0, seconds) * m_format.rate;
}

bool SinkOutput::write(const int16_t* samples, uint32_t frames)
{
    if (frames == 0)
        return true;
    Clock::time_point now = Clock::now();
    if (!m_running || playedBy(now) > static_cast<double>(m_written)) {
        // The first write, or the device ran dry: the clock starts again here.
        m_anchor = now;
        m_anchorFrames = m_written;
        m_running = true;
    }
    // Wait until these frames fit into the buffer ahead of the clock.
    while (!m_interrupted.load()) {
        now = Clock::now();
        double ahead = static_cast<double>(m_written + frames) - playedBy(now);
        if (ahead <= static_cast<double>(m_bufferFrames))
            break;
        auto wait
            = std::chrono::duration<double>((ahead - static_cast<double>(m_bufferFrames)) / m_format.rate);
        std::this_thread::sleep_for(std::min<Clock::duration>(
            std::chrono::duration_cast<Clock::duration>(wait) + std::chrono::microseconds(100), sleepSlice));
    }
    if (m_interrupted.load())
        return false;
    int64_t pts = static_cast<int64_t>(m_written * 1000000 / m_format.rate);
    (*m_sink)(samples, frames, pts);
    m_written += frames;
    return true;
}

uint64_t SinkOutput::pendingFrames()
{
    if (!m_running)
        return 0;
    double played = playedBy(Clock::now());
    return played >= static_cast<double>(m_written) ? 0 : static_cast<uint64_t>(m_written - played);
}

void SinkOutput::flush()
{
    m_running = false;
    m_anchorFrames = m_written;
}

} // namespace plat
