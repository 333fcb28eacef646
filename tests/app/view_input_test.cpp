// Scroll steps, zoom drags and pan drags of the view window, with the zoom
// factor kept finite and positive whatever the drag.
#include "app/view_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/app/shared_state_fixture.h"

namespace prismet {
namespace {

class ViewInputTest : public test::SharedStateTest {
protected:
    // Whether the drag or step posted a frame request, clearing it.
    bool takeRedraw() {
        const bool posted = redraw_.isPosted();
        if (posted) redraw_.waitAndReset();
        return posted;
    }
    RedrawEvent redraw_;
};

TEST_F(ViewInputTest, lineStepsStayWithinTheRangeAndAlwaysCount) {
    struct Case {
        ScrollAxis axis;
        ScrollCommand command;
        std::uint16_t before;
        std::uint16_t after;
    };
    const Case cases[] = {
        {ScrollAxis::turn, ScrollCommand::lineUp, 0, 0},
        {ScrollAxis::turn, ScrollCommand::lineUp, 10, 9},
        {ScrollAxis::turn, ScrollCommand::lineDown, 359, 360},
        {ScrollAxis::turn, ScrollCommand::lineDown, 360, 360},
        {ScrollAxis::tilt, ScrollCommand::lineUp, 0, 0},
        {ScrollAxis::tilt, ScrollCommand::lineDown, 360, 360},
        {ScrollAxis::tilt, ScrollCommand::lineDown, 180, 181},
    };
    int counted = 0;
    for (const Case& c : cases) {
        scene.angles = ViewAngles{c.before, c.before, 0, 0};
        const std::optional<int> thumb = scrollStep(scene, c.axis, c.command, 0, redraw_);
        const std::uint16_t angle =
            c.axis == ScrollAxis::turn ? scene.angles.turnAngle : scene.angles.tiltAngle;
        const std::uint16_t other =
            c.axis == ScrollAxis::turn ? scene.angles.tiltAngle : scene.angles.turnAngle;
        EXPECT_EQ(angle, c.after) << c.before;
        EXPECT_EQ(other, c.before);
        EXPECT_EQ(thumb, std::optional<int>(c.after));
        EXPECT_EQ(scene.angles.scrolledFlag, 1);
        EXPECT_EQ(scene.pendingRedraws, ++counted);
        EXPECT_TRUE(takeRedraw());
    }
}

TEST_F(ViewInputTest, sliderCountsOnlyWhenTheAngleChanges) {
    EXPECT_EQ(scrollStep(scene, ScrollAxis::tilt, ScrollCommand::sliderTrack, 90, redraw_), std::nullopt);
    EXPECT_EQ(scene.angles.tiltAngle, 90);
    EXPECT_EQ(scene.pendingRedraws, 1);
    EXPECT_TRUE(takeRedraw());

    scene.angles.scrolledFlag = 0;
    scrollStep(scene, ScrollAxis::tilt, ScrollCommand::sliderPosition, 90, redraw_);
    scrollStep(scene, ScrollAxis::turn, ScrollCommand::sliderTrack, 180, redraw_);
    EXPECT_EQ(scene.pendingRedraws, 1);
    EXPECT_EQ(scene.angles.scrolledFlag, 0);
    EXPECT_FALSE(takeRedraw());

    scrollStep(scene, ScrollAxis::turn, ScrollCommand::sliderPosition, 45, redraw_);
    EXPECT_EQ(scene.angles.turnAngle, 45);
    EXPECT_EQ(scene.pendingRedraws, 2);
}

TEST_F(ViewInputTest, pageAndEndCommandsDoNothing) {
    for (const ScrollCommand c : {ScrollCommand::pageUp, ScrollCommand::pageDown, ScrollCommand::endScroll}) {
        EXPECT_EQ(scrollStep(scene, ScrollAxis::turn, c, 10, redraw_), std::nullopt);
    }
    EXPECT_EQ(scene.angles.turnAngle, 180);
    EXPECT_EQ(scene.pendingRedraws, 0);
    EXPECT_FALSE(takeRedraw());
}

TEST_F(ViewInputTest, zoomDragFollowsTheDistance) {
    struct Case {
        int dy;
        float factor;
    };
    for (const Case c :
         {Case{200, 2.0f}, Case{0, 1.0f}, Case{100, 1.5f}, Case{-200, static_cast<float>(std::exp(-1.0))}}) {
        EXPECT_FLOAT_EQ(zoomAfterDrag(1.0f, c.dy), c.factor) << c.dy;
    }
    // Up and down again do not restore the old factor.
    EXPECT_NEAR(zoomAfterDrag(zoomAfterDrag(1.0f, 200), -200), 0.7358f, 1e-4f);
}

TEST_F(ViewInputTest, zoomDragDividesTheHomeBoxInXAndYOnly) {
    SceneBounds& b = scene.view.sceneBounds;
    b.homeLo = {-10, -20, -30};
    b.homeHi = {10, 20, 30};
    b.viewLo = {0, 0, -7};
    b.viewHi = {0, 0, 7};
    zoomDrag(scene, 100, 300, redraw_);  // 200 pixels up
    EXPECT_EQ(scene.view.zoomFactor, 2.0f);
    EXPECT_EQ(b.viewLo, (Vec3f{-5, -10, -7}));
    EXPECT_EQ(b.viewHi, (Vec3f{5, 10, 7}));
    EXPECT_TRUE(takeRedraw());
    EXPECT_EQ(scene.pendingRedraws, 0);
}

TEST_F(ViewInputTest, zoomStaysFiniteAndPositiveForAnyDrag) {
    float zoom = 1.0f;
    for (int i = 0; i < 100; ++i) zoom = zoomAfterDrag(zoom, 65535);
    EXPECT_EQ(zoom, kMaxZoomFactor);
    for (int i = 0; i < 100; ++i) zoom = zoomAfterDrag(zoom, -65535);
    EXPECT_EQ(zoom, kMinZoomFactor);
    EXPECT_EQ(zoomAfterDrag(1.0f, std::numeric_limits<int>::min()), kMinZoomFactor);
    EXPECT_EQ(zoomAfterDrag(1.0f, std::numeric_limits<int>::max()), kMaxZoomFactor);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(zoomAfterDrag(nan, 10)));  // left as found, never made up
    scene.view.zoomFactor = 3.0f;
    scene.view.sceneBounds.homeHi = {30, 30, 30};
    zoomDrag(scene, 0, -1000000, redraw_);
    EXPECT_GT(scene.view.zoomFactor, 0.0f);
    EXPECT_TRUE(std::isfinite(scene.view.sceneBounds.viewHi[0]));
}

TEST_F(ViewInputTest, panDragMovesByTheDragInModelUnits) {
    SceneBounds& b = scene.view.sceneBounds;
    b.panStep = {0, 0, 9};
    b.panOffset = {1, 1, 1};
    scene.view.pixelScale = 2.0f;
    panDrag(scene, 10, 10, 110, 10, redraw_);
    EXPECT_EQ(b.panStep, (Vec3f{50, 0, 9}));
    EXPECT_EQ(b.panOffset, (Vec3f{51, 1, 1}));
    EXPECT_TRUE(takeRedraw());

    // Without a scale the last step is taken again.
    scene.view.pixelScale = 0.0f;
    panDrag(scene, 0, 0, 500, 500, redraw_);
    EXPECT_EQ(b.panStep, (Vec3f{50, 0, 9}));
    EXPECT_EQ(b.panOffset, (Vec3f{101, 1, 1}));
}

TEST_F(ViewInputTest, panDragThatWouldLeaveTheFiniteRangeIsIgnored) {
    SceneBounds& b = scene.view.sceneBounds;
    b.panStep = {1, 2, 3};
    b.panOffset = {4, 5, 6};
    scene.view.pixelScale = 1e-40f;
    panDrag(scene, 0, 0, 30000, 0, redraw_);
    EXPECT_EQ(b.panStep, (Vec3f{1, 2, 3}));
    EXPECT_EQ(b.panOffset, (Vec3f{4, 5, 6}));
}

}  // namespace
}  // namespace prismet
