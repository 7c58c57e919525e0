// The headless backend; see headless_backend.h.
#include "platform/backend/headless/headless_backend.h"

#include "platform/core/input.h"
#include "platform/core/keyboard.h"
#include "platform/core/message_queue.h"
#include "platform/core/move_size.h"
#include "platform/core/window.h"
#include "platform/gdi/surface.h"

#include <chrono>
#include <utility>

namespace plat {

HeadlessBackend::HeadlessBackend() { setScreen(1920, 1080, 40); }

HeadlessBackend::~HeadlessBackend() = default;

// --- configuration -----------------------------------------------------------------

void HeadlessBackend::setScreen(int32_t width, int32_t height, int32_t taskbarHeight)
{
    m_screen = rectFromSize(0, 0, width, height);
    m_taskbar = Rect { 0, height - taskbarHeight, width, height };
}

void HeadlessBackend::setTaskbar(const Rect& taskbar) { m_taskbar = taskbar; }

void HeadlessBackend::setIdleTimeout(uint32_t milliseconds) { m_idleTimeout = milliseconds; }

Rect HeadlessBackend::workArea()
{
    Rect area = m_screen;
    Rect bar = intersectRect(m_taskbar, m_screen);
    if (bar.isEmpty())
        return area;
    // The band the taskbar occupies along one edge is taken off that edge.
    if (bar.width() == m_screen.width()) {
        if (bar.top <= m_screen.top)
            area.top = bar.bottom;
        else
            area.bottom = bar.top;
    } else if (bar.height() == m_screen.height()) {
        if (bar.left <= m_screen.left)
            area.left = bar.right;
        else
            area.right = bar.left;
    }
    return area;
}

// --- clock ---------------------------------------------------------------------------

void HeadlessBackend::setClock(uint32_t milliseconds) { m_clock.store(milliseconds); }

void HeadlessBackend::advanceClock(uint32_t milliseconds) { m_clock.fetch_add(milliseconds); }

// --- scripted input --------------------------------------------------------------------

void HeadlessBackend::scriptMove(int32_t x, int32_t y)
{
    Step step;
    step.kind = Step::Kind::Move;
    step.at = { x, y };
    m_script.push_back(std::move(step));
}

void HeadlessBackend::scriptPress(int32_t x, int32_t y)
{
    Step step;
    step.kind = Step::Kind::Press;
    step.at = { x, y };
    m_script.push_back(std::move(step));
}

void HeadlessBackend::scriptRelease(int32_t x, int32_t y)
{
    Step step;
    step.kind = Step::Kind::Release;
    step.at = { x, y };
    m_script.push_back(std::move(step));
}

void HeadlessBackend::scriptWait(uint32_t milliseconds)
{
    Step step;
    step.kind = Step::Kind::Wait;
    step.milliseconds = milliseconds;
    m_script.push_back(step);
}

void HeadlessBackend::scriptCall(std::function<void()> call)
{
    Step step;
    step.kind = Step::Kind::Call;
    step.call = std::move(call);
    m_script.push_back(std::move(step));
}

void HeadlessBackend::scriptKey(uint32_t virtualKey, uint32_t modifiers)
{
    Step step;
    step.kind = Step::Kind::Key;
    step.code = virtualKey;
    step.modifiers = modifiers;
    m_script.push_back(std::move(step));
}

void HeadlessBackend::scriptWheel(int32_t x, int32_t y, int32_t delta, uint32_t modifiers)
{
    Step step;
    step.kind = Step::Kind::Wheel;
    step.at = { x, y };
    step.delta = delta;
    step.modifiers = modifiers;
    m_script.push_back(std::move(step));
}

void HeadlessBackend::feed(const Step& step)
{
    switch (step.kind) {
    case Step::Kind::Move:
        pointerMove(step.at.x, step.at.y);
        break;
    case Step::Kind::Press:
        pointerPress(step.at.x, step.at.y);
        break;
    case Step::Kind::Release:
        pointerRelease(step.at.x, step.at.y);
        break;
    case Step::Kind::Wait:
        advanceClock(step.milliseconds);
        break;
    case Step::Kind::Call:
        if (step.call)
            step.call();
        break;
    case Step::Kind::Key:
        keyPress(step.code, step.modifiers);
        pumpMessages();
        keyRelease(step.code, step.modifiers);
        break;
    case Step::Kind::Wheel:
        mouseWheel(step.at.x, step.at.y, step.delta, step.modifiers);
        break;
    }
}

int32_t HeadlessBackend::runScript(int32_t maxSteps)
{
    int32_t fed = 0;
    while (fed < maxSteps && !m_script.empty()) {
        Step step = std::move(m_script.front());
        m_script.pop_front();
        feed(step);
        ++fed;
        pumpMessages();
    }
    return fed;
}

void HeadlessBackend::click(int32_t x, int32_t y)
{
    scriptMove(x, y);
    scriptPress(x, y);
    scriptRelease(x, y);
    runScript();
}

void HeadlessBackend::key(uint32_t virtualKey, uint32_t modifiers)
{
    scriptKey(virtualKey, modifiers);
    runScript();
}

void HeadlessBackend::wheel(int32_t x, int32_t y, int32_t delta)
{
    scriptMove(x, y);
    scriptWheel(x, y, delta);
    runScript();
}

void HeadlessBackend::drag(Point from, Point to, int32_t steps)
{
    scriptMove(from.x, from.y);
    scriptPress(from.x, from.y);
    steps = steps < 1 ? 1 : steps;
    for (int32_t i = 1; i <= steps; ++i)
        scriptMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    scriptRelease(to.x, to.y);
    runScript();
}

// --- modal answers -----------------------------------------------------------------------

void HeadlessBackend::queueMenuChoice(uint32_t id) { m_menuChoices.push_back(id); }

void HeadlessBackend::queueMessageBoxAnswer(int32_t answer) { m_messageBoxAnswers.push_back(answer); }

// --- tray ----------------------------------------------------------------------------------

int32_t HeadlessBackend::clickTrayIcon(Hwnd window, uint32_t id, uint32_t pointerMessage)
{
    auto it = m_trayIcons.find(std::make_pair(window, id));
    if (it == m_trayIcons.end() || it->second.callbackMessage == 0)
        return 0;
    return postMessage(window, it->second.callbackMessage, id, static_cast<Lparam>(pointerMessage));
}

// --- inspection ------------------------------------------------------------------------------

const HeadlessBackend::NativeWindow* HeadlessBackend::nativeWindow(Hwnd window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

Colorref HeadlessBackend::windowPixel(Hwnd window, int32_t x, int32_t y) const
{
    Surface* surface = windowSurface(window);
    if (!surface || x < 0 || y < 0 || x >= surface->width() || y >= surface->height())
        return CLR_INVALID;
    surface->beginAccess();
    return colorrefFromPixel(surface->row(y)[x] & 0x00FFFFFFu);
}

// --- Backend -------------------------------------------------------------------------------------

void HeadlessBackend::createWindow(const NativeWindowInfo& info)
{
    NativeWindow& window = m_windows[info.window];
    window.parent = info.parent;
    window.rect = info.rect;
    window.className = info.className;
    window.title = info.title;
}

void HeadlessBackend::destroyWindow(Hwnd window)
{
    m_windows.erase(window);
    m_editStates.erase(window);
    if (m_focus == window)
        m_focus = 0;
}

void HeadlessBackend::moveWindow(Hwnd window, const Rect& rect)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.rect = rect;
}

void HeadlessBackend::showWindow(Hwnd window, NativeShow show)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.show = show;
}

