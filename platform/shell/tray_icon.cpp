// The tray icon; see tray_icon.h.
#include "platform/shell/tray_icon.h"

#include "platform/backend/backend.h"
#include "platform/core/process_state.h"
#include "platform/core/window.h"
#include "platform/core/window_system.h"
#include "platform/text/code_page.h"

#include <map>
#include <utility>

namespace plat {

namespace {

using ShownIcons = std::map<std::pair<Hwnd, uint32_t>, TrayIconData>;

// What each shown icon currently looks like, so a modification of some fields keeps
// the others. The reset takes the icons off the desktop too, as it does the windows.
ShownIcons& shownIcons()
{
    static ProcessState<ShownIcons> table([](ShownIcons& icons) {
        if (Backend* backend = installedBackend())
            for (const auto& [key, icon] : icons)
                (void)backend->trayIcon(TrayOperation::Delete, icon);
        icons.clear();
    });
    return table.get();
}

std::string cutTip(const std::string& tip) { return tip.substr(0, wholeCharacters(tip, maxTrayTipBytes)); }

void applyFields(const NotifyIconData& data, TrayIconData& icon)
{
    if (data.flags & NIF_MESSAGE)
        icon.callbackMessage = data.callbackMessage;
    if (data.flags & NIF_ICON)
        icon.icon = data.icon;
    if (data.flags & NIF_TIP)
        icon.tip = cutTip(data.tip);
}

} // namespace

int32_t shellNotifyIcon(uint32_t message, const NotifyIconData& data)
{
    Backend* backend = installedBackend();
    if (!backend)
        return 0;
    auto key = std::make_pair(data.window, data.id);
    auto& icons = shownIcons();
    auto it = icons.find(key);
    switch (message) {
    case NIM_ADD: {
        if (it != icons.end() || !isWindow(data.window))
            return 0;
        TrayIconData icon;
        icon.window = data.window;
        icon.id = data.id;
        applyFields(data, icon);
        if (!backend->trayIcon(TrayOperation::Add, icon))
            return 0;
        icons[key] = icon;
        return 1;
    }
    case NIM_MODIFY: {
        if (it == icons.end())
            return 0;
        TrayIconData icon = it->second;
        applyFields(data, icon);
        if (!backend->trayIcon(TrayOperation::Modify, icon))
            return 0;
        it->second = icon;
        return 1;
    }
    case NIM_DELETE: {
        if (it == icons.end())
            return 0;
        TrayIconData icon = it->second;
        icons.erase(it);
        return backend->trayIcon(TrayOperation::Delete, icon);
    }
    default:
        return 0;
    }
}

} // namespace plat
