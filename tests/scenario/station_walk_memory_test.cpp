// Laps of "next" over the whole catalogue, as a listener flicking through stations
// does, each lap begun again from the chooser: once the walk has settled, later laps
// must leave the heap where it was. A table, cache or drawing object kept per switch
// shows here as steady growth (ASan sees only what is unreachable, not a container
// that keeps everything).
#include "tests/scenario/player_scenario.h"

#include <malloc.h>

namespace {

using StationWalk = PlayerScenario;

constexpr int laps = 5;
// The first lap draws every text and window once; the second opens the chooser a
// second time, which settles a container or two at their final size.
constexpr int settlingLaps = 2;
// Under half a byte per switch of the later laps; over the heap's own noise (a few
// hundred bytes as containers settle).
constexpr long allowedGrowth = 1024;

long heapInUse() { return static_cast<long>(mallinfo2().uordblks); }

TEST_F(StationWalk, LaterLapsLeaveTheHeapWhereItWas)
{
    // Every write of an address is reported as a failing station is: opening,
    // buffering, then the failure.
    player.scriptStates(plat::ScriptedMediaPlayer::Call::SetUrl,
        { plat::PLAYSTATE_TRANSITIONING, plat::PLAYSTATE_BUFFERING, plat::PLAYSTATE_READY });
    const int32_t stations = static_cast<int32_t>(globals().stationTable.size());
    ASSERT_GT(stations, 1);
    long settled = 0;
    for (int lap = 1; lap <= laps; ++lap) {
        SCOPED_TRACE("lap " + std::to_string(lap));
        // Station 1 from the chooser ("next" stops at the last station).
        clickChooserButton();
        ASSERT_NE(appWindows().chooserWindow, 0u);
        clickRegion(1);
        clickChooserRow(1);
        plat::pumpMessages();
        ASSERT_EQ(appWindows().chooserWindow, 0u);
        ASSERT_EQ(globals().currentStationIndex, 1);
        for (int32_t step = 2; step <= stations; ++step) {
            clickNext();
            plat::pumpMessages();
            player.clearRecord(); // the stand-in's own record of calls is not the player's
        }
        ASSERT_EQ(globals().currentStationIndex, stations);
        EXPECT_EQ(statusText(), "网络繁忙请稍后再试");
        if (lap == settlingLaps)
            settled = heapInUse();
    }
    const long switches = static_cast<long>(laps - settlingLaps) * stations;
    EXPECT_LT(heapInUse() - settled, allowedGrowth) << "over " << switches << " switches";
}

} // namespace
