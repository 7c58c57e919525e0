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
    , m_startFrames(
          static_cast<uint64_t>(format.rate) * std::min(buffering.startMs, buffering.bufferMs) / 1000)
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
    if (m_running && playedBy(Clock::now()) > static_cast<double>(m_written))
        m_running = false; // the device ran dry
    if (m_running)
        return deliver(samples, frames);
    // Held until the start's worth is in; then the clock starts.
    m_waiting.insert(m_waiting.end(), samples, samples + static_cast<size_t>(frames) * m_format.channels);
    if (m_waiting.size() / m_format.channels < m_startFrames)
        return !m_interrupted.load();
    return start();
}

bool SinkOutput::start()
{
    m_anchor = Clock::now();
    m_anchorFrames = m_written;
    m_running = true;
    std::vector<int16_t> waiting;
    waiting.swap(m_waiting);
    return deliver(waiting.data(), static_cast<uint32_t>(waiting.size() / m_format.channels));
}

bool SinkOutput::deliver(const int16_t* samples, uint32_t frames)
{
    // Wait until these frames fit into the buffer ahead of the clock.
    while (!m_interrupted.load()) {
        Clock::time_point now = Clock::now();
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

void SinkOutput::endOfStream()
{
    // Less than the start's worth and no more to come: the device plays it as it is.
    if (!m_running && !m_waiting.empty())
        (void)start();
}

uint64_t SinkOutput::pendingFrames()
{
    if (!m_running)
        return m_waiting.size() / m_format.channels;
    double played = playedBy(Clock::now());
    return played >= static_cast<double>(m_written) ? 0 : static_cast<uint64_t>(m_written - played);
}

void SinkOutput::flush()
{
    m_waiting.clear();
    m_running = false;
    m_anchorFrames = m_written;
}

} // namespace plat
