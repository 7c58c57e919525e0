// The peers of the application's end-to-end journeys; see local_station.h.
#include "tests/e2e/appdir/local_station.h"

#include <filesystem>

namespace e2e {

namespace {

// An MP3 tone a station can loop: no ID3 tag, no Xing frame in the middle of it.
const std::string& stationTone(const TempFolder& folder)
{
    // The path is kept for the whole process, so later stations reuse the tone and ignore their
    // own folder unless the file has since gone, as when the first test's folder was deleted.
    static std::string made;
    if (made.empty() || !std::filesystem::exists(made)) {
        const std::string path = folder.file("station.mp3");
        if (makeTone(path, 1000, 30.0,
                { "-c:a", "libmp3lame", "-b:a", "128k", "-id3v2_version", "0", "-write_xing", "0", "-f",
                    "mp3" }))
            made = path;
    }
    return made;
}

} // namespace

bool LocalStation::start(const TempFolder& folder, uint16_t port, const std::string& alsoAt)
{
    const std::string& tone = stationTone(folder);
    // The tone is checked first, so no server is started when there is nothing to serve. A port of
    // 0 back from the server means it did not start.
    if (tone.empty() || m_http.start(port) == 0)
        return false;
    for (const std::string& path : { std::string("/zgzs"), std::string("/other"), alsoAt })
        if (!path.empty())
            m_http.route(path, TestHttpServer::Route::icy(tone, 8000, { "Tone" }));
    return true;
}

// The fixed part ends with eight digits of the last group, so a tail of four completes its twelve:
// "0001" gives a uuid ending in 52543be00001.
std::string stationUuid(const std::string& tail) { return "96062a7b-0601-11e8-ae97-52543be0" + tail; }

// The strings go in unescaped, so a quote or backslash in a name or url would break the JSON.
std::string stationJson(const std::string& tail, const std::string& utf8Name, const std::string& url,
    int votes, const std::string& country)
{
    return R"({"stationuuid":")" + stationUuid(tail) + R"(","name":")" + utf8Name + R"(","url_resolved":")"
        + url + R"(","url":")" + url + R"(","codec":"MP3","bitrate":128,"countrycode":")" + country
        + R"(","votes":)" + std::to_string(votes) + R"(,"clickcount":5,"lastcheckok":1})";
}

DirectoryRoute searchAnswer(const std::vector<std::string>& stations)
{
    DirectoryRoute route;
    route.part = "/json/stations/search";
    route.body = "[";
    // The comma goes before every station but the first: two give [a,b], and an empty list gives
    // [], a valid answer with no results.
    for (size_t i = 0; i < stations.size(); ++i)
        route.body += (i ? "," : "") + stations[i];
    route.body += "]";
    return route;
}

DirectoryRoute clickAnswer(const std::string& tail, const std::string& url)
{
    DirectoryRoute route;
    // Path and body are built from the same tail, which must match the one given to stationJson
    // for the click to find its route.
    route.part = "/json/url/" + stationUuid(tail);
    route.body = R"({"ok":true,"message":"retrieved station url","stationuuid":")" + stationUuid(tail)
        + R"(","url":")" + url + R"("})";
    return route;
}

void serveDirectory(const std::string& tag, std::vector<DirectoryRoute> routes)
{
    // The vector is taken by value, so putting the server list in front leaves the caller's routes
    // alone.
    routes.insert(routes.begin(), LocalDirectory::serverList());
    localDirectory().answer(tag, routes);
}

std::vector<LoggedRequest> directoryRequests(const std::string& prefix)
{
    std::vector<LoggedRequest> out;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; an empty prefix returns the whole log.
    for (const LoggedRequest& request : localDirectory().requests())
        if (request.path.rfind(prefix, 0) == 0)
            out.push_back(request);
    return out;
}

} // namespace e2e
