// The UI-thread end of a media player's status: the state playState() reads, the
// now-playing title nowPlaying() reads, the generation that tells reports of the
// current stream from stale ones, and the hidden child window through which reports of
// other threads reach the UI thread. Owned by a MediaPlayer implementation; only
// post() and postTitle() may be called from another thread.
#pragma once

#include "platform/core/handles.h"
#include "platform/core/messages.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace plat {

// The message the channel posts to its own hidden window (no other window receives
// it): wParam the generation, lParam the state.
constexpr uint32_t WM_MEDIA_STATUS_REPORT = WM_USER + 1;
// Likewise for a now-playing title, which waits in the channel (parameters unused).
constexpr uint32_t WM_MEDIA_TITLE_REPORT = WM_USER + 2;

class MediaStatusChannel {
public:
    MediaStatusChannel();
    ~MediaStatusChannel(); // destroys the hidden window when it is still alive
    MediaStatusChannel(const MediaStatusChannel&) = delete;
    MediaStatusChannel& operator=(const MediaStatusChannel&) = delete;

    // Creates the hidden child window on `host` (replacing an earlier one) and makes
    // events go to sendMessage(host, message, state, 0). 1, or 0 for a dead host.
    int32_t attach(Hwnd host, uint32_t message);
    // Makes now-playing changes go to sendMessage(host, message, 0, 0), creating the
    // hidden window on `host` when attach() has not. 1, or 0 for a dead host.
    int32_t attachTitle(Hwnd host, uint32_t message);
    Hwnd window() const { return m_window.load(); }

    // A new stream, or a stop: every report of an earlier generation becomes stale,
    // and the title goes (its event follows from the message loop). Returns the new
    // generation.
    uint32_t beginGeneration();
    uint32_t generation() const { return m_generation.load(); }

    int32_t state() const { return m_state; }
    // Sets the state now and raises its event from the message loop (UI thread).
    void setState(int32_t state);
    // Sets the state and raises the event before returning (UI thread).
    void setStateNow(int32_t state);

    // Any thread: queues a report for the UI thread, where it sets the state and
    // raises the event if `generation` is still the current one. 1 when queued; 0
    // when there is no window.
    int32_t post(uint32_t generation, int32_t state);

    // The window procedure's handler of WM_MEDIA_STATUS_REPORT.
    void deliver(uint32_t generation, int32_t state);

    // The now-playing title of the current stream (UTF-8); empty when it named none.
    const std::string& title() const { return m_title; }
    // Sets the title and raises its event, when it changed, before returning (UI thread).
    void setTitleNow(const std::string& title);
    // Any thread: the stream of `generation` names what it plays `title`. Queued for
    // the UI thread, where a title of the current generation that differs from the
    // one held replaces it and raises the event; of several reports waiting, the
    // newest wins. 1 when queued; 0 when there is no window.
    int32_t postTitle(uint32_t generation, std::string title);
    // The window procedure's handler of WM_MEDIA_TITLE_REPORT.
    void deliverTitle();

private:
    int32_t createWindowOn(Hwnd host);
    void raise();
    void raiseTitle();

    std::atomic<Hwnd> m_window { 0 };
    std::atomic<uint32_t> m_generation { 1 };
    Hwnd m_host = 0;
    uint32_t m_message = 0;
    int32_t m_state = 0;

    Hwnd m_titleHost = 0;
    uint32_t m_titleMessage = 0;
    std::string m_title;
    bool m_titleUnannounced = false; // cleared by a new generation, event still to come
    // The newest title report not yet delivered, shared with the reporting threads.
    std::mutex m_pendingMutex;
    bool m_pendingTitle = false;
    uint32_t m_pendingGeneration = 0;
    std::string m_pendingText;
};

} // namespace plat
