// The process entry on a headless desktop: the main window is made and shown, the
// loop runs until "退出", and a loop that fails is not reported as a clean end.
#include "app/app_windows.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/start_up.h"
#include "app/tray_menu.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/media/scripted_media_player.h"
#include "platform/system/file_paths.h"

#include <gtest/gtest.h>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        setPlayerComponent(&player);
    }
    void TearDown() override
    {
        setPlayerComponent(nullptr);
        appWindows() = AppWindows {};
        releaseGlobals();
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
    }
    plat::HeadlessBackend backend;
    plat::ScriptedMediaPlayer player;
};

TEST_F(StartUpTest, RunsUntilExitAndEndsWithCodeZero)
{
    plat::Hwnd shown = 0;
    backend.scriptCall([&] {
        shown = appWindows().mainWindow;
        runTrayCommand(CommandExit);
    });
    EXPECT_EQ(startUp(), 0);
    ASSERT_NE(shown, 0u);
    EXPECT_EQ(backend.nativeWindow(shown)->show, plat::NativeShow::Normal);
    EXPECT_EQ(globals().stationTable.size(), 781u);
    // The tray icon is gone with the program.
    EXPECT_TRUE(backend.trayIcons().empty());
}

TEST_F(StartUpTest, ALoopThatCannotGoOnIsAFailure)
{
    // Nothing scripted: the headless desktop reports that nothing can ever arrive.
    EXPECT_EQ(startUp(), 1);
}

} // namespace
