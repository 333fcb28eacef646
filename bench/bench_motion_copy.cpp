// The motion copy of a torus of 1M, 5M and 20M facets, made for a frame
// budget of about 1.1M facets and for 250K, by clustering (method 0, the
// quick copy) and by collapsing edges (1, the clean one): how long the
// background thread takes before motion is fluid, and then clean.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/torus_solid.h"
#include "model/motion_copy.h"
#include "model/normal_table.h"

namespace {

using namespace prismet;

void motionCopy(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const Solid model = bench::torusSolid(rings, rings / 2);
    const auto target = static_cast<std::uint32_t>(state.range(1));
    const auto method = state.range(2) == 0 ? CopyMethod::clustered : CopyMethod::collapsed;
    normalTable();
    int facets = 0;
    for (auto _ : state) {
        const auto copy = makeMotionCopy(model, target, method);
        facets = copy != nullptr ? copy->facetCount : 0;
        benchmark::DoNotOptimize(copy.get());
    }
    state.counters["Mfacets"] = model.facetCount / 1e6;
    state.counters["copyKfacets"] = facets / 1000.0;
}

// rings 1000, 2236 and 4472 make 1M, 5M and 20M facets.
BENCHMARK(motionCopy)
    ->ArgNames({"rings", "target", "method"})
    ->ArgsProduct({{1000, 2236, 4472}, {1'100'000, 250'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
