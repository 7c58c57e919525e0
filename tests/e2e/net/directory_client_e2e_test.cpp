// The directory client against the local HTTPS directory: what a search brings back and
// how it is cleaned, cancellation, click reports, moving to the next server, and each
// distinct failure. Results come through the message loop of a headless window, as in
// the player.
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "platform/net/directory_client.h"
#include "platform/net/directory_json.h"
#include "tests/e2e/message_pump.h"
#include "tests/e2e/net/local_directory.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using e2e::DirectoryRoute;
using e2e::localDirectory;
using plat::DirectoryFailure;

// From the range Windows-style messages leave to the application. `hostProc` reads the request's
// id from `wParam` and the failure from `lParam`.
constexpr uint32_t resultMessage = plat::WM_USER + 40;

std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// `uuidTail` has to be four hex digits: the fixed part ends with eight of the last group's twelve,
// so "0001" completes it to `52543be00001`. Name and address are inserted without escaping and
// must not contain quotes or backslashes.
std::string stationJson(const std::string& uuidTail, const std::string& name, const std::string& url,
    int votes, const std::string& country = "CN")
{
    return R"({"stationuuid":"96062a7b-0601-11e8-ae97-52543be0)" + uuidTail + R"(","name":")" + name
        + R"(","url_resolved":")" + url + R"(","url":")" + url
        + R"(","codec":"MP3","bitrate":128,"countrycode":")" + country + R"(","votes":)"
        + std::to_string(votes) + R"(,"clickcount":5,"lastcheckok":1})";
}

// `part` selects the requests the route answers. `NewerSearchAbandonsTheOlder` passes a piece of
// the query instead of the path, to tell two searches apart.
DirectoryRoute searchRoute(std::string body, std::string part = "/json/stations/search")
{
    DirectoryRoute route;
    route.part = std::move(part);
    route.body = std::move(body);
    return route;
}

class DirectoryClientE2e;
// `hostProc` is a plain function without an object, so it reaches the running test through this
// pointer. It is null outside a test, and a result message then goes to the default procedure.
DirectoryClientE2e* fixture = nullptr;

class DirectoryClientE2e : public ::testing::Test {
protected:
    // One result message as it arrived, with its own copy of the client's result, so a later
    // request does not change what a test still looks at.
    struct Delivery {
        uint32_t id;
        DirectoryFailure failure;
        plat::DirectoryResult result;
        // Taken in the window procedure, so the time limits measure the delivery and not the
        // moment the test got round to checking.
        Clock::time_point at;
    };

    void SetUp() override
    {
        // The backend has to be in place before the host window is made, since window creation
        // goes through it.
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        host = e2e::makeHostWindow("DirectoryE2eHost", hostProc);
        ASSERT_NE(host, 0u);
        fixture = this;
    }

    void TearDown() override
    {
        // The client is attached to the host window, so it ends before the windows do. The backend
        // is a member of the fixture and is uninstalled last, before it is destroyed.
        client.reset();
        fixture = nullptr;
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
    }

    void makeClient(plat::DirectorySettings settings = {})
    {
        client = std::make_unique<plat::DirectoryClient>(settings);
        // Attached before any search is made, because the results are delivered to this window as
        // messages.
        ASSERT_EQ(client->attach(host, resultMessage), 1);
    }

    // The routes of this test: the server list, then `routes`.
    void serve(std::vector<DirectoryRoute> routes)
    {
        // The client learns its servers from the list, so nearly every test needs this route in
        // front of its own. The tests that loop call `serve` once per round and count on the
        // request log starting afresh each time.
        routes.insert(routes.begin(), e2e::LocalDirectory::serverList());
        localDirectory().answer(::testing::UnitTest::GetInstance()->current_test_info()->name(), routes);
    }

