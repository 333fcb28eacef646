// Smooth shading in whole frames: shading vertices are made only once smooth
// shading is asked for, kept across frames and dropped with the model; a box
// in Gouraud shading is its flat picture from every standard view; and the
// smooth pictures of a curved model cover the flat picture's cells at the
// flat picture's depths, axis arrows included.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/shading_mesh.h"
#include "model/solid_table.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "readers/load_model.h"
#include "scene/frame_renderer.h"
#include "scene/framing.h"
#include "scene/standard_views.h"
#include "tests/support/buffer_cells.h"

namespace prismet {
namespace {

class SmoothFrames : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.setSurface(&surface);
        renderer.setStatusBar(&status);
    }

    void load(const char* file) {
        ASSERT_EQ(loadModel(scene.store(), std::string(PRISMET_SOURCE_DIR "/examples/") + file).status,
                  LoadStatus::ok);
        scene.framing.mode = Framing::centre;
        requestCentreFit(scene.framing, scene.view);
    }

    std::vector<DepthCell> frame(SurfaceShading shading, const ViewAngles& angles) {
        scene.options.shading = shading;
        scene.angles = angles;
        EXPECT_EQ(renderer.renderFrame(scene), kFrameDrawn);
        return test::bufferCells(renderer.buffers());
    }

    Scene scene;
    HeadlessSurface surface{160, 120};
    HeadlessStatusBar status;
    FrameRenderer renderer;
};

TEST_F(SmoothFrames, shadingVerticesAreMadeOnceSmoothShadingIsAsked) {
    load("torus.stl");
    std::weak_ptr<const Solid> kept = scene.solidAt(0);
    {
        const std::shared_ptr<const Solid> held = kept.lock();
        const Solid& torus = *held;
        frame(SurfaceShading::flat, {30, 60, 0, 0});
        EXPECT_EQ(torus.shading.made(), nullptr);  // a flat view never makes them
        frame(SurfaceShading::gouraud, {30, 60, 0, 0});
        const ShadingMesh* made = torus.shading.made();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->corner.size(), static_cast<std::size_t>(torus.facetCount) * 3);
        frame(SurfaceShading::phong, {60, 60, 0, 0});
        frame(SurfaceShading::flat, {90, 60, 0, 0});
        frame(SurfaceShading::gouraud, {120, 60, 0, 0});
        EXPECT_EQ(torus.shading.made(), made);  // kept with the model
    }
    storeSolidCount(scene.view, 0);
    ASSERT_EQ(loadModel(scene.store(), PRISMET_SOURCE_DIR "/examples/cube.stl").status, LoadStatus::ok);
    EXPECT_TRUE(kept.expired());  // the frames let go of the torus, the load dropped it
    EXPECT_EQ(scene.solidAt(0)->shading.made(), nullptr);  // the new model has none yet
}

// Every facet of a box is a face whose corners all have the face's normal:
// the corners are lit as the flat shade rows light the face.
TEST_F(SmoothFrames, aBoxInGouraudShadingIsItsFlatPicture) {
    load("cube.stl");
    for (const StandardView& view : kStandardViews) {
        const ViewAngles angles{view.turnAngle, view.tiltAngle, view.rollAngle, 0};
        const std::vector<DepthCell> flat = frame(SurfaceShading::flat, angles);
        const std::vector<DepthCell> gouraud = frame(SurfaceShading::gouraud, angles);
        ASSERT_EQ(flat.size(), gouraud.size());
        EXPECT_EQ(std::memcmp(flat.data(), gouraud.data(), flat.size() * sizeof(DepthCell)), 0) << view.name;
    }
}

TEST_F(SmoothFrames, smoothPicturesKeepTheFlatSilhouetteAndDepths) {
    load("torus.stl");
    scene.options.drawEdges = true;
    for (const ViewAngles angles : {ViewAngles{240, 120, 30, 0}, ViewAngles{10, 200, 0, 0}}) {
        const std::vector<DepthCell> flat = frame(SurfaceShading::flat, angles);
        for (const SurfaceShading smooth : {SurfaceShading::gouraud, SurfaceShading::phong}) {
            const std::vector<DepthCell> cells = frame(smooth, angles);
            ASSERT_EQ(cells.size(), flat.size());
            int differing = 0;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                EXPECT_EQ(std::memcmp(&cells[i].depth, &flat[i].depth, sizeof(float)), 0) << i;
                differing += cells[i].colour != flat[i].colour ? 1 : 0;
            }
            EXPECT_GT(differing, 1000) << "smooth shading shades otherwise";
        }
    }
}

}  // namespace
}  // namespace prismet
