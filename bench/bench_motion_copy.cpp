// The motion copy of a torus of 1M, 5M and 20M facets, made for a frame
// budget of about 1.1M facets (66M facets a second, one sixtieth of it) and
// for 250K: how long the background thread takes before motion is fluid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "model/motion_copy.h"
#include "model/normal_table.h"
#include "model/prepare_solid.h"

namespace {

using namespace prismet;

// A welded torus of 2 * rings * segments facets, its normals left at 0: the
// copy takes its normals from the winding.
Solid torus(int rings, int segments) {
    Solid s;
    s.vertexCount = rings * segments;
    s.vertices = std::make_unique<Vec3f[]>(static_cast<std::size_t>(s.vertexCount) + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const double a = 2 * std::numbers::pi * i / rings;
            const double b = 2 * std::numbers::pi * j / segments;
            const double r = 30.0 + 10.0 * std::cos(b);
            s.vertices[static_cast<std::size_t>(i * segments + j)] = {static_cast<float>(r * std::cos(a)),
                                                                      static_cast<float>(r * std::sin(a)),
                                                                      static_cast<float>(10.0 * std::sin(b))};
        }
    }
    s.facetCount = 2 * rings * segments;
    s.facets = std::make_unique<Facet[]>(static_cast<std::size_t>(s.facetCount) + 1);
    const auto at = [&](int i, int j) {
        return static_cast<std::uint32_t>((i % rings) * segments + j % segments);
    };
    std::size_t f = 0;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            s.facets[f++] = {0, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}};
            s.facets[f++] = {0, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}};
        }
    }
    prepareSolid(s, kPrepareModel);
    return s;
}

void motionCopy(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const Solid model = torus(rings, rings / 2);
    const auto target = static_cast<std::uint32_t>(state.range(1));
    normalTable();
    int facets = 0;
    for (auto _ : state) {
        const auto copy = makeMotionCopy(model, target);
        facets = copy != nullptr ? copy->facetCount : 0;
        benchmark::DoNotOptimize(copy.get());
    }
    state.counters["Mfacets"] = model.facetCount / 1e6;
    state.counters["copyKfacets"] = facets / 1000.0;
}

// rings 1000, 2236 and 4472 make 1M, 5M and 20M facets.
BENCHMARK(motionCopy)
    ->ArgNames({"rings", "target"})
    ->ArgsProduct({{1000, 2236, 4472}, {1'100'000, 250'000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
