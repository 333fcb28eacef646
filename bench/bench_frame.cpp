// A whole frame: a 1,000,000-facet torus turned one degree per frame and
// drawn at 1024x768 through renderFrame (transform, culling, fill, transfer),
// by one drawing thread and by two (two bands of rows), shaded flat, Gouraud
// and Phong; and the making of the torus's shading vertices.
// Prints one median line per figure: frames per second and K facets/s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <vector>

#include "bench/binary_stl_file.h"
#include "display/frame_buffers.h"
#include "model/shading_mesh.h"
#include "model/solid_table.h"
#include "platform/headless_surface.h"
#include "platform/progress_output.h"
#include "readers/load_model.h"
#include "readers/stl_read.h"
#include "scene/frame_renderer.h"

namespace {

using namespace prismet;

// A torus of 2 * rings * segments facets centred on the origin.
std::filesystem::path writeTorus(int rings, int segments) {
    auto point = [&](int i, int j, float* p) {
        const double a = 2 * std::numbers::pi * (i % rings) / rings;
        const double b = 2 * std::numbers::pi * (j % segments) / segments;
        const double r = 30.0 + 10.0 * std::cos(b);
        p[0] = static_cast<float>(r * std::cos(a));
        p[1] = static_cast<float>(r * std::sin(a));
        p[2] = static_cast<float>(10.0 * std::sin(b));
    };
    std::vector<StlFacetRecord> records;
    records.reserve(static_cast<std::size_t>(2) * rings * segments);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            StlFacetRecord a{};
            StlFacetRecord b{};
            point(i, j, a.vertex[0]);
            point(i + 1, j, a.vertex[1]);
            point(i + 1, j + 1, a.vertex[2]);
            point(i, j, b.vertex[0]);
            point(i + 1, j + 1, b.vertex[1]);
            point(i, j + 1, b.vertex[2]);
            records.push_back(a);
            records.push_back(b);
        }
    }
    return writeBinaryStl("prismet_bench_frame.stl", records);
}

void wholeFrame(benchmark::State& state) {
    setProgressOutput(nullptr);
    Scene scene;
    const auto path = writeTorus(1000, 500);
    loadModel(scene.store(), path.string());
    std::filesystem::remove(path);
    HeadlessSurface surface(1024, 768);
    FrameRenderer renderer;
    renderer.setSurface(&surface);
    renderer.setDrawThreads(static_cast<int>(state.range(0)));
    scene.options.shading = static_cast<SurfaceShading>(state.range(1));
    scene.angles = ViewAngles{240, 120, 30, 0};
    renderer.renderFrame(scene);  // makes the shading vertices, once
    for (auto _ : state) {
        scene.angles.turnAngle = static_cast<std::uint16_t>((scene.angles.turnAngle + 1) % 360);
        renderer.renderFrame(scene);
    }
    const double facets = scene.solidAt(0)->facetCount;
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["Ktps"] =
        benchmark::Counter(facets / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}

// shading: 0 flat, 1 Gouraud, 2 Phong.
BENCHMARK(wholeFrame)
    ->ArgNames({"threads", "shading"})
    ->ArgsProduct({{1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

void shadingVertices(benchmark::State& state) {
    setProgressOutput(nullptr);
    Scene scene;
    const auto path = writeTorus(1000, 500);
    loadModel(scene.store(), path.string());
    std::filesystem::remove(path);
    const std::shared_ptr<const Solid> loaded = scene.solidAt(0);
    const Solid& torus = *loaded;
    for (auto _ : state) benchmark::DoNotOptimize(buildShadingMesh(torus));
    state.counters["Kfacets"] = torus.facetCount / 1000.0;
}

BENCHMARK(shadingVertices)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
