// Cost of one view transform rebuild (matrix and shade rows of 5244
// directions), paid at the start of every drawing pass.
#include <benchmark/benchmark.h>

#include "scene/light.h"
#include "scene/view_transform.h"

namespace {

void viewTransformRebuild(benchmark::State& state) {
    prismet::ViewTransform view;
    prismet::ShadeTable shades;
    view.rotation.angleX = 0.7;
    view.rotation.angleY = -1.3;
    view.rotation.angleZ = 0.2;
    prismet::RenderOptions options;
    options.enhancedLight = state.range(0) == 3;
    const prismet::SceneBounds bounds;
    const prismet::Vec3f light = prismet::lightVectorFor(prismet::kLightUpperRight);
    for (auto _ : state) {
        prismet::updateViewTransform(view, shades, true, bounds, 2.0, options, light);
        benchmark::DoNotOptimize(view.screen);
    }
}
BENCHMARK(viewTransformRebuild)
    ->Arg(1)
    ->Arg(3)
    ->ArgName("surfacePainting")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
