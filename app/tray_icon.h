// The notification-area icon of the main window: the window icon with a tooltip of two
// lines (title, web-site host), or while a station plays the title, the station and
// the title its stream sends. Pointer events on it reach the main window as
// trayIconMessage.
#pragma once

#include <string>

// "Quorlin在线广播电台" CR LF siteHost; while a station plays, the station in place of
// the host, and a third line with its stream's title (cut to 60 bytes) once it sends one.
std::string trayTooltip();
// 1 when the icon is shown.
int installTrayIcon();
// Hands the shell the tooltip when it changed.
void refreshTrayTooltip();
void removeTrayIcon();