    static plat::Lresult hostProc(
        plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
    {
        if (message == resultMessage && fixture) {
            // The message carries two numbers only, so the stations are fetched from the client
            // here, while this result is the current one.
            fixture->deliveries.push_back({ static_cast<uint32_t>(wParam),
                static_cast<DirectoryFailure>(lParam), fixture->client->result(), Clock::now() });
            return 0;
        }
        return plat::defWindowProc(window, message, wParam, lParam);
    }

    static bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        return e2e::pumpUntil(done, timeout);
    }

    // The one result of request `id`, waited for at most `timeout`.
    const Delivery* waitFor(uint32_t id, std::chrono::milliseconds timeout = 15s)
    {
        // Points into `deliveries`, so it is good only until another result is appended or the
        // list is cleared. Tests finish with it before they pump again. Null means the time ran
        // out.
        const Delivery* found = nullptr;
        pumpUntil(
            [&] {
                for (const Delivery& d : deliveries)
                    if (d.id == id)
                        found = &d;
                return found != nullptr;
            },
            timeout);
        return found;
    }

    // Keeps the requests whose path starts with the search address, which leaves out server lists
    // and clicks. `path` includes the query, as the checks on `name=` and `limit=` show.
    std::vector<e2e::LoggedRequest> searches() const
    {
        std::vector<e2e::LoggedRequest> out;
        for (const auto& request : localDirectory().requests())
            if (request.path.find("/json/stations/search") == 0)
                out.push_back(request);
        return out;
    }

    plat::HeadlessBackend backend;
    plat::Hwnd host = 0;
    std::unique_ptr<plat::DirectoryClient> client;
    std::vector<Delivery> deliveries;
};

TEST_F(DirectoryClientE2e, OneSearchKeepsTheCountriesAskedForAndFindsTheBestMatch)
{
    // `rfind` with position 0 can match only at the start, so this is a prefix check.
    ASSERT_EQ(plat::DirectoryFetcher::userAgent().rfind("quorlin-radio/", 0), 0u);
    serve({ searchRoute("[" + stationJson("0001", utf8(u8"中国之声 高音质"), "http://a.example/hq", 90) + ","
        + stationJson("0004", utf8(u8"中国之声"), "http://us.example/relay", 70, "US") + ","
        + stationJson("0003", utf8(u8"中国之声"), "https://b.example/hk", 60, "HK") + ","
        + stationJson("0002", utf8(u8"中国之声"), "http://a.example/live", 40) + ","
        + stationJson("0002", utf8(u8"中国之声"), "http://a.example/live", 40) + "]") });
    makeClient();
    // The lower case `hk` has to match the `HK` of the answer. The name is in the encoding of the
    // sources, while the server is asked in UTF-8: the four characters become the twelve escaped
    // bytes checked below.
    uint32_t id = client->search({ "中国之声", { "CN", "hk" } });
    ASSERT_NE(id, 0u);
    const Delivery* d = waitFor(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->failure, DirectoryFailure::None);
    // Of the votes 90, 70, 60, 40 and 40, the 70 belongs to the US station and the second 40
    // repeats a uuid, which leaves 90, 60 and 40.
    ASSERT_EQ(d->result.stations.size(), 3u); // not the US one; the repeated one once
    EXPECT_EQ(d->result.stations[0].votes, 90); // best voted first
    EXPECT_EQ(d->result.stations[1].votes, 60);
    // `bestMatch` counts from one: 2 is `stations[1]`, the Hong Kong station with 60 votes. The
    // one with 90 has a longer name, and the other equal name has only 40.
    ASSERT_EQ(d->result.bestMatch, 2); // the equal name with the most votes
    EXPECT_EQ(d->result.stations[1].url, "https://b.example/hk");
    EXPECT_EQ(d->result.stations[1].name, "中国之声");
    EXPECT_EQ(d->result.stations[1].countryCode, "HK");

    // One round trip, whatever the countries.
    auto asked = searches();
    ASSERT_EQ(asked.size(), 1u);
    const auto& request = asked[0];
    EXPECT_EQ(request.userAgent, plat::DirectoryFetcher::userAgent());
    // The `&` at the end makes sure that the name stops there.
    EXPECT_NE(request.path.find("name=%E4%B8%AD%E5%9B%BD%E4%B9%8B%E5%A3%B0&"), std::string::npos);
    EXPECT_NE(request.path.find("hidebroken=true"), std::string::npos);
    EXPECT_NE(request.path.find("limit=100"), std::string::npos);
    // The countries are not part of the question. The client filters the answer itself, which is
    // how two countries fit into one request.
    EXPECT_EQ(request.path.find("countrycode"), std::string::npos);
    EXPECT_NE(request.host, e2e::directoryHosts[0]); // a server of the list, not the list's name
}

