// The fixed cost of a picture around the drawing itself: preparing and
// clearing the buffers (steady, and fresh as a first picture finds them),
// packing and handing the image to a headless window, and writing a drawn
// 1024x768 picture as PNG. Prints one median line per figure.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/binary_stl_file.h"
#include "bench/median_lines.h"
#include "display/frame_buffers.h"
#include "display/frame_transfer.h"
#include "platform/headless_surface.h"
#include "platform/png_file.h"
#include "platform/progress_output.h"
#include "readers/load_model.h"
#include "scene/frame_renderer.h"

namespace {

using namespace prismet;

constexpr int kRepetitions = 9;

// A 12-facet cube as a binary STL in the temporary folder.
std::filesystem::path writeCube() {
    static const float corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                       {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    static const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                     {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    std::vector<StlFacetRecord> records(12);
    for (int f = 0; f < 12; ++f) {
        for (int v = 0; v < 3; ++v) {
            for (int a = 0; a < 3; ++a) records[f].vertex[v][a] = corner[faces[f][v]][a] * 20.0f;
        }
    }
    return writeBinaryStl("prismet_bench_picture.stl", records);
}

// The cube drawn into a window of the given size, as prismet-render draws it.
struct DrawnCube {
    HeadlessSurface surface;
    FrameRenderer renderer;
    Scene scene;

    DrawnCube(int width, int height) : surface(width, height) {
        setProgressOutput(nullptr);
        const auto path = writeCube();
        loadModel(scene.store(), path.string());
        std::filesystem::remove(path);
        renderer.setSurface(&surface);
        scene.angles = ViewAngles{240, 120, 30, 0};
        renderer.renderFrame(scene);
    }
};

void pngWrite(benchmark::State& state) {
    DrawnCube cube(1024, 768);
    const auto path = std::filesystem::temp_directory_path() / "prismet_bench_picture.png";
    for (auto _ : state) {
        if (writeWindowPng(cube.surface, path.string()) != 0) state.SkipWithError("cannot write the PNG");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// Steady: the buffers keep their size from frame to frame.
void prepareClear(benchmark::State& state) {
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    FrameBuffers buffers;
    for (auto _ : state) {
        if (buffers.prepare(0, 0, width, height) != BufferFailure::none) state.SkipWithError("out of memory");
        benchmark::DoNotOptimize(buffers.cells());
        benchmark::ClobberMemory();
    }
}

// A first picture: fresh buffers whose memory the process touches first.
// malloc would otherwise hand the freed buffers back warm.
void prepareFresh(benchmark::State& state) {
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 0);
    for (auto _ : state) {
        FrameBuffers buffers;
        if (buffers.prepare(0, 0, width, height) != BufferFailure::none) state.SkipWithError("out of memory");
        benchmark::DoNotOptimize(buffers.cells());
        benchmark::ClobberMemory();
    }
}

// Packing the depth buffer's colours and the headless window's transfer.
void present(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    FrameBuffers buffers;
    if (buffers.prepare(0, 0, width, height) != BufferFailure::none) state.SkipWithError("out of memory");
    HeadlessSurface surface(width, height);
    SurfaceSlot slot;
    slot.install(&surface);
    for (auto _ : state) presentFrame(buffers, slot);
}

BENCHMARK(pngWrite)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(prepareClear)
    ->Args({1600, 1280})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(prepareFresh)
    ->Args({1024, 768})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(present)
    ->Args({1600, 1280})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return prismet::runBenchmarks(argc, argv, [](const prismet::MedianLines::Run& run) {
        std::printf("%-28s: median %.3f ms (cpu %.3f ms)\n", run.run_name.str().c_str(),
                    run.GetAdjustedRealTime(), run.GetAdjustedCPUTime());
    });
}
