// bench: quorlin_app
// Start-up cost of the catalogue: loadRegions() and loadStations() together over the
// compiled-in texts, as buildMainWindow runs them once.
#include "app/catalogue.h"
#include "app/globals.h"

#include <benchmark/benchmark.h>

static void loadCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        loadRegions();
        loadStations();
        benchmark::DoNotOptimize(globals().stationTable.data());
        benchmark::DoNotOptimize(globals().regionTable.data());
    }
    state.counters["stations"] = static_cast<double>(globals().stationTable.size());
}
BENCHMARK(loadCatalogue)->Unit(benchmark::kMicrosecond);