TEST_F(DirectoryClientE2e, BrokenAnswerIsCleanedAndLocalAddressesDropped)
{
    serve({ searchRoute(std::string("[") + R"({"name":"Caf)" + "\xe9"
        + R"( \u001b[2J\r\nFM","url":"http://a.example/",
        "votes":"12","bitrate":{"x":1},"lastcheckok":"1"},
        {"name":"local","url":"file:///etc/passwd","url_resolved":"file:///etc/passwd"},
        {"name":"device","url_resolved":"v4l2:///dev/video0"},
        {"name":"inline","url_resolved":"data:audio/mpeg;base64,AAAA"},
        {"name":)"
        + R"(["wrong"],"url_resolved":"mmsh://m.example/s","votes":{"n":3}}, 17, null])") });
    makeClient();
    const Delivery* d = waitFor(client->search({ "FM", {} }));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->failure, DirectoryFailure::None);
    // Seven entries go in. The `file:`, `v4l2:` and `data:` addresses, the 17 and the null are
    // dropped; the first station stays although it has only `url`.
    ASSERT_EQ(d->result.stations.size(), 2u);
    // The bad byte became a question mark, the blank and the escape character left one space, and
    // so did the line break.
    EXPECT_EQ(d->result.stations[0].name, "Caf? [2J FM");
    EXPECT_EQ(d->result.stations[0].votes, 12);
    // A number given as text is read, as with the votes, but an object in its place counts as 0.
    EXPECT_EQ(d->result.stations[0].bitrate, 0);
    EXPECT_TRUE(d->result.stations[0].lastCheckOk);
    EXPECT_EQ(d->result.stations[1].url, "mmsh://m.example/s");
    EXPECT_EQ(d->result.stations[1].name, "");
    // Counted from one again: the first station, whose cleaned name contains the `FM` searched
    // for. The other has no name.
    EXPECT_EQ(d->result.bestMatch, 1);
    EXPECT_EQ(searches().at(0).path.find("countrycode"), std::string::npos);
}

TEST_F(DirectoryClientE2e, NewerSearchAbandonsTheOlder)
{
    DirectoryRoute slow
        = searchRoute("[" + stationJson("0001", "Slow", "http://a.example/", 1) + "]", "name=Slow");
    // Longer than the three seconds allowed below, so a client that waited for the slow answer
    // would fail the test.
    slow.stallMs = 4000;
    serve(
        { slow, searchRoute("[" + stationJson("0002", "Fast", "http://b.example/", 1) + "]", "name=Fast") });
    makeClient();
    uint32_t older = client->search({ "Slow", {} });
    // Without this wait the second search could replace the first before it was sent, and no
    // running transfer would be interrupted.
    ASSERT_TRUE(pumpUntil([this] { return !searches().empty(); }, 5s)); // the older one is in flight
    auto started = Clock::now();
    uint32_t newer = client->search({ "Fast", {} });
    const Delivery* d = waitFor(newer, 10s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->result.stations.at(0).name, "Fast");
    // The older one was dropped as soon as the transfer noticed, not when its server
    // finally answered.
    EXPECT_LT(d->at - started, 3s);
    // Gives a late result of the older search time to show up. `d` is not used after this, as a
    // new delivery could move the list.
    pumpUntil([] { return false; }, 300ms);
    for (const Delivery& delivery : deliveries)
        EXPECT_NE(delivery.id, older);
}

