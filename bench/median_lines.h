// Google Benchmark's console output, then one line per median that the
// benchmark prints itself, all together at the end so runs compare easily.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace prismet {

class MedianLines final : public benchmark::ConsoleReporter {
public:
    using Run = benchmark::BenchmarkReporter::Run;
    explicit MedianLines(std::function<void(const Run&)> print) : print_(std::move(print)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") medians_.push_back(run);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Run& run : medians_) print_(run);
    }

private:
    std::function<void(const Run&)> print_;
    std::vector<Run> medians_;
};

// "WHAT 1000000 facets, shuffled  : median 0.1040 s (cpu 0.1020 s),   9.6 M facets/s"
// for a run with the counters "facets" and "shuffled", and the peak memory
// per facet when it has "peak_bytes_per_facet". Wall time is the figure; CPU
// time shows how much of it other processes took.
inline void printFacetMedian(const char* what, const benchmark::BenchmarkReporter::Run& run) {
    const double seconds = run.GetAdjustedRealTime() / 1e3;
    const double facets = run.counters.at("facets");
    std::string peak;
    if (const auto p = run.counters.find("peak_bytes_per_facet"); p != run.counters.end()) {
        peak = ", peak " + std::to_string(static_cast<long>(p->second.value)) + " bytes/facet";
    }
    std::printf("%s %8.0f facets, %-10s: median %.4f s (cpu %.4f s), %5.1f M facets/s%s\n", what, facets,
                run.counters.at("shuffled").value != 0 ? "shuffled" : "grid order", seconds,
                run.GetAdjustedCPUTime() / 1e3, facets / seconds / 1e6, peak.c_str());
}

// The body of a benchmark program's main().
inline int runBenchmarks(int argc, char** argv, std::function<void(const MedianLines::Run&)> print) {
    benchmark::Initialize(&argc, argv);
    MedianLines reporter(std::move(print));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace prismet
