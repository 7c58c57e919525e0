// Adds and removes the tray icon through the shell.
#include "app/tray_icon.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "platform/shell/tray_icon.h"

std::string trayTooltip() { return "Quorlin在线广播电台\r\n" + globals().siteHost; }

int installTrayIcon()
{
    plat::NotifyIconData data;
    data.window = appWindows().mainWindow;
    data.id = kTrayIconId;
    data.flags = plat::NIF_MESSAGE | plat::NIF_ICON | plat::NIF_TIP;
    data.callbackMessage = kTrayIconMessage;
    data.icon = appWindows().windowIcon;
    data.tip = trayTooltip();
    return plat::shellNotifyIcon(plat::NIM_ADD, data);
}

void removeTrayIcon()
{
    plat::NotifyIconData data;
    data.window = appWindows().mainWindow;
    data.id = kTrayIconId;
    plat::shellNotifyIcon(plat::NIM_DELETE, data);
}