TEST_F(DirectoryClientE2e, ClickIsReported)
{
    const std::string uuid = "96062a7b-0601-11e8-ae97-52543be04c81";
    DirectoryRoute click;
    click.part = "/json/url/" + uuid;
    click.body = R"({"ok":true,"message":"retrieved station url","stationuuid":")" + uuid
        + R"(","name":"One","url":"http://a.example/now"})";
    serve({ click });
    makeClient();
    // Not a uuid, so no request is made and the id is 0. The text would otherwise become part of
    // the request's path.
    EXPECT_EQ(client->reportClick("../json/stations"), 0u);
    const Delivery* d = waitFor(client->reportClick(uuid));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->failure, DirectoryFailure::None);
    EXPECT_EQ(d->result.kind, plat::DirectoryRequestKind::Click);
    // The answer to a click is a single object and not a list; it comes back as one station
    // carrying the current address.
    ASSERT_EQ(d->result.stations.size(), 1u);
    EXPECT_EQ(d->result.stations[0].url, "http://a.example/now");
    auto requests = localDirectory().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().path, "/json/url/" + uuid);
    EXPECT_EQ(requests.back().userAgent, plat::DirectoryFetcher::userAgent());
}

TEST_F(DirectoryClientE2e, AServerAnswering503MakesTheClientTakeTheNext)
{
    DirectoryRoute unavailable = searchRoute("", "/json/stations/search");
    unavailable.status = 503;
    // The route answers one request and then gives way to the next, so the second server asked
    // returns the station.
    unavailable.times = 1; // whichever server is asked first
    serve({ unavailable, searchRoute("[" + stationJson("0001", "One", "http://a.example/", 1) + "]") });
    makeClient();
    const Delivery* d = waitFor(client->search({ "One", {} }));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->failure, DirectoryFailure::None);
    EXPECT_EQ(d->result.stations.size(), 1u);
    auto asked = searches();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].host, asked[1].host);
}

TEST_F(DirectoryClientE2e, StalledServersTimeOutWithinTheBound)
{
    DirectoryRoute stalled = searchRoute("[]");
    // Far beyond the one second allowed per try, so each try ends by the client's own limit.
    stalled.stallMs = 6000;
    serve({ stalled });
    plat::DirectorySettings settings;
    settings.connectTimeout = 1s;
    settings.totalTimeout = 1s;
    makeClient(settings);
    auto started = Clock::now();
    const Delivery* d = waitFor(client->search({ "One", {} }), 15s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->failure, DirectoryFailure::Timeout);
    // Every server of the list tried once (three, the bound on tries), a second each.
    EXPECT_EQ(searches().size(), static_cast<size_t>(plat::directoryMaxTries));
    // Three tries of one second make about three seconds. Waiting out even one stall of six would
    // break the bound.
    EXPECT_LT(d->at - started, 5s);
}

TEST_F(DirectoryClientE2e, EachFailureIsReportedAsItself)
{
    std::string huge = "[";
    for (int i = 0; i < 5000; ++i) {
        char tail[8];
        // Repeated uuids are dropped, so without distinct ones the list would never reach the cap.
        // The last, 4999, is `1387` in hex, so four digits are enough.
        std::snprintf(tail, sizeof tail, "%04x", i); // every station its own uuid
        huge
            += std::string(i ? "," : "") + stationJson(tail, "s" + std::to_string(i), "http://a.example/", 1);
    }
    huge += "]";
    struct Case {
        const char* name;
        int status;
        std::string body;
        DirectoryFailure failure;
        size_t stations;
        size_t searchesAsked;
    };
    // None of these sends the client to another server, unlike a 503, hence one search in each.
    // The last body is valid JSON, an empty list padded with 3 MB of blanks, so only its size can
    // fail it. The huge array is about 1.2 MB and is cut to the maximum number of stations
    // instead.
    const Case cases[] = {
        { "404: no other server is asked", 404, R"({"error":"not found"})", DirectoryFailure::HttpError, 0,
            1 },
        { "malformed JSON", 200, R"([{"name":"x",)", DirectoryFailure::Malformed, 0, 1 },
        { "not a list", 200, R"({"name":"x"})", DirectoryFailure::Malformed, 0, 1 },
        { "no station", 200, "[]", DirectoryFailure::NoMatch, 0, 1 },
        { "a huge array is capped", 200, huge, DirectoryFailure::None, plat::directoryMaxStations, 1 },
        { "too large", 200, "[" + std::string(3 * 1024 * 1024, ' ') + "]", DirectoryFailure::TooLarge, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirectoryRoute route = searchRoute(c.body);
        route.status = c.status;
        serve({ route });
        makeClient();
        const Delivery* d = waitFor(client->search({ "s", {} }));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->failure, c.failure);
        EXPECT_EQ(d->result.stations.size(), c.stations);
        EXPECT_EQ(searches().size(), c.searchesAsked);
        if (c.status != 200) {
            EXPECT_EQ(d->result.httpStatus, c.status);
        }
        // Each case starts with a new client. Clearing the deliveries keeps `waitFor` from finding
        // an earlier case's result under the same id.
        client.reset();
        deliveries.clear();
    }
}

