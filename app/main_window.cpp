// The main window's class, creation handler and procedure.
#include "app/main_window.h"

#include "app/app_images.h"
#include "app/app_windows.h"
#include "app/catalogue.h"
#include "app/globals.h"
#include "app/media_session_bridge.h"
#include "app/player_control.h"
#include "app/search_window.h"
#include "app/secondary_windows.h"
#include "app/station_lookup.h"
#include "app/status_line.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "app/volume_control.h"
#include "app/window_keys.h"
#include "platform/core/check.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/keyboard.h"
#include "platform/core/timers.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/shell/icon.h"
#include "skin/controls/skin_controls.h"
#include "skin/engine/skin_engine.h"

namespace {

constexpr const char* mainWindowClass = "QuorlinMainWindow";

void onPlaySwitch(int32_t, int32_t, int32_t) { togglePlay(); }

SkinImageSet buttonPictures(AppPicture normal, AppPicture hover)
{
    SkinImageSet images;
    images.normal = appPicture(normal);
    images.disabled = images.normal;
    images.hover = appPicture(hover);
    images.pressed = images.hover;
    images.noFrame = 1;
    return images;
}

void hostPlayerComponent(plat::Hwnd window)
{
    plat::MediaPlayer* player = appWindows().player;
    // Start-up sets the component before it creates the main window.
    QUORLIN_CHECK(player != nullptr);
    applyPlayerLayoutSettings();
    player->setStatusChangeHandler(window, playerStatusMessage);
    player->setNowPlayingHandler(window, nowPlayingMessage);
    if (plat::StationDirectory* directory = appWindows().directory)
        (void)directory->attach(window, directoryMessage);
}

plat::Lresult mainWindowProc(plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    switch (message) {
    case plat::WM_CREATE:
        appWindows().mainWindow = window;
        globals().settings = readSettings();
        hostPlayerComponent(window);
        buildMainWindow();
        connectMediaSession();
        return 0;
    case plat::WM_CLOSE:
        // The window has no close button; a close request from the desktop ends the
        // program instead of leaving it running without a window.
        endProgram();
        return 0;
    case playerStatusMessage:
        onPlayerStatusChange();
        return 0;
    case directoryMessage:
        if (!takeSearchResult(static_cast<uint32_t>(wParam)))
            onDirectoryResult(static_cast<uint32_t>(wParam));
        return 0;
    case nowPlayingMessage:
        onNowPlayingChange();
        return 0;
    case plat::WM_TIMER:
        if (wParam == statusNoticeTimer)
            endNotice();
        return 0;
    case mediaSessionMessage:
        runMediaSessionCommand(wParam, lParam);
        return 0;
    case plat::WM_KEYDOWN:
        if (mainWindowKey(static_cast<uint32_t>(wParam), plat::isKeyRepeat(lParam)))
            return 0;
        return plat::defWindowProc(window, message, wParam, lParam);
    case plat::WM_MOUSEWHEEL:
        // A notch away from the user is one step louder.
        changeVolumeBy(plat::wheelDeltaFromWparam(wParam) / plat::WHEEL_DELTA);
        return 0;
    case trayIconMessage:
        // Every pointer event on the icon opens the menu.
        popUpTrayMenu();
        return 0;
    case plat::WM_DESTROY:
        (void)plat::killTimer(window, statusNoticeTimer);
        appWindows().mainWindow = 0;
        return 0;
    default:
        return plat::defWindowProc(window, message, wParam, lParam);
    }
}

int32_t registerMainWindowClass()
{
    plat::WindowClass existing;
    if (plat::getClassInfo(mainWindowClass, existing))
        return 1;
    plat::WindowClass windowClass;
    windowClass.className = mainWindowClass;
    windowClass.windowProc = mainWindowProc;
    windowClass.icon = appWindows().windowIcon;
    return plat::registerClass(windowClass) != 0;
}

} // namespace

