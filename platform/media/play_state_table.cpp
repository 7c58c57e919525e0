// The condition -> play-state table; see play_state_table.h.
#include "platform/media/play_state_table.h"

#include "platform/core/check.h"
#include "platform/media/media_player.h"

#include <iterator>

namespace plat {

namespace {

constexpr PlayStateRow rows[] = {
    { EngineCondition::Opening, PLAYSTATE_TRANSITIONING, "opening" },
    { EngineCondition::Buffering, PLAYSTATE_BUFFERING, "buffering" },
    { EngineCondition::AudioPlaying, PLAYSTATE_PLAYING, "audio playing" },
    { EngineCondition::Paused, PLAYSTATE_PAUSED, "paused" },
    { EngineCondition::Stopped, PLAYSTATE_STOPPED, "stopped" },
    { EngineCondition::EndOfStream, PLAYSTATE_MEDIA_ENDED, "end of stream" },
    { EngineCondition::NothingPlayable, PLAYSTATE_MEDIA_ENDED, "nothing playable" },
    { EngineCondition::EmptyUrl, PLAYSTATE_MEDIA_ENDED, "empty URL" },
    { EngineCondition::MalformedUrl, PLAYSTATE_MEDIA_ENDED, "malformed URL" },
    { EngineCondition::UnsupportedScheme, PLAYSTATE_MEDIA_ENDED, "unsupported scheme" },
    { EngineCondition::ConnectFailed, PLAYSTATE_MEDIA_ENDED, "cannot connect" },
    { EngineCondition::OpenFailed, PLAYSTATE_MEDIA_ENDED, "cannot open" },
    { EngineCondition::ClientError, PLAYSTATE_MEDIA_ENDED, "client error (4xx)" },
    { EngineCondition::ServerError, PLAYSTATE_READY, "server error (5xx)" },
    { EngineCondition::TimedOut, PLAYSTATE_READY, "timed out" },
    { EngineCondition::NoAudioOutput, PLAYSTATE_NO_AUDIO_OUTPUT, "no audio output" },
};

// The rows stand in the order of the enum, so a condition indexes its row.
constexpr bool rowsInEnumOrder()
{
    for (size_t i = 0; i < std::size(rows); ++i)
        if (static_cast<size_t>(rows[i].condition) != i)
            return false;
    return std::size(rows) == static_cast<size_t>(EngineCondition::NoAudioOutput) + 1;
}
static_assert(rowsInEnumOrder());

const PlayStateRow& rowFor(EngineCondition condition)
{
    auto index = static_cast<size_t>(condition);
    QUORLIN_CHECK(index < std::size(rows));
    return rows[index];
}

} // namespace

const PlayStateRow* playStateRows(size_t& count)
{
    count = std::size(rows);
    return rows;
}

int32_t playStateFor(EngineCondition condition) { return rowFor(condition).playState; }

std::string_view conditionName(EngineCondition condition) { return rowFor(condition).name; }

bool isFailure(EngineCondition condition)
{
    switch (condition) {
    case EngineCondition::Opening:
    case EngineCondition::Buffering:
    case EngineCondition::AudioPlaying:
    case EngineCondition::Paused:
    case EngineCondition::Stopped:
    case EngineCondition::EndOfStream:
        return false;
    default:
        return true;
    }
}

EngineCondition reportedFailure(EngineCondition earlier, EngineCondition later)
{
    bool earlierBusy = playStateFor(earlier) == PLAYSTATE_READY;
    bool laterBusy = playStateFor(later) == PLAYSTATE_READY;
    return earlierBusy && !laterBusy ? earlier : later;
}

} // namespace plat
