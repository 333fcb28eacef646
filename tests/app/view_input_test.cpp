// Scroll steps, zoom drags and pan drags of the view window, with the zoom
// factor kept finite and positive whatever the drag; the live pan, the
// centring of a double-click and the turntable drag.
#include "app/view_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "tests/support/point_under.h"
#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

// The tests feed scroll commands, drags, wheel factors and double-clicks to the view functions and
// then read the angles, zoom, view box and pan they leave in the shared scene. A frame is asked
// for in two ways: through the posted event, which takeRedraw reads and clears, and through the
// scene's pendingRedraws count. Scroll steps use both, a zoom drag only posts, and the calls
// without an event argument can be seen only by the count. The pointer tests compare the model
// point under a pixel before and after a call, so they hold whatever formula the view uses.
class ViewInputTest : public test::SharedStateTest {
protected:
    // Whether the drag or step posted a frame request, clearing it.
    bool takeRedraw() {
        // The event is tested first, so the wait is entered only when a request is already there
        // and the test cannot hang on it.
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
    // The steps at 0 and 360 leave the angle as it is, yet the loop below expects them to return a
    // thumb, set the flag and count a redraw like the others.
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
        // Both angles start equal, so a step that moved the wrong axis shows: from 10, the turn
        // goes to 9 while the tilt must still read 10.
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
    // A slider command sets the angle but returns no thumb position, unlike a line step.
    EXPECT_EQ(scrollStep(scene, ScrollAxis::tilt, ScrollCommand::sliderTrack, 90, redraw_), std::nullopt);
    EXPECT_EQ(scene.angles.tiltAngle, 90);
    EXPECT_EQ(scene.pendingRedraws, 1);
    EXPECT_TRUE(takeRedraw());

    scene.angles.scrolledFlag = 0;
    // Both calls repeat the present value: the tilt is 90 from the step above and the turn is
    // still at its start value of 180. The flag was cleared just before, so a needless set would
    // show.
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
    // A positive distance grows the zoom linearly, 1 + dy / 200, so 100 gives 1.5. A negative one
    // shrinks it by exp(dy / 200), so -200 gives about 0.3679. The two are not inverses: 200 and
    // then -200 gives 2 * 0.3679 = 0.7358.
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
    // The view box starts flat in x and y, so the expected sizes can come only from the home box.
    // Its depth of 7 differs from the home depth of 30 to show that z is left alone.
    b.viewLo = {0, 0, -7};
    b.viewHi = {0, 0, 7};
    // The distance is 300 - 100 = 200, so the zoom doubles and the home half sizes 10 and 20
    // become 5 and 10.
    zoomDrag(scene, 100, 300, redraw_);  // 200 pixels up
    EXPECT_EQ(scene.view.zoomFactor, 2.0f);
    EXPECT_EQ(b.viewLo, (Vec3f{-5, -10, -7}));
    EXPECT_EQ(b.viewHi, (Vec3f{5, 10, 7}));
    EXPECT_TRUE(takeRedraw());
    // The drag asks for its frame through the event alone and leaves the count untouched.
    EXPECT_EQ(scene.pendingRedraws, 0);
}

TEST_F(ViewInputTest, zoomStaysFiniteAndPositiveForAnyDrag) {
    float zoom = 1.0f;
    // Each drag multiplies by about 328.7, which would overflow a float within some sixteen rounds
    // if the result were not held at the limit.
    for (int i = 0; i < 100; ++i) zoom = zoomAfterDrag(zoom, 65535);
    EXPECT_EQ(zoom, kMaxZoomFactor);
    for (int i = 0; i < 100; ++i) zoom = zoomAfterDrag(zoom, -65535);
    EXPECT_EQ(zoom, kMinZoomFactor);
    // The lowest int has no positive counterpart, so this case catches arithmetic that negates the
    // distance as an int.
    EXPECT_EQ(zoomAfterDrag(1.0f, std::numeric_limits<int>::min()), kMinZoomFactor);
    EXPECT_EQ(zoomAfterDrag(1.0f, std::numeric_limits<int>::max()), kMaxZoomFactor);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(zoomAfterDrag(nan, 10)));  // left as found, never made up
    scene.view.zoomFactor = 3.0f;
    scene.view.sceneBounds.homeHi = {30, 30, 30};
    // exp(-5000) is zero even in double. Without the lower limit the home box would be divided by
    // zero and the view box would become infinite.
    zoomDrag(scene, 0, -1000000, redraw_);
    EXPECT_GT(scene.view.zoomFactor, 0.0f);
    EXPECT_TRUE(std::isfinite(scene.view.sceneBounds.viewHi[0]));
}

