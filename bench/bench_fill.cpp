// Benchmark of the triangle filler in the buffers of a 1024 x 768 window:
// mesh-ordered sheets of small and tiny triangles (the facet sizes of models of
// a million facets), small triangles scattered at random, large ones, and ones
// that straddle the borders; the small, tiny and large ones also through the
// smooth filler (Gouraud and Phong), with values varying between corners.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "display/frame_buffers.h"
#include "render/level_colours.h"
#include "render/raster_target.h"
#include "render/smooth_filler.h"
#include "render/triangle_filler.h"

namespace prismet {
namespace {

constexpr unsigned kSeed = 20240611u;
constexpr int kRepetitions = 9;

// Triangles with centres spread over [x0, x1] x [y0, y1] and corners within
// `reach` pixels of their centre, at random depths.
std::vector<Vec3f> makeTriangles(int count, float x0, float x1, float y0, float y1, float reach) {
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> cx(x0, x1);
    std::uniform_real_distribution<float> cy(y0, y1);
    std::uniform_real_distribution<float> offset(-reach, reach);
    std::uniform_real_distribution<float> depth(0.0f, 1000.0f);
    std::uniform_real_distribution<float> tilt(-1.0f, 1.0f);
    std::vector<Vec3f> points;
    points.reserve(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        const float x = cx(random);
        const float y = cy(random);
        const float z = depth(random);
        for (int k = 0; k < 3; ++k)
            points.push_back({x + offset(random), y + offset(random), z + tilt(random)});
    }
    return points;
}

// A mesh-like sheet: a grid of `step`-pixel cells over the window, two
// triangles per cell, corners jittered and shared, in row order as facets of a
// model file mostly are.
std::vector<Vec3f> makeSheet(float step) {
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> jitter(-0.3f * step, 0.3f * step);
    std::uniform_real_distribution<float> depth(0.0f, 1000.0f);
    const int columns = static_cast<int>(1024 / step);
    const int rows = static_cast<int>(768 / step);
    std::vector<Vec3f> grid;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c)
            grid.push_back({c * step + jitter(random), r * step + jitter(random), depth(random)});
    }
    std::vector<Vec3f> points;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Vec3f& a = grid[r * (columns + 1) + c];
            const Vec3f& b = grid[r * (columns + 1) + c + 1];
            const Vec3f& d = grid[(r + 1) * (columns + 1) + c];
            const Vec3f& e = grid[(r + 1) * (columns + 1) + c + 1];
            points.insert(points.end(), {a, b, e, a, e, d});
        }
    }
    return points;
}

