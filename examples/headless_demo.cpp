// Opens a window in the headless backend, draws into it through device contexts
// (brush fills, a blit, a stretched blit and a constant-alpha blend) and saves what
// the window shows as a PNG. Usage: headless_demo [output.png]
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

#include <cstdio>
#include <string>

namespace {

using namespace plat;

void fill(Hdc dc, const Rect& rect, Colorref colour)
{
    Hbrush brush = createSolidBrush(colour);
    fillRect(dc, rect, brush);
    deleteObject(brush);
}

// A memory context holding a new bitmap; the caller draws into `dc`.
struct Canvas {
    Hdc dc;
    Hbitmap bitmap;
    Hgdiobj previous;
    Canvas(Hdc reference, int32_t w, int32_t h)
        : dc(createCompatibleDc(reference))
        , bitmap(createCompatibleBitmap(reference, w, h))
        , previous(selectObject(dc, bitmap))
    {
    }
    ~Canvas()
    {
        selectObject(dc, previous);
        deleteObject(bitmap);
        deleteDc(dc);
    }
};

void paintDemo(Hwnd window)
{
    PaintStruct paint;
    Hdc dc = beginPaint(window, paint);
    Rect client;
    getClientRect(window, client);

    // Background: horizontal bands from dark to light blue, and a caption band.
    for (int32_t band = 0; band < 8; ++band) {
        uint8_t level = static_cast<uint8_t>(40 + band * 25);
        int32_t top = client.height() * band / 8;
        fill(
            dc, Rect { 0, top, client.width(), client.height() * (band + 1) / 8 }, rgb(20, level / 2, level));
    }
    fill(dc, Rect { 0, 0, client.width(), 24 }, rgb(30, 30, 30));

    // A checkerboard drawn off-screen and copied in 1:1.
    Canvas checker(dc, 64, 64);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x)
            fill(checker.dc, rectFromSize(x * 8, y * 8, 8, 8),
                (x + y) % 2 ? rgb(240, 240, 240) : rgb(200, 40, 40));
    }
    bitBlt(dc, 16, 40, 64, 64, checker.dc, 0, 0, SRCCOPY);

    // A 4 x 4 tile scaled up 16 times: nearest sampling keeps hard edges.
    Canvas tile(dc, 4, 4);
    const Colorref corners[] = { rgb(255, 200, 0), rgb(0, 180, 90), rgb(0, 120, 255), rgb(255, 255, 255) };
    for (int32_t i = 0; i < 4; ++i)
        fill(tile.dc, rectFromSize((i % 2) * 2, (i / 2) * 2, 2, 2), corners[i]);
    stretchBlt(dc, 96, 40, 64, 64, tile.dc, 0, 0, 4, 4, SRCCOPY);

    // A white panel blended at half opacity over everything it covers.
    Canvas panel(dc, 120, 50);
    fill(panel.dc, Rect { 0, 0, 120, 50 }, rgb(255, 255, 255));
    fill(panel.dc, Rect { 10, 10, 110, 40 }, rgb(0, 160, 0));
    alphaBlend(dc, 60, 90, 120, 50, panel.dc, 0, 0, 120, 50, blendFunctionFromCell(128u * 0x10000u));

    endPaint(window, paint);
}

Lresult demoProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_PAINT) {
        paintDemo(window);
        return 0;
    }
    return defWindowProc(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    std::string output = argc > 1 ? argv[1] : "headless_demo.png";
    HeadlessBackend backend;
    installBackend(&backend);

    WindowClass windowClass;
    windowClass.className = "HeadlessDemo";
    windowClass.windowProc = demoProc;
    registerClass(windowClass);
    Hwnd window = createWindow(
        0, "HeadlessDemo", "Quorlin在线广播电台", WS_POPUP | WS_VISIBLE, 50, 50, 300, 160, 0, 0, nullptr);
    if (window == 0) {
        std::fprintf(stderr, "headless_demo: the window could not be created\n");
        return 1;
    }
    pumpMessages(); // the first WM_PAINT draws the window

    int32_t saved = saveWindowPng(window, output);
    destroyWindow(window);
    installBackend(nullptr);
    if (!saved) {
        std::fprintf(stderr, "headless_demo: could not write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}
