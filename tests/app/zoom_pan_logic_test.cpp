// Zoom-and-pan dialog: the two-decimal zoom field, the power-of-two slider and
// its guard time, OK's box and pan arithmetic, show all, and hostile texts.
#include "app/zoom_pan_logic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/viewer.h"
#include "model/solid_table.h"
#include "scene/view_transform.h"
#include "tests/support/scene_solids.h"

namespace prismet {
namespace {

// The tests call the dialog's logic directly on a scene of their own, without a window or the
// shared records. Opening fills the text fields and starts the guard time in the session; slider
// moves and typed text then change the zoom factor, with the session deciding whether a slider
// move counts. OK rebuilds the view box from the home box and adds the pan, and show all measures
// the solids as turned by the present angles. Times are passed in as plain numbers, so no test has
// to wait.
class ZoomPanLogicTest : public ::testing::Test {
protected:
    Scene scene;

    void setHomeBox() {
        SceneBounds& b = scene.view.sceneBounds;
        b.homeLo = {-10, -20, -30};
        b.homeHi = {10, 20, 30};
        b.viewLo = {-1, -1, -7};
        b.viewHi = {1, 1, 7};
        b.panStep = {0, 0, 5};
        b.panOffset = {1, 2, 3};
    }

    // A box solid from lo to hi (its eight corners), loaded into `slot`.
    void loadBox(int slot, Vec3f lo, Vec3f hi) {
        Solid s;
        s.vertexCount = 8;
        s.vertices = std::make_unique<Vec3f[]>(9);
        for (int v = 0; v < 8; ++v) {
            // The three low bits of v pick the low or high side on x, y and z: v = 5 takes hi x,
            // lo y and hi z, so the eight values give the eight corners.
            s.vertices[v] = {(v & 1) ? hi[0] : lo[0], (v & 2) ? hi[1] : lo[1], (v & 4) ? hi[2] : lo[2]};
        }
        s.facetCount = 1;
        s.facets = std::make_unique<Facet[]>(2);
        s.facets[0] = {0, 0, {0, 1, 2}};
        test::installSolid(scene, slot, std::move(s));
    }

    // A roll of `degrees` about the view axis, no turn and no tilt.
    void lookFrom(int degrees) {
        scene.angles = ViewAngles{180, 180, static_cast<std::uint16_t>(degrees), 0};
    }

