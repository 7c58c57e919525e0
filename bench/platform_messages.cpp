// bench: quorlin_platform
// Message costs of the window system on the headless backend: a sendMessage round
// trip to a window procedure, the same through one subclass (the skinned-window
// shape: engine procedure, then callWindowProc to the host's), and a post dispatched
// by the queue.
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"

#include <benchmark/benchmark.h>

namespace {

using namespace plat;

WndProc hostProc = nullptr;

Lresult answeringProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_USER)
        return static_cast<Lresult>(wParam) + lParam;
    return defWindowProc(window, message, wParam, lParam);
}

Lresult subclassProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    return callWindowProc(hostProc, window, message, wParam, lParam);
}

struct BenchWindow {
    HeadlessBackend backend;
    Hwnd window = 0;
    BenchWindow()
    {
        resetWindowSystem();
        installBackend(&backend);
        WindowClass windowClass;
        windowClass.className = "BenchWindow";
        windowClass.windowProc = answeringProc;
        registerClass(windowClass);
        window = createWindow(0, "BenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 160, 0, 0, nullptr);
        pumpMessages();
    }
    ~BenchWindow()
    {
        resetWindowSystem();
        installBackend(nullptr);
    }
};

void sendMessageRoundTrip(benchmark::State& state)
{
    BenchWindow bench;
    Wparam i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sendMessage(bench.window, WM_USER, ++i, 1));
}
BENCHMARK(sendMessageRoundTrip);

void sendMessageThroughSubclass(benchmark::State& state)
{
    BenchWindow bench;
    hostProc = setWindowProc(bench.window, subclassProc);
    Wparam i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sendMessage(bench.window, WM_USER, ++i, 1));
}
BENCHMARK(sendMessageThroughSubclass);

void postAndDispatch(benchmark::State& state)
{
    BenchWindow bench;
    for (auto _ : state) {
        postMessage(bench.window, WM_USER, 1, 1);
        benchmark::DoNotOptimize(pumpMessages());
    }
}
BENCHMARK(postAndDispatch);

} // namespace
