// measureMesh on a closed torus of 1,000,000 facets built in memory, its
// facets in grid order and shuffled; prints one median line per case.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "bench/median_lines.h"
#include "model/mesh_facts.h"

namespace {

using namespace prismet;

// Times measureMesh on one generated mesh whose facets come in two orders, so the two cases differ
// only in facet order. The solid is built before the timed loop, measureTorus times the calls and
// sets the counters, and main prints each median line from those counters.
constexpr std::uint32_t kSeed = 20261216;

// rings x segments vertices, two facets per grid cell, facing outward.
Solid torus(int rings, int segments, bool shuffled) {
    Solid solid;
    solid.vertexCount = rings * segments;
    solid.vertices = std::make_unique<Vec3f[]>(static_cast<std::size_t>(solid.vertexCount) + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const double a = 2 * std::numbers::pi * i / rings;
            const double b = 2 * std::numbers::pi * j / segments;
            const double r = 30.0 + 10.0 * std::cos(b);
            solid.vertices[static_cast<std::size_t>(i) * segments + j] = {
                static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)),
                static_cast<float>(10.0 * std::sin(b))};
        }
    }
    solid.boundsMin = {-40, -40, -10};
    solid.boundsMax = {40, 40, 10};
    std::vector<Facet> facets;
    // Both indices wrap, so the last ring and segment join the first and no edge is left open:
    // with 1000 rings of 500 segments, at(1000, 500) is vertex 0 again.
    auto at = [&](int i, int j) { return static_cast<std::uint32_t>((i % rings) * segments + j % segments); };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            facets.push_back({0, 0, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
            facets.push_back({0, 0, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
        }
    }
    // Only the facets move; the vertices keep their places, so both cases hold the same mesh.
    if (shuffled) std::shuffle(facets.begin(), facets.end(), std::mt19937(kSeed));
    solid.facetCount = static_cast<int>(facets.size());
    solid.facets = std::make_unique<Facet[]>(facets.size() + 1);
    std::copy(facets.begin(), facets.end(), solid.facets.get());
    return solid;
}

// state.range: rings, segments, shuffled (1) or in grid order (0).
void measureTorus(benchmark::State& state) {
    const Solid solid =
        torus(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    MeshFacts facts;
    for (auto _ : state) {
        facts = measureMesh(solid);
        benchmark::DoNotOptimize(facts);
    }
    // Checks the result of the last pass, after the timing has ended.
    if (!facts.closed) state.SkipWithError("the torus should be closed");
    state.counters["facets"] = solid.facetCount;
    state.counters["shuffled"] = static_cast<double>(state.range(2));
}
// printFacetMedian divides the times by 1e3 to get seconds, so the unit has to stay milliseconds.
// The repetitions are what give a median to print.
BENCHMARK(measureTorus)
    ->Args({1000, 500, 0})
    ->Args({1000, 500, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return prismet::runBenchmarks(argc, argv,
                                  [](const auto& run) { prismet::printFacetMedian("facts", run); });
}
