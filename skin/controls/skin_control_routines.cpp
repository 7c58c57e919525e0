// The routines the control operations share with the engine: the caption-button action
// (minimise, maximise/restore, close), page switching, reading a window's text and the
// font of an edit child. Called by SkinControls, the window procedure (caption
// double-click) and the pointer code (caption-button release, page-tab press).
#include "skin/controls/skin_control_routines.h"

#include "platform/core/geometry.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/metrics.h"
#include "platform/core/window.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/shell/app_bar.h"
#include "skin/controls/control_access.h"
#include "skin/paint/builtin_images.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace {

constexpr int32_t defaultEditFontHeight = 20;
constexpr double geometryTolerance = 1e-7;

SkinImage imageCopy(SkinBuiltinImage image)
{
    std::string_view bytes = builtinImageBytes(image);
    return SkinImage(bytes.begin(), bytes.end());
}

// The maximise button shows the restore pictures while the window is maximised.
void setMaximiseButtonImages(SkinCaptionButton& button, bool restorePictures)
{
    if (restorePictures) {
        button.imageNormal = imageCopy(SkinBuiltinImage::CaptionRestoreNormal);
        button.imageHover = imageCopy(SkinBuiltinImage::CaptionRestoreHover);
        button.imagePressed = imageCopy(SkinBuiltinImage::CaptionRestorePressed);
    } else {
        button.imageNormal = imageCopy(SkinBuiltinImage::CaptionMaximiseNormal);
        button.imageHover = imageCopy(SkinBuiltinImage::CaptionMaximiseHover);
        button.imagePressed = imageCopy(SkinBuiltinImage::CaptionMaximisePressed);
    }
}

// The window's number again after application code ran: the same number while it
// still holds this host, else the host's first record (purges renumber windows).
int32_t refreshedNumber(int32_t windowNumber, plat::Hwnd host)
{
    SkinWindowRecord* window = controlaccess::windowRecord(windowNumber);
    if (window && window->hostWindow == host)
        return windowNumber;
    return controlaccess::windowNumberOf(host);
}

void toggleMaximised(int32_t windowNumber, const plat::Rect& current)
{
    SkinWindowRecord* window = controlaccess::windowRecord(windowNumber);
    if (!window)
        return;
    plat::Hwnd host = window->hostWindow;

    // The maximised window fills the screen less the taskbar. A taskbar along the top
    // or bottom costs its height and the window sits at the screen origin; one docked
    // at the left or right costs its width instead (subtracting a side bar's height,
    // which is the whole screen's, would leave a window of no height) and the window
    // sits beside it.
    plat::AppBarData taskbar;
    plat::shAppBarMessage(plat::ABM_GETTASKBARPOS, taskbar);
    const int32_t screenWidth = plat::getSystemMetrics(plat::SM_CXSCREEN);
    const int32_t screenHeight = plat::getSystemMetrics(plat::SM_CYSCREEN);
    const bool sideTaskbar = taskbar.edge == plat::ABE_LEFT || taskbar.edge == plat::ABE_RIGHT;
    const int32_t fullX = sideTaskbar && taskbar.edge == plat::ABE_LEFT ? taskbar.rect.right : 0;
    const int32_t fullWidth = sideTaskbar ? screenWidth - taskbar.rect.width() : screenWidth;
    const int32_t fullHeight = sideTaskbar ? screenHeight : screenHeight - taskbar.rect.height();
    const bool maximised = std::fabs(static_cast<double>(current.width()) - fullWidth) < geometryTolerance
        && std::fabs(static_cast<double>(current.height()) - fullHeight) < geometryTolerance;

    SkinCaptionButton& maximiseButton = window->captionButtons[captionMaximise - 1];
    SkinRestoreRect* saved = skinGlobals().restoreRect;
    if (!maximised) {
        if (saved)
            *saved = SkinRestoreRect { current.left, current.top, current.right, current.bottom };
        setMaximiseButtonImages(maximiseButton, true);
        window->windowState = skinWindowMaximised;
        plat::moveWindow(host, fullX, 0, fullWidth, fullHeight, 1);
        return;
    }
    setMaximiseButtonImages(maximiseButton, false);
    window->windowState = skinWindowNormal;
    SkinRestoreRect restore = saved ? *saved : SkinRestoreRect {};
    plat::moveWindow(
        host, restore.left, restore.top, restore.right - restore.left, restore.bottom - restore.top, 1);
}

} // namespace