TEST_F(ViewInputTest, panDragMovesByTheDragInModelUnits) {
    SceneBounds& b = scene.view.sceneBounds;
    b.panStep = {0, 0, 9};
    b.panOffset = {1, 1, 1};
    scene.view.pixelScale = 2.0f;
    // 100 pixels across at 2 pixels per model unit make a step of 50, and the offset goes from 1
    // to 51. The z step of 9 is kept but not added to the offset.
    panDrag(scene, 10, 10, 110, 10, redraw_);
    EXPECT_EQ(b.panStep, (Vec3f{50, 0, 9}));
    EXPECT_EQ(b.panOffset, (Vec3f{51, 1, 1}));
    EXPECT_TRUE(takeRedraw());

    // Without a scale the last step is taken again.
    scene.view.pixelScale = 0.0f;
    // The 500 pixels are not used: the stored step of 50 is added again, taking the offset from 51
    // to 101.
    panDrag(scene, 0, 0, 500, 500, redraw_);
    EXPECT_EQ(b.panStep, (Vec3f{50, 0, 9}));
    EXPECT_EQ(b.panOffset, (Vec3f{101, 1, 1}));
}

TEST_F(ViewInputTest, panDragThatWouldLeaveTheFiniteRangeIsIgnored) {
    SceneBounds& b = scene.view.sceneBounds;
    b.panStep = {1, 2, 3};
    b.panOffset = {4, 5, 6};
    // 30000 / 1e-40 is 3e44, beyond the largest float of about 3.4e38. Both the step and the
    // offset must then stay, not just the offset.
    scene.view.pixelScale = 1e-40f;
    panDrag(scene, 0, 0, 30000, 0, redraw_);
    EXPECT_EQ(b.panStep, (Vec3f{1, 2, 3}));
    EXPECT_EQ(b.panOffset, (Vec3f{4, 5, 6}));
}

using testing::ModelPoint;
using testing::pointUnder;

// Runs each test once per framing mode from the same zoomed and panned view. resetView can be
// called again inside a test to start the next case afresh; it leaves pendingRedraws and panStep
// alone, so counts run on across cases.
class ZoomAboutTest : public ViewInputTest, public ::testing::WithParamInterface<Framing> {
protected:
    void SetUp() override {
        // The base step installs the status bar and must still run, as this override replaces it.
        ViewInputTest::SetUp();
        resetView();
    }
    void resetView() {
        scene.framing.mode = GetParam();
        scene.framing.fit = CentreFit{1, 0, -40, -10, 60, 30};
        SceneBounds& b = scene.view.sceneBounds;
        b.homeLo = {-50, -30, -20};
        b.homeHi = {50, 30, 20};
        // The pan is off zero on each axis; the z value of 5 is what later checks look for, since
        // moves in the window must not touch depth.
        b.panOffset = {3, -4, 5};
        scene.view.zoomFactor = 1.5f;
        // The view box has to agree with the zoom of 1.5: x and y are the home box divided by it,
        // and z is the home depth undivided.
        b.viewLo = {b.homeLo[0] / 1.5f, b.homeLo[1] / 1.5f, b.homeLo[2]};
        b.viewHi = {b.homeHi[0] / 1.5f, b.homeHi[1] / 1.5f, b.homeHi[2]};
    }
};

