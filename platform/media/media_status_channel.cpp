// The hidden status window of the media players and its registry of channels; see
// media_status_channel.h.
#include "platform/media/media_status_channel.h"

#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"

#include <unordered_map>

namespace plat {

namespace {

constexpr const char* statusClassName = "QuorlinMediaStatus";

// Window -> channel, UI thread only. A destroyed window's entry is dropped by the
// channel or by WM_NCDESTROY; handles are never reused, so a stale entry finds nothing.
std::unordered_map<Hwnd, MediaStatusChannel*>& channels()
{
    static std::unordered_map<Hwnd, MediaStatusChannel*> map;
    return map;
}

Lresult statusWindowProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_MEDIA_STATUS_REPORT) {
        auto found = channels().find(window);
        if (found != channels().end())
            found->second->deliver(wParam, lParam);
        return 0;
    }
    if (message == WM_MEDIA_TITLE_REPORT) {
        auto found = channels().find(window);
        if (found != channels().end())
            found->second->deliverTitle();
        return 0;
    }
    if (message == WM_NCDESTROY)
        channels().erase(window);
    return defWindowProc(window, message, wParam, lParam);
}

bool ensureClass()
{
    WindowClass existing;
    if (getClassInfo(statusClassName, existing))
        return true;
    WindowClass windowClass;
    windowClass.className = statusClassName;
    windowClass.windowProc = statusWindowProc;
    return registerClass(windowClass) != 0;
}

} // namespace

MediaStatusChannel::MediaStatusChannel() = default;

MediaStatusChannel::~MediaStatusChannel()
{
    Hwnd window = m_window.exchange(0);
    if (window) {
        channels().erase(window);
        destroyWindow(window);
    }
}

int32_t MediaStatusChannel::createWindowOn(Hwnd host)
{
    if (!isWindow(host) || !ensureClass())
        return 0;
    // Where the layout puts the control: (8, 8), 30 x 30, not visible.
    Hwnd window = createWindow(0, statusClassName, "", WS_CHILD, 8, 8, 30, 30, host, 0, nullptr);
    if (!window)
        return 0;
    Hwnd previous = m_window.exchange(window);
    if (previous) {
        channels().erase(previous);
        destroyWindow(previous);
    }
    channels()[window] = this;
    return 1;
}

int32_t MediaStatusChannel::attach(Hwnd host, uint32_t message)
{
    if (!createWindowOn(host))
        return 0;
    m_host = host;
    m_message = message;
    return 1;
}

int32_t MediaStatusChannel::attachTitle(Hwnd host, uint32_t message)
{
    if (!isWindow(host))
        return 0;
    if (!isWindow(m_window.load()) && !createWindowOn(host))
        return 0;
    m_titleHost = host;
    m_titleMessage = message;
    return 1;
}

uint32_t MediaStatusChannel::beginGeneration()
{
    uint32_t generation = ++m_generation;
    if (!m_title.empty()) {
        // The new stream has named nothing yet: readers see no title at once, and the
        // host hears of it from the loop, never from inside the call that began it.
        m_title.clear();
        m_titleUnannounced = true;
        Hwnd window = m_window.load();
        if (window)
            postMessage(window, WM_MEDIA_TITLE_REPORT, 0, 0);
    }
    return generation;
}

void MediaStatusChannel::setState(int32_t state)
{
    m_state = state;
    post(m_generation.load(), state);
}

void MediaStatusChannel::setStateNow(int32_t state)
{
    m_state = state;
    raise();
}

int32_t MediaStatusChannel::post(uint32_t generation, int32_t state)
{
    Hwnd window = m_window.load();
    if (!window)
        return 0;
    return postMessage(window, WM_MEDIA_STATUS_REPORT, generation, state);
}

void MediaStatusChannel::deliver(uint32_t generation, int32_t state)
{
    if (generation != m_generation.load())
        return;
    m_state = state;
    raise();
}

void MediaStatusChannel::raise()
{
    if (isWindow(m_host))
        sendMessage(m_host, m_message, static_cast<Wparam>(m_state), 0);
}

void MediaStatusChannel::setTitleNow(const std::string& title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_titleUnannounced = false;
    raiseTitle();
}

int32_t MediaStatusChannel::postTitle(uint32_t generation, std::string title)
{
    Hwnd window = m_window.load();
    if (!window)
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        m_pendingTitle = true;
        m_pendingGeneration = generation;
        m_pendingText = std::move(title);
    }
    // The first message to arrive takes whatever waits; the later ones find nothing.
    return postMessage(window, WM_MEDIA_TITLE_REPORT, 0, 0);
}

void MediaStatusChannel::deliverTitle()
{
    bool changed = m_titleUnannounced;
    m_titleUnannounced = false;
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        if (m_pendingTitle && m_pendingGeneration == m_generation.load() && m_pendingText != m_title) {
            m_title = std::move(m_pendingText);
            changed = true;
        }
        m_pendingTitle = false;
        m_pendingText.clear();
    }
    if (changed)
        raiseTitle();
}

void MediaStatusChannel::raiseTitle()
{
    if (isWindow(m_titleHost))
        sendMessage(m_titleHost, m_titleMessage, 0, 0);
}

} // namespace plat
