// The accessible demo window; see accessible_demo.h.
#include "tests/e2e/gtk/accessible_demo.h"

#include "platform/backend/gtk/gtk_backend.h"
#include "platform/core/accessible.h"
#include "platform/core/def_window_proc.h"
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

#include <cstdio>
#include <gtk/gtk.h>

namespace gtke2e {

using namespace plat;

namespace {

// Shows one window whose accessible tree is built afresh from a shared state whenever it is asked
// for. An action message changes that state and then announces the change, so a reader who asks
// again gets the new names and selections. Painting reads the same state but draws only the
// background and the button. Tests in the same process open the window and set the state directly,
// while the standalone run installs its own GTK backend, turns on the printed echo and runs the
// message loop until a timer or the closing window ends it.
constexpr const char* demoClass = "GtkE2eAccessible";
constexpr Rect buttonBounds { 10, 20, 90, 60 };
constexpr Rect statusBounds { 100, 30, 300, 50 };
constexpr Rect volumeBounds { 10, 80, 300, 100 };
constexpr Rect listBounds { 10, 110, 300, 190 };
constexpr Rect tableBounds { 10, 200, 300, 260 };

AccessibleNode leaf(uint32_t key, AccessibleRole role, const std::string& name, const Rect& bounds)
{
    AccessibleNode node;
    node.key = key;
    node.role = role;
    node.name = name;
    node.bounds = bounds;
    return node;
}

AccessibleNode demoTree()
{
    const AccessibleDemoState& state = accessibleDemo();
    AccessibleNode root;
    // The button names what a click would do and the label names what is going on, so the two
    // texts change together.
    AccessibleNode button
        = leaf(demokeys::button, AccessibleRole::PushButton, state.playing ? "停止" : "播放", buttonBounds);
    button.states |= AccessibleFocusable;
    button.actions = { AccessibleAction::Click };
    AccessibleNode status
        = leaf(demokeys::status, AccessibleRole::Label, state.playing ? "正在播放" : "已停止", statusBounds);
    status.live = AccessibleLive::Polite;
    // Only the role changes; key, name, bounds and live setting stay, so a reader meets a known
    // key under a different role.
    if (state.statusAsButton)
        status.role = AccessibleRole::PushButton;
    AccessibleNode volume = leaf(demokeys::volume, AccessibleRole::Slider, "音量", volumeBounds);
    volume.value = AccessibleValue { state.volume, 0, 100 };
    AccessibleNode list = leaf(demokeys::list, AccessibleRole::List, "电台", listBounds);
    const char* stations[] = { "中国之声", "经济之声", "音乐之声" };
    for (uint32_t i = 0; i < (state.thirdStation ? 3u : 2u); ++i) {
        uint32_t key = demokeys::firstStation + i;
        // Items are 40 high from the top of the list: the first spans 110 to 150, the second 150
        // to 190.
        AccessibleNode item = leaf(key, AccessibleRole::ListItem, stations[i],
            { listBounds.left, listBounds.top + 40 * static_cast<int32_t>(i), listBounds.right,
                listBounds.top + 40 * static_cast<int32_t>(i + 1) });
        item.states |= AccessibleSelectable
            | (state.selected == key ? static_cast<uint32_t>(AccessibleSelected) : 0u);
        item.actions = { AccessibleAction::Select };
        // The child is copied in, so its states and actions have to be complete by now; the same
        // holds for rows and for the root.
        list.children.push_back(item);
    }
    AccessibleNode table = leaf(demokeys::table, AccessibleRole::Table, "历史", tableBounds);
    const char* cells[2][2] = { { "中国之声", "FM 106.1" }, { "经济之声", "FM 96.6" } };
    for (uint32_t row = 0; row < 2; ++row) {
        int32_t top = tableBounds.top + 30 * static_cast<int32_t>(row);
        uint32_t key = demokeys::firstRow + row;
        AccessibleNode line = leaf(key, AccessibleRole::TableRow, "", { 10, top, 300, top + 30 });
        // Row keys start at 11, so the initial selectedRow of 0 leaves both rows unselected.
        line.states |= AccessibleSelectable
            | (state.selectedRow == key ? static_cast<uint32_t>(AccessibleSelected) : 0u);
        line.actions = { AccessibleAction::Select };
        for (uint32_t column = 0; column < 2; ++column) {
            // Two columns of 145 fill the table's width: 10 to 155 and 155 to 300.
            int32_t left = 10 + 145 * static_cast<int32_t>(column);
            // Cell keys follow the two row keys: row 1, column 0 gets 11 + 2 + 2 + 0 = 15.
            line.children.push_back(leaf(demokeys::firstRow + 2 + 2 * row + column, AccessibleRole::TableCell,
                cells[row][column], { left, top, left + 145, top + 30 }));
        }
        table.children.push_back(line);
    }
    root.children = { button, status, volume, list, table };
    return root;
}

// The brush lives for this one fill and is deleted here, so repeated painting does not pile up GDI
// objects.
void fill(Hdc dc, const Rect& rect, Colorref colour)
{
    Hbrush brush = createSolidBrush(colour);
    fillRect(dc, rect, brush);
    deleteObject(brush);
}

// Returns 1 for an action it carried out and 0 for a key and action it does not handle, in which
// case nothing changes and no one is notified.
Lresult action(Hwnd window, uint32_t key, AccessibleAction what)
{
    AccessibleDemoState& state = accessibleDemo();
    if (key == demokeys::button && what == AccessibleAction::Click) {
        // The state must change before the notifications, because a listener may ask for the tree
        // at once and demoTree reads this state.
        state.playing = !state.playing;
        ++state.clicks;
        if (state.echo)
            std::printf("click\n");
        notifyAccessibleChange(window, demokeys::button, AccessibleChange::Name);
        notifyAccessibleChange(window, demokeys::status, AccessibleChange::Text);
        // The button's colour depends on playing, so a click needs a repaint; the selections are
        // not drawn, and their branches do without one.
        invalidateRect(window, nullptr, 0);
    } else if ((key == demokeys::firstStation || key == demokeys::secondStation)
        && what == AccessibleAction::Select) {
        state.selected = key;
        if (state.echo)
            std::printf("select %u\n", key);
        notifyAccessibleChange(window, key, AccessibleChange::State);
    } else if ((key == demokeys::firstRow || key == demokeys::firstRow + 1)
        && what == AccessibleAction::Select) {
        state.selectedRow = key;
        notifyAccessibleChange(window, key, AccessibleChange::State);
    } else {
        return 0;
    }
    // Output into a pipe is buffered in blocks, so without the flush a script would not see the
    // echo until much later.
    std::fflush(stdout);
    return 1;
}

Lresult demoProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    switch (message) {
    case WM_PAINT: {
        PaintStruct paint;
        Hdc dc = beginPaint(window, paint);
        Rect client;
        getClientRect(window, client);
        fill(dc, client, rgb(30, 30, 30));
        fill(dc, buttonBounds, accessibleDemo().playing ? rgb(40, 170, 60) : rgb(200, 40, 40));
        endPaint(window, paint);
        return 0;
    }
    case WM_GETACCESSIBLETREE:
        // A message that carries no tree to fill is answered with 0.
        if (AccessibleNode* root = accessibleTreeFrom(lParam)) {
            *root = demoTree();
            return 1;
        }
        return 0;
    case WM_ACCESSIBLEACTION:
        return action(window, wParam, static_cast<AccessibleAction>(lParam));
    case WM_DESTROY:
        // Only the standalone run sets echo, so closing the window there ends its loop, while a
        // test's own loop gets no quit message.
        if (accessibleDemo().echo)
            postQuitMessage(0);
        return 0;
    default:
        return defWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

// One state for the process, shared by the window procedure and its callers; it outlives the
// window, so a test that needs the defaults has to assign them again.
AccessibleDemoState& accessibleDemo()
{
    static AccessibleDemoState state;
    return state;
}

Hwnd openAccessibleDemo(const Rect& rect)
{
    WindowClass windowClass;
    windowClass.className = demoClass;
    windowClass.windowProc = demoProc;
    registerClass(windowClass);
    return createWindow(0, demoClass, "Quorlin 无障碍", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
        rect.width(), rect.height(), 0, 0, nullptr);
}

// Returns 2 when there is no backend, 1 when the window cannot be made, and otherwise the loop's
// exit code, which is 0 for both the timer and a closed window.
int runAccessibleDemo(int seconds)
{
    std::string error;
    std::unique_ptr<Backend> backend = createGtkBackend(error);
    if (!backend) {
        std::fprintf(stderr, "e2e_gtk: %s\n", error.c_str());
        return 2;
    }
    installBackend(backend.get());
    accessibleDemo() = AccessibleDemoState {};
    accessibleDemo().echo = true;
    // At 320 by 280 the window encloses the layout, whose table ends at 300, 260.
    Hwnd window = openAccessibleDemo(rectFromSize(60, 60, 320, 280));
    if (!window)
        return 1;
    // GLib runs the callback from the main loop on this same thread, and G_SOURCE_REMOVE makes it
    // fire once.
    g_timeout_add_seconds(
        static_cast<guint>(seconds),
        [](gpointer) -> gboolean {
            postQuitMessage(0);
            return G_SOURCE_REMOVE;
        },
        nullptr);
    std::printf("window\n");
    std::fflush(stdout);
    int code = runMessageLoop();
    // The window system is reset while the backend is still installed and alive; the unique_ptr
    // frees the backend only on return.
    resetWindowSystem();
    installBackend(nullptr);
    return code;
}

} // namespace gtke2e
