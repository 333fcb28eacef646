// Two renderers with two scenes (different models, views, framings, options
// and window sizes) drawing at the same time on two threads: each picture
// equals the one its renderer draws alone, pixel for pixel, also when both
// scenes show one shared Solid in smooth shading, whose shading vertices the
// first of them makes. Run under ThreadSanitizer this also shows that they
// share nothing they write.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/solid_table.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "readers/load_model.h"
#include "scene/frame_renderer.h"
#include "scene/framing.h"
#include "scene/light.h"

namespace prismet {
namespace {

struct RenderCase {
    std::string model;
    int width, height;
    ViewAngles angles;
    Framing framing;
    RenderOptions options;
    int light;
};

// The picture `c` gives, drawn by its own renderer through a few frames that
// turn the view (so that each frame draws anew). With `solid`, the scene
// shows that Solid in place of a load of c.model.
std::vector<std::uint8_t> render(const RenderCase& c, const std::shared_ptr<const Solid>& solid = nullptr) {
    Scene scene;
    if (solid) {
        const std::lock_guard lock(scene.mutex);
        handOverSolids(scene.table, scene.view, 0, {solid});
    } else {
        EXPECT_EQ(loadModel(scene.store(), c.model).status, LoadStatus::ok) << c.model;
    }
    scene.angles = c.angles;
    scene.options = c.options;
    scene.light = lightVectorFor(c.light);
    scene.framing.mode = c.framing;
    requestCentreFit(scene.framing, scene.view);
    HeadlessSurface surface(c.width, c.height);
    HeadlessStatusBar status;
    FrameRenderer renderer;
    renderer.setSurface(&surface);
    renderer.setStatusBar(&status);
    for (int turn = 0; turn < 60; turn += 15) {
        scene.angles.turnAngle = static_cast<std::uint16_t>((c.angles.turnAngle + turn) % 360);
        EXPECT_EQ(renderer.renderFrame(scene), kFrameDrawn);
    }
    return surface.windowRgb();
}

TEST(ConcurrentRenders, eachEqualsItsSingleRender) {
    RenderOptions edges;
    edges.drawEdges = true;
    edges.shadedEdges = true;
    RenderOptions enhancedNoAxes;
    enhancedNoAxes.enhancedLight = true;
    enhancedNoAxes.showAxes = false;
    const std::string models = PRISMET_REAL_MODELS_DIR;
    const RenderCase cases[] = {
        {models + "/assimp__Spider_binary.stl",
         640,
         480,
         {240, 120, 30, 0},
         Framing::centre,
         edges,
         kLightUpperRight},
        {PRISMET_SOURCE_DIR "/examples/torus.stl",
         333,
         517,
         {100, 200, 0, 0},
         Framing::origin,
         enhancedNoAxes,
         kLightCentre},
    };
    const std::vector<std::uint8_t> alone[2] = {render(cases[0]), render(cases[1])};
    ASSERT_NE(alone[0], alone[1]);

    std::vector<std::uint8_t> together[2];
    std::thread first([&] { together[0] = render(cases[0]); });
    std::thread second([&] { together[1] = render(cases[1]); });
    first.join();
    second.join();
    EXPECT_EQ(together[0], alone[0]);
    EXPECT_EQ(together[1], alone[1]);
}

TEST(ConcurrentRenders, oneSolidInTwoScenesEachEqualsItsSingleRender) {
    RenderOptions gouraud;
    gouraud.shading = SurfaceShading::gouraud;
    RenderOptions phongEdges;
    phongEdges.shading = SurfaceShading::phong;
    phongEdges.drawEdges = true;
    const std::string torus = PRISMET_SOURCE_DIR "/examples/torus.stl";
    const RenderCase cases[] = {
        {torus, 400, 300, {240, 120, 30, 0}, Framing::centre, gouraud, kLightUpperRight},
        {torus, 301, 377, {100, 200, 0, 0}, Framing::origin, phongEdges, kLightCentre},
    };
    // Alone, each from a load of its own.
    const std::vector<std::uint8_t> alone[2] = {render(cases[0]), render(cases[1])};
    ASSERT_NE(alone[0], alone[1]);

    Scene loaded;
    ASSERT_EQ(loadModel(loaded.store(), torus).status, LoadStatus::ok);
    const std::shared_ptr<const Solid> shared = loaded.solidAt(0);
    ASSERT_EQ(shared->shading.made(), nullptr);
    std::vector<std::uint8_t> together[2];
    std::thread first([&] { together[0] = render(cases[0], shared); });
    std::thread second([&] { together[1] = render(cases[1], shared); });
    first.join();
    second.join();
    EXPECT_EQ(together[0], alone[0]);
    EXPECT_EQ(together[1], alone[1]);
    EXPECT_NE(shared->shading.made(), nullptr);
}

}  // namespace
}  // namespace prismet
