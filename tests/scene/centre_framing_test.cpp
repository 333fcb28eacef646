// Centre framing through the frame driver: turning keeps the scene centre on
// its pixel and the scale, a resize scales the fitted scene about the middle,
// a fit request is measured from the direction of the frame that draws it,
// and origin framing ignores all of it.
#include <gtest/gtest.h>

#include <string>

#include "display/frame_transfer.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "scene/frame_renderer.h"
#include "scene/framing.h"
#include "scene/view_transform.h"
#include "session/load_sequence.h"

namespace prismet {
namespace {

class CentreFramingDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        installStatusBar(&status_);
        renderer.setSurface(&surface_);
        scene.framing.mode = Framing::centre;
        // A printed part placed far from the model origin.
        ASSERT_EQ(performLoad(scene, std::string(PRISMET_REAL_MODELS_DIR) + "/trimesh__20mm-xyz-cube.stl"),
                  LoadStatus::ok);
        requestCentreFit(scene.framing, scene.view);
    }
    void TearDown() override { installStatusBar(nullptr); }
    // Where the scene centre lands in the window of the last frame.
    Vec3f centrePixel() const {
        Vec3f q = scene.view.sceneBounds.centre;
        q = applyTransform(renderer.transform().screen, q);
        return q;
    }

    Scene scene;
    FrameRenderer renderer;
    HeadlessSurface surface_{400, 300};
    HeadlessStatusBar status_;
};

TEST_F(CentreFramingDriverTest, turningKeepsTheCentresPixelAndTheScale) {
    scene.angles = {210, 150, 30, 0};
    renderer.renderFrame(scene);
    const Vec3f before = centrePixel();
    const double scale = renderer.transform().scale;
    for (const std::uint16_t turn : {0, 95, 181, 300}) {
        scene.angles.turnAngle = turn;
        scene.angles.tiltAngle = static_cast<std::uint16_t>(360 - turn / 2);
        renderer.renderFrame(scene);
        EXPECT_EQ(renderer.transform().scale, scale) << turn;
        EXPECT_NEAR(centrePixel()[0], before[0], 1e-3) << turn;
        EXPECT_NEAR(centrePixel()[1], before[1], 1e-3) << turn;
    }
}

TEST_F(CentreFramingDriverTest, resizeScalesTheFitAboutTheMiddle) {
    renderer.renderFrame(scene);
    const Vec3f small = centrePixel();
    const double smallScale = renderer.transform().scale;
    HeadlessSurface twiceAsLarge(800, 600);
    renderer.setSurface(&twiceAsLarge);
    renderer.renderFrame(scene);
    renderer.setSurface(&surface_);
    EXPECT_DOUBLE_EQ(renderer.transform().scale, 2 * smallScale);
    EXPECT_NEAR(centrePixel()[0], 2 * small[0], 1e-2);
    EXPECT_NEAR(centrePixel()[1], 2 * small[1], 1e-2);
}

TEST_F(CentreFramingDriverTest, aFitIsMeasuredFromTheDirectionThatDrawsIt) {
    renderer.renderFrame(scene);
    const CentreFit top = scene.framing.fit;
    ASSERT_EQ(top.measured, 1);
    scene.angles = {225, 135, 0, 0};
    {
        const std::lock_guard lock(scene.mutex);
        scene.view.zoomFactor = 3.0f;
        scene.view.sceneBounds.panOffset = {5, 5, 0};
        requestCentreFit(scene.framing, scene.view);
    }
    EXPECT_EQ(scene.framing.fit.measured, 0);
    EXPECT_EQ(scene.view.zoomFactor, 1.0f);
    renderer.renderFrame(scene);
    const CentreFit turned = scene.framing.fit;
    ASSERT_EQ(turned.measured, 1);
    // The cube's diagonal view is wider than its top view.
    EXPECT_GT(turned.hiX - turned.loX, top.hiX - top.loX);
    // The middle of the measured extents is at the middle of the window.
    const CentrePlacement place = placeCentreFit(turned, scene.view.sceneBounds, 1.0f, 400, 300);
    EXPECT_NEAR(((turned.loX + turned.hiX) * 0.5 + place.offset[0]) * place.scale, 200.0, 1e-6);
    EXPECT_NEAR(((turned.loY + turned.hiY) * 0.5 + place.offset[1]) * place.scale, 150.0, 1e-6);
}

TEST_F(CentreFramingDriverTest, originFramingIgnoresFitRequests) {
    scene.framing = FramingState{};
    scene.view.zoomFactor = 2.0f;
    requestCentreFit(scene.framing, scene.view);
    EXPECT_EQ(scene.view.zoomFactor, 2.0f);
    EXPECT_EQ(scene.framing.fit.measured, 0);
}

TEST(CentrePlacement, flatAndPointScenesStillGetAFiniteScale) {
    const SceneBounds bounds;
    struct Case {
        CentreFit fit;
        double scale;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 10, 0}, 0.9 * 400 / 10},  // a line across: fitted in x
        {{1, 0, 0, 0, 0, 10}, 0.9 * 300 / 10},  // a line upward: fitted in y
        {{1, 0, 2, 2, 2, 2}, 1.0},              // one point: one pixel per unit
    };
    for (const Case& c : cases) {
        const CentrePlacement place = placeCentreFit(c.fit, bounds, 1.0f, 400, 300);
        EXPECT_DOUBLE_EQ(place.scale, c.scale);
    }
    EXPECT_EQ(placeCentreFit(cases[0].fit, bounds, 1.0f, 0, 0).scale, 0.0);
}

}  // namespace
}  // namespace prismet