TEST_F(DirectoryClientE2e, AnUnusableServerListLeavesTheListsOwnName)
{
    DirectoryRoute garbage;
    // Bound to the host that serves the list. The routes are set directly because `serve` would
    // put a usable list in front of this one.
    garbage.host = e2e::directoryHosts[0];
    garbage.part = "/json/servers";
    garbage.body = "<html>maintenance</html>";
    localDirectory().answer(
        "garbage", { garbage, searchRoute("[" + stationJson("0001", "One", "http://a.example/", 1) + "]") });
    makeClient();
    const Delivery* d = waitFor(client->search({ "One", {} }));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->failure, DirectoryFailure::None);
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(searches()[0].host, e2e::directoryHosts[0]);
}

TEST_F(DirectoryClientE2e, ACertificateForAnotherNameIsInsecure)
{
    serve({});
    plat::DirectorySettings settings;
    // The name resolves, but the server's certificate does not cover it, so the connection fails
    // in the TLS handshake, before HTTP begins.
    settings.serverListHost = e2e::uncertifiedHost;
    makeClient(settings);
    const Delivery* d = waitFor(client->search({ "One", {} }));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->failure, DirectoryFailure::Insecure);
    EXPECT_TRUE(localDirectory().requests().empty()); // refused before any request was sent
}

TEST_F(DirectoryClientE2e, ARedirectAwayFromHttpsIsRefused)
{
    // With status 302 the route's body holds the address to go to: plain HTTP in the first case, a
    // local file in the second.
    DirectoryRoute away = searchRoute("http://127.0.0.1:443/json/stations/search?name=One");
    away.status = 302;
    DirectoryRoute local = searchRoute("file:///etc/passwd");
    local.status = 302;
    for (const DirectoryRoute& route : { away, local }) {
        SCOPED_TRACE(route.body);
        serve({ route });
        makeClient();
        const Delivery* d = waitFor(client->search({ "One", {} }));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->failure, DirectoryFailure::Insecure);
        // Each server in turn redirected, and no redirect was followed.
        EXPECT_EQ(searches().size(), static_cast<size_t>(plat::directoryMaxTries));
        EXPECT_EQ(localDirectory().requests().size(), 1 + searches().size()); // and the server list
        client.reset();
        deliveries.clear();
    }
}

TEST_F(DirectoryClientE2e, ANameThatDoesNotResolveIsNoNetwork)
{
    serve({});
    plat::DirectorySettings settings;
    // A failed lookup has its own result, distinct from the certificate failure above. No
    // connection is made, so the log stays empty.
    settings.serverListHost = "absent.api.radio-browser.info";
    makeClient(settings);
    const Delivery* d = waitFor(client->search({ "One", {} }));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->failure, DirectoryFailure::NoNetwork);
    EXPECT_TRUE(localDirectory().requests().empty());
}

} // namespace