// The model point under the pointer stays there, off-centre, at the corners
// and in a window of the other aspect ratio, zooming in and out.
TEST_P(ZoomAboutTest, pointUnderThePointerStaysPut) {
    const ZoomCentre centres[] = {
        {400, 300, 800, 600}, {10, 590, 800, 600}, {799, 0, 800, 600},
        {123, 456, 300, 900}, {250, 40, 300, 900},
    };
    const double factors[] = {kZoomStep, 1 / kZoomStep, kZoomStep * kZoomStep, 1.05};
    for (const ZoomCentre& at : centres) {
        for (const double factor : factors) {
            // Each factor starts from the same view, so rounding errors and zoom do not build up
            // over the cases.
            resetView();
            const ModelPoint before = pointUnder(scene, at);
            const float zoom = scene.view.zoomFactor;
            zoomAbout(scene, factor, at);
            // The product is formed in double and rounded once, as a float zoom multiplied in
            // float could differ in the last digit.
            EXPECT_FLOAT_EQ(scene.view.zoomFactor, static_cast<float>(zoom * factor));
            const ModelPoint after = pointUnder(scene, at);
            EXPECT_NEAR(after.x, before.x, 1e-3) << at.x << "," << at.y << " x" << factor;
            EXPECT_NEAR(after.y, before.y, 1e-3) << at.x << "," << at.y << " x" << factor;
            EXPECT_EQ(scene.view.sceneBounds.panOffset[2], 5.0f);
        }
    }
}

// Zooming in repeatedly must not drift: ten notches in and ten out come back.
TEST_P(ZoomAboutTest, inAndOutAgainReturnsToTheSameView) {
    const ZoomCentre at{600, 150, 800, 600};
    const SceneBounds start = scene.view.sceneBounds;
    // Ten notches multiply the zoom by 1.2 to the tenth, about 6.19, so it climbs from 1.5 to
    // about 9.3 before coming back. The comparisons allow for the rounding of twenty steps.
    for (int i = 0; i < 10; ++i) zoomAbout(scene, wheelZoomFactor(kWheelNotch), at);
    for (int i = 0; i < 10; ++i) zoomAbout(scene, wheelZoomFactor(-kWheelNotch), at);
    EXPECT_NEAR(scene.view.zoomFactor, 1.5f, 1e-4);
    EXPECT_NEAR(scene.view.sceneBounds.panOffset[0], start.panOffset[0], 1e-3);
    EXPECT_NEAR(scene.view.sceneBounds.panOffset[1], start.panOffset[1], 1e-3);
    EXPECT_EQ(scene.pendingRedraws, 20);
}

// The live pan drags the model point under the pointer along with it, in
// either direction and in windows of both aspect ratios; panStep stays.
TEST_P(ZoomAboutTest, panByCarriesThePointUnderThePointer) {
    struct Case {
        ZoomCentre at;
        double dx, dy;
    };
    const Case cases[] = {
        {{400, 300, 800, 600}, 25, -40},
        {{10, 590, 800, 600}, -7, 3},
        {{123, 456, 300, 900}, 150, 200},
    };
    const Vec3f step = scene.view.sceneBounds.panStep;
    int counted = 0;
    for (const Case& c : cases) {
        resetView();
        const ModelPoint before = pointUnder(scene, c.at);
        ASSERT_TRUE(panBy(scene, c.dx, c.dy, c.at.width, c.at.height));
        // The pointer has moved by the same dx and dy as the pan, so the same model point must now
        // lie under its new place.
        const ModelPoint after = pointUnder(scene, {c.at.x + c.dx, c.at.y + c.dy, c.at.width, c.at.height});
        EXPECT_NEAR(after.x, before.x, 1e-3) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(after.y, before.y, 1e-3) << c.at.x << "," << c.at.y;
        EXPECT_EQ(scene.view.sceneBounds.panOffset[2], 5.0f);
        EXPECT_EQ(scene.view.sceneBounds.panStep, step);
        EXPECT_EQ(scene.pendingRedraws, ++counted);
    }
}

