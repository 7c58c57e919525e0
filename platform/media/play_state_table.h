// The one table from what the engine reports about an attempt to play a stream (the
// states of our readers and playback, the failures they and the watchdog tell apart)
// to the play-state codes the application shows. The player classifies; this table
// decides the codes. Nothing of the engine here, so the table is testable on its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

enum class EngineCondition : int32_t {
    Opening, // a URL was handed over, or the next playlist entry or protocol is tried
    Buffering, // the decoder found the stream's audio; the output fills before it sounds
    AudioPlaying, // decoded audio of the stream is playing
    Paused, // the stream is paused (our playback never pauses; nothing reports it)
    Stopped, // stopped on request
    EndOfStream, // the stream ended after audio played
    NothingPlayable, // the input ended (or a playlist ran out) without any audio
    EmptyUrl, // nothing to open; never handed to the worker
    MalformedUrl, // no scheme, no host, or blanks inside the address
    UnsupportedScheme, // a scheme the engine does not stream
    ConnectFailed, // refused, unreachable, name not found
    OpenFailed, // nothing reads the address, or the decoder found no audio in it (garbage)
    ClientError, // HTTP or RTSP status 4xx
    ServerError, // HTTP or RTSP status 5xx: the server refuses for now
    TimedOut, // the watchdog: no audio within the bound
    NoAudioOutput, // the stream decodes, but no sound device can be opened for it
};

struct PlayStateRow {
    EngineCondition condition;
    int32_t playState; // PLAYSTATE_*
    std::string_view name; // for the diagnostic log
};

// Every condition, once, in the order of the enum.
const PlayStateRow* playStateRows(size_t& count);

// The play-state code of a condition.
int32_t playStateFor(EngineCondition condition);
std::string_view conditionName(EngineCondition condition);

// Whether the condition ends an attempt without audio (the next entry or protocol
// is then tried).
bool isFailure(EngineCondition condition);

// Of two failures of the attempts behind one URL, the one to report: a server that
// was reached but is busy or silent (code 10) says more than one that could not be
// reached at all, so it wins; otherwise the later one.
EngineCondition reportedFailure(EngineCondition earlier, EngineCondition later);

} // namespace plat
