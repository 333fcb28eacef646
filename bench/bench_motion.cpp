// A held turn of a 5M and a 20M-facet torus through the frame driver, as the
// viewer's draw thread runs it: input 60 times a second for two seconds,
// each step a degree of turn, frames drawn while input waits. Reports the
// frames per second during the turn (how many of them showed the motion copy,
// and how long one took), the time from the last input to the exact picture,
// the first picture and the making of the copy.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "bench/torus_solid.h"
#include "model/solid_table.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "scene/frame_renderer.h"
#include "scene/framing.h"

namespace {

using namespace prismet;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void heldTurn(benchmark::State& state) {
    const int rings = static_cast<int>(state.range(0));
    const auto model = std::make_shared<const Solid>(bench::torusSolid(rings, rings / 2));
    for (auto _ : state) {
        Scene scene;
        {
            const std::lock_guard lock(scene.mutex);
            handOverSolids(scene.table, scene.view, 0, {model});
            scene.angles = ViewAngles{240, 120, 30, 0};
            requestCentreFit(scene.framing, scene.view);
        }
        HeadlessSurface surface(1024, 768);
        HeadlessStatusBar status;
        FrameRenderer renderer;
        renderer.setSurface(&surface);
        renderer.setStatusBar(&status);
        renderer.setMotionCopies(true);
        auto t = Clock::now();
        renderer.renderFrame(scene);
        const double firstMs = msSince(t);
        t = Clock::now();
        renderer.waitForMotionCopies();
        const double copyMs = msSince(t);

        std::atomic<bool> turning{true};
        std::thread input([&] {
            auto next = Clock::now();
            for (int step = 0; step < 120; ++step) {
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
                const std::lock_guard lock(scene.mutex);
                scene.angles.turnAngle = static_cast<std::uint16_t>((scene.angles.turnAngle + 1) % 360);
                ++scene.pendingRedraws;
            }
            turning = false;
        });
        int frames = 0;
        int simplified = 0;
        double drawingMs = 0;
        t = Clock::now();
        while (turning) {
            if (scene.pendingRedraws == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            const auto frameStart = Clock::now();
            renderer.renderFrame(scene);
            drawingMs += msSince(frameStart);
            ++frames;
            if (status.fieldText(1).find("simplified") != std::string::npos) ++simplified;
        }
        const double turnMs = msSince(t);
        input.join();
        // The last input has come: frames until one shows the exact picture.
        t = Clock::now();
        do {
            renderer.renderFrame(scene);
        } while (status.fieldText(1).find("simplified") != std::string::npos || scene.pendingRedraws != 0);
        const double exactMs = msSince(t);
        state.counters["Mfacets"] = model->facetCount / 1e6;
        state.counters["firstMs"] = firstMs;
        state.counters["copyMs"] = copyMs;
        state.counters["turnFps"] = frames * 1000.0 / turnMs;
        state.counters["copyShare"] = frames > 0 ? static_cast<double>(simplified) / frames : 0;
        state.counters["exactMs"] = exactMs;
        state.counters["motionFrameMs"] = frames > 0 ? drawingMs / frames : 0;
    }
}

// rings 2236 and 4472 make 5M and 20M facets.
BENCHMARK(heldTurn)
    ->Arg(2236)
    ->Arg(4472)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