// A double-click brings the pixel's model point to the middle of the window.
TEST_P(ZoomAboutTest, centreOnBringsThePixelToTheMiddle) {
    const ZoomCentre pixels[] = {{0, 0, 800, 600}, {612, 87, 800, 600}, {299, 899, 300, 900}};
    for (const ZoomCentre& at : pixels) {
        resetView();
        // A pixel stands for its middle, half a pixel in from its corner: pixel 612, 87 is
        // measured at 612.5, 87.5. The window's middle is a plain half of its size and gets no
        // such shift.
        const ModelPoint before = pointUnder(scene, {at.x + 0.5, at.y + 0.5, at.width, at.height});
        ASSERT_TRUE(centreOn(scene, at));
        const ModelPoint after = pointUnder(scene, {at.width * 0.5, at.height * 0.5, at.width, at.height});
        EXPECT_NEAR(after.x, before.x, 1e-3) << at.x << "," << at.y;
        EXPECT_NEAR(after.y, before.y, 1e-3) << at.x << "," << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFramings, ZoomAboutTest, ::testing::Values(Framing::origin, Framing::centre),
                         [](const auto& param) {
                             // The returned word becomes the suffix of the test's name, so gtest
                             // needs it to be unique and free of spaces and punctuation.
                             return param.param == Framing::centre ? "centre" : "origin";
                         });

TEST_F(ViewInputTest, zoomAboutShowsTheHomeBoxOverTheZoomInOriginFramingOnly) {
    SceneBounds& b = scene.view.sceneBounds;
    b.homeLo = {-60, -30, -10};
    b.homeHi = {60, 30, 10};
    scene.framing.mode = Framing::origin;
    // The zoom goes from 1 to 2, so the home edge -60 shows as -30 and 30 as 15. The pointer is at
    // the middle of a 100 x 100 window.
    zoomAbout(scene, 2.0, {50, 50, 100, 100});
    EXPECT_FLOAT_EQ(b.viewLo[0], -30);
    EXPECT_FLOAT_EQ(b.viewHi[1], 15);
    EXPECT_FLOAT_EQ(b.viewHi[2], 100);  // depth keeps its box

    const SceneBounds before = b;
    scene.framing.mode = Framing::centre;
    scene.framing.fit = CentreFit{1, 0, -1, -1, 1, 1};
    // In centre framing the zoom alone changes, from 2 to 4; the view box is not rewritten.
    zoomAbout(scene, 2.0, {50, 50, 100, 100});
    EXPECT_FLOAT_EQ(scene.view.zoomFactor, 4);
    EXPECT_EQ(b.viewLo, before.viewLo);
    EXPECT_EQ(b.viewHi, before.viewHi);
    EXPECT_EQ(b.panOffset, before.panOffset);  // the middle of the window stays put without a pan
}

// No window, a fit not measured yet, a zoom at its limit or a factor that is
// not finite: the zoom obeys its limits and the pan stays finite.
TEST_F(ViewInputTest, zoomAboutKeepsTheZoomInRangeAndThePanFinite) {
    const Vec3f pan = scene.view.sceneBounds.panOffset;
    // Without a window there is no point to hold still, so the zoom still doubles but the pan is
    // left as it was.
    zoomAbout(scene, 2.0, {10, 10, 0, 0});
    EXPECT_FLOAT_EQ(scene.view.zoomFactor, 2);
    EXPECT_EQ(scene.view.sceneBounds.panOffset, pan);

    scene.framing.mode = Framing::centre;
    scene.framing.fit = CentreFit{};
    zoomAbout(scene, 2.0, {10, 10, 800, 600});
    EXPECT_FLOAT_EQ(scene.view.zoomFactor, 4);
    EXPECT_EQ(scene.view.sceneBounds.panOffset, pan);

    scene.framing.fit = CentreFit{1, 0, -1, -1, 1, 1};
    // The huge and tiny factors end at the limits, and 0 is finite and so goes to the lower one.
    // Infinity is refused as a factor and leaves the zoom at 1.
    const double factors[] = {1e30, 1e-30, std::numeric_limits<double>::infinity(), 0.0};
    const float limits[] = {kMaxZoomFactor, kMinZoomFactor, kMinZoomFactor, kMinZoomFactor};
    for (std::size_t i = 0; i < std::size(factors); ++i) {
        scene.view.zoomFactor = 1.0f;
        zoomAbout(scene, factors[i], {700, 20, 800, 600});
        const float zoom = std::isfinite(factors[i]) ? limits[i] : 1.0f;
        EXPECT_FLOAT_EQ(scene.view.zoomFactor, zoom) << factors[i];
        for (const float v : scene.view.sceneBounds.panOffset) EXPECT_TRUE(std::isfinite(v)) << factors[i];
    }
}

// The factor is 1.2 to the power delta / 120. That makes steps multiply: 240 gives 1.2 * 1.2 =
// 1.44, and the opposite notch gives the exact inverse.
TEST(WheelZoomFactor, aNotchIsTheStepAndSmallStepsAShareOfIt) {
    EXPECT_DOUBLE_EQ(wheelZoomFactor(120), 1.2);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(-120), 1 / 1.2);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(240), 1.44);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(0), 1.0);
    // Four touchpad steps of 30 make one notch.
    EXPECT_NEAR(std::pow(wheelZoomFactor(30), 4), 1.2, 1e-12);
}

