// The peers of the application's end-to-end journeys: a local station (an endless MP3
// tone served by the tests' HTTP server on 127.0.0.1, any number of listeners) and the
// answers of the local HTTPS directory (local_directory.h) that name it.
#pragma once

#include "tests/e2e/media/local_peers.h"
#include "tests/e2e/net/local_directory.h"

#include <string>
#include <vector>

namespace e2e {

class LocalStation {
public:
    // The tone (made once a process, in `folder` the first time) and the server, on
    // `port` (0: any free one), serving the tone at /zgzs, /other and `alsoAt`.
    bool start(const TempFolder& folder, uint16_t port = 0, const std::string& alsoAt = {});
    std::string url(const std::string& path = "/zgzs") const { return m_http.url(path); }
    // An address of this namespace where nothing listens.
    static std::string refusedUrl() { return "http://127.0.0.1:8009/zgzs"; }
    int requests() { return m_http.requests("/zgzs"); }

private:
    TestHttpServer m_http;
};

// A directory uuid ending in `tail` (four hex digits).
std::string stationUuid(const std::string& tail);
// One station of a search answer; `utf8Name` as the directory writes it.
std::string stationJson(const std::string& tail, const std::string& utf8Name, const std::string& url,
    int votes, const std::string& country = "CN");
// The search route answering these stations as a JSON array.
DirectoryRoute searchAnswer(const std::vector<std::string>& stations);
// The click report's route of station `tail`.
DirectoryRoute clickAnswer(const std::string& tail, const std::string& url);
// The server list, then `routes`, for the requests of test `tag`.
void serveDirectory(const std::string& tag, std::vector<DirectoryRoute> routes);
// The directory's logged requests whose path starts with `prefix`.
std::vector<LoggedRequest> directoryRequests(const std::string& prefix);

} // namespace e2e