// Times `fillEach(target)`, which fills `count` triangles, over fresh buffers
// each iteration (their clearing is not timed).
template <class FillEach>
void timeFills(benchmark::State& state, std::int64_t count, const FillEach& fillEach) {
    FrameBuffers buffers;
    const auto spans = std::make_unique<SpanTable>();
    for (auto _ : state) {
        state.PauseTiming();
        if (buffers.prepare(0, 0, 1024, 768) != BufferFailure::none) {
            state.SkipWithError("out of memory");
            break;
        }
        const RasterTarget target = rasterTargetOf(buffers, *spans, 0.0f);
        state.ResumeTiming();
        fillEach(target);
        benchmark::DoNotOptimize(buffers.cells());
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void fillAll(benchmark::State& state, const std::vector<Vec3f>& points) {
    timeFills(state, static_cast<std::int64_t>(points.size() / 3), [&](const RasterTarget& target) {
        for (std::size_t i = 0; i < points.size(); i += 3) {
            TriangleCorners corners{&points[i], &points[i + 1], &points[i + 2]};
            fillTriangle(target, corners, static_cast<std::uint32_t>(i) & 0x00FFFFFFu);
        }
    });
}

enum class Fill { flat, gouraud, phong };

// Per corner a level (Gouraud) or a normal (Phong) varying along the sheet.
std::vector<float> cornerValues(const std::vector<Vec3f>& points, int perCorner) {
    std::vector<float> values;
    values.reserve(points.size() * static_cast<std::size_t>(perCorner));
    for (const Vec3f& p : points) {
        if (perCorner == 1) {
            values.push_back(20.0f + 0.2f * p[0] + 0.1f * p[1]);
        } else {
            const float x = (p[0] - 512) / 1024;
            const float y = (p[1] - 384) / 768;
            values.insert(values.end(), {x, y, 1.0f});
        }
    }
    return values;
}

template <class Paint>
void fillSmoothAll(benchmark::State& state, const std::vector<Vec3f>& points, const Paint& paint) {
    const std::vector<float> values = cornerValues(points, Paint::kValues);
    timeFills(state, static_cast<std::int64_t>(points.size() / 3), [&](const RasterTarget& target) {
        for (std::size_t i = 0; i < points.size(); i += 3) {
            TriangleCorners corners{&points[i], &points[i + 1], &points[i + 2]};
            CornerValues v{&values[i * Paint::kValues], &values[(i + 1) * Paint::kValues],
                           &values[(i + 2) * Paint::kValues]};
            fillSmoothTriangle(target, corners, v, paint);
        }
    });
}

void fillWith(benchmark::State& state, const std::vector<Vec3f>& points, Fill fill) {
    const std::uint32_t* colours = levelColours(3, false);
    if (fill == Fill::gouraud) {
        fillSmoothAll(state, points, GouraudPaint{colours});
    } else if (fill == Fill::phong) {
        fillSmoothAll(state, points, PhongPaint{colours, {0.5145f, 0.5145f, 0.6860f}, 216});
    } else {
        fillAll(state, points);
    }
}

void smoothSmallTriangles(benchmark::State& state) {
    fillWith(state, makeSheet(2.0f), static_cast<Fill>(state.range(0)));
}
void smoothTinyTriangles(benchmark::State& state) {
    fillWith(state, makeSheet(1.0f), static_cast<Fill>(state.range(0)));
}
void smoothLargeTriangles(benchmark::State& state) {
    fillWith(state, makeTriangles(2000, 150, 874, 150, 618, 150.0f), static_cast<Fill>(state.range(0)));
}

void fillSmallTriangles(benchmark::State& state) {
    const std::vector<Vec3f> points = makeSheet(2.0f);
    fillAll(state, points);
}

// Half-pixel facets: a model of a million and a half facets filling the window.
void fillTinyTriangles(benchmark::State& state) {
    const std::vector<Vec3f> points = makeSheet(1.0f);
    fillAll(state, points);
}

void fillScatteredSmallTriangles(benchmark::State& state) {
    const std::vector<Vec3f> points = makeTriangles(400000, 4, 1020, 4, 764, 3.0f);
    fillAll(state, points);
}

void fillLargeTriangles(benchmark::State& state) {
    const std::vector<Vec3f> points = makeTriangles(2000, 150, 874, 150, 618, 150.0f);
    fillAll(state, points);
}

void fillClippedTriangles(benchmark::State& state) {
    // Centres on a band around the left and bottom borders.
    const std::vector<Vec3f> points = makeTriangles(20000, -20, 20, -20, 788, 30.0f);
    fillAll(state, points);
}

BENCHMARK(fillSmallTriangles)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(fillTinyTriangles)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(fillScatteredSmallTriangles)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(fillLargeTriangles)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(fillClippedTriangles)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
// fill: 1 Gouraud, 2 Phong (the flat figures are the ones above).
BENCHMARK(smoothSmallTriangles)
    ->ArgName("fill")
    ->Arg(1)
    ->Arg(2)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(smoothTinyTriangles)
    ->ArgName("fill")
    ->Arg(1)
    ->Arg(2)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(smoothLargeTriangles)
    ->ArgName("fill")
    ->Arg(1)
    ->Arg(2)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Prints one line per benchmark: the median over the repetitions, per triangle.
class MedianReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const double triangles = run.counters.at("triangles");
            const double nsPerIteration =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double nsPerTriangle = nsPerIteration / triangles;
            std::printf(
                "%-34s median of %lld: %8.2f ns/triangle %8.2f M triangles/s (%.0f triangles)\n",
                (run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args))
                    .c_str(),
                static_cast<long long>(run.repetitions), nsPerTriangle, 1e3 / nsPerTriangle, triangles);
        }
    }
};

}  // namespace
}  // namespace prismet

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    prismet::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