void HeadlessBackend::raiseWindow(Hwnd window) { m_raised.push_back(window); }

void HeadlessBackend::setParent(Hwnd window, Hwnd parent)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.parent = parent;
}

void HeadlessBackend::setTitle(Hwnd window, const std::string& gbkTitle)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.title = gbkTitle;
}

void HeadlessBackend::setFocus(Hwnd window) { m_focus = window; }

void HeadlessBackend::present(Hwnd window, const Rect& region)
{
    if (auto it = m_windows.find(window); it != m_windows.end()) {
        ++it->second.presents;
        it->second.presented = unionRect(it->second.presented, region);
    }
}

void HeadlessBackend::setCursor(Hwnd window, Hcursor cursor)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.cursor = cursor;
}

void HeadlessBackend::moveSizeLoop(Hwnd window, int32_t hitCode)
{
    ++m_moveSizeLoops;
    m_lastHitCode = hitCode;
    MoveSizeTracker tracker(window, hitCode);
    // The loop owns the script until the release, as a modal loop owns the input.
    while (!m_script.empty() && !tracker.finished()) {
        Step step = std::move(m_script.front());
        m_script.pop_front();
        switch (step.kind) {
        case Step::Kind::Move:
            tracker.track(step.at);
            break;
        case Step::Kind::Release:
            tracker.finish(step.at);
            break;
        case Step::Kind::Press:
        case Step::Kind::Key: // the desktop's drag keeps the keys and the wheel
        case Step::Kind::Wheel:
            break;
        case Step::Kind::Wait:
        case Step::Kind::Call:
            feed(step);
            break;
        }
        m_lastOutline = tracker.outline();
        pumpMessages();
    }
    // A script that ends without a release lets go where the pointer is.
    tracker.finish(getCursorPos());
    m_lastOutline = tracker.outline();
}

