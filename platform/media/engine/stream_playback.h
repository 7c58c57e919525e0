// One stream's sound: our decoder reads the bytes a reader delivers (a pipe, a read
// callback, or an mmst:// address FFmpeg opens itself), the time stretch plays it at
// the speed asked for with its pitch kept, the volume is applied, and the output (the
// desktop's sound server, ALSA, or a function for tests) plays it. One thread of its
// own; its events go to a listener on that thread. Created, started and ended by the
// attempt that owns the stream's reader.
#pragma once

#include "platform/media/engine/audio_decoder.h"
#include "platform/media/engine/pcm_format.h"
#include "platform/media/engine/pcm_output.h"
#include "platform/media/engine/sink_output.h"
#include "platform/media/play_state_table.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

// What the output keeps buffered, and how much it holds before the sound starts. The
// cushion against the network is the reader's (stream_cushion.h), in front of the
// decoder, so the device's own buffer only has to cover the scheduling of this thread:
// a tenth of a second, started at 40 ms, within what a desktop sound server asks.
constexpr PcmBuffering playbackBuffering { 100, 40 };

class StreamPlayback {
public:
    enum class Event {
        Opened, // the stream has an audio stream the decoder takes
        AudioStarted, // the first audio went to the output
        Ended, // the stream ended (after the audio played out) or broke off
        Failed, // no audio: the condition says why
        OutputFailed, // no sound device could be opened
    };
    // Called on the playback thread; never after abort().
    using Listener = std::function<void(Event, EngineCondition)>;

    struct Options {
        DecoderSource source;
        std::shared_ptr<const AudioSink> sink; // null: the system's output
        PcmFormat sinkFormat;
        std::string name; // the address, for the log
    };

    StreamPlayback(Options options, Listener listener);
    ~StreamPlayback(); // aborts and joins
    StreamPlayback(const StreamPlayback&) = delete;
    StreamPlayback& operator=(const StreamPlayback&) = delete;

    void start();
    // Any thread: the playback thread stops within a slice, sending nothing more.
    void abort();

    // Any thread; they apply from the next block of audio on.
    void setVolume(int32_t volume, bool mute);
    void setRate(double rate);

private:
    void run();
    void emit(Event event, EngineCondition condition = EngineCondition::OpenFailed);
    // Plays `pcm` (interleaved) at the rate and volume asked for; false when the output failed.
    bool play(std::vector<int16_t>& pcm, uint32_t channels);
    void drain();

    Options m_options;
    Listener m_listener;
    AudioDecoder m_decoder;
    std::unique_ptr<PcmOutput> m_output;
    std::mutex m_outputMutex; // m_output's pointer, for abort()
    std::atomic<int32_t> m_gain { 1 << 16 }; // Q16
    std::atomic<double> m_rate { 1.0 };
    std::atomic<bool> m_abort { false };
    std::thread m_thread;
};

} // namespace plat
