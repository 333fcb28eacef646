// The frame driver: the empty view, the fit, the unchanged-frame path, the
// give-up shares and the status text.
#include "scene/frame_renderer.h"

#include <gtest/gtest.h>

#include "display/frame_transfer.h"
#include "model/normal_table.h"
#include "model/solid_table.h"
#include "platform/clock.h"
#include "platform/headless_surface.h"
#include "platform/message_codes.h"
#include "platform/status_bar.h"
#include "tests/support/scene_solids.h"
#include "tests/support/unaddressable_surface.h"

namespace prismet {
namespace {

class FrameRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        installClock(&clock_);
        renderer.setStatusBar(&status_);
        renderer.setSurface(&surface_);
    }
    void TearDown() override { installClock(nullptr); }
    // One small triangle in slot 0 and a shown box of the given size.
    void loadTriangle(float boxWidth, float boxHeight) {
        Solid s;
        s.vertexCount = 3;
        s.vertices = std::make_unique<Vec3f[]>(4);
        s.vertices[0] = {0, 0, 0};
        s.vertices[1] = {1, 0, 0};
        s.vertices[2] = {0, 1, 0};
        s.facetCount = 1;
        s.facets = std::make_unique<Facet[]>(2);
        s.facets[0] = Facet{normalIndexOf({0, 0, 1}), 0, {0, 1, 2}};
        test::installSolid(scene, 0, std::move(s));
        SceneBounds& b = scene.view.sceneBounds;
        b.viewLo = {-boxWidth / 2, -boxHeight / 2, -1};
        b.viewHi = {boxWidth / 2, boxHeight / 2, 1};
        storeSolidCount(scene.view, 1);
    }

    Scene scene;
    FrameRenderer renderer;
    HeadlessSurface surface_{640, 480};
    HeadlessStatusBar status_;
    ManualClock clock_;
};

TEST_F(FrameRendererTest, emptySceneShowsTheBackgroundGrey) {
    scene.pendingRedraws = 3;
    EXPECT_EQ(renderer.renderFrame(scene), 1);
    EXPECT_EQ(surface_.lastFillColour(), 0x808080u);
    EXPECT_EQ(scene.pendingRedraws, 0);
    EXPECT_EQ(surface_.transferCount(), 0);
    EXPECT_EQ(status_.writeCount(), 0);
}

TEST_F(FrameRendererTest, fitTakesTheSmallerScaleTimesTheZoom) {
    struct Case {
        float width, height, zoom, pixelScale;
    };
    // The fit is the smaller of 640 / width and 480 / height, times the zoom. A 100 x 50 box gives
    // min(6.4, 9.6) = 6.4, so the width decides; a 100 x 100 box gives min(6.4, 4.8) = 4.8, and
    // zoom 2 doubles that to 9.6.
    for (const Case c : {Case{100, 100, 1, 4.8f}, Case{100, 50, 1, 6.4f}, Case{100, 100, 2, 9.6f}}) {
        FrameRenderer fresh;
        fresh.setSurface(&surface_);
        loadTriangle(c.width, c.height);
        scene.view.zoomFactor = c.zoom;
        EXPECT_EQ(fresh.renderFrame(scene), kFrameDrawn);
        EXPECT_FLOAT_EQ(scene.view.pixelScale, c.pixelScale)
            << c.width << "x" << c.height << " zoom " << c.zoom;
    }
}

TEST_F(FrameRendererTest, unchangedFrameOnlyTransfersTheLastImage) {
    loadTriangle(100, 100);
    clock_.now = 1000;
    renderer.renderFrame(scene);
    EXPECT_EQ(surface_.transferCount(), 1);
    EXPECT_EQ(status_.fieldText(1), "0.000 0.0K tps");
    const int writes = status_.writeCount();
    renderer.renderFrame(scene);
    EXPECT_EQ(surface_.transferCount(), 2);
    EXPECT_EQ(status_.writeCount(), writes);
    scene.angles.turnAngle = 200;  // any change draws again
    renderer.renderFrame(scene);
    EXPECT_EQ(status_.writeCount(), writes + 1);
    // New Solids under an unchanged view state (a file read again) too.
    loadTriangle(100, 100);
    renderer.renderFrame(scene);
    EXPECT_EQ(status_.writeCount(), writes + 2);
}

// A frame that cannot be drawn is handed back, named as its fatal box names
// it, and the renderer still draws the next good one.
TEST_F(FrameRendererTest, undrawableFramesAreReturnedNotEnded) {
    loadTriangle(100, 100);
    testing::UnaddressableSurface window;
    renderer.setSurface(&window);
    ASSERT_EQ(renderer.renderFrame(scene), kFrameFailed);
    EXPECT_EQ(renderer.failure().code, kErrNoMemory);
    EXPECT_EQ(renderer.failure().location, 148);  // the FrameBitmap
    renderer.setSurface(&surface_);
    loadTriangle(-100, 100);  // a shown box turned inside out has no fit
    ASSERT_EQ(renderer.renderFrame(scene), kFrameFailed);
    EXPECT_EQ(renderer.failure().text, "K1|K2<0 ");
    EXPECT_EQ(renderer.failure().location, 613);
    loadTriangle(100, 100);
    EXPECT_EQ(renderer.renderFrame(scene), kFrameDrawn);
    // The inside-out box failed on this same surface, so a count of 1 also shows that the failed
    // frame transferred nothing.
    EXPECT_EQ(surface_.transferCount(), 1);
}

TEST_F(FrameRendererTest, givenUpPassesTakeAShrinkingShare) {
    // The first two steps take 0.10 each, the later ones 0.05.
    const double expected[] = {0.55, 0.45, 0.40, 0.35, 0.30, 0.25, 0.20, 0.15, 0.10, 0.05};
    double share = 0.65;
    for (double e : expected) {
        share = nextBudgetShare(share);
        EXPECT_NEAR(share, e, 1e-9);
    }
    share = nextBudgetShare(share);  // what the subtractions leave just above 0
    EXPECT_GT(share, 0.0);
    EXPECT_LT(share, 1e-9);
    // The tiny remainder still counts as positive, so one more 0.05 comes off. From a negative
    // share on, the value stays as it is.
    share = nextBudgetShare(share);
    EXPECT_NEAR(share, -0.05, 1e-9);
    EXPECT_EQ(nextBudgetShare(share), share);
}

TEST(FrameStatusText, formatsTimeAndRateWithAPoint) {
    EXPECT_EQ(frameStatusText(0.25, 40.0), "0.250 40.0K tps");
    // Seconds are rounded to three decimals and the rate to one, so 1234.56 becomes 1234.6.
    EXPECT_EQ(frameStatusText(1.0 / 3, 1234.56), "0.333 1234.6K tps");
}

}  // namespace
}  // namespace prismet
