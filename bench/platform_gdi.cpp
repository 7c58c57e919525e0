// bench: quorlin_platform
// The paint pipeline's pixel work on the headless backend: the 400 x 500 back-buffer
// copy to the window (the chooser window's size) and the 79 x 30 constant-alpha
// composite of one control, plus the control's background copy by StretchBlt 1:1.
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

#include <benchmark/benchmark.h>

namespace {

using namespace plat;

struct BenchSurfaces {
    HeadlessBackend backend;
    Hwnd window = 0;
    Hdc windowDc = 0;
    Hdc memoryDc = 0;
    Hbitmap bitmap = 0;
    Hdc controlDc = 0;
    Hbitmap controlBitmap = 0;
    BenchSurfaces(int32_t width, int32_t height, int32_t controlWidth, int32_t controlHeight)
    {
        resetWindowSystem();
        installBackend(&backend);
        WindowClass windowClass;
        windowClass.className = "BenchWindow";
        windowClass.windowProc = defWindowProc;
        registerClass(windowClass);
        window
            = createWindow(0, "BenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, nullptr);
        pumpMessages();
        windowDc = getDc(window);
        memoryDc = createCompatibleDc(windowDc);
        bitmap = createCompatibleBitmap(windowDc, width, height);
        selectObject(memoryDc, bitmap);
        Hbrush brush = createSolidBrush(rgb(236, 236, 236));
        fillRect(memoryDc, Rect { 0, 0, width, height }, brush);
        deleteObject(brush);
        controlDc = createCompatibleDc(windowDc);
        controlBitmap = createCompatibleBitmap(windowDc, controlWidth, controlHeight);
        selectObject(controlDc, controlBitmap);
    }
    ~BenchSurfaces()
    {
        resetWindowSystem();
        installBackend(nullptr);
    }
};

void bitBlt400x500(benchmark::State& state)
{
    BenchSurfaces bench(400, 500, 1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(bitBlt(bench.windowDc, 0, 0, 400, 500, bench.memoryDc, 0, 0, SRCCOPY));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 400 * 500 * 4);
}
BENCHMARK(bitBlt400x500);

void alphaBlend79x30(benchmark::State& state)
{
    BenchSurfaces bench(400, 500, 79, 30);
    const BlendFunction blend = blendFunctionFromCell(200u * 0x10000u);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            alphaBlend(bench.windowDc, 40, 60, 79, 30, bench.controlDc, 0, 0, 79, 30, blend));
}
BENCHMARK(alphaBlend79x30);

void stretchBltCopy79x30(benchmark::State& state)
{
    BenchSurfaces bench(400, 500, 79, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            stretchBlt(bench.controlDc, 0, 0, 79, 30, bench.memoryDc, 40, 60, 79, 30, SRCCOPY));
}
BENCHMARK(stretchBltCopy79x30);

} // namespace
