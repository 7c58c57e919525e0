// The requests of the station directory client as its worker thread runs them: the
// server list first, then each request against one server at a time, the next one
// after a failure or a 5xx, a bounded number of tries. Blocking; worker thread only
// (DirectoryClient runs it). Holds the server list between requests.
#pragma once

#include "platform/net/directory_servers.h"
#include "platform/net/directory_station.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace plat {

using namespace std::chrono_literals;

// A directory server that has not accepted the connection by then is as good as down:
// the next one is tried.
constexpr std::chrono::milliseconds directoryConnectTimeout = 5s;
// A search answer is tens of kilobytes, sent in well under a second by a healthy
// server; this leaves room for a slow link and bounds the worst case (every try
// stalling) to directoryMaxTries times this.
constexpr std::chrono::milliseconds directoryTotalTimeout = 10s;
// 100 stations take about 150 KB; longer answers are not a station list.
constexpr size_t directoryMaxAnswerBytes = 2 * 1024 * 1024;
// Servers asked for one request before its failure is reported.
constexpr int32_t directoryMaxTries = 3;

struct DirectorySettings {
    // The round-robin name that answers the server list (/json/servers); asked itself
    // when the list is unusable.
    std::string serverListHost = "all.api.radio-browser.info";
    // Only names under this suffix are taken from the server list.
    std::string serverSuffix = ".api.radio-browser.info";
    std::chrono::milliseconds connectTimeout = directoryConnectTimeout;
    std::chrono::milliseconds totalTimeout = directoryTotalTimeout;
};

struct DirectoryQuery {
    std::string name; // GBK, as the application holds it
    // ISO codes ("CN"): only stations of these countries are kept. Empty: every country.
    // One request asks for the name in every country and the answer is filtered, so a
    // lookup costs one round trip however many countries it names.
    std::vector<std::string> countryCodes;
    int32_t limit = 100; // at most directoryMaxStations
};

class DirectoryFetcher {
public:
    explicit DirectoryFetcher(DirectorySettings settings);

    // `cancelled` is polled during transfers; when it turns true the result is
    // abandoned (its failure is whatever was reached, and nobody reads it).
    DirectoryResult search(const DirectoryQuery& query, const std::function<bool()>& cancelled);
    DirectoryResult click(const std::string& stationUuid, const std::function<bool()>& cancelled);

    // The user agent every request sends: "quorlin-radio/<version>".
    static std::string userAgent();

private:
    struct Answer {
        DirectoryFailure failure = DirectoryFailure::None;
        int32_t status = 0;
        std::string body;
    };

    Answer fetch(
        const std::string& host, const std::string& path, const std::function<bool()>& cancelled) const;
    // The path asked of one server after another (DirectoryServerRing).
    Answer ask(const std::string& path, const std::function<bool()>& cancelled);
    // Loads the server list when there is none yet; false (and `answer` says why)
    // when the list's host gave no answer at all.
    bool ensureServers(const std::function<bool()>& cancelled, Answer& answer);

    DirectorySettings m_settings;
    DirectoryServerRing m_servers;
    bool m_serversFromList = false; // false: none yet, or the fallback to the list's host
    std::random_device m_seeds;
};

} // namespace plat
