// The move and resize loop's geometry; see move_size.h.
#include "platform/core/move_size.h"

#include "platform/core/input.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/metrics.h"
#include "platform/core/window.h"
#include "platform/core/window_record.h"

#include <algorithm>

namespace plat {

Rect moveSizeRect(const Rect& start, int32_t hitCode, int32_t dx, int32_t dy)
{
    if (hitCode == HTCAPTION)
        return offsetRect(start, dx, dy);
    Rect rect = start;
    bool left = hitCode == HTLEFT || hitCode == HTTOPLEFT || hitCode == HTBOTTOMLEFT;
    bool right = hitCode == HTRIGHT || hitCode == HTTOPRIGHT || hitCode == HTBOTTOMRIGHT;
    bool top = hitCode == HTTOP || hitCode == HTTOPLEFT || hitCode == HTTOPRIGHT;
    bool bottom = hitCode == HTBOTTOM || hitCode == HTBOTTOMLEFT || hitCode == HTBOTTOMRIGHT;
    if (left)
        rect.left = std::min(start.left + dx, start.right);
    if (right)
        rect.right = std::max(start.right + dx, start.left);
    if (top)
        rect.top = std::min(start.top + dy, start.bottom);
    if (bottom)
        rect.bottom = std::max(start.bottom + dy, start.top);
    return rect;
}

MoveSizeTracker::MoveSizeTracker(Hwnd window, int32_t hitCode)
    : m_window(window)
    , m_hitCode(hitCode)
    , m_pointerStart(getCursorPos())
    , m_fullWindow(getDragFullWindows() != 0)
{
    getWindowRect(window, m_start);
    m_outline = m_start;
    sendMessage(window, WM_ENTERSIZEMOVE, 0, 0);
}

MoveSizeTracker::~MoveSizeTracker()
{
    if (!m_finished)
        finish(getCursorPos());
}

void MoveSizeTracker::place(bool repaint)
{
    WindowRecord* record = findWindow(m_window);
    if (!record)
        return;
    Point parentOrigin;
    if (WindowRecord* parent = findWindow(record->parent))
        parentOrigin = windowOrigin(*parent);
    bool sized = m_outline.width() != record->rect.width() || m_outline.height() != record->rect.height();
    moveWindow(m_window, m_outline.left - parentOrigin.x, m_outline.top - parentOrigin.y, m_outline.width(),
        m_outline.height(), (repaint || sized) ? 1 : 0);
}

void MoveSizeTracker::track(Point screenPoint)
{
    if (m_finished)
        return;
    windowSystem().cursor = screenPoint;
    m_outline = moveSizeRect(
        m_start, m_hitCode, screenPoint.x - m_pointerStart.x, screenPoint.y - m_pointerStart.y);
    if (m_fullWindow)
        place(false);
}

void MoveSizeTracker::finish(Point screenPoint)
{
    if (m_finished)
        return;
    track(screenPoint);
    m_finished = true;
    WindowSystemState& state = windowSystem();
    state.buttonDown = false;
    // A drag ends a click sequence: the next press is a fresh one.
    state.lastPress = LastPress {};
    if (!m_fullWindow)
        place(true);
    sendMessage(m_window, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace plat