void captionButtonAction(int32_t windowNumber, int32_t button, int32_t value)
{
    SkinWindowRecord* window = controlaccess::windowRecord(windowNumber);
    if (!window)
        return;
    const plat::Hwnd host = window->hostWindow;
    SkinCallback hook = window->hooks.captionHook;
    hook(windowNumber, button, value);

    // The hook may have changed or destroyed anything.
    windowNumber = refreshedNumber(windowNumber, host);
    window = controlaccess::windowRecord(windowNumber);
    if (!window)
        return;
    plat::Rect current;
    // A host that is gone has no rectangle; maximising it would overwrite the saved
    // rectangle with zeros.
    if (!plat::getWindowRect(host, current))
        return;

    const SkinFrameStyle& frame = window->frameStyle;
    switch (button) {
    case captionMinimise:
        if (frame.noMinimize != 1)
            plat::showWindow(host, plat::SW_SHOWMINNOACTIVE);
        break;
    case captionMaximise:
        if (frame.noMaximize != 1)
            toggleMaximised(windowNumber, current);
        break;
    case captionClose:
        if (frame.noClose != 1)
            plat::sendMessage(host, plat::WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

int32_t showPage(int32_t windowNumber, int32_t tabNumber)
{
    SkinWindowRecord* window = controlaccess::windowRecord(windowNumber);
    if (!window)
        return 0;
    const std::vector<SkinPageTab>& tabs = window->controls.of<SkinPageTab>();
    const int32_t count = static_cast<int32_t>(tabs.size());
    if (tabNumber < 1 || tabNumber > count)
        return count;
    // Showing and hiding send messages to the page windows, which may be skinned
    // windows themselves: take the handles first and leave the registry alone.
    std::vector<plat::Hwnd> pages;
    pages.reserve(tabs.size());
    for (const SkinPageTab& tab : tabs)
        pages.push_back(tab.pageWindow);

    const std::size_t chosen = static_cast<std::size_t>(tabNumber) - 1;
    if (plat::isWindow(pages[chosen]))
        plat::showWindow(pages[chosen], plat::SW_RESTORE);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i != chosen && plat::isWindow(pages[i]))
            plat::showWindow(pages[i], plat::SW_HIDE);
    }
    return count;
}

std::string readWindowText(plat::Hwnd window)
{
    if (plat::getWindowTextLength(window) <= 0)
        return std::string();
    return plat::getWindowText(window);
}

plat::Hfont applyEditFont(plat::Hwnd edit, const std::string& faceName, int32_t height, int32_t heightGiven,
    int32_t bold, int32_t italic, int32_t underline, int32_t strikeOut, int32_t width, int32_t escapement)
{
    // A font made for a child that does not exist would belong to nobody.
    if (!plat::isWindow(edit))
        return 0;
    const plat::Hfont previous = static_cast<plat::Hfont>(plat::sendMessage(edit, plat::WM_GETFONT, 0, 0));
    const plat::Hfont font = plat::createFont(heightGiven ? height : defaultEditFontHeight, width, escapement,
        0, bold ? plat::FW_BOLD : 0, italic ? 1 : 0, underline ? 1 : 0, strikeOut ? 1 : 0,
        plat::GB2312_CHARSET, 0, 0, 0, 0, faceName);
    plat::sendMessage(edit, plat::WM_SETFONT, font, 1);
    if (previous != 0)
        plat::deleteObject(previous);
    return font;
}