void buildMainWindow()
{
    AppGlobals& g = globals();
    plat::Hwnd window = appWindows().mainWindow;

    g.siteHost = QUORLIN_SITE_HOST;
    installTrayIcon();

    SkinFrameStyle frame;
    frame.backgroundImage = appPicture(AppPicture::Background);
    frame.captionHeight = 160; // the whole window drags it
    frame.noResize = 1;
    frame.noMinimize = 1;
    frame.noMaximize = 1;
    frame.noClose = 1;
    frame.noTitle = 1;
    g.skinEngine->skinWindow(window, 0, frame, SkinTextStyle {});

    // 0 shows "play": nothing plays yet.
    g.playSwitchId = g.skinEngine->addSwitch(window, 123, 55, 54, 54, 0, appPicture(AppPicture::PlayOn),
        appPicture(AppPicture::PlayOff), onPlaySwitch);

    // Created in this order: the engine reports them as buttons 1 to 4.
    // The pictures carry no caption: a screen reader reads these names.
    g.skinControls->switchSetAccessibleNames(window, g.playSwitchId, "播放", "停止");
    const SkinFont defaultFont;
    const std::string previous = g.skinEngine->addButton(window, 66, 65, 35, 35, "", onMainButton, 0,
        buttonPictures(AppPicture::PreviousNormal, AppPicture::PreviousHover), defaultFont, 0, 0);
    const std::string next = g.skinEngine->addButton(window, 200, 65, 35, 35, "", onMainButton, 0,
        buttonPictures(AppPicture::NextNormal, AppPicture::NextHover), defaultFont, 0, 0);
    const std::string more = g.skinEngine->addButton(window, 10, 125, 66, 28, "", onMainButton, 0,
        buttonPictures(AppPicture::MoreNormal, AppPicture::MoreHover), defaultFont, 0, 0);
    const std::string choose = g.skinEngine->addButton(window, 226, 125, 66, 28, "", onMainButton, 0,
        buttonPictures(AppPicture::ChooseNormal, AppPicture::ChooseHover), defaultFont, 0, 0);
    g.skinControls->buttonSetAccessibleName(window, previous, "上个电台");
    g.skinControls->buttonSetAccessibleName(window, next, "下个电台");
    g.skinControls->buttonSetAccessibleName(window, more, "更多功能");
    g.skinControls->buttonSetAccessibleName(window, choose, "选择电台");

    g.statusLabelId = g.skinEngine->addLabel(
        window, 80, 132, 140, 20, "选择你喜欢的电台吧", nullptr, defaultFont, 0, 0, 0, 0, 1);
    g.skinControls->labelSetLive(window, g.statusLabelId, 1);
    g.statusLine.playback = "选择你喜欢的电台吧";

    loadRegions();
    loadStations();
}

void onMainButton(int32_t, int32_t controlNumber, int32_t)
{
    switch (controlNumber) {
    case 1:
        playPrevious();
        break;
    case 2:
        playNext();
        break;
    case 3:
        popUpTrayMenu();
        break;
    case 4:
        openSecondaryWindow(SecondaryWindow::Chooser);
        break;
    default:
        break;
    }
}

plat::Hwnd createMainWindow()
{
    AppWindows& windows = appWindows();
    if (!windows.windowIcon)
        windows.windowIcon = plat::createIconFromIcoBytes(windowIconBytes());
    if (!windows.trayMenu)
        buildTrayMenu();
    if (!registerMainWindowClass() || !registerSecondaryWindowClasses())
        return 0;
    plat::Hwnd window = plat::createWindow(
        0, mainWindowClass, "Quorlin在线广播电台", plat::WS_POPUP, 50, 50, 300, 160, 0, 0, nullptr);
    if (window)
        plat::showWindow(window, plat::SW_SHOWNORMAL);
    return window;
}

void releaseMainWindow()
{
    AppWindows& windows = appWindows();
    removeTrayIcon();
    destroyTrayMenu();
    plat::destroyIcon(windows.windowIcon);
    windows.windowIcon = 0;
}