void HeadlessBackend::whileNextMenuShows(std::function<void()> look) { m_menuLook = std::move(look); }

uint32_t HeadlessBackend::trackPopupMenu(Hwnd owner, const std::vector<MenuEntry>& entries, Point screenPoint)
{
    m_menus.push_back(ShownMenu { owner, screenPoint, entries });
    if (std::function<void()> look = std::exchange(m_menuLook, nullptr))
        look();
    if (m_menuChoices.empty())
        return 0;
    uint32_t choice = m_menuChoices.front();
    m_menuChoices.pop_front();
    return choice;
}

int32_t HeadlessBackend::messageBox(
    Hwnd owner, const std::string& text, const std::string& caption, uint32_t type)
{
    m_messageBoxes.push_back(ShownMessageBox { owner, text, caption, type });
    if (m_messageBoxAnswers.empty())
        return 0;
    int32_t answer = m_messageBoxAnswers.front();
    m_messageBoxAnswers.pop_front();
    return answer;
}

int32_t HeadlessBackend::trayIcon(TrayOperation operation, const TrayIconData& data)
{
    auto key = std::make_pair(data.window, data.id);
    bool exists = m_trayIcons.contains(key);
    switch (operation) {
    case TrayOperation::Add:
        if (exists)
            return 0;
        m_trayIcons[key] = data;
        return 1;
    case TrayOperation::Modify:
        if (!exists)
            return 0;
        m_trayIcons[key] = data;
        return 1;
    case TrayOperation::Delete:
        return m_trayIcons.erase(key) ? 1 : 0;
    }
    return 0;
}

int32_t HeadlessBackend::openUri(const std::string& uri)
{
    // Recorded only: nothing headless ever leaves the process.
    m_uris.push_back(uri);
    return 1;
}

int32_t HeadlessBackend::createNativeEdit(const NativeEditInfo& info)
{
    // No native entry: the core's edit keeps the text model itself.
    m_edits.push_back(info);
    m_editStates[info.edit] = info;
    return 0;
}

void HeadlessBackend::updateNativeEdit(const NativeEditInfo& info) { m_editStates[info.edit] = info; }

int32_t HeadlessBackend::accessibleTree(Hwnd window, AccessibleNode& root) const
{
    return getAccessibleTree(window, root);
}

Lresult HeadlessBackend::invokeAccessibleAction(Hwnd window, uint32_t key, AccessibleAction action) const
{
    Lresult result = performAccessibleAction(window, key, action);
    // What the action changed is painted, as after a click.
    pumpMessages();
    return result;
}

void HeadlessBackend::accessibleChanged(Hwnd window, uint32_t key, AccessibleChange change)
{
    // A long headless run (a scenario, the screenshots) repaints without end: the log
    // keeps the latest notices only, so it cannot grow the heap without bound.
    if (m_accessibleNotices.size() >= maxAccessibleNotices)
        m_accessibleNotices.erase(m_accessibleNotices.begin(),
            m_accessibleNotices.begin() + static_cast<std::ptrdiff_t>(maxAccessibleNotices / 2));
    m_accessibleNotices.push_back(AccessibleNotice { window, key, change });
}

WaitResult HeadlessBackend::waitForEvents()
{
    if (!m_script.empty()) {
        Step step = std::move(m_script.front());
        m_script.pop_front();
        feed(step);
        return WaitResult::Events;
    }
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    m_wakeSignal.wait_for(lock, std::chrono::milliseconds(m_idleTimeout), [this] { return m_woken; });
    if (!m_woken)
        return WaitResult::Idle;
    m_woken = false;
    return WaitResult::Events;
}

void HeadlessBackend::wake()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_woken = true;
    }
    m_wakeSignal.notify_one();
}

int32_t saveWindowPng(Hwnd window, const std::string& path)
{
    Surface* surface = windowSurface(window);
    return surface ? surface->writePng(path.c_str()) : 0;
}

} // namespace plat
