// Adds, updates and removes the tray icon through the shell.
#include "app/tray_icon.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/status_line.h"
#include "platform/shell/tray_icon.h"
#include "platform/text/code_page.h"

namespace {

// A tooltip is a few short lines: a title longer than this is cut (at a character).
constexpr std::size_t tooltipTitleBytes = 60;

plat::NotifyIconData iconData()
{
    plat::NotifyIconData data;
    data.window = appWindows().mainWindow;
    data.id = trayIconId;
    return data;
}

} // namespace

std::string trayTooltip()
{
    const AppGlobals& g = globals();
    const plat::MediaPlayer* player = appWindows().player;
    std::string tip = "Quorlin在线广播电台\r\n";
    if (!player || player->playState() != plat::PLAYSTATE_PLAYING || g.currentStationName.empty())
        return tip + g.siteHost;
    tip += g.currentStationName;
    const std::string title = streamTitleGbk();
    if (!title.empty())
        tip += "\r\n" + title.substr(0, plat::wholeCharacters(title, tooltipTitleBytes));
    return tip;
}

int installTrayIcon()
{
    plat::NotifyIconData data = iconData();
    data.flags = plat::NIF_MESSAGE | plat::NIF_ICON | plat::NIF_TIP;
    data.callbackMessage = trayIconMessage;
    data.icon = appWindows().windowIcon;
    data.tip = trayTooltip();
    globals().trayTooltipShown = data.tip;
    return plat::shellNotifyIcon(plat::NIM_ADD, data);
}

void refreshTrayTooltip()
{
    std::string tip = trayTooltip();
    if (tip == globals().trayTooltipShown)
        return;
    plat::NotifyIconData data = iconData();
    data.flags = plat::NIF_TIP;
    data.tip = tip;
    if (plat::shellNotifyIcon(plat::NIM_MODIFY, data))
        globals().trayTooltipShown = std::move(tip);
}

void removeTrayIcon() { plat::shellNotifyIcon(plat::NIM_DELETE, iconData()); }
