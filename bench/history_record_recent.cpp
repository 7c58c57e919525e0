// bench: quorlin_app
// recordRecent on a recent file that already holds 30 sections: a new station (one
// section trimmed, one appended) and a station already listed (refreshed in place);
// and a new station on hand-grown files of 3,000 and 20,000 sections (all but 29
// trimmed at once).
#include "app/catalogue.h"
#include "app/globals.h"
#include "app/history.h"
#include "platform/system/file_paths.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class ProgramFolder {
public:
    ProgramFolder()
    {
        char pattern[] = "/tmp/quorlin-bench-XXXXXX";
        m_path = mkdtemp(pattern);
        plat::setProgramDirectory(m_path);
        initGlobals();
        loadRegions();
        loadStations();
    }
    ~ProgramFolder()
    {
        releaseGlobals();
        plat::setProgramDirectory("");
        std::filesystem::remove_all(m_path);
    }

private:
    std::string m_path;
};

void choose(int32_t position)
{
    AppGlobals& g = globals();
    const StationRecord& station = g.stationTable[static_cast<std::size_t>(position) - 1];
    g.currentStationIndex = position;
    g.currentStationName = station.name;
    g.currentFrequency = station.frequency;
}

void fillRecentFile()
{
    for (int32_t position = 1; position <= 30; ++position) {
        choose(position);
        recordRecent();
    }
}

void recordNewStation(benchmark::State& state)
{
    ProgramFolder folder;
    fillRecentFile();
    // Cycling through 40 stations, each one has just been trimmed away.
    int32_t next = 31;
    for (auto _ : state) {
        choose(next);
        recordRecent();
        next = next == 40 ? 1 : next + 1;
    }
}
BENCHMARK(recordNewStation)->Unit(benchmark::kMicrosecond);

void refreshListedStation(benchmark::State& state)
{
    ProgramFolder folder;
    fillRecentFile();
    choose(15);
    for (auto _ : state)
        recordRecent();
}
BENCHMARK(refreshListedStation)->Unit(benchmark::kMicrosecond);

void recordIntoAHandGrownFile(benchmark::State& state)
{
    ProgramFolder folder;
    std::string text;
    for (int64_t i = 1; i <= state.range(0); ++i)
        text += "[hand-" + std::to_string(i) + "]\r\nTime=2024-05-01 08:00:00\r\n";
    const std::filesystem::path path = plat::nativePath(recentFile());
    choose(1);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        state.ResumeTiming();
        recordRecent();
    }
}
BENCHMARK(recordIntoAHandGrownFile)->Arg(3000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
