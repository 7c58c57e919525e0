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
    plat::appendMenu(playback, plat::MF_STRING, CommandPrevious, "上个电台");
    plat::appendMenu(playback, plat::MF_STRING, CommandPlayStop, "播放");
    plat::appendMenu(playback, plat::MF_STRING, CommandNext, "下个电台");

    plat::appendMenu(menu, plat::MF_POPUP, playback, "播放控制");
    plat::appendMenu(menu, plat::MF_STRING, CommandChooseStation, "选择电台");
    plat::appendMenu(menu, plat::MF_STRING, CommandSearchStations, "搜索电台");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, CommandPlayHistory, "播放记录");
    plat::appendMenu(menu, plat::MF_STRING, CommandFavourites, "收藏列表");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, CommandAddFavourite, "收藏当前电台");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, CommandHide, "隐藏软件");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, CommandMinimise, "最小化");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, CommandWebSite, "下载更多优秀软件");
    plat::appendMenu(menu, plat::MF_SEPARATOR, 0, "");
    plat::appendMenu(menu, plat::MF_STRING, CommandExit, "退出");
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
    plat::setMenuItemText(appWindows().trayMenu, CommandPlayStop, caption);
}

void toggleHidden()
{
    plat::Hwnd main = appWindows().mainWindow;
    plat::Hmenu menu = appWindows().trayMenu;
    if (plat::getMenuState(menu, CommandHide, plat::MF_BYCOMMAND) & plat::MF_CHECKED) {
        plat::showWindow(main, plat::SW_SHOW);
        plat::showWindow(main, plat::SW_RESTORE);
        plat::checkMenuItem(menu, CommandHide, plat::MF_BYCOMMAND | plat::MF_UNCHECKED);
    } else {
        plat::showWindow(main, plat::SW_MINIMIZE);
        plat::showWindow(main, plat::SW_HIDE);
        plat::checkMenuItem(menu, CommandHide, plat::MF_BYCOMMAND | plat::MF_CHECKED);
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
    case CommandPrevious:
        playPrevious();
        break;
    case CommandPlayStop:
        flipPlaySwitch();
        break;
    case CommandNext:
        playNext();
        break;
    case CommandChooseStation:
        openSecondaryWindow(SecondaryWindow::Chooser);
        break;
    case CommandSearchStations:
        openSecondaryWindow(SecondaryWindow::Search);
        break;
    case CommandPlayHistory:
        openSecondaryWindow(SecondaryWindow::History);
        break;
    case CommandFavourites:
        openSecondaryWindow(SecondaryWindow::Favourites);
        break;
    case CommandAddFavourite:
        addFavourite();
        break;
    case CommandHide:
        toggleHidden();
        break;
    case CommandMinimise:
        minimiseMainWindow();
        break;
    case CommandWebSite:
        // No report: when the desktop cannot open it, nothing visible happens.
        plat::shellExecute(
            appWindows().mainWindow, "open", "http://" + globals().siteHost, "", "", plat::SW_SHOWNORMAL);
        break;
    case CommandExit:
        endProgram();
        break;
    default:
        break;
    }
}
