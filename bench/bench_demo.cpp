// Loading the demo distributor into a fresh data folder: schema, catalogue, customers and
// the ERP's books in one transaction. Target: 100,000 products within 30 s.
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void loadDemo(benchmark::State& state)
{
    const int scale = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        kv::server::Database db = kv::server::Database::openFolder(folder.path());
        state.ResumeTiming();
        kv::server::loadDemoData(db, kv::server::DemoOptions{scale, 1});
        benchmark::DoNotOptimize(db.handle());
    }
    state.counters["products/s"] = benchmark::Counter(double(scale), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(loadDemo)->Arg(2000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
