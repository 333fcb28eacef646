// Throughput of the two text readers: ASCII STL conversion into binary, and
// the .OBJ vertex/facet list, over a grid mesh generated with a fixed seed;
// and of the number scan they share.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "readers/ascii_stl.h"
#include "readers/c_text_scan.h"
#include "readers/vertex_face_text.h"

namespace {

// Times the text readers on one random-height grid that writeFiles prints both as ASCII STL and as
// a vertex and facet list. Each file benchmark writes its own set of files before the timed loop,
// reports throughput from the size of the file it reads, and removes the folder at the end. The
// scanner benchmark needs no files: it runs over number strings formatted in memory beforehand.
constexpr int kGrid = 300;  // 300 x 300 squares: 180,000 facets

struct Files {
    std::filesystem::path dir;
    std::string stl, obj, out;
    std::size_t stlBytes = 0, objBytes = 0;
};

// A bumpy grid of kGrid x kGrid squares, two facets each.
Files writeFiles() {
    Files f;
    std::string pattern = (std::filesystem::temp_directory_path() / "prismet-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why pattern is a writable string; each call
    // gets a new folder of its own.
    f.dir = ::mkdtemp(pattern.data());
    f.stl = (f.dir / "grid.stl").string();
    f.obj = (f.dir / "grid.obj").string();
    f.out = (f.dir / "grid.bin").string();
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> height(0.0f, 1.0f);
    std::vector<float> z((kGrid + 1) * (kGrid + 1));
    for (float& h : z) h = height(random);
    // Both files take their corners from this text, so a shared corner is spelled the same
    // wherever it appears.
    auto point = [&](int x, int y) {
        char text[64];
        std::snprintf(text, sizeof text, "%d %d %.6e", x, y, static_cast<double>(z[y * (kGrid + 1) + x]));
        return std::string(text);
    };
    std::ofstream stl(f.stl, std::ios::binary), obj(f.obj, std::ios::binary);
    stl << "solid grid\n";
    obj << "# grid\n";
    for (int y = 0; y <= kGrid; ++y)
        for (int x = 0; x <= kGrid; ++x) obj << "v " << point(x, y) << "\n";
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            // A row has kGrid + 1 = 301 points, so the first square has a = 0, b = 1, c = 301 and
            // d = 302. Its two facets share the diagonal from a to d.
            const int a = y * (kGrid + 1) + x, b = a + 1, c = a + kGrid + 1, d = c + 1;
            for (const auto& t : {std::array{a, b, d}, std::array{a, d, c}}) {
                stl << "  facet normal 0 0 1\n    outer loop\n";
                // STL has no vertex list, so each facet spells out its corners: v = 302 turns back
                // into x = 1, y = 1. That makes 540,000 vertex lines here against 90,601 in the
                // other file.
                for (const int v : t)
                    stl << "      vertex " << point(v % (kGrid + 1), v / (kGrid + 1)) << "\n";
                stl << "    endloop\n  endfacet\n";
                obj << "f " << t[0] << " " << t[1] << " " << t[2] << "\n";
            }
        }
    }
    stl << "endsolid grid\n";
    // Closing flushes the streams; sizes taken before that could come out short, and the
    // throughput with them.
    stl.close();
    obj.close();
    f.stlBytes = std::filesystem::file_size(f.stl);
    f.objBytes = std::filesystem::file_size(f.obj);
    return f;
}

void convertAsciiStlGrid(benchmark::State& state) {
    const Files files = writeFiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(prismet::convertAsciiStl(prismet::ModelSource(files.stl), files.out));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.stlBytes));
    state.counters["facets"] = 2.0 * kGrid * kGrid;
    std::filesystem::remove_all(files.dir);
}

// The whole ASCII STL load: parsing on one core, the weld on the other.
void readAsciiStlGrid(benchmark::State& state) {
    const Files files = writeFiles();
    for (auto _ : state) {
        // A fresh Solid for each pass, so releasing the previous mesh is part of the measured
        // time.
        prismet::Solid solid;
        benchmark::DoNotOptimize(prismet::readAsciiStl(files.stl, &solid));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.stlBytes));
    state.counters["facets"] = 2.0 * kGrid * kGrid;
    std::filesystem::remove_all(files.dir);
}

void readVertexFaceTextGrid(benchmark::State& state) {
    const Files files = writeFiles();
    for (auto _ : state) {
        prismet::Solid solid;
        benchmark::DoNotOptimize(prismet::readVertexFaceText(files.obj, &solid));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.objBytes));
    state.counters["facets"] = 2.0 * kGrid * kGrid;
    std::filesystem::remove_all(files.dir);
}

// Tokens a second through the scanner, in the forms writers print floats.
void scanPrintedNumbers(benchmark::State& state) {
    static constexpr const char* kFormats[] = {"%.6e", "%.9g", "%.3f"};
    const char* const format = kFormats[state.range(0)];
    std::mt19937 random(99);
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    std::vector<std::string> tokens(4096);
    for (std::string& token : tokens) {
        char text[64];
        std::snprintf(text, sizeof text, format, static_cast<double>(value(random)));
        token = text;
    }
    // Made once outside the loop, so the figure covers scanning alone.
    const prismet::NumberScanner numbers;
    for (auto _ : state) {
        float sum = 0.0f;
        for (const std::string& token : tokens) {
            float v = 0.0f;
            numbers.scanFloat(std::string_view(token), v);
            sum += v;
        }
        // Using the sum keeps the compiler from dropping the scans as dead work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tokens.size()));
    state.SetLabel(format);
}

}  // namespace

// The arguments 0 to 2, both ends included, index kFormats, so the range must grow or shrink with
// that array.
BENCHMARK(scanPrintedNumbers)->DenseRange(0, 2);
BENCHMARK(convertAsciiStlGrid)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Wall time, because the load works on two threads and the default CPU time counts only the main
// one.
BENCHMARK(readAsciiStlGrid)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(readVertexFaceTextGrid)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
