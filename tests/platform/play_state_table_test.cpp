// The engine-condition -> play-state table: every condition has its row, the codes
// are the ones the status texts are bound to, and the choice between two failures.
#include "platform/media/media_player.h"
#include "platform/media/play_state_table.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using plat::EngineCondition;

TEST(PlayStateTable, EachConditionGivesItsCode)
{
    struct Case {
        EngineCondition condition;
        int32_t code;
        bool failure;
    };
    const Case cases[] = {
        { EngineCondition::Opening, 9, false },
        { EngineCondition::Buffering, 6, false },
        { EngineCondition::AudioPlaying, 3, false },
        { EngineCondition::Paused, 2, false },
        { EngineCondition::Stopped, 1, false },
        { EngineCondition::EndOfStream, 8, false },
        { EngineCondition::NothingPlayable, 8, true },
        { EngineCondition::EmptyUrl, 8, true },
        { EngineCondition::MalformedUrl, 8, true },
        { EngineCondition::UnsupportedScheme, 8, true },
        { EngineCondition::ConnectFailed, 8, true },
        { EngineCondition::OpenFailed, 8, true },
        { EngineCondition::ClientError, 8, true },
        { EngineCondition::ServerError, 10, true },
        { EngineCondition::TimedOut, 10, true },
        { EngineCondition::NoAudioOutput, 101, true },
    };
    size_t count = 0;
    const plat::PlayStateRow* rows = plat::playStateRows(count);
    ASSERT_EQ(count, std::size(cases)) << "a condition without a case here";
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(plat::conditionName(c.condition)));
        EXPECT_EQ(rows[i].condition, c.condition);
        EXPECT_EQ(plat::playStateFor(c.condition), c.code);
        EXPECT_EQ(plat::isFailure(c.condition), c.failure);
        EXPECT_FALSE(plat::conditionName(c.condition).empty());
    }
}

TEST(PlayStateTable, ProducesExactlyTheCodesTheStatusTextsKnow)
{
    size_t count = 0;
    const plat::PlayStateRow* rows = plat::playStateRows(count);
    std::set<int32_t> codes;
    for (size_t i = 0; i < count; ++i)
        codes.insert(rows[i].playState);
    EXPECT_EQ(codes,
        (std::set<int32_t> { plat::PLAYSTATE_STOPPED, plat::PLAYSTATE_PAUSED, plat::PLAYSTATE_PLAYING,
            plat::PLAYSTATE_BUFFERING, plat::PLAYSTATE_MEDIA_ENDED, plat::PLAYSTATE_TRANSITIONING,
            plat::PLAYSTATE_READY, plat::PLAYSTATE_NO_AUDIO_OUTPUT }));
}

TEST(PlayStateTable, ABusyServerOutweighsOneThatCouldNotBeReached)
{
    struct Case {
        const char* name;
        EngineCondition earlier, later, reported;
    };
    const Case cases[] = {
        { "timeout, then refused", EngineCondition::TimedOut, EngineCondition::ConnectFailed,
            EngineCondition::TimedOut },
        { "refused, then 503", EngineCondition::ConnectFailed, EngineCondition::ServerError,
            EngineCondition::ServerError },
        { "404, then refused: the later", EngineCondition::ClientError, EngineCondition::ConnectFailed,
            EngineCondition::ConnectFailed },
        { "503, then timeout: the later", EngineCondition::ServerError, EngineCondition::TimedOut,
            EngineCondition::TimedOut },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::reportedFailure(c.earlier, c.later), c.reported);
    }
}

} // namespace
