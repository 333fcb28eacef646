// A section through a torus of 1M and 5M facets: the kept part a frame
// draws and the outline with its figures, made once per place of the plane.
#include <benchmark/benchmark.h>

#include "bench/torus_solid.h"
#include "model/section.h"

namespace {

using namespace prismet;

// Across z through the middle (where the tube is widest) and lengthwise
// through the axis.
SectionPlane planeOf(int which) {
    return which == 0 ? axisPlane(SectionAxis::z, 0.0) : axisPlane(SectionAxis::x, 0.0);
}

void keepPart(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const Solid model = bench::torusSolid(rings, rings / 2);
    const SectionPlane plane = planeOf(static_cast<int>(state.range(1)));
    int facets = 0;
    for (auto _ : state) {
        const KeptPart part = keepSide(model, plane, false);
        facets = part.solid->facetCount;
        benchmark::DoNotOptimize(facets);
    }
    state.counters["Mfacets"] = model.facetCount / 1e6;
    state.counters["keptShare"] = static_cast<double>(facets) / model.facetCount;
}

void outline(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const Solid model = bench::torusSolid(rings, rings / 2);
    const SectionPlane plane = planeOf(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const Section cut = cutSolid(model, plane);
        benchmark::DoNotOptimize(cut.area);
    }
    state.counters["Mfacets"] = model.facetCount / 1e6;
}

// rings 1000 and 2236 make 1M and 5M facets.
BENCHMARK(keepPart)
    ->ArgsProduct({{1000, 2236}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(outline)
    ->ArgsProduct({{1000, 2236}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
