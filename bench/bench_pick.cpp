// Picking a point on a torus of 1M and 20M facets: building the facet tree
// (once per model, off the GUI thread) and one click's ray cast.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/torus_solid.h"
#include "model/facet_tree.h"

namespace {

using namespace prismet;

void buildFacetTree(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const Solid model = bench::torusSolid(rings, rings / 2);
    for (auto _ : state) {
        const FacetTree tree(model);
        benchmark::DoNotOptimize(tree.nodeCount());
    }
    state.counters["Mfacets"] = model.facetCount / 1e6;
}

// Rays from a camera 200 units away towards random points of the torus's box.
void castRay(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const Solid model = bench::torusSolid(rings, rings / 2);
    const FacetTree tree(model);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int hits = 0;
    int casts = 0;
    for (auto _ : state) {
        const Vec3d to{40 * unit(random), 40 * unit(random), 10 * unit(random)};
        const Ray ray{{120, -100, 130}, {to[0] - 120, to[1] + 100, to[2] - 130}};
        hits += tree.cast(ray).facet >= 0 ? 1 : 0;
        ++casts;
    }
    state.counters["Mfacets"] = model.facetCount / 1e6;
    state.counters["hitShare"] = casts > 0 ? static_cast<double>(hits) / casts : 0;
}

// rings 1000 and 4472 make 1M and 20M facets.
BENCHMARK(buildFacetTree)
    ->Arg(1000)
    ->Arg(4472)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(castRay)
    ->Arg(1000)
    ->Arg(4472)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
