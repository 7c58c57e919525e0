// One run of the real application on the headless desktop for the end-to-end tests
// and the zap benchmark: the real media player (its decoded audio into a probe, no
// sound card) and the real directory client, over XDG folders that outlive the
// instance, so a second instance over them is the user's next start. Driven at screen
// positions as a user would; every wait is bounded.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/handles.h"
#include "platform/media/stream/stream_media_player.h"
#include "platform/net/directory_client.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace e2e {

using Clock = std::chrono::steady_clock;

// Counts the decoded frames and notes when the first one came, on the playback thread.
class AudioProbe {
public:
    void feed(uint32_t frames);
    void reset();
    uint64_t frames() const { return m_frames.load(); }
    // When the first frame after the last reset came; only valid once frames() > 0.
    Clock::time_point firstAudio() const { return Clock::time_point(Clock::duration(m_first.load())); }

private:
    std::atomic<uint64_t> m_frames { 0 };
    std::atomic<Clock::rep> m_first { 0 };
};

// The catalogue station the journeys choose: 中国之声, region 1, row 2, on a reserved host.
constexpr int32_t lookedUpStation = 2;
constexpr int32_t lookedUpRegion = 1;

class AppInstance {
public:
    // Starts the application with `folder` as its program folder and the XDG folders
    // under it; `settingsText`, when not empty, is written as the settings file first
    // (without it, the instance has no settings file: the defaults).
    AppInstance(
        const std::string& folder, plat::DirectorySettings directory, const std::string& settingsText = {});
    ~AppInstance(); // closes every window, releases the globals, waits for the streams' teardown
    AppInstance(const AppInstance&) = delete;
    AppInstance& operator=(const AppInstance&) = delete;

    bool started() const { return m_mainWindow != 0; }
    plat::Hwnd mainWindow() const { return m_mainWindow; }
    plat::HeadlessBackend& backend() { return m_backend; }
    AudioProbe& probe() { return *m_probe; }
    plat::StreamMediaPlayer& player() { return *m_player; }

    // Pumps the message loop until `done` holds or `timeout` passes.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Pumps until the player plays and audio arrived; false at the deadline.
    bool waitForAudio(std::chrono::milliseconds timeout);

    void clickAt(plat::Hwnd window, int32_t x, int32_t y);
    // The chooser from the main window's button, region `region`, the visible row `row`.
    void chooseInChooser(int32_t region, int32_t row);
    void chooseFromTray(uint32_t command);
    // In the search window: `text` typed into the box, then Enter.
    void typeInSearch(const std::string& text);
    // Row `row` of a history or favourites window.
    void clickHistoryRow(plat::Hwnd window, int32_t row);
    // Row `row` of the search window's result list.
    void clickSearchRow(int32_t row);

    std::string statusText() const;
    std::string searchStatus() const;
    size_t searchRows() const;

private:
    plat::HeadlessBackend m_backend;
    std::shared_ptr<AudioProbe> m_probe = std::make_shared<AudioProbe>();
    std::unique_ptr<plat::StreamMediaPlayer> m_player;
    std::unique_ptr<plat::DirectoryClient> m_directory;
    plat::Hwnd m_mainWindow = 0;
};

} // namespace e2e
