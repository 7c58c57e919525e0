// Opens a 300 x 160 window at (50, 50) on the desktop through the GTK backend: a
// few rectangles drawn through a device context, a button that changes colour when
// clicked, a background that drags the window, and a tray icon whose menu (right
// click) changes the colour, minimises, hides or shows the window, or exits. A close
// request exits too, with code 0. Without a display it says so in one line and
// exits with code 2. Usage: gtk_demo
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/input.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/shell/icon.h"
#include "platform/shell/menu.h"
#include "platform/shell/tray_icon.h"

#include <cstdio>
#include <vector>

namespace {

using namespace plat;

constexpr uint32_t trayMessage = WM_USER + 1;
constexpr uint32_t trayId = 1;
constexpr Rect buttonRect { 110, 50, 190, 110 };

constexpr uint32_t commandColour = 101;
constexpr uint32_t commandMinimise = 102;
constexpr uint32_t commandHide = 103;
constexpr uint32_t commandExit = 104;

const Colorref buttonColours[] = { rgb(200, 40, 40), rgb(40, 170, 60), rgb(40, 90, 220) };

struct DemoState {
    int32_t colour = 0;
    bool pressedOnButton = false;
    bool hidden = false;
    Hicon icon = 0;
};

DemoState demo;

void fill(Hdc dc, const Rect& rect, Colorref colour)
{
    Hbrush brush = createSolidBrush(colour);
    fillRect(dc, rect, brush);
    deleteObject(brush);
}

void paintDemo(Hwnd window)
{
    PaintStruct paint;
    Hdc dc = beginPaint(window, paint);
    Rect client;
    getClientRect(window, client);
    for (int32_t band = 0; band < 4; ++band) {
        uint8_t level = static_cast<uint8_t>(40 + band * 30);
        fill(dc, Rect { 0, client.height() * band / 4, client.width(), client.height() * (band + 1) / 4 },
            rgb(20, level / 2, level));
    }
    fill(dc, Rect { 0, 0, client.width(), 24 }, rgb(30, 30, 30));
    fill(dc, Rect { 16, 40, 80, 104 }, rgb(240, 200, 0));
    fill(dc, Rect { 220, 40, 284, 104 }, rgb(240, 240, 240));
    fill(dc, Rect { buttonRect.left - 2, buttonRect.top - 2, buttonRect.right + 2, buttonRect.bottom + 2 },
        rgb(255, 255, 255));
    fill(dc, buttonRect, buttonColours[demo.colour]);
    endPaint(window, paint);
}

void nextColour(Hwnd window)
{
    demo.colour = (demo.colour + 1) % 3;
    invalidateRect(window, &buttonRect, 0);
    std::printf("colour %d\n", demo.colour);
    std::fflush(stdout);
}

void showTrayMenu(Hwnd window)
{
    Hmenu menu = createPopupMenu();
    appendMenu(menu, MF_STRING, commandColour, "改变颜色");
    appendMenu(menu, MF_STRING, commandMinimise, "最小化");
    appendMenu(menu, MF_STRING | (demo.hidden ? MF_CHECKED : 0), commandHide, "隐藏窗口");
    appendMenu(menu, MF_SEPARATOR, 0, "");
    appendMenu(menu, MF_STRING, commandExit, "退出");
    Point at = getCursorPos();
    uint32_t chosen = static_cast<uint32_t>(trackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, window));
    destroyMenu(menu);
    std::printf("menu %u\n", chosen);
    std::fflush(stdout);
    switch (chosen) {
    case commandColour:
        nextColour(window);
        break;
    case commandMinimise:
        showWindow(window, SW_MINIMIZE);
        break;
    case commandHide:
        demo.hidden = !demo.hidden;
        if (demo.hidden) {
            showWindow(window, SW_MINIMIZE);
            showWindow(window, SW_HIDE);
        } else {
            showWindow(window, SW_SHOW);
            showWindow(window, SW_RESTORE);
        }
        break;
    case commandExit:
        destroyWindow(window);
        break;
    default:
        break;
    }
}

