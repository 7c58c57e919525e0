// The fixture of the user journeys: the real application on a fresh headless desktop
// with a scripted media player, in a temporary program folder. The pointer is driven
// at screen positions the way a user would; tests read the status label, the list
// rows, the menus and message boxes shown, and the history files.
#pragma once

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history.h"
#include "app/main_window.h"
#include "app/tray_menu.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/media/scripted_media_player.h"
#include "platform/profile/profile.h"
#include "platform/shell/menu.h"
#include "platform/system/file_paths.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_registry.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class PlayerScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quorlin-scenario-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The user's folders are the test's own too: nothing lands in the real home.
        setenv("XDG_CONFIG_HOME", (folder / "xdg-config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "xdg-cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder / "xdg-data").c_str(), 1);
        beforeMainWindow();
        plat::setProgramDirectory(folder.string());
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        initGlobals();
        setPlayerComponent(&player);
        mainWindow = createMainWindow();
        ASSERT_NE(mainWindow, 0u);
        plat::pumpMessages();
    }
    void TearDown() override
    {
        for (plat::Hwnd window : { appWindows().chooserWindow, appWindows().historyWindow,
                 appWindows().favouritesWindow, appWindows().mainWindow })
            if (window)
                plat::destroyWindow(window);
        releaseMainWindow();
        setPlayerComponent(nullptr);
        appWindows() = AppWindows {};
        releaseGlobals();
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
        plat::setProgramDirectory("");
        for (const char* variable : { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" })
            unsetenv(variable);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Runs in SetUp once the folders exist, before the main window is made: the place to
    // write settings or hand the application a station directory.
    virtual void beforeMainWindow() { }

    // --- the pointer, at window-relative positions ---------------------------------------
    static plat::Point onScreen(plat::Hwnd window, int32_t x, int32_t y)
    {
        plat::Rect rect;
        plat::getWindowRect(window, rect);
        return { rect.left + x, rect.top + y };
    }
    void clickAt(plat::Hwnd window, int32_t x, int32_t y)
    {
        plat::Point at = onScreen(window, x, y);
        backend.click(at.x, at.y);
    }
    void moveTo(plat::Hwnd window, int32_t x, int32_t y)
    {
        plat::Point at = onScreen(window, x, y);
        backend.scriptMove(at.x, at.y);
        backend.runScript();
    }

    // The main window's controls, at their centres.
    void clickPlaySwitch() { clickAt(mainWindow, 150, 82); }
    void clickPrevious() { clickAt(mainWindow, 83, 82); }
    void clickNext() { clickAt(mainWindow, 217, 82); }
    void clickMenuButton() { clickAt(mainWindow, 43, 139); }
    void clickChooserButton() { clickAt(mainWindow, 259, 139); }

    // The chooser: region button n, and row r of the visible page of its list.
    void clickRegion(int32_t n)
    {
        clickAt(appWindows().chooserWindow, 6 + 56 * ((n - 1) % 7) + 25, 50 + 40 * ((n - 1) / 7) + 15);
    }
    void clickChooserRow(int32_t visibleRow)
    {
        clickAt(appWindows().chooserWindow, 100, 270 + 30 * visibleRow - 15);
    }
    // The history and favourites lists share one layout.
    void clickHistoryRow(plat::Hwnd window, int32_t visibleRow)
    {
        clickAt(window, 100, 30 + 30 * visibleRow - 15);
    }

    // A tray-menu command, chosen the way a user does: a click on the tray icon opens
    // the menu, the entry is picked.
    void chooseFromTray(uint32_t command)
    {
        backend.queueMenuChoice(command);
        backend.clickTrayIcon(mainWindow, trayIconId, plat::WM_RBUTTONUP);
        plat::pumpMessages();
    }

    // The player reports a state, as the real one does through the message queue.
    void report(int32_t state)
    {
        player.report(state);
        plat::pumpMessages();
    }

    // --- what the user sees ------------------------------------------------------------
    std::string statusText() const
    {
        return globals().skinControls->labelGetText(mainWindow, globals().statusLabelId);
    }
    int32_t switchValue() const
    {
        return globals().skinControls->switchGetValue(mainWindow, globals().playSwitchId);
    }
    std::string playEntryCaption() const
    {
        return plat::getMenuString(appWindows().trayMenu, CommandPlayStop, plat::MF_BYCOMMAND);
    }
    bool hideEntryChecked() const
    {
        return (plat::getMenuState(appWindows().trayMenu, CommandHide, plat::MF_BYCOMMAND) & plat::MF_CHECKED)
            != 0;
    }
    // The first list view of a window; null when the window is not skinned.
    static const SkinListView* listOf(plat::Hwnd window)
    {
        const AppGlobals& g = globals();
        const SkinWindowRecord* record = g.skinRegistry->window(g.skinLookup->findSkinWindow(window, 0, 0));
        return record ? record->controls.at<SkinListView>(1) : nullptr;
    }
    static std::vector<std::string> sections(const std::string& file)
    {
        return plat::profileSectionNames(file);
    }
    static std::string sectionOf(int32_t position)
    {
        return historySection(globals().stationTable.at(static_cast<std::size_t>(position) - 1));
    }
    static int32_t current() { return globals().currentStationIndex; }

    std::filesystem::path folder;
    plat::HeadlessBackend backend;
    plat::ScriptedMediaPlayer player;
    plat::Hwnd mainWindow = 0;
};
