// Draws the player's windows headless, as a user would see them after a few steps, and
// writes them as PNGs: main-window.png (a station playing, its stream's title in the
// status line, the switch offering stop), chooser-window.png (region
// 35 listed), chooser-focus.png and main-focus.png (the keyboard focus's mark on the
// selected row and on a button), history-window.png, favourites-window.png and search-window.png (a search
// answered by a stand-in for the station directory).
// Usage: app_screenshots <output folder>
#include "app/app_windows.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/player_control.h"
#include "app/search_window.h"
#include "app/station_chooser.h"
#include "app/tray_menu.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/edit_control.h"
#include "platform/core/keyboard.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/media/scripted_media_player.h"
#include "platform/net/scripted_station_directory.h"
#include "platform/system/file_paths.h"
#include "skin/controls/skin_controls.h"
#include "skin/engine/skin_registry.h"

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

void pressKey(plat::Hwnd window, uint32_t key)
{
    plat::sendMessage(window, plat::WM_KEYDOWN, key, 0);
    plat::pumpMessages();
}

bool tableHasFocus(plat::Hwnd window)
{
    const SkinRegistry& registry = *globals().skinRegistry;
    for (int32_t n = 1; n <= registry.count(); ++n) {
        const SkinWindowRecord* record = registry.window(n);
        if (record && record->hostWindow == window && record->windowState != skinWindowDestroyed)
            return record->keyboardFocus.kind == SkinKind::ListView && record->keyboardFocus.number != 0;
    }
    return true; // no such window: stop looking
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

plat::DirectoryStation found(const char* name, const char* country, const char* codec, int32_t bitrate)
{
    plat::DirectoryStation station;
    station.name = name;
    station.countryCode = country;
    station.codec = codec;
    station.bitrate = bitrate;
    station.url = "http://radio.example/";
    return station;
}

// The search window after a search for "音乐" that the stand-in answers.
int32_t saveSearch(plat::ScriptedStationDirectory& directory, const std::filesystem::path& path)
{
    runTrayCommand(CommandSearchStations);
    plat::pumpMessages();
    plat::Hwnd window = appWindows().searchWindow;
    if (!window)
        return 0;
    globals().skinControls->editSetText(window, globals().searchWindow.editId, "音乐");
    runSearch();
    plat::DirectoryResult result;
    result.stations = { found("音乐之声", "CN", "MP3", 128), found("CNR 音乐之声 高音质", "CN", "AAC", 64),
        found("香港电台第二台 音乐", "HK", "AAC", 96), found("中广音乐网 i radio", "TW", "MP3", 128),
        found("澳门电台 音乐频道", "MO", "MP3", 64), found("经典音乐广播", "CN", "AAC+", 48) };
    directory.answer(result);
    return save(window, path);
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path output = argc > 1 ? argv[1] : ".";
    char pattern[] = "/tmp/quorlin-screenshots-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    plat::setProgramDirectory(pattern);
    // The user's folders are the temporary folder's too.
    for (const char* variable : { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" })
        setenv(variable, pattern, 1);

    plat::HeadlessBackend backend;
    plat::installBackend(&backend);
    plat::ScriptedMediaPlayer player;
    plat::ScriptedStationDirectory directory;
    initGlobals();
    setPlayerComponent(&player);
    setStationDirectory(&directory);
    plat::Hwnd main = createMainWindow();
    if (!main)
        return 1;
    // The catalogue's stations play their own addresses here; the directory is only
    // asked by the search window.
    globals().settings.directoryEnabled = false;

    for (int32_t position : { 3, 21, 139, 300, 505 })
        play(player, position);
    runTrayCommand(CommandAddFavourite);
    setStation(1, globals().stationTable[0].url);
    runTrayCommand(CommandAddFavourite);
    play(player, 87);
    runTrayCommand(CommandAddFavourite);

    int32_t saved = 0;
    runTrayCommand(CommandChooseStation);
    plat::pumpMessages();
    // Region 35 through its button's callback, as a click on it runs it.
    showRegion(2, 35, 0);
    saved += save(appWindows().chooserWindow, output / "chooser-window.png");
    // The focus mark on a row: Tab to the station table, Down selects its first row.
    runTrayCommand(CommandChooseStation);
    plat::pumpMessages();
    showRegion(2, 35, 0);
    for (int32_t tab = 0; tab < 64 && !tableHasFocus(appWindows().chooserWindow); ++tab)
        pressKey(appWindows().chooserWindow, plat::VK_TAB);
    pressKey(appWindows().chooserWindow, plat::VK_DOWN);
    saved += save(appWindows().chooserWindow, output / "chooser-focus.png");
    runTrayCommand(CommandPlayHistory);
    saved += save(appWindows().historyWindow, output / "history-window.png");
    runTrayCommand(CommandFavourites);
    saved += save(appWindows().favouritesWindow, output / "favourites-window.png");
    globals().settings.directoryEnabled = true;
    saved += saveSearch(directory, output / "search-window.png");
    player.reportNowPlaying(reinterpret_cast<const char*>(u8"评弹"));
    plat::pumpMessages();
    saved += plat::saveWindowPng(main, (output / "main-window.png").string());
    std::printf("%s\n", (output / "main-window.png").c_str());
    // The focus mark on a button: Tab past the play switch to 上个电台.
    pressKey(main, plat::VK_TAB);
    pressKey(main, plat::VK_TAB);
    saved += plat::saveWindowPng(main, (output / "main-focus.png").string());

    releaseMainWindow();
    setPlayerComponent(nullptr);
    setStationDirectory(nullptr);
    plat::resetWindowSystem();
    plat::installBackend(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return saved == 7 ? 0 : 1;
}
