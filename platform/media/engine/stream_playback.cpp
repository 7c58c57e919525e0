// The playback thread of one stream; see stream_playback.h.
#include "platform/media/engine/stream_playback.h"

#include "platform/media/engine/time_stretch.h"
#include "platform/media/stream/media_engine.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace plat {

namespace {

// How the stream is named in the desktop's sound mixer.
constexpr const char* mixerName
    = "Quorlin\xe5\x9c\xa8\xe7\xba\xbf\xe5\xb9\xbf\xe6\x92\xad\xe7\x94\xb5\xe5\x8f\xb0";
// At the end, how long the output may take to play what it holds.
constexpr std::chrono::seconds drainBound { 3 };
// The first read before the decoder starts: what one read of a pipe gives at most.
constexpr size_t firstReadBytes = 4096;

void note(const std::string& line) { MediaEngine::shared().log().add("playback: " + line); }

} // namespace

StreamPlayback::StreamPlayback(Options options, Listener listener)
    : m_options(std::move(options))
    , m_listener(std::move(listener))
{
}

StreamPlayback::~StreamPlayback()
{
    // Must come before the join: the thread may be waiting in a read or an output write, and the
    // join would last as long as that wait.
    abort();
    if (m_thread.joinable())
        m_thread.join();
}

void StreamPlayback::start()
{
    m_thread = std::thread([this] { run(); });
}

void StreamPlayback::abort()
{
    // Set before the lock is taken. run() stores m_output under the same mutex and checks m_abort
    // afterwards, so an abort during the open either finds the output here and interrupts it, or
    // is seen by that check.
    m_abort = true;
    m_decoder.interrupt();
    std::lock_guard<std::mutex> lock(m_outputMutex);
    if (m_output)
        m_output->interrupt();
}

void StreamPlayback::setVolume(int32_t volume, bool mute)
{
    volume = std::clamp(volume, 0, 100);
    // A 16.16 fixed-point factor: volume 100 gives 65536 (unchanged), 50 gives 32768, and mute
    // gives 0.
    m_gain = mute ? 0 : volume * 65536 / 100;
}

// Zero, negative and NaN rates all fail the comparison and become normal speed.
void StreamPlayback::setRate(double rate) { m_rate = rate > 0.0 ? rate : 1.0; }

void StreamPlayback::emit(Event event, EngineCondition condition)
{
    if (!m_abort.load())
        m_listener(event, condition);
}

namespace {

// A reader that gives `first` back before the rest of `read`.
ByteReader withFirstBytes(std::shared_ptr<std::vector<uint8_t>> first, ByteReader read)
{
    // The position is on the heap because copies of the returned reader must share it; with a
    // position each, a copy could give the first bytes out twice.
    auto offset = std::make_shared<size_t>(0);
    return [first, offset, read](uint8_t* buffer, int size) -> int {
        if (*offset >= first->size())
            return read(buffer, size);
        // One call never mixes the two sources: with 4096 bytes held and a 3000-byte buffer, the
        // calls give 3000, then 1096, and the next goes to `read`.
        size_t count = std::min(first->size() - *offset, static_cast<size_t>(size));
        std::copy_n(first->data() + *offset, count, buffer);
        *offset += count;
        return static_cast<int>(count);
    };
}

} // namespace

void StreamPlayback::run()
{
    std::string error;
    DecoderSource source = m_options.source;
    if (source.read) {
        // Without a reader that loads FFmpeg first (stream_attempt.cpp), it is loaded once
        // the stream has sent something: an RTSP server that cannot be reached costs no
        // mapping of it.
        auto first = std::make_shared<std::vector<uint8_t>>(firstReadBytes);
        int count = source.read(first->data(), static_cast<int>(first->size()));
        if (count <= 0)
            return emit(Event::Failed, EngineCondition::OpenFailed);
        // Cut to what arrived, or the decoder would be fed the zero padding after a short read.
        first->resize(static_cast<size_t>(count));
        source.read = withFirstBytes(std::move(first), std::move(source.read));
    }
    if (!m_decoder.open(source, error)) {
        if (!m_abort.load())
            note("cannot decode " + m_options.name + ": " + error);
        return emit(Event::Failed, EngineCondition::OpenFailed);
    }
    emit(Event::Opened);
    PcmFormat format = m_options.sink ? m_options.sinkFormat : PcmFormat { m_decoder.sourceFormat().rate, 2 };
    m_decoder.setOutputFormat(format);
    {
        // Opened into a local without the mutex, since the open can block for a while and abort()
        // would have to wait for it.
        std::unique_ptr<PcmOutput> output;
        if (m_options.sink)
            output = std::make_unique<SinkOutput>(m_options.sink, format, playbackBuffering);
        else
            output = openSystemOutput(format, playbackBuffering, mixerName, error);
        if (!output) {
            note("no sound device: " + error);
            return emit(Event::OutputFailed);
        }
        note("playing " + m_options.name + " at " + std::to_string(format.rate) + " Hz through "
            + output->name());
        std::lock_guard<std::mutex> lock(m_outputMutex);
        m_output = std::move(output);
    }
    if (m_abort.load())
        return;

    TimeStretch stretch(format.rate, format.channels);
    std::vector<int16_t> decoded;
    std::vector<int16_t> stretched;
    bool started = false;
    while (!m_abort.load()) {
        decoded.clear();
        long frames = m_decoder.decode(decoded, error);
        if (frames == 0) {
            drain();
            return emit(Event::Ended);
        }
        if (frames < 0) {
            note("decoding ended: " + error);
            // Once audio has started, a decoding error counts as the end of the stream; before
            // that it is a failure.
            return emit(started ? Event::Ended : Event::Failed, EngineCondition::OpenFailed);
        }
        stretch.setRate(m_rate.load());
        stretched.clear();
        stretch.process(decoded.data(), static_cast<uint32_t>(frames), stretched);
        if (!play(stretched, format.channels))
            return emit(started ? Event::Ended : Event::OutputFailed);
        // The stretch may give nothing for a block, so the event waits for the first non-empty one
        // the output has accepted.
        if (!started && !stretched.empty()) {
            started = true;
            emit(Event::AudioStarted);
        }
    }
}

bool StreamPlayback::play(std::vector<int16_t>& pcm, uint32_t channels)
{
    if (pcm.empty())
        return true;
    // Read once so a whole block has one gain. At 32768 a sample of 20000 becomes 10000; the
    // factor never exceeds 65536, so the product fits 32 bits.
    int32_t gain = m_gain.load();
    if (gain != 1 << 16)
        for (int16_t& sample : pcm)
            sample = static_cast<int16_t>((static_cast<int32_t>(sample) * gain) >> 16);
    return m_output->write(pcm.data(), static_cast<uint32_t>(pcm.size() / channels));
}

void StreamPlayback::drain()
{
    // Without this, a stream shorter than the start's worth would stay pending in a SinkOutput,
    // unheard, until the deadline.
    m_output->endOfStream();
    auto deadline = std::chrono::steady_clock::now() + drainBound;
    while (!m_abort.load() && m_output->pendingFrames() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace plat
