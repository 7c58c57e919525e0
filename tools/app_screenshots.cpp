// Draws the player's four windows headless, as a user would see them after a few
// steps, and writes them as PNGs: main-window.png (a station playing),
// chooser-window.png (region 35 listed), history-window.png and favourites-window.png.
// Usage: app_screenshots <output folder>
#include "app/app_windows.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/player_control.h"
#include "app/station_chooser.h"
#include "app/tray_menu.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/media/scripted_media_player.h"
#include "platform/system/file_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void play(plat::ScriptedMediaPlayer& player, int32_t position)
{
    setStation(position, globals().stationTable.at(static_cast<std::size_t>(position) - 1).url);
    player.report(plat::PLAYSTATE_PLAYING);
    plat::pumpMessages();
}

// Saves the window and destroys it; 1 when written.
int32_t save(plat::Hwnd window, const std::filesystem::path& path)
{
    plat::pumpMessages();
    int32_t saved = window ? plat::saveWindowPng(window, path.string()) : 0;
    if (window)
        plat::destroyWindow(window);
    std::printf("%s\n", path.c_str());
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path output = argc > 1 ? argv[1] : ".";
    char pattern[] = "/tmp/quorlin-screenshots-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    plat::setProgramDirectory(pattern);

    plat::HeadlessBackend backend;
    plat::installBackend(&backend);
    plat::ScriptedMediaPlayer player;
    initGlobals();
    setPlayerComponent(&player);
    plat::Hwnd main = createMainWindow();
    if (!main)
        return 1;

    for (int32_t position : { 3, 21, 139, 300, 505 })
        play(player, position);
    runTrayCommand(kCommandAddFavourite);
    setStation(1, globals().stationTable[0].url);
    runTrayCommand(kCommandAddFavourite);
    play(player, 87);
    runTrayCommand(kCommandAddFavourite);

    int32_t saved = 0;
    runTrayCommand(kCommandChooseStation);
    plat::pumpMessages();
    // Region 35 through its button's callback, as a click on it runs it.
    showRegion(2, 35, 0);
    saved += save(appWindows().chooserWindow, output / "chooser-window.png");
    runTrayCommand(kCommandPlayHistory);
    saved += save(appWindows().historyWindow, output / "history-window.png");
    runTrayCommand(kCommandFavourites);
    saved += save(appWindows().favouritesWindow, output / "favourites-window.png");
    plat::pumpMessages();
    saved += plat::saveWindowPng(main, (output / "main-window.png").string());
    std::printf("%s\n", (output / "main-window.png").c_str());

    releaseMainWindow();
    setPlayerComponent(nullptr);
    plat::resetWindowSystem();
    plat::installBackend(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return saved == 4 ? 0 : 1;
}
