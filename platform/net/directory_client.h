// The station directory client the application holds: searches by name (optionally
// in some countries) and click reports, run on one worker thread of its own, their
// results handed to the UI thread through a hidden child window of a window the
// caller names. A newer search abandons an older one still running (its result never
// arrives); clicks are sent in turn and never cancel a search. UI thread only, except
// where a comment says otherwise; nothing here blocks the UI thread but the
// destructor, which waits for the worker to notice (libcurl polls about once a second).
//
//   plat::DirectoryClient directory;
//   directory.attach(mainWindow, WM_APP_DIRECTORY);     // once
//   directory.search({ "中国之声", { "CN", "HK", "MO", "TW" } });
//   ... case WM_APP_DIRECTORY: (wParam request id, lParam DirectoryFailure)
//       const plat::DirectoryResult& r = directory.result();  // valid in the handler
//       if (r.bestMatch) play(r.stations[r.bestMatch - 1].url);
#pragma once

#include "platform/core/handles.h"
#include "platform/core/messages.h"
#include "platform/net/directory_fetch.h"
#include "platform/net/directory_station.h"
#include "platform/net/station_directory.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace plat {

// The message the worker posts to the client's own hidden window (no other window
// receives it): wParam the request id.
constexpr uint32_t WM_DIRECTORY_RESULT = WM_USER + 3;

class DirectoryClient final : public StationDirectory {
public:
    explicit DirectoryClient(DirectorySettings settings = {});
    ~DirectoryClient() override; // abandons what runs, waits for the worker, destroys the window
    DirectoryClient(const DirectoryClient&) = delete;
    DirectoryClient& operator=(const DirectoryClient&) = delete;

    // Creates the hidden child window on `host` (replacing an earlier one); each result
    // then arrives as sendMessage(host, message, requestId, failure) from the message
    // loop. 1, or 0 for a dead host.
    int32_t attach(Hwnd host, uint32_t message) override;

    // Starts a search (directory_fetch.h's DirectoryQuery); the result's stations are
    // the best voted first, merged over the countries, and its bestMatch is the
    // directory_match.h rule applied to query.name. Returns the request id (from 1),
    // or 0 when not attached or the name is blank. Abandons an earlier search.
    uint32_t search(DirectoryQuery query) override;

    // Reports that the user plays a directory station (the directory counts it and
    // answers with the station's current address). The request id, or 0 when not
    // attached or the uuid is not one.
    uint32_t reportClick(const std::string& stationUuid) override;

    // The result being delivered: valid during the host's handler of the result
    // message, and until the next one arrives.
    const DirectoryResult& result() const override { return m_delivered; }

    // The hidden window procedure's handler of WM_DIRECTORY_RESULT.
    void deliver(uint32_t requestId);

private:
    struct Job {
        uint32_t id = 0;
        DirectoryRequestKind kind = DirectoryRequestKind::Search;
        DirectoryQuery query;
        std::string stationUuid;
    };

    uint32_t enqueue(Job job);
    void run();
    bool abandoned(const Job& job) const;

    DirectorySettings m_settings;
    Hwnd m_host = 0;
    uint32_t m_message = 0;
    std::atomic<Hwnd> m_window { 0 };
    uint32_t m_nextId = 1; // UI thread
    std::atomic<uint32_t> m_latestSearch { 0 };
    std::atomic<bool> m_stopping { false };

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_wake;
    std::optional<Job> m_search; // waiting to start
    std::deque<Job> m_clicks; // waiting, oldest first
    std::deque<DirectoryResult> m_finished; // waiting for the UI thread
    std::thread m_worker; // started with the first request

    DirectoryResult m_delivered;
};

} // namespace plat
