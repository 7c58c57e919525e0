// From choosing a catalogue station (the setStation call) to its first decoded audio,
// the whole application with the real directory client and media player:
//   Cold      the address looked up: a fresh client asks the server list, then searches
//   Cached    the address the cache kept
//   Baseline  the directory off, the station's own address mapped to the same stream
// and, to split Cold's extra time, the directory's own parts:
//   RoundTrips     the two HTTPS requests a cold lookup sends, nothing of ours around them
//   FetcherSearch  the client's worker part: both requests, reading and matching
// Each sample is one fresh application; the counter median_ms is the median sample,
// and Cold's ui_ms the median time the UI thread spent starting the lookup (the
// setStation call) and handling its result (the pump that delivered it).
// The program re-executes itself under `unshare --net --mount` (loopback only; the
// private /etc/hosts maps the directory's names and the station's own host).
#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history.h"
#include "app/player_control.h"
#include "app/station_cache.h"
#include "app/station_lookup.h"
#include "platform/core/message_queue.h"
#include "platform/net/directory_fetch.h"
#include "platform/net/https_get.h"
#include "platform/text/code_page.h"
#include "tests/e2e/appdir/app_instance.h"
#include "tests/e2e/appdir/local_station.h"
#include "tests/e2e/private_network.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;
using e2e::AppInstance;
using e2e::Clock;

constexpr const char* insideVariable = "QUORLIN_ZAP_BENCH_NAMESPACE";
// A catalogue station on a reserved host whose port the namespace lets us serve.
constexpr const char* ownHost = "webradio.example";
constexpr uint16_t ownPort = 88;
constexpr const char* ownPath = "/webyy.mp3";
constexpr const char* ownUrl = "http://webradio.example:88/webyy.mp3";
constexpr int sampleCount = 41;

e2e::TempFolder* home = nullptr;

int32_t stationIndex()
{
    const auto& table = globals().stationTable;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].url == ownUrl)
            return static_cast<int32_t>(i + 1);
    return 0;
}

void reportMedian(benchmark::State& state, std::vector<double> samples, const char* counter = "median_ms")
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters[counter] = samples[samples.size() / 2] * 1e3;
}

using Seconds = std::chrono::duration<double>;

// Pumps until the lookup's answer was handled (at most `timeout`); how long the pump
// that handled it took.
Seconds handleLookupResult(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (lookupRunning() && Clock::now() < deadline) {
        const Clock::time_point start = Clock::now();
        plat::pumpMessages();
        if (!lookupRunning())
            return Clock::now() - start;
        std::this_thread::sleep_for(200us);
    }
    return Seconds(0);
}

enum class Zap { Cold, Cached, Baseline };

void zap(benchmark::State& state, Zap kind)
{
    std::vector<double> samples;
    std::vector<double> uiSamples;
    for (auto _ : state) {
        {
            AppInstance app(home->path(), {}, kind == Zap::Baseline ? "[Directory]\r\nEnabled=0\r\n" : "");
            const int32_t index = stationIndex();
            if (!app.started() || index == 0) {
                state.SkipWithError("the application or its station is missing");
                return;
            }
            const StationRecord& station = globals().stationTable[static_cast<size_t>(index) - 1];
            if (kind == Zap::Cached)
                (void)keepStream(historySection(station), CachedStream { ownUrl, e2e::stationUuid("0088") });
            else
                forgetStream(historySection(station));
            e2e::serveDirectory("zap",
                { e2e::searchAnswer({ e2e::stationJson("0088", plat::gbkToUtf8(station.name), ownUrl, 50) }),
                    e2e::clickAnswer("0088", ownUrl) });
            app.probe().reset();
            const Clock::time_point chosen = Clock::now();
            setStation(index, station.url);
            if (kind == Zap::Cold) {
                Seconds ui = Clock::now() - chosen;
                ui += handleLookupResult(15s);
                uiSamples.push_back(ui.count());
            }
            if (!app.waitForAudio(20s)) {
                state.SkipWithError(("no audio; status " + app.statusText()).c_str());
                return;
            }
            const double seconds = Seconds(app.probe().firstAudio() - chosen).count();
            state.SetIterationTime(seconds);
            samples.push_back(seconds);
        }
    }
    reportMedian(state, samples);
    reportMedian(state, uiSamples, "ui_ms");
}

void BM_ZapCold(benchmark::State& state) { zap(state, Zap::Cold); }
void BM_ZapCached(benchmark::State& state) { zap(state, Zap::Cached); }
void BM_ZapBaseline(benchmark::State& state) { zap(state, Zap::Baseline); }

const std::string searchPath = "/json/stations/search?name=" + plat::percentEncoded("Name") + "&limit=100";

void BM_RoundTrips(benchmark::State& state)
{
    e2e::serveDirectory(
        "round-trips", { e2e::searchAnswer({ e2e::stationJson("0088", "Name", ownUrl, 50) }) });
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (const std::string& url : { "https://" + e2e::directoryHosts[0] + "/json/servers",
                 "https://" + e2e::directoryHosts[1] + searchPath }) {
            plat::HttpsRequest request;
            request.url = url;
            request.userAgent = plat::DirectoryFetcher::userAgent();
            request.connectTimeout = plat::directoryConnectTimeout;
            request.totalTimeout = plat::directoryTotalTimeout;
            request.maxBytes = plat::directoryMaxAnswerBytes;
            request.cancelled = [] { return false; };
            const plat::HttpsResponse response = plat::httpsGet(request);
            if (response.status != 200) {
                const std::string why = url + ": failure "
                    + std::to_string(static_cast<int>(response.failure)) + ", status "
                    + std::to_string(response.status);
                state.SkipWithError(why.c_str());
                return;
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    reportMedian(state, samples);
}

void BM_FetcherSearch(benchmark::State& state)
{
    e2e::serveDirectory("fetcher", { e2e::searchAnswer({ e2e::stationJson("0088", "Name", ownUrl, 50) }) });
    std::vector<double> samples;
    for (auto _ : state) {
        plat::DirectoryFetcher fetcher { plat::DirectorySettings {} }; // a fresh one asks the server list
        const Clock::time_point start = Clock::now();
        plat::DirectoryResult result
            = fetcher.search({ "Name", { "CN", "HK", "MO", "TW" } }, [] { return false; });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (result.bestMatch != 1) {
            state.SkipWithError("the fetcher found nothing");
            return;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    reportMedian(state, samples);
}

BENCHMARK(BM_ZapBaseline)->UseManualTime()->Iterations(sampleCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZapCached)->UseManualTime()->Iterations(sampleCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZapCold)->UseManualTime()->Iterations(sampleCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTrips)->UseManualTime()->Iterations(sampleCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetcherSearch)->UseManualTime()->Iterations(sampleCount)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv(insideVariable)) {
        e2e::reexecInPrivateNetwork(argc, argv, insideVariable, "zap benchmark", true);
        return 1;
    }
    if (!e2e::enterLoopbackOnly()) {
        std::fprintf(stderr, "zap benchmark: not in a loopback-only network namespace; refusing to run\n");
        return 1;
    }
    for (const char* name : { "http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY" })
        unsetenv(name);
    e2e::TempFolder folder;
    home = &folder;
    e2e::LocalStation station;
    if (!e2e::localDirectory().start({ ownHost }) || !station.start(folder, ownPort, ownPath))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    e2e::localDirectory().stop();
    return 0;
}
