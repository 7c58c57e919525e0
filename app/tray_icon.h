// The notification-area icon of the main window: the window icon with a two-line
// tooltip (title, web-site host). Pointer events on it reach the main window as
// kTrayIconMessage.
#pragma once

#include <string>

// "Quorlin在线广播电台" CR LF siteHost.
std::string trayTooltip();
// 1 when the icon is shown.
int installTrayIcon();
void removeTrayIcon();
