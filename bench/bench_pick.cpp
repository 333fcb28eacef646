// Picking a point on a torus of 1M and 20M facets: building the facet tree
// (once per model, off the GUI thread), one ray cast, and a whole click (the
// ray from a pixel of an 800 x 600 view, the cast and the snap to a corner).
// Prints one line per median at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "bench/median_lines.h"
#include "bench/torus_solid.h"
#include "model/facet_tree.h"
#include "scene/surface_pick.h"
#include "scene/view_transform.h"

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

// Clicks at random pixels about the middle of an 800 x 600 view that shows
// the torus (outer radius 40) turned as the Iso view turns it.
void clickPick(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const Solid model = bench::torusSolid(rings, rings / 2);
    const FacetTree tree(model);
    constexpr double kScale = 6;  // pixels per unit: the torus's 80 units fill the view's height
    const ScreenTransform view = composeViewMatrix({0, 0, 0}, {400 / kScale, 300 / kScale, 0}, 315 * kDegree,
                                                   30 * kDegree, 30 * kDegree, kScale);
    const std::vector<PickTarget> targets{{&model, &tree}};
    std::mt19937 random(5);
    std::uniform_int_distribution<int> column(150, 650);
    std::uniform_int_distribution<int> row(150, 450);
    int hits = 0;
    int clicks = 0;
    for (auto _ : state) {
        hits += pickSurface(targets, view, 1, column(random), row(random)).target >= 0 ? 1 : 0;
        ++clicks;
    }
    state.counters["Mfacets"] = model.facetCount / 1e6;
    state.counters["hitShare"] = clicks > 0 ? static_cast<double>(hits) / clicks : 0;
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
BENCHMARK(clickPick)
    ->Arg(1000)
    ->Arg(4472)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

// "clickPick/4472_median        : median 12.345 us (cpu 12.300 us), 20.0 M facets, hit share 0.62"
int main(int argc, char** argv) {
    return prismet::runBenchmarks(argc, argv, [](const prismet::MedianLines::Run& run) {
        const char* unit = benchmark::GetTimeUnitString(run.time_unit);
        std::printf("%-28s: median %.3f %s (cpu %.3f %s), %.1f M facets", run.run_name.str().c_str(),
                    run.GetAdjustedRealTime(), unit, run.GetAdjustedCPUTime(), unit,
                    run.counters.at("Mfacets").value);
        if (const auto share = run.counters.find("hitShare"); share != run.counters.end()) {
            std::printf(", hit share %.2f", share->second.value);
        }
        std::printf("\n");
    });
}
