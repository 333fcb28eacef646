// Two targets drawn on two threads at once: each owns its buffers, span
// scratch and tolerance, so each comes out as if drawn alone.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "display/frame_buffers.h"
#include "render/line_drawer.h"
#include "render/raster_target.h"
#include "render/triangle_filler.h"

namespace prismet {
namespace {

// Triangles and their outlines, some reaching past the borders so that both
// fill paths run, at depths on a coarse grid so that ties are frequent.
struct Scene {
    int windowWidth;
    int windowHeight;
    float depthTolerance;
    std::vector<std::array<Vec3f, 3>> triangles;
};

Scene makeScene(unsigned seed, int windowWidth, int windowHeight, float depthTolerance) {
    Scene scene{windowWidth, windowHeight, depthTolerance, {}};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-20.0f, static_cast<float>(windowWidth) + 20.0f);
    std::uniform_real_distribution<float> y(-20.0f, static_cast<float>(windowHeight) + 20.0f);
    std::uniform_real_distribution<float> offset(-25.0f, 25.0f);
    std::uniform_int_distribution<int> depthStep(0, 7);
    for (int i = 0; i < 3000; ++i) {
        const float cx = x(random);
        const float cy = y(random);
        std::array<Vec3f, 3> t;
        for (Vec3f& v : t)
            v = {cx + offset(random), cy + offset(random), 0.25f * static_cast<float>(depthStep(random))};
        scene.triangles.push_back(t);
    }
    return scene;
}

struct Drawing {
    FrameBuffers buffers;
    std::unique_ptr<SpanTable> spans = std::make_unique<SpanTable>();
};

void draw(const Scene& scene, Drawing& out) {
    ASSERT_EQ(out.buffers.prepare(0, 0, scene.windowWidth, scene.windowHeight), BufferFailure::none);
    const RasterTarget target = rasterTargetOf(out.buffers, *out.spans, scene.depthTolerance);
    std::uint32_t colour = 0x00102030u;
    for (const auto& t : scene.triangles) {
        colour = colour * 2654435761u >> 8;
        TriangleCorners corners{&t[0], &t[1], &t[2]};
        fillTriangle(target, corners, colour);
        drawLine(target, t[0], t[1], ~colour & 0x00FFFFFFu);
    }
}

void expectSameCells(const FrameBuffers& actual, const FrameBuffers& expected) {
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    for (int i = 0; i < actual.width() * actual.height(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(actual.cells()[i].depth),
                  std::bit_cast<std::uint32_t>(expected.cells()[i].depth))
            << "cell " << i;
        ASSERT_EQ(actual.cells()[i].colour, expected.cells()[i].colour) << "cell " << i;
    }
}

TEST(ConcurrentTargets, twoThreadsDrawAsEachWouldAlone) {
    // Different sizes and tolerances, so that neither can borrow the other's.
    const Scene first = makeScene(11, 300, 200, 0.0f);
    const Scene second = makeScene(12, 100, 60, 0.05f);
    Drawing firstAlone;
    Drawing secondAlone;
    draw(first, firstAlone);
    draw(second, secondAlone);

    Drawing firstShared;
    Drawing secondShared;
    std::thread a([&] { draw(first, firstShared); });
    std::thread b([&] { draw(second, secondShared); });
    a.join();
    b.join();
    expectSameCells(firstShared.buffers, firstAlone.buffers);
    expectSameCells(secondShared.buffers, secondAlone.buffers);
}

}  // namespace
}  // namespace prismet
