// bench: quorlin_app
// The station chooser as a user meets it, on the headless desktop: opening it (the
// creation handler skins it and adds 35 buttons, two labels and the list, then the
// first whole-window paint), and a click on region 35 (87 rows built, copied into
// the list and the list repainted), both through the pointer and as the callback alone.
#include "app/app_windows.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/secondary_windows.h"
#include "app/station_chooser.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/media/scripted_media_player.h"
#include "platform/system/file_paths.h"
#include "skin/controls/skin_lookup.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

// The application with its main window on a headless desktop, for one benchmark.
class PlayerOnDesktop {
public:
    PlayerOnDesktop()
    {
        char pattern[] = "/tmp/quorlin-bench-XXXXXX";
        if (mkdtemp(pattern))
            m_folder = pattern;
        plat::setProgramDirectory(m_folder.string());
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        initGlobals();
        setPlayerComponent(&m_player);
        createMainWindow();
        plat::pumpMessages();
    }
    ~PlayerOnDesktop()
    {
        releaseMainWindow();
        setPlayerComponent(nullptr);
        appWindows() = AppWindows {};
        releaseGlobals();
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Opens the chooser and paints it whole; returns its window.
    static plat::Hwnd openChooser()
    {
        plat::Hwnd window = openSecondaryWindow(SecondaryWindow::Chooser);
        plat::pumpMessages();
        return window;
    }

    plat::HeadlessBackend backend;

private:
    std::filesystem::path m_folder;
    plat::ScriptedMediaPlayer m_player;
};

void chooserOpen(benchmark::State& state)
{
    PlayerOnDesktop desktop;
    for (auto _ : state) {
        plat::Hwnd window = PlayerOnDesktop::openChooser();
        state.PauseTiming();
        plat::destroyWindow(window);
        // Purges the closed window's record, as the next message of the main window does.
        plat::sendMessage(appWindows().mainWindow, plat::WM_MOUSEMOVE, 0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(chooserOpen)->Unit(benchmark::kMillisecond);

void chooserClickRegion35(benchmark::State& state)
{
    PlayerOnDesktop desktop;
    plat::Hwnd window = PlayerOnDesktop::openChooser();
    plat::Rect rect;
    plat::getWindowRect(window, rect);
    // Region 35: grid row 5, column 7.
    const int32_t x = rect.left + 342 + 25;
    const int32_t y = rect.top + 210 + 15;
    for (auto _ : state)
        desktop.backend.click(x, y);
    state.counters["rows"] = 87;
}
BENCHMARK(chooserClickRegion35)->Unit(benchmark::kMillisecond);

void showRegion35Callback(benchmark::State& state)
{
    PlayerOnDesktop desktop;
    plat::Hwnd window = PlayerOnDesktop::openChooser();
    const int32_t number = globals().skinLookup->findSkinWindow(window, 0, 0);
    for (auto _ : state)
        showRegion(number, 35, 0);
}
BENCHMARK(showRegion35Callback)->Unit(benchmark::kMillisecond);

} // namespace
