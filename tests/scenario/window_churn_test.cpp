// Opening and closing the secondary windows many times: each is skinned afresh, and
// once they are gone the registry holds only the main window again. Run under ASan in
// CI, this also shows that nothing leaks on the way.
#include "tests/scenario/player_scenario.h"

namespace {

using WindowChurn = PlayerScenario;

TEST_F(WindowChurn, AThousandOpeningsLeaveOnlyTheMainWindow)
{
    const uint32_t commands[] = { CommandChooseStation, CommandPlayHistory, CommandFavourites };
    clickNext();
    chooseFromTray(CommandAddFavourite);
    report(plat::PLAYSTATE_PLAYING);
    for (int round = 0; round < 1000; ++round) {
        const uint32_t command = commands[round % 3];
        chooseFromTray(command);
        plat::Hwnd window = command == CommandChooseStation ? appWindows().chooserWindow
            : command == CommandPlayHistory                 ? appWindows().historyWindow
                                                            : appWindows().favouritesWindow;
        ASSERT_NE(window, 0u) << "round " << round;
        if (command == CommandChooseStation)
            clickRegion(35);
        // Close with the drawn close button, as a user does.
        const SkinWindowRecord* record
            = globals().skinRegistry->window(globals().skinLookup->findSkinWindow(window, 0, 0));
        ASSERT_NE(record, nullptr);
        const SkinRect close = record->captionButtons[captionClose - 1].rect;
        clickAt(window, close.x + close.width / 2, close.y + close.height / 2);
        ASSERT_FALSE(plat::isWindow(window)) << "round " << round;
    }
    // The next message of the main window purges the records of the closed ones.
    moveTo(mainWindow, 10, 10);
    EXPECT_EQ(globals().skinRegistry->count(), 1);
    EXPECT_EQ(globals().skinRegistry->window(1)->hostWindow, mainWindow);
}

} // namespace