Lresult demoProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    Point at { pointXFromLparam(lParam), pointYFromLparam(lParam) };
    switch (message) {
    case WM_PAINT:
        paintDemo(window);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        demo.pressedOnButton = ptInRect(buttonRect, at);
        // Everywhere else the window is its own caption: the press drags it.
        if (!demo.pressedOnButton)
            defWindowProc(window, WM_NCLBUTTONDOWN, static_cast<Wparam>(HTCAPTION), 0);
        return 0;
    case WM_LBUTTONUP:
        if (demo.pressedOnButton && ptInRect(buttonRect, at))
            nextColour(window);
        demo.pressedOnButton = false;
        return 0;
    case trayMessage:
        if (static_cast<uint32_t>(lParam) == WM_RBUTTONUP)
            showTrayMenu(window);
        return 0;
    case WM_DESTROY: {
        NotifyIconData data;
        data.window = window;
        data.id = trayId;
        shellNotifyIcon(NIM_DELETE, data);
        postQuitMessage(0);
        return 0;
    }
    default:
        return defWindowProc(window, message, wParam, lParam);
    }
}

void putU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void putU32(std::vector<uint8_t>& out, uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// A 32 x 32 icon drawn here: a green disc with a white ring, as a 32-bit DIB.
std::vector<uint8_t> demoIconFile()
{
    constexpr int32_t side = 32;
    std::vector<uint8_t> dib;
    putU32(dib, 40);
    putU32(dib, side);
    putU32(dib, side * 2);
    putU16(dib, 1);
    putU16(dib, 32);
    for (int i = 0; i < 6; ++i)
        putU32(dib, 0);
    for (int32_t y = side - 1; y >= 0; --y) {
        for (int32_t x = 0; x < side; ++x) {
            int32_t dx = 2 * x + 1 - side;
            int32_t dy = 2 * y + 1 - side;
            int32_t distance = dx * dx + dy * dy;
            bool inside = distance <= side * side;
            bool ring = inside && distance >= (side - 8) * (side - 8);
            dib.push_back(ring ? 255 : 60); // blue
            dib.push_back(ring ? 255 : 180); // green
            dib.push_back(ring ? 255 : 40); // red
            dib.push_back(inside ? 255 : 0);
        }
    }
    dib.insert(dib.end(), static_cast<size_t>(side * side / 8), 0); // AND mask
    std::vector<uint8_t> file;
    putU16(file, 0);
    putU16(file, 1);
    putU16(file, 1);
    file.push_back(side);
    file.push_back(side);
    file.push_back(0);
    file.push_back(0);
    putU16(file, 1);
    putU16(file, 32);
    putU32(file, static_cast<uint32_t>(dib.size()));
    putU32(file, 22);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

} // namespace

int main()
{
    std::string error;
    std::unique_ptr<Backend> backend = createGtkBackend(error);
    if (!backend) {
        std::fprintf(stderr, "gtk_demo: %s\n", error.c_str());
        return 2;
    }
    installBackend(backend.get());

    demo.icon = createIconFromIcoBytes(demoIconFile());
    WindowClass windowClass;
    windowClass.className = "GtkDemo";
    windowClass.windowProc = demoProc;
    windowClass.icon = demo.icon;
    registerClass(windowClass);
    Hwnd window = createWindow(
        0, "GtkDemo", "Quorlin GTK 演示", WS_POPUP | WS_VISIBLE, 50, 50, 300, 160, 0, 0, nullptr);
    if (window == 0) {
        std::fprintf(stderr, "gtk_demo: the window could not be created\n");
        return 1;
    }
    NotifyIconData tray;
    tray.window = window;
    tray.id = trayId;
    tray.flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    tray.callbackMessage = trayMessage;
    tray.icon = demo.icon;
    tray.tip = "Quorlin GTK 演示\r\n右键打开菜单";
    shellNotifyIcon(NIM_ADD, tray);
    std::printf("window %u\n", window);
    std::fflush(stdout);

    int32_t code = runMessageLoop();
    installBackend(nullptr);
    destroyIcon(demo.icon);
    return code;
}
