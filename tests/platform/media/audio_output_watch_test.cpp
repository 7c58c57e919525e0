// The engine's watch on libVLC's log for an audio output that could not be made: only
// the decoder's own line counts, it is told to the attempt watched, and a player gone
// since hears nothing.
#include "platform/media/vlc/vlc_engine.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using plat::AttemptEvent;

// The deadline handed to the wait is the present moment, so the tests count on an event being in
// the inbox by the time onLogLine returns; one queued later would be missed.
std::deque<AttemptEvent> eventsOf(plat::WorkerInbox& inbox)
{
    return inbox.wait(std::chrono::steady_clock::now()).events;
}

TEST(AudioOutputWatch, OnlyTheDecodersLineEndsTheWatchedAttempt)
{
    struct Case {
        const char* name;
        const char* module;
        const char* text;
        bool failed;
    };
    const Case cases[] = {
        { "the decoder could not create it", "decoder", "failed to create audio output", true },
        { "one module of several failed", "audio output", "module not functional", false },
        { "PulseAudio is not there (ALSA may be)", "audio output",
            "PulseAudio server connection failure: Connection refused", false },
        { "the same words from another object", "input", "failed to create audio output", false },
        { "no module name", nullptr, "failed to create audio output", false },
        { "no text", "decoder", nullptr, false },
    };
    // The engine is shared by both tests and by all rows, so a watch outlives the row that set it.
    // Each row therefore puts its own new inbox in place before it sends a line, and no event of
    // an earlier row can be counted.
    plat::VlcEngine& engine = plat::VlcEngine::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto inbox = std::make_shared<plat::WorkerInbox>();
        engine.watchAudioOutput(inbox, 42);
        engine.onLogLine(c.module, c.text);
        const std::deque<AttemptEvent> events = eventsOf(*inbox);
        // Has to stop the test on a mismatch, since events[0] below must not be read from an empty
        // deque.
        ASSERT_EQ(events.size(), c.failed ? 1u : 0u);
        if (c.failed) {
            EXPECT_EQ(events[0].attempt, 42u);
            EXPECT_EQ(events[0].kind, AttemptEvent::Kind::AudioOutputFailed);
        }
    }
}

TEST(AudioOutputWatch, APlayerGoneSinceHearsNothing)
{
    plat::VlcEngine& engine = plat::VlcEngine::shared();
    auto inbox = std::make_shared<plat::WorkerInbox>();
    engine.watchAudioOutput(inbox, 7);
    // Drops the test's only reference to the inbox. The line that follows reaches an engine whose
    // watch was never withdrawn.
    inbox.reset();
    engine.onLogLine("decoder", "failed to create audio output"); // must not crash
    auto newer = std::make_shared<plat::WorkerInbox>();
    engine.watchAudioOutput(newer, 8);
    engine.onLogLine("decoder", "failed to create audio output");
    const std::deque<AttemptEvent> events = eventsOf(*newer);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].attempt, 8u) << "the newest attempt is the one watched";
}

} // namespace
