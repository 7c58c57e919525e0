// bench: quorlin_skin
// Whole-window paints and a single-control repaint, headless: the main window's
// layout (300 x 160, a 16-bit background picture of about 230 KB, a switch, four
// buttons and a label), and one hovered button of a chooser-sized window.
#include "bench/noisy_png.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/control_surface.h"
#include "skin/paint/skin_painter.h"

#include <benchmark/benchmark.h>

namespace {

plat::Lresult hostProc(plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    return plat::defWindowProc(window, message, wParam, lParam);
}

// The skin objects and a headless window system for one benchmark.
class SkinBench {
public:
    SkinBench()
    {
        plat::resetWindowSystem();
        plat::installBackend(&m_backend);
        skinGlobals() = SkinGlobals { &m_controls, &engine, &painter, &m_lookup, &registry, &m_restore };
        plat::WindowClass windowClass;
        windowClass.className = "BenchHost";
        windowClass.windowProc = hostProc;
        plat::registerClass(windowClass);
    }
    ~SkinBench()
    {
        for (int32_t n = 1; n <= registry.count(); ++n)
            releaseBackBuffer(registry.window(n)->hostWindow, registry.window(n)->backBuffer);
        plat::resetWindowSystem();
        skinGlobals() = SkinGlobals {};
        plat::installBackend(nullptr);
    }

    plat::Hwnd window(int32_t width, int32_t height)
    {
        return plat::createWindow(0, "BenchHost", "Quorlin在线广播电台", plat::WS_POPUP | plat::WS_VISIBLE,
            50, 50, width, height, 0, 0, nullptr);
    }
    // A whole-window paint as the window procedure runs it: last frame released first.
    void paintWhole(int32_t n)
    {
        releaseBackBuffer(registry.window(n)->hostWindow, registry.window(n)->backBuffer);
        painter.paintWindow(n);
    }

    SkinEngine engine;
    SkinPainter painter;
    SkinRegistry registry;

private:
    plat::HeadlessBackend m_backend;
    SkinLookup m_lookup;
    SkinControls m_controls;
    SkinRestoreRect m_restore;
};

void mainWindowWholePaint(benchmark::State& state)
{
    SkinBench bench;
    const plat::Hwnd host = bench.window(300, 160);
    SkinFrameStyle frame;
    frame.backgroundImage = noisyPng16(300, 160);
    frame.captionHeight = 160;
    frame.noResize = frame.noMinimize = frame.noMaximize = frame.noClose = frame.noTitle = 1;
    bench.engine.skinWindow(host, 0, frame, SkinTextStyle {});
    bench.engine.addSwitch(host, 123, 55, 54, 54, 1, {}, {});
    bench.engine.addButton(host, 45, 65, 35, 35, "", nullptr, 0, {}, {}, 0, 0);
    bench.engine.addButton(host, 220, 65, 35, 35, "", nullptr, 0, {}, {}, 0, 0);
    bench.engine.addButton(host, 20, 125, 66, 28, "更多功能", nullptr, 0, {}, {}, 0, 0);
    bench.engine.addButton(host, 214, 125, 66, 28, "选择电台", nullptr, 0, {}, {}, 0, 0);
    bench.engine.addLabel(host, 80, 132, 140, 20, "选择你喜欢的电台吧", nullptr, {}, 0, 0, 0, 0, 1);
    for (auto _ : state)
        bench.paintWhole(1);
}
BENCHMARK(mainWindowWholePaint)->Unit(benchmark::kMillisecond);

void hoveredButtonRepaint(benchmark::State& state)
{
    SkinBench bench;
    const plat::Hwnd host = bench.window(400, 500);
    bench.engine.skinWindow(host, 0, SkinFrameStyle {}, SkinTextStyle {});
    for (int32_t i = 0; i < 35; ++i)
        bench.engine.addButton(
            host, 6 + (i % 7) * 56, 90 + (i / 7) * 36, 50, 30, "北京", nullptr, 0, {}, {}, 0, 0);
    bench.paintWhole(1);
    bench.registry.window(1)->controls.of<SkinButton>()[10].state = skinStateHover;
    for (auto _ : state)
        bench.painter.paintButton(1, 11, 0, 0);
}
BENCHMARK(hoveredButtonRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
