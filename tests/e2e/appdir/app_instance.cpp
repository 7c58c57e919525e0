// One run of the real application for the end-to-end tests; see app_instance.h.
#include "tests/e2e/appdir/app_instance.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/tray_menu.h"
#include "platform/core/edit_control.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/system/file_paths.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_registry.h"
#include "tests/e2e/message_pump.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

// Runs the application inside the test process over a folder the caller names, drives it with
// clicks and typed text, and reads back its labels and rows. The constructor prepares environment,
// backend and globals before it creates the main window, and the destructor takes them down again.
// Decoded audio goes from the player's sink into the probe, whose atomic counters let the test
// thread read what the playback thread wrote. Environment, program directory, backend and globals
// belong to the whole process, so one instance must be gone before the next starts.
void AudioProbe::feed(uint32_t frames)
{
    if (m_frames.fetch_add(frames) == 0)
        m_first.store(Clock::now().time_since_epoch().count());
}

void AudioProbe::reset()
{
    m_frames.store(0);
    m_first.store(0);
}

AppInstance::AppInstance(
    const std::string& folder, plat::DirectorySettings directory, const std::string& settingsText)
{
    const std::filesystem::path root(folder);
    // The user's folders are the test's own: nothing lands in the real home.
    setenv("XDG_CONFIG_HOME", (root / "xdg-config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "xdg-cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "xdg-data").c_str(), 1);
    // Each instance has the settings it is given, not those of the one before.
    const std::filesystem::path settings = root / "xdg-config" / "quorlin-radio" / "settings.ini";
    // The error_code overload keeps a file that cannot be removed from throwing.
    std::error_code ignored;
    std::filesystem::remove(settings, ignored);
    if (!settingsText.empty()) {
        // An ofstream creates no folders, so the parents come first; the temporary stream closes
        // at the end of its statement, which puts the text on disk before initGlobals runs.
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings) << settingsText;
    }
    plat::setProgramDirectory(folder);
    plat::resetWindowSystem();
    plat::installBackend(&m_backend);
    initGlobals();
    plat::StreamPlayerOptions options;
    // The sink holds its own shared reference, so the playback thread can still feed the probe
    // while the instance is being destroyed.
    std::shared_ptr<AudioProbe> probe = m_probe;
    options.audioSink = [probe](const int16_t*, uint32_t frames, int64_t) { probe->feed(frames); };
    m_player = std::make_unique<plat::StreamMediaPlayer>(options);
    m_directory = std::make_unique<plat::DirectoryClient>(directory);
    setPlayerComponent(m_player.get());
    setStationDirectory(m_directory.get());
    m_mainWindow = createMainWindow();
    plat::pumpMessages();
}

AppInstance::~AppInstance()
{
    const AppWindows& windows = appWindows();
    // The braces copy the handles before the loop starts, so a window procedure that clears its
    // field in AppWindows cannot disturb the walk. The main window goes last.
    for (plat::Hwnd window : { windows.chooserWindow, windows.historyWindow, windows.favouritesWindow,
             windows.searchWindow, windows.mainWindow })
        if (window && plat::isWindow(window))
            plat::destroyWindow(window);
    releaseMainWindow();
    // The application lets go of both pointers before the objects behind them are destroyed below.
    setStationDirectory(nullptr);
    setPlayerComponent(nullptr);
    appWindows() = AppWindows {};
    releaseGlobals();
    m_directory.reset();
    m_player.reset();
    (void)plat::StreamMediaPlayer::waitForTeardown(15s);
    plat::resetWindowSystem();
    // The backend is a member of this instance, so it must be uninstalled before the members are
    // destroyed.
    plat::installBackend(nullptr);
    plat::setProgramDirectory("");
}

bool AppInstance::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    // Short slices: a result waiting in the queue is part of what the zap benchmark measures.
    return e2e::pumpUntil(done, timeout, 200us);
}

bool AppInstance::waitForAudio(std::chrono::milliseconds timeout)
{
    // The frame count runs from the last probe reset; after a change of station, reset the probe
    // first or the earlier station's frames satisfy this at once.
    return pumpUntil(
        [this] { return m_player->playState() == plat::PLAYSTATE_PLAYING && m_probe->frames() > 0; },
        timeout);
}

void AppInstance::clickAt(plat::Hwnd window, int32_t x, int32_t y)
{
    plat::Rect rect;
    plat::getWindowRect(window, rect);
    m_backend.click(rect.left + x, rect.top + y);
}

void AppInstance::chooseInChooser(int32_t region, int32_t row)
{
    clickAt(m_mainWindow, 259, 139); // the chooser button
    const plat::Hwnd chooser = appWindows().chooserWindow;
    if (!chooser)
        return;
    // Regions count from 1 in rows of seven cells, 56 apart across and 40 down: region 1 is
    // clicked at (31, 65), region 8 at (31, 105).
    clickAt(chooser, 6 + 56 * ((region - 1) % 7) + 25, 50 + 40 * ((region - 1) / 7) + 15);
    clickAt(chooser, 100, 270 + 30 * row - 15);
}

void AppInstance::chooseFromTray(uint32_t command)
{
    // The choice is queued before the click, so it is already there when the menu asks for one.
    m_backend.queueMenuChoice(command);
    m_backend.clickTrayIcon(m_mainWindow, trayIconId, plat::WM_RBUTTONUP);
    plat::pumpMessages();
}

namespace {

const SkinWindowRecord* skinRecord(plat::Hwnd window)
{
    const AppGlobals& g = globals();
    return g.skinRegistry->window(g.skinLookup->findSkinWindow(window, 0, 0));
}

} // namespace

void AppInstance::typeInSearch(const std::string& text)
{
    const SkinWindowRecord* record = skinRecord(appWindows().searchWindow);
    if (!record)
        return;
    const plat::Hwnd edit = record->controls.at<SkinEdit>(1)->editWindow;
    // Emptying the box first keeps an earlier search out of the new text; the carriage return
    // stands for Enter.
    plat::setWindowText(edit, "");
    plat::nativeEditTyped(edit, text + "\r");
    plat::pumpMessages();
}

void AppInstance::clickHistoryRow(plat::Hwnd window, int32_t row)
{
    // Rows count from 1 and are 30 high below a 30 high top part; taking off 15 hits the middle,
    // so row 2 is clicked at y 75.
    clickAt(window, 100, 30 + 30 * row - 15);
}

void AppInstance::clickSearchRow(int32_t row)
{
    clickAt(appWindows().searchWindow, 100, 106 + 30 * row - 15);
}

std::string AppInstance::statusText() const
{
    return globals().skinControls->labelGetText(m_mainWindow, globals().statusLabelId);
}

std::string AppInstance::searchStatus() const
{
    return globals().skinControls->labelGetText(appWindows().searchWindow, globals().searchWindow.statusId);
}

size_t AppInstance::searchRows() const
{
    const SkinWindowRecord* record = skinRecord(appWindows().searchWindow);
    // Without a skin record or a list the answer is 0, the same as for an empty result.
    const SkinListView* list = record ? record->controls.at<SkinListView>(1) : nullptr;
    return list ? list->rows.size() : 0;
}

} // namespace e2e
