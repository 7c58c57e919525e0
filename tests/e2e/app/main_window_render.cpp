// Draws the main window headless, the way the real player draws it on the desktop, as
// the end-to-end journeys' reference pictures: hint.png (the status hint after start),
// playing.png (the given catalogue station reported as playing), volume.png (the
// same with the volume just set to 30) and no-sound-device.png (the station reported as
// finding no sound device).
// Usage: main_window_render <output folder> <catalogue position>
// Called by player_journeys_test.sh; it runs in a temporary program folder, so the
// history file it writes goes away with it.
#include "app/app_windows.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/player_control.h"
#include "app/status_line.h"
#include "app/volume_control.h"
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

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: main_window_render <output folder> <catalogue position>\n");
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const int32_t position = std::atoi(argv[2]);
    char pattern[] = "/tmp/quorlin-render-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    plat::setProgramDirectory(pattern);
    // The volume it sets is kept in a settings file of its own, not the journey's.
    setenv("XDG_CONFIG_HOME", (std::filesystem::path(pattern) / "config").c_str(), 1);

    plat::HeadlessBackend backend;
    plat::installBackend(&backend);
    plat::ScriptedMediaPlayer player;
    initGlobals();
    setPlayerComponent(&player);
    int32_t saved = 0;
    plat::Hwnd main = createMainWindow();
    if (main) {
        plat::pumpMessages();
        saved += plat::saveWindowPng(main, (output / "hint.png").string());
        const auto& stations = globals().stationTable;
        if (position >= 1 && static_cast<std::size_t>(position) <= stations.size()) {
            setStation(position, stations[static_cast<std::size_t>(position) - 1].url);
            player.report(plat::PLAYSTATE_PLAYING);
            plat::pumpMessages();
            saved += plat::saveWindowPng(main, (output / "playing.png").string());
            setVolume(30);
            plat::pumpMessages();
            saved += plat::saveWindowPng(main, (output / "volume.png").string());
            endNotice();
            player.report(plat::PLAYSTATE_NO_AUDIO_OUTPUT);
            plat::pumpMessages();
            saved += plat::saveWindowPng(main, (output / "no-sound-device.png").string());
        }
        releaseMainWindow();
    }
    setPlayerComponent(nullptr);
    plat::resetWindowSystem();
    plat::installBackend(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return saved == 4 ? 0 : 1;
}