TEST_F(ViewInputTest, turnByStaysWithinTheScrollRangeAndCountsOnlyAMove) {
    struct Case {
        std::uint16_t turn, tilt;
        int dTurn, dTilt;
        std::uint16_t turnAfter, tiltAfter;
    };
    // Each axis is held in 0 to 360 by itself: 2 - 5 stops at 0 while 358 + 5 stops at 360. The
    // third case asks for a move that the range swallows whole, and it still sets the flag and
    // counts; only a request of 0, 0 does not.
    const Case cases[] = {
        {180, 180, 5, -7, 185, 173},
        {2, 358, -5, 5, 0, 360},
        {0, 360, -1, 1, 0, 360},
        {90, 90, 400, -400, 360, 0},
    };
    int counted = 0;
    for (const Case& c : cases) {
        scene.angles = ViewAngles{c.turn, c.tilt, 30, 0};
        const ViewAngles angles = turnBy(scene, c.dTurn, c.dTilt);
        EXPECT_EQ(scene.angles.turnAngle, c.turnAfter) << c.turn << " " << c.dTurn;
        EXPECT_EQ(scene.angles.tiltAngle, c.tiltAfter) << c.tilt << " " << c.dTilt;
        EXPECT_EQ(scene.angles.rollAngle, 30);
        EXPECT_EQ(angles.turnAngle, c.turnAfter);
        EXPECT_EQ(angles.tiltAngle, c.tiltAfter);
        EXPECT_EQ(scene.angles.scrolledFlag, 1);
        EXPECT_EQ(scene.pendingRedraws, ++counted);
    }
    scene.angles.scrolledFlag = 0;
    turnBy(scene, 0, 0);
    EXPECT_EQ(scene.angles.scrolledFlag, 0);
    EXPECT_EQ(scene.pendingRedraws, counted);
}

// Without a fit to draw with, the pan has no scale: nothing moves.
TEST_F(ViewInputTest, panWithoutAScaleChangesNothing) {
    // An unmeasured fit gives centre framing no scale to turn pixels into model units, so both
    // calls must report false.
    scene.framing.mode = Framing::centre;
    scene.framing.fit = CentreFit{};
    const Vec3f pan = scene.view.sceneBounds.panOffset;
    EXPECT_FALSE(panBy(scene, 10, 10, 800, 600));
    EXPECT_FALSE(centreOn(scene, {10, 10, 800, 600}));
    scene.framing.mode = Framing::origin;
    EXPECT_FALSE(panBy(scene, 10, 10, 0, 0));         // no window
    scene.view.sceneBounds.viewHi = {-200, -200, 0};  // a box turned inside out
    EXPECT_FALSE(panBy(scene, 10, 10, 800, 600));
    EXPECT_EQ(scene.view.sceneBounds.panOffset, pan);
    EXPECT_EQ(scene.pendingRedraws, 0);
}

