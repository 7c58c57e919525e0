// Classes, creation and skinning of the chooser, history and favourites windows.
#include "app/secondary_windows.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history_windows.h"
#include "app/search_window.h"
#include "app/station_chooser.h"
#include "app/window_keys.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/keyboard.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "skin/engine/skin_engine.h"

#include <array>

namespace {

struct SecondaryLayout {
    const char* className;
    const char* title;
    int32_t width;
    int32_t height;
    plat::Hwnd AppWindows::*handle;
    void (*fill)();
};

const std::array<SecondaryLayout, 4> layouts { {
    { "QuorlinChooserWindow", "选择电台 - Quorlin在线广播电台", 400, 500, &AppWindows::chooserWindow,
        fillChooser },
    { "QuorlinHistoryWindow", "播放记录 - Quorlin在线广播电台", 400, 400, &AppWindows::historyWindow,
        fillHistory },
    { "QuorlinFavouritesWindow", "收藏列表 - Quorlin在线广播电台", 400, 400, &AppWindows::favouritesWindow,
        fillFavourites },
    { "QuorlinSearchWindow", "搜索电台 - Quorlin在线广播电台", 400, 500, &AppWindows::searchWindow,
        fillSearch },
} };

template <SecondaryWindow which>
plat::Lresult secondaryWindowProc(
    plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    const SecondaryLayout& layout = layouts[static_cast<std::size_t>(which)];
    switch (message) {
    case plat::WM_CREATE:
        appWindows().*layout.handle = window;
        layout.fill();
        return 0;
    case plat::WM_KEYDOWN:
        if (secondaryWindowKey(window, static_cast<uint32_t>(wParam), plat::isKeyRepeat(lParam)))
            return 0;
        return plat::defWindowProc(window, message, wParam, lParam);
    case plat::WM_DESTROY:
        if (appWindows().*layout.handle == window)
            appWindows().*layout.handle = 0;
        return 0;
    default:
        return plat::defWindowProc(window, message, wParam, lParam);
    }
}

constexpr std::array<plat::WndProc, 4> procedures { secondaryWindowProc<SecondaryWindow::Chooser>,
    secondaryWindowProc<SecondaryWindow::History>, secondaryWindowProc<SecondaryWindow::Favourites>,
    secondaryWindowProc<SecondaryWindow::Search> };

} // namespace

int32_t registerSecondaryWindowClasses()
{
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        plat::WindowClass existing;
        if (plat::getClassInfo(layouts[i].className, existing))
            continue;
        plat::WindowClass windowClass;
        windowClass.className = layouts[i].className;
        windowClass.windowProc = procedures[i];
        windowClass.icon = appWindows().windowIcon;
        if (!plat::registerClass(windowClass))
            return 0;
    }
    return 1;
}

plat::Hwnd openSecondaryWindow(SecondaryWindow which)
{
    const SecondaryLayout& layout = layouts[static_cast<std::size_t>(which)];
    plat::Hwnd open = appWindows().*layout.handle;
    if (open && plat::isWindow(open)) {
        plat::showWindow(open, plat::SW_RESTORE);
        plat::bringWindowToTop(open);
        return open;
    }
    plat::Hwnd window = plat::createWindow(0, layout.className, layout.title, plat::WS_POPUP, 50, 50,
        layout.width, layout.height, 0, 0, nullptr);
    if (window)
        plat::showWindow(window, plat::SW_SHOWNORMAL);
    return window;
}

void skinSecondaryWindow(plat::Hwnd window)
{
    SkinFrameStyle frame;
    frame.captionHeight = 24;
    frame.noResize = 1;
    frame.noMinimize = 1;
    frame.noMaximize = 1;
    globals().skinEngine->skinWindow(window, 0, frame, SkinTextStyle {});
}
