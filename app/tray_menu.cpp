// The tray menu's entries, its pop-up and its commands.
#include "app/tray_menu.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history.h"
#include "app/player_control.h"
#include "app/secondary_windows.h"
#include "app/tray_icon.h"
#include "platform/core/input.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/shell/menu.h"
#include "platform/shell/shell_open.h"

void buildTrayMenu()
{
    plat::Hmenu menu = plat::createPopupMenu();
    plat::Hmenu playback = plat::createPopupMenu();
    plat::appendMenu(playback, plat::MF_STRING, kCommandPrevious, "上个电台");
    plat::appendMenu(playback, plat::MF_STRING, kCommandPlayStop, "播放");
    plat::appendMenu(playback, plat::MF_STRING, kCommandNext, "下个电台");

    plat::appendMenu(menu, plat::MF_POPUP, playback, "播放控制");
    plat::appendMenu(menu, plat::MF_STRING, kCommandChooseStation, "选择电台");
    plat::appendMenu(menu, plat::MF_STRING, kCommandSearchStations, "搜索电台");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, kCommandPlayHistory, "播放记录");
    plat::appendMenu(menu, plat::MF_STRING, kCommandFavourites, "收藏列表");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, kCommandAddFavourite, "收藏当前电台");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, kCommandHide, "隐藏软件");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, kCommandMinimise, "最小化");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, kCommandWebSite, "下载更多优秀软件");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, kCommandExit, "退出");
    appWindows().trayMenu = menu;
}

void destroyTrayMenu()
{
    // Frees the submenu with it.
    plat::destroyMenu(appWindows().trayMenu);
    appWindows().trayMenu = 0;
}

void popUpTrayMenu()
{
    plat::Point at = plat::getCursorPos();
    int32_t command = plat::trackPopupMenu(appWindows().trayMenu, plat::TPM_RETURNCMD | plat::TPM_RIGHTBUTTON,
        at.x, at.y, appWindows().mainWindow);
    if (command > 0)
        runTrayCommand(static_cast<uint32_t>(command));
}

void setPlayEntryCaption(const std::string& caption)
{
    plat::setMenuItemText(appWindows().trayMenu, kCommandPlayStop, caption);
}

void toggleHidden()
{
    plat::Hwnd main = appWindows().mainWindow;
    plat::Hmenu menu = appWindows().trayMenu;
    if (plat::getMenuState(menu, kCommandHide, plat::MF_BYCOMMAND) & plat::MF_CHECKED) {
        plat::showWindow(main, plat::SW_SHOW);
        plat::showWindow(main, plat::SW_RESTORE);
        plat::checkMenuItem(menu, kCommandHide, plat::MF_BYCOMMAND | plat::MF_UNCHECKED);
    } else {
        plat::showWindow(main, plat::SW_MINIMIZE);
        plat::showWindow(main, plat::SW_HIDE);
        plat::checkMenuItem(menu, kCommandHide, plat::MF_BYCOMMAND | plat::MF_CHECKED);
    }
}

void minimiseMainWindow()
{
    // Minimising shows a hidden window; a hidden one was minimised as it was hidden, so
    // it stays as it is, and so does the check mark of "隐藏软件".
    plat::Hwnd main = appWindows().mainWindow;
    if (!plat::isWindowVisible(main))
        return;
    plat::showWindow(main, plat::SW_MINIMIZE);
}

void endProgram()
{
    removeTrayIcon();
    plat::postQuitMessage(0);
}

void runTrayCommand(uint32_t command)
{
    switch (command) {
    case kCommandPrevious:
        playPrevious();
        break;
    case kCommandPlayStop:
        flipPlaySwitch();
        break;
    case kCommandNext:
        playNext();
        break;
    case kCommandChooseStation:
        openSecondaryWindow(SecondaryWindow::chooser);
        break;
    case kCommandSearchStations:
        openSecondaryWindow(SecondaryWindow::search);
        break;
    case kCommandPlayHistory:
        openSecondaryWindow(SecondaryWindow::history);
        break;
    case kCommandFavourites:
        openSecondaryWindow(SecondaryWindow::favourites);
        break;
    case kCommandAddFavourite:
        addFavourite();
        break;
    case kCommandHide:
        toggleHidden();
        break;
    case kCommandMinimise:
        minimiseMainWindow();
        break;
    case kCommandWebSite:
        // No report: when the desktop cannot open it, nothing visible happens.
        plat::shellExecute(
            appWindows().mainWindow, "open", "http://" + globals().siteHost, "", "", plat::SW_SHOWNORMAL);
        break;
    case kCommandExit:
        endProgram();
        break;
    default:
        break;
    }
}