TEST_F(ViewInputTest, turnToSetsAllThreeAnglesAndCountsOnlyAChange) {
    scene.angles = ViewAngles{180, 90, 0, 0};
    // The same angles return false and leave flag and count alone, so a caller can tell from the
    // result whether a frame is due.
    EXPECT_FALSE(turnTo(scene, ViewAngles{180, 90, 0, 0}));
    EXPECT_EQ(scene.angles.scrolledFlag, 0);
    EXPECT_EQ(scene.pendingRedraws, 0);
    EXPECT_TRUE(turnTo(scene, ViewAngles{200, 95, 30, 0}));
    EXPECT_EQ(scene.angles.turnAngle, 200);
    EXPECT_EQ(scene.angles.tiltAngle, 95);
    EXPECT_EQ(scene.angles.rollAngle, 30);
    EXPECT_EQ(scene.angles.scrolledFlag, 1);
    EXPECT_EQ(scene.pendingRedraws, 1);
}

// From the front the turntable is the scroll bars' own turn and tilt: across
// raises turnAngle and down raises tiltAngle, a degree per two pixels,
// counted from the press so a drag back lands where it began.
TEST(TurntableDrag, fromTheFrontAcrossTurnsAndDownTilts) {
    TurntableDrag drag;
    drag.start(ViewAngles{180, 90, 0, 0}, 100, 100);
    // Widens the angles to int so that they compare with the plain arrays below. Each call
    // measures from the press point, so the order of the calls does not matter.
    const auto angles = [&](int x, int y) {
        const ViewAngles a = drag.anglesAt(x, y);
        return std::array<int, 3>{a.turnAngle, a.tiltAngle, a.rollAngle};
    };
    // 40 pixels across make 20 degrees, 180 + 20 = 200; 20 pixels down make 10, taking the tilt
    // from 90 to 100.
    EXPECT_EQ(angles(140, 100), (std::array{200, 90, 0}));
    EXPECT_EQ(angles(60, 100), (std::array{160, 90, 0}));
    EXPECT_EQ(angles(100, 120), (std::array{180, 100, 0}));
    EXPECT_EQ(angles(100, 100), (std::array{180, 90, 0}));
}

// With y up the front view is (180, 180, 0), and a drag across spins the
// model about y: only the turn moves, as from the z-up front view.
TEST(TurntableDrag, withYUpAcrossSpinsAboutModelY) {
    TurntableDrag drag;
    drag.start(ViewAngles{180, 180, 0, 0}, 100, 100, UpAxis::y);
    const auto angles = [&](int x, int y) {
        const ViewAngles a = drag.anglesAt(x, y);
        return std::array<int, 3>{a.turnAngle, a.tiltAngle, a.rollAngle};
    };
    EXPECT_EQ(angles(140, 100), (std::array{200, 180, 0}));
    EXPECT_EQ(angles(60, 100), (std::array{160, 180, 0}));
    EXPECT_EQ(angles(100, 120), (std::array{180, 190, 0}));
    // About model z, the same drag rolls the picture instead.
    drag.start(ViewAngles{180, 180, 0, 0}, 100, 100, UpAxis::z);
    // The same 40 pixels now put their 20 degrees into the roll, while turn and tilt keep their
    // values from the press.
    EXPECT_EQ(angles(140, 100), (std::array{180, 180, 20}));
}

// moveTo returns the degrees since the last call: the whole distance from the press, halved toward
// zero, less what was already handed out. At 121 the distance is 21, which makes 10 degrees, and 1
// was given before, so 9 are returned. Halving each small move by itself would lose the odd
// pixels.
TEST(TurnDrag, oneDegreePerTwoPixelsWithTheRestCarriedOver) {
    TurnDrag drag;
    drag.start(100, 100);
    EXPECT_EQ(drag.moveTo(101, 99), (std::pair{0, 0}));
    EXPECT_EQ(drag.moveTo(102, 97), (std::pair{1, -1}));  // the odd pixels add up
    EXPECT_EQ(drag.moveTo(121, 117), (std::pair{9, 9}));
    EXPECT_EQ(drag.moveTo(121, 117), (std::pair{0, 0}));
    // Back to the start: the degrees sum to zero.
    const auto [turn, tilt] = drag.moveTo(100, 100);
    EXPECT_EQ(turn, -10);
    EXPECT_EQ(tilt, -8);
}

}  // namespace
}  // namespace prismet
