// bench: quorlin_skin
// Pointer-move handling of a skinned window laid out like the station chooser: 400 x
// 500, 35 buttons of 50 x 30 in a grid above a list view at (6, 270, 386, 222). Every
// move walks the caption buttons, buttons, page tabs and labels. Measured: a move over
// nothing, and a move onto a button and off again (two state changes, each repainting
// the button), with the real painters and with painting switched off.
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/geometry.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct ChooserWindow {
    plat::HeadlessBackend backend;
    SkinRegistry registry;
    SkinLookup lookup;
    SkinEngine engine;
    SkinPainter painter;
    plat::Hwnd host = 0;

    ChooserWindow()
    {
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        plat::WindowClass windowClass;
        windowClass.className = "BenchChooser";
        windowClass.windowProc = plat::defWindowProc;
        plat::registerClass(windowClass);
        skinGlobals() = SkinGlobals { nullptr, &engine, &painter, &lookup, &registry, nullptr };
        host = plat::createWindow(0, "BenchChooser", "选择电台", plat::WS_POPUP | plat::WS_VISIBLE, 100, 100,
            400, 500, 0, 0, nullptr);
        SkinFrameStyle frame;
        frame.noResize = 1;
        engine.skinWindow(host, 0, frame, SkinTextStyle {});
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 7; ++column)
                engine.addButton(host, 6 + 55 * column, 90 + 35 * row, 50, 30, "电台", nullptr, 0,
                    SkinImageSet {}, SkinFont {}, 0, 0);
        std::vector<SkinListRow> rows(12);
        for (SkinListRow& row : rows)
            row.cellTexts = { "1", "北京新闻广播", "FM 100.6", "" };
        engine.addListView(
            host, 6, 270, 386, 222, rows, nullptr, 4, { 30, 180, 90, 60 }, 30, SkinFont {}, 0, 0, 0, 0);
        plat::sendMessage(host, plat::WM_PAINT, 0, 0); // the back buffer every repaint copies from
    }
    ~ChooserWindow()
    {
        skinGlobals() = SkinGlobals {};
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
    }
    void move(int32_t x, int32_t y)
    {
        plat::sendMessage(host, plat::WM_MOUSEMOVE, 0, plat::makePointLparam(x, y));
    }
};

void BM_MoveOverNothing(benchmark::State& state)
{
    ChooserWindow chooser;
    for (auto _ : state)
        chooser.move(200, 50); // the caption band, clear of every control
}
BENCHMARK(BM_MoveOverNothing);

// Arg 1: with the painters; 0: painting off, the engine's own work only.
void BM_EnterAndLeaveAButton(benchmark::State& state)
{
    ChooserWindow chooser;
    if (state.range(0) == 0)
        skinGlobals().painter = nullptr;
    for (auto _ : state) {
        chooser.move(200, 240); // onto the last row's middle button
        chooser.move(200, 50);
    }
}
BENCHMARK(BM_EnterAndLeaveAButton)->Arg(1)->Arg(0);

} // namespace
