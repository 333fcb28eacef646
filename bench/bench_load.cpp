// Loading a binary STL: readBinaryStl + prepareSolid on a generated torus of
// 100k and 1M facets; prints one median line per case at the end.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "bench/median_lines.h"
#include "model/prepare_solid.h"
#include "platform/message_service.h"
#include "readers/stl_read.h"

namespace {

using namespace prismet;

constexpr std::uint32_t kSeed = 20240611;

// Puts the facets in random order and turns each facet's corners by a
// random step (its facing stays).
void shuffle(std::vector<StlFacetRecord>& records) {
    std::mt19937 random(kSeed);
    std::shuffle(records.begin(), records.end(), random);
    for (StlFacetRecord& f : records) {
        const int turn = static_cast<int>(random() % 3);
        float v[3][3];
        std::memcpy(v, f.vertex, sizeof v);
        for (int k = 0; k < 3; ++k) std::memcpy(f.vertex[k], v[(k + turn) % 3], 12);
    }
}

// A closed torus of 2 * rings * segments facets, its corners shared exactly
// as a CAD export shares them, written as a binary STL file; shuffled or in
// the order of its grid.
std::filesystem::path writeTorus(int rings, int segments, bool shuffled) {
    std::vector<Vec3f> grid(static_cast<std::size_t>(rings) * segments);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const double a = 2 * std::numbers::pi * i / rings;
            const double b = 2 * std::numbers::pi * j / segments;
            const double r = 30.0 + 10.0 * std::cos(b);
            grid[static_cast<std::size_t>(i) * segments + j] = {static_cast<float>(r * std::cos(a) + 5.5),
                                                                static_cast<float>(r * std::sin(a) - 3.25),
                                                                static_cast<float>(10.0 * std::sin(b) + 1.0)};
        }
    }
    auto at = [&](int i, int j) {
        return grid[static_cast<std::size_t>(i % rings) * segments + j % segments];
    };
    std::vector<StlFacetRecord> records;
    records.reserve(grid.size() * 2);
    auto add = [&](const Vec3f& p, const Vec3f& q, const Vec3f& s) {
        StlFacetRecord f{};
        std::memcpy(f.vertex[0], p.data(), 12);
        std::memcpy(f.vertex[1], q.data(), 12);
        std::memcpy(f.vertex[2], s.data(), 12);
        records.push_back(f);
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    if (shuffled) shuffle(records);
    const auto path =
        std::filesystem::temp_directory_path() /
        ("prismet_bench_torus_" + std::to_string(records.size()) + (shuffled ? "_shuffled" : "") + ".stl");
    std::ofstream out(path, std::ios::binary);
    char header[80] = "prismet bench torus";
    const auto count = static_cast<std::uint32_t>(records.size());
    out.write(header, sizeof header);
    out.write(reinterpret_cast<const char*>(&count), 4);
    out.write(reinterpret_cast<const char*>(records.data()),
              static_cast<std::streamsize>(records.size() * sizeof(StlFacetRecord)));
    return path;
}

// Resident memory now and at its peak since the last reset, in bytes (from
// /proc, so Linux only; 0 elsewhere).
double statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) * 1024.0;
    }
    return 0.0;
}

// Peak memory of one load beyond what the process held before it. Freed heap
// memory is handed back first, so that the load cannot hide in it.
double loadPeakBytes(const std::string& path) {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusBytes("VmRSS:");
    {
        Solid solid;
        readBinaryStl(path, &solid);
        prepareSolid(solid, kPrepareModel);
    }
    return statusBytes("VmHWM:") - before;
}

// state.range: rings, segments, shuffled (1) or in grid order (0).
void loadTorus(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const int segments = static_cast<int>(state.range(1));
    const auto path = writeTorus(rings, segments, state.range(2) != 0).string();
    StderrMessageService messages;
    ScopedMessageService scoped(messages);
    const double peak = loadPeakBytes(path);
    int facets = 0;
    for (auto _ : state) {
        Solid solid;
        const LoadStatus result = readBinaryStl(path, &solid).status;
        prepareSolid(solid, kPrepareModel);
        benchmark::DoNotOptimize(solid.facets.get());
        facets = solid.facetCount;
        if (result != LoadStatus::ok || solid.vertexCount != rings * segments)
            state.SkipWithError("load failed");
    }
    std::filesystem::remove(path);
    state.counters["facets"] = facets;
    state.counters["shuffled"] = static_cast<double>(state.range(2));
    state.counters["peak_bytes_per_facet"] = peak / std::max(facets, 1);
}
BENCHMARK(loadTorus)
    ->Args({250, 200, 1})
    ->Args({1000, 500, 1})
    ->Args({1000, 500, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return prismet::runBenchmarks(argc, argv,
                                  [](const auto& run) { prismet::printFacetMedian("load", run); });
}
