// bench: quorlin_platform_gtk
// What a screen reader costs a window with a long list: reading the accessible tree
// of a table of N rows of two cells (the chooser's list at its largest is a region's
// stations, the whole catalogue 781) through WM_GETACCESSIBLETREE and its cleaning,
// and, on a display, the GTK side's reading again and comparing with nothing changed
// (what every notifyAccessibleChange costs). Run the second under Xvfb:
//   Xvfb :97 -nolisten tcp & DISPLAY=:97 build/bench/bench_accessible_tree
#include "platform/backend/gtk/accessible_mirror.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/accessible.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <memory>
#include <string>

namespace {

using namespace plat;

int32_t rowCount = 0;

AccessibleNode tableOf(int32_t rows)
{
    AccessibleNode root;
    AccessibleNode table;
    table.key = 1;
    table.role = AccessibleRole::Table;
    table.name = "电台";
    for (int32_t row = 0; row < rows; ++row) {
        AccessibleNode line;
        line.key = static_cast<uint32_t>(10 + 3 * row);
        line.role = AccessibleRole::TableRow;
        line.states |= AccessibleSelectable;
        line.actions = { AccessibleAction::Select };
        line.bounds = rectFromSize(0, 20 * row, 300, 20);
        for (int32_t column = 0; column < 2; ++column) {
            AccessibleNode cell;
            cell.key = line.key + 1 + static_cast<uint32_t>(column);
            cell.role = AccessibleRole::TableCell;
            cell.name = column == 0 ? "中央人民广播电台中国之声" : "FM 106.1";
            cell.bounds = rectFromSize(150 * column, 20 * row, 150, 20);
            line.children.push_back(cell);
        }
        table.children.push_back(line);
    }
    root.children.push_back(table);
    return root;
}

Lresult tableProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_GETACCESSIBLETREE) {
        AccessibleNode* root = accessibleTreeFrom(lParam);
        if (!root)
            return 0;
        *root = tableOf(rowCount);
        return 1;
    }
    return defWindowProc(window, message, wParam, lParam);
}

Hwnd openTableWindow(int32_t rows)
{
    rowCount = rows;
    WindowClass windowClass;
    windowClass.className = "BenchAccessibleTable";
    windowClass.windowProc = tableProc;
    registerClass(windowClass);
    return createWindow(0, "BenchAccessibleTable", "Bench", WS_POPUP, 0, 0, 320, 240, 0, 0, nullptr);
}

void BM_ReadTree(benchmark::State& state)
{
    resetWindowSystem();
    HeadlessBackend backend;
    installBackend(&backend);
    Hwnd window = openTableWindow(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        AccessibleNode root;
        benchmark::DoNotOptimize(getAccessibleTree(window, root));
    }
    state.counters["nodes"] = static_cast<double>(1 + 3 * state.range(0));
    resetWindowSystem();
    installBackend(nullptr);
}
BENCHMARK(BM_ReadTree)->Arg(40)->Arg(781)->Unit(benchmark::kMicrosecond);

void BM_GtkRefreshUnchanged(benchmark::State& state)
{
    static std::unique_ptr<Backend> backend = [] {
        std::string error;
        return createGtkBackend(error);
    }();
    if (!backend) {
        state.SkipWithError("no display");
        return;
    }
    resetWindowSystem();
    installBackend(backend.get());
    Hwnd window = openTableWindow(static_cast<int32_t>(state.range(0)));
    GtkWidget* top = static_cast<gtk::GtkBackend&>(*backend).nativeWidget(window);
    AtkObject* panel = gtk_widget_get_accessible(gtk_bin_get_child(GTK_BIN(top)));
    // A mirror of its own beside the panel's, so the loop refreshes exactly one.
    gtk::AccessibleMirror mirror(panel, window);
    mirror.ensureRead();
    for (auto _ : state)
        mirror.refresh();
    state.counters["nodes"] = static_cast<double>(1 + 3 * state.range(0));
    resetWindowSystem();
    installBackend(nullptr);
}
BENCHMARK(BM_GtkRefreshUnchanged)->Arg(40)->Arg(781)->Unit(benchmark::kMicrosecond);

} // namespace
