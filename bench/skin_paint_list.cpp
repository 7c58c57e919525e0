// bench: quorlin_skin
// The station chooser's paints, headless: the whole 400 x 500 window with its 35
// province buttons and the four-column list showing 6 of 20 rows, and the list alone
// repainted as a click moves its selection (what the pointer code asks for).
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
#include <string>
#include <vector>

namespace {

plat::Lresult hostProc(plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    return plat::defWindowProc(window, message, wParam, lParam);
}

// A headless window system and the skin objects, with the chooser's window built.
class ChooserBench {
public:
    ChooserBench()
    {
        plat::resetWindowSystem();
        plat::installBackend(&m_backend);
        skinGlobals() = SkinGlobals { &m_controls, &m_engine, &painter, &m_lookup, &registry, &m_restore };
        plat::WindowClass windowClass;
        windowClass.className = "BenchChooser";
        windowClass.windowProc = hostProc;
        plat::registerClass(windowClass);
        const plat::Hwnd host = plat::createWindow(0, "BenchChooser", "选择电台",
            plat::WS_POPUP | plat::WS_VISIBLE, 50, 50, 400, 500, 0, 0, nullptr);
        m_engine.skinWindow(host, 0, SkinFrameStyle {}, SkinTextStyle {});
        for (int32_t i = 0; i < 35; ++i)
            m_engine.addButton(
                host, 6 + (i % 7) * 56, 90 + (i / 7) * 36, 50, 30, "北京", nullptr, 0, {}, {}, 0, 0);
        std::vector<SkinListRow> rows;
        for (int32_t i = 1; i <= 20; ++i) {
            SkinListRow row;
            row.rowValue = float(i);
            row.cellTexts = { std::to_string(i), "北京音乐广播 FM97.4", "128 kbps", "MMS" };
            rows.push_back(row);
        }
        m_engine.addListView(
            host, 7, 270, 386, 222, rows, nullptr, 4, { 30, 180, 90, 60 }, 30, SkinFont {}, 0, 0, 0, 0);
    }
    ~ChooserBench()
    {
        for (int32_t n = 1; n <= registry.count(); ++n)
            releaseBackBuffer(registry.window(n)->hostWindow, registry.window(n)->backBuffer);
        plat::resetWindowSystem();
        skinGlobals() = SkinGlobals {};
        plat::installBackend(nullptr);
    }

    // A whole-window paint as the window procedure runs it: last frame released first.
    void paintWhole()
    {
        releaseBackBuffer(registry.window(1)->hostWindow, registry.window(1)->backBuffer);
        painter.paintWindow(1);
    }

    SkinPainter painter;
    SkinRegistry registry;

private:
    plat::HeadlessBackend m_backend;
    SkinEngine m_engine;
    SkinLookup m_lookup;
    SkinControls m_controls;
    SkinRestoreRect m_restore;
};

void chooserWholePaint(benchmark::State& state)
{
    ChooserBench bench;
    for (auto _ : state)
        bench.paintWhole();
}
BENCHMARK(chooserWholePaint)->Unit(benchmark::kMillisecond);

void chooserListRepaint(benchmark::State& state)
{
    ChooserBench bench;
    bench.paintWhole();
    SkinListView& list = bench.registry.window(1)->controls.of<SkinListView>()[0];
    int32_t selected = 0;
    for (auto _ : state) {
        list.selectedRow = selected % 6 + 1;
        ++selected;
        bench.painter.paintListView(1, 1, 0, 0);
    }
}
BENCHMARK(chooserListRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
