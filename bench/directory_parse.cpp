// bench: quorlin_platform_net
// What the worker thread spends on one directory answer: reading a search answer of
// 100 stations (the cap, as a lookup asks for) into cleaned records, and the
// best-match rule over them; and the cost of a 5000-entry answer that the cap stops.
#include "platform/net/directory_json.h"
#include "platform/net/directory_match.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string answer(int count)
{
    std::string body = "[";
    for (int i = 0; i < count; ++i) {
        body += std::string(i ? "," : "")
            + R"({"changeuuid":"4f7e4097-4354-11e8-b74d-52543be04c81","stationuuid":"96062a7b-0601-11e8-ae97-52543be04c81",)"
            + R"("name":"\u4e2d\u56fd\u4e4b\u58f0 )" + std::to_string(i)
            + R"(","url":"http://stream.example/live","url_resolved":"https://stream.example/live.aac",)"
            + R"("homepage":"https://radio.example/","favicon":"https://radio.example/icon.png",)"
            + R"("tags":"news,talk,chinese","country":"China","countrycode":"CN","state":"","language":"chinese",)"
            + R"("votes":)" + std::to_string(i * 7)
            + R"(,"lastchangetime":"2024-01-19 13:17:11","codec":"AAC",)"
            + R"("bitrate":64,"hls":0,"lastcheckok":1,"lastchecktime":"2024-02-03 19:44:37","clickcount":)"
            + std::to_string(i * 3) + R"(,"clicktrend":4,"geo_lat":null,"geo_long":null})";
    }
    return body + "]";
}

void parseAnswer(benchmark::State& state)
{
    std::string body = answer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<plat::DirectoryStation> stations;
        benchmark::DoNotOptimize(plat::parseStations(body, stations));
        benchmark::DoNotOptimize(stations.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(parseAnswer)->Arg(100)->Arg(5000);

void bestMatch(benchmark::State& state)
{
    std::vector<plat::DirectoryStation> stations;
    (void)plat::parseStations(answer(100), stations);
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::bestDirectoryMatch("中国之声 99", stations));
}
BENCHMARK(bestMatch);

} // namespace
