// The system audio output: one playback stream of the engine's PCM to the desktop's
// sound server (PulseAudio's API, which PipeWire serves too), or to ALSA's "default"
// device when there is no server. Made and driven by one engine thread at a time; the
// libraries are loaded at the first open, never at start-up.
#pragma once

#include "platform/media/engine/pcm_format.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// One open playback stream of interleaved signed 16-bit PCM.
class PcmOutput {
public:
    virtual ~PcmOutput() = default; // closes, dropping what is buffered; never drains
    // Blocks until all `frames` are accepted (at most about one buffer's time); false on
    // a device error that recovery could not mend (the caller ends the stream).
    [[nodiscard]] virtual bool write(const int16_t* samples, uint32_t frames) = 0;
    // Frames written and not yet heard (what is buffered in the server / device).
    virtual uint64_t pendingFrames() = 0;
    // Drops what is buffered (a stop or a new stream): returns at once.
    virtual void flush() = 0;
    // No more audio comes: what waits for the start's worth plays as it is.
    virtual void endOfStream() { }
    // From another thread: a write that waits returns soon, and every later one fails.
    // The device outputs wait at most about a buffer's time and need not do anything.
    virtual void interrupt() { }
    virtual const char* name() const = 0; // "pulse" or "alsa", for the log
    // Underruns and suspends write() mended so far, for the log (the server's own are
    // not seen through PulseAudio's simple API: 0 there).
    virtual uint32_t recoveredUnderruns() const { return 0; }
};

// The buffer the output keeps, in milliseconds of audio (target latency), and how much
// must be in it before the device starts playing.
struct PcmBuffering {
    uint32_t bufferMs = 150;
    uint32_t startMs = 40;
};

// PulseAudio first (the default server, as the desktop chose it), then ALSA's "default"
// device. Null with `error` saying why both failed ("pulse: ...; alsa: ..."). `appName`
// (UTF-8) names the stream in the desktop's mixer. Takes at most about two seconds, even
// against a server that accepts and never answers.
std::unique_ptr<PcmOutput> openSystemOutput(
    PcmFormat format, PcmBuffering buffering, const std::string& appName, std::string& error);

} // namespace plat