    ZoomPanSession session_;
};

TEST_F(ZoomPanLogicTest, openingShowsTwoDecimalsAndTakesThemBack) {
    struct Case {
        float zoom;
        const char* text;
        float zoomAfter;
        std::optional<int> arm;
    };
    // The arm is the whole part of log2(zoom) + 5: 0.5 gives 4, 4 gives 7 and 16 gives 9. 32 would
    // give 10 and gets no arm, while 0.001 falls below the scale and is held at 0.
    const Case cases[] = {
        {1.0f, "1.00", 1.0f, 5},
        {1.234f, "1.23", 1.23f, 5},
        {0.5f, "0.50", 0.5f, 4},
        {4.0f, "4.00", 4.0f, 7},
        {16.0f, "16.00", 16.0f, 9},
        {32.0f, "32.00", 32.0f, std::nullopt},
        {300.0f, "300.00", 300.0f, std::nullopt},
        {0.001f, "0.00", 0.001f, 0},  // the shown 0.00 is no usable zoom: the factor stays
    };
    for (const Case& c : cases) {
        scene.view = ViewState{};
        scene.view.zoomFactor = c.zoom;
        // Opening also changes the scene: the factor becomes the value shown, so 1.234 turns into
        // 1.23.
        const ZoomPanOpening opening = openZoomPan(scene, session_, 500);
        EXPECT_EQ(c.text, opening.fields.zoom) << c.zoom;
        EXPECT_EQ(c.zoomAfter, scene.view.zoomFactor) << c.zoom;
        EXPECT_EQ(c.arm, opening.sliderArm) << c.zoom;
        EXPECT_EQ("2.00", opening.fields.panX);
        EXPECT_EQ("22.00", opening.fields.panY);
        EXPECT_FALSE(opening.fields.screenPixels);
        EXPECT_EQ(500u, session_.guardStart);
    }
}

TEST_F(ZoomPanLogicTest, sliderGivesPowersOfTwoWithTwoDecimals) {
    struct Case {
        int position;
        const char* text;
        float zoom;
    };
    // Position p means 2 to the power p - 4, cut to the two decimals shown, and the factor takes
    // the shown value: position 0 is 0.0625, which becomes 0.06 in both text and scene.
    const Case cases[] = {{6, "4.00", 4.0f},  {2, "0.25", 0.25f}, {0, "0.06", 0.06f},
                          {1, "0.12", 0.12f}, {4, "1.00", 1.0f},  {9, "32.00", 32.0f}};
    for (const Case& c : cases) {
        openZoomPan(scene, session_, 0);
        const auto text = zoomSliderMoved(scene, session_, c.position, 1000);
        ASSERT_TRUE(text.has_value()) << c.position;
        EXPECT_EQ(c.text, *text);
        EXPECT_EQ(c.zoom, scene.view.zoomFactor) << c.position;
        EXPECT_EQ(1000u, session_.guardStart);
    }
}

TEST_F(ZoomPanLogicTest, sliderWithinGuardTimeIsIgnored) {
    scene.view.zoomFactor = 3.0f;
    openZoomPan(scene, session_, 1000);
    // A move exactly 100 ms after the guard started is still ignored; at 101 ms it counts.
    EXPECT_FALSE(zoomSliderMoved(scene, session_, 6, 1100).has_value());
    EXPECT_EQ(3.0f, scene.view.zoomFactor);
    EXPECT_TRUE(zoomSliderMoved(scene, session_, 6, 1101).has_value());
    EXPECT_EQ(4.0f, scene.view.zoomFactor);

    zoomTextChanged(scene, session_, "5", 2000);  // typing restarts the guard
    EXPECT_FALSE(zoomSliderMoved(scene, session_, 2, 2050).has_value());
    EXPECT_EQ(5.0f, scene.view.zoomFactor);
    // The millisecond clock wraps around; the guard still measures the difference.
    session_.guardStart = 0xFFFFFFF0u;
    // From 0xFFFFFFF0 to 50 is 66 ms across the wrap, still guarded; to 100 is 116 ms and passes.
    // The difference must stay unsigned for this to hold.
    EXPECT_FALSE(zoomSliderMoved(scene, session_, 2, 50).has_value());
    EXPECT_TRUE(zoomSliderMoved(scene, session_, 2, 100).has_value());
}

TEST_F(ZoomPanLogicTest, typingTakesOnlyUsableZooms) {
    struct Case {
        const char* text;
        float zoom;
    };
    // The number at the start of the text is read and the rest ignored, so " 2.5x" gives 2.5.
    // Zero, negative, infinite and unreadable entries leave the 2.0 set before each case.
    const Case cases[] = {{"3", 3.0f},   {" 2.5x", 2.5f}, {"1e-3", 0.001f}, {"", 2.0f},
                          {"abc", 2.0f}, {"0", 2.0f},     {"-0", 2.0f},     {"-2", 2.0f},
                          {"nan", 2.0f}, {"inf", 2.0f},   {"1e999", 2.0f},  {"-", 2.0f}};
    for (const Case& c : cases) {
        scene.view.zoomFactor = 2.0f;
        zoomTextChanged(scene, session_, c.text, 0);
        EXPECT_EQ(c.zoom, scene.view.zoomFactor) << c.text;
    }
}

TEST_F(ZoomPanLogicTest, okDividesHomeBoxAndMovesByStep) {
    struct Case {
        bool screenPixels;
        float pixelScale;
        float step;  // expected step and offset growth in x
    };
    // 10 pixels at 4 pixels per unit are a step of 2.5. With a scale of 0 there is nothing to
    // divide by, and the 10 is taken as model units.
    const Case cases[] = {{false, 4.0f, 10.0f}, {true, 4.0f, 2.5f}, {true, 0.0f, 10.0f}};
    for (const Case& c : cases) {
        setHomeBox();
        scene.view.pixelScale = c.pixelScale;
        acceptZoomPan(scene, {"2", "10", "0", c.screenPixels});
        const SceneBounds& b = scene.view.sceneBounds;
        EXPECT_EQ(2.0f, scene.view.zoomFactor);
        EXPECT_EQ((Vec3f{-5, -10, -7}), b.viewLo);
        EXPECT_EQ((Vec3f{5, 10, 7}), b.viewHi);
        EXPECT_EQ((Vec3f{c.step, 0, 5}), b.panStep);
        EXPECT_EQ((Vec3f{1 + c.step, 2, 3}), b.panOffset);
    }
}

TEST_F(ZoomPanLogicTest, okWithUnusableZoomTakesOne) {
    struct Case {
        const char* text;
        float zoom;
    };
    // A number that cannot serve as a zoom becomes 1, but a text with no number in it keeps the
    // present factor of 2.
    const Case cases[] = {{"-1", 1.0f},    {"0", 1.0f},   {"nan", 1.0f}, {"inf", 1.0f},
                          {"1e999", 1.0f}, {"abc", 2.0f}, {"", 2.0f},    {"0.5", 0.5f}};
    for (const Case& c : cases) {
        setHomeBox();
        scene.view.zoomFactor = 2.0f;
        acceptZoomPan(scene, {c.text, "0", "0", false});
        EXPECT_EQ(c.zoom, scene.view.zoomFactor) << c.text;
        EXPECT_EQ(10.0f / c.zoom, scene.view.sceneBounds.viewHi[0]) << c.text;
    }
}

TEST_F(ZoomPanLogicTest, okKeepsPanFinite) {
    setHomeBox();
    scene.view.sceneBounds.panStep = {4, 6, 0};
    acceptZoomPan(scene, {"1", "inf", "nan", false});  // no finite number: the last step again
    EXPECT_EQ((Vec3f{4, 6, 0}), scene.view.sceneBounds.panStep);
    EXPECT_EQ((Vec3f{5, 8, 3}), scene.view.sceneBounds.panOffset);

    scene.view.sceneBounds.panOffset = {3e38f, 0, 0};
    // Each axis is judged alone. In x, 3e38 + 3e38 passes the float limit, so the step is stored
    // but not added; in y the unreadable text repeats the last step of 6.
    acceptZoomPan(scene, {"1", "3e38", "junk", false});  // the sum would overflow: the offset stays
    EXPECT_EQ(3e38f, scene.view.sceneBounds.panStep[0]);
    EXPECT_EQ(3e38f, scene.view.sceneBounds.panOffset[0]);
    EXPECT_EQ(6.0f, scene.view.sceneBounds.panOffset[1]);

    scene.view.pixelScale = 1e-30f;  // pixels to model units would overflow
    // 1e20 / 1e-30 would be 1e50, too large for a float, so the step is stored as typed.
    acceptZoomPan(scene, {"1", "1e20", "0", true});
    EXPECT_EQ(1e20f, scene.view.sceneBounds.panStep[0]);
}

TEST_F(ZoomPanLogicTest, showAllFitsBothSolidsAsSeen) {
    // Together the boxes span 0 to 30 in x, 0 to 10 in y and 0 to 40 in z, hence the half sizes
    // 15, 5 and 20.
    loadBox(0, {0, 0, 0}, {10, 10, 10});
    loadBox(1, {20, 0, 0}, {30, 5, 40});
    storeSolidCount(scene.view, 2);
    struct Case {
        double turn;
        Vec3f half;
    };
    // A quarter turn about z (centre at the origin) swaps the x and y extents.
    const Case cases[] = {{0, {15, 5, 20}}, {90, {5, 15, 20}}};
    for (const Case& c : cases) {
        lookFrom(c.turn);
        // Zoom and pan are set off their neutral values so that the checks can see them put back
        // to 1 and 0.
        scene.view.zoomFactor = 3.0f;
        scene.view.sceneBounds.panOffset = {7, 8, 9};
        measureSceneExtents(scene);
        const SceneBounds& b = scene.view.sceneBounds;
        EXPECT_EQ(1.0f, scene.view.zoomFactor);
        EXPECT_EQ((Vec3f{0, 0, 0}), b.panOffset);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(c.half[a], b.viewHi[a], 1e-3) << c.turn << " axis " << a;
            EXPECT_EQ(-b.viewHi[a], b.viewLo[a]);
        }
    }
}

// With nothing to measure, the view box keeps its size and is moved to the origin: 0 to 100
// becomes -50 to 50.
TEST_F(ZoomPanLogicTest, showAllWithoutSolidsCentresTheBox) {
    scene.view.sceneBounds.viewLo = {0, 10, -4};
    scene.view.sceneBounds.viewHi = {100, 70, 36};
    measureSceneExtents(scene);
    EXPECT_EQ((Vec3f{-50, -30, -20}), scene.view.sceneBounds.viewLo);
    EXPECT_EQ((Vec3f{50, 30, 20}), scene.view.sceneBounds.viewHi);
}

TEST_F(ZoomPanLogicTest, showAllSkipsSolidWithoutVertices) {
    lookFrom(0);
    // Away from the origin, so that an empty slot taken as a point at 0
    // would widen the box.
    loadBox(1, {10, 20, 30}, {14, 28, 42});
    storeSolidCount(scene.view, 2);  // slot 0 holds no vertices
    measureSceneExtents(scene);
    // The half sizes are those of slot 1 alone: 4, 8 and 12 halved. Counting a point at 0 would
    // make x span 0 to 14 and give 7.
    EXPECT_EQ((Vec3f{2, 4, 6}), scene.view.sceneBounds.viewHi);
}

}  // namespace
}  // namespace prismet
