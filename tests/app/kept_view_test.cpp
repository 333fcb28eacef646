// Where a reloaded scene lies in the window under the kept view, and when
// that asks for a new fit.
#include "app/kept_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/solid_table.h"
#include "scene/framing.h"
#include "tests/support/scene_solids.h"
#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

constexpr double kWindow = 100;

class KeptViewTest : public test::SharedStateTest {
protected:
    // A box solid from lo to hi (its eight corners) as the only one loaded,
    // seen from the top: one model unit a pixel in origin framing.
    void loadBox(Vec3f lo, Vec3f hi) {
        Solid s;
        s.vertexCount = 8;
        s.vertices = std::make_unique<Vec3f[]>(9);
        for (int v = 0; v < 8; ++v) {
            s.vertices[v] = {(v & 1) ? hi[0] : lo[0], (v & 2) ? hi[1] : lo[1], (v & 4) ? hi[2] : lo[2]};
        }
        test::installSolid(scene, 0, std::move(s));
        storeSolidCount(scene.view, 1);
        SceneBounds& b = scene.view.sceneBounds;
        b.centre = {0, 0, 0};
        b.viewLo = {-50, -50, -50};
        b.viewHi = {50, 50, 50};
        b.panOffset = {0, 0, 0};
        scene.view.zoomFactor = 1.0f;
        scene.angles = ViewAngles{};
    }
};

struct PlaceCase {
    const char* name;
    Framing framing;
    Vec3f lo, hi;  // the box loaded after the fit of a 20-unit box about the origin
    float panX;
    ScenePlace expected;
};

class ScenePlaceTest : public KeptViewTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ScenePlaceTest, placesTheSceneAsTheFrameDraws) {
    const PlaceCase& c = GetParam();
    scene.framing.mode = c.framing;
    // Centre framing keeps the fit measured before the reload.
    scene.framing.fit = CentreFit{1, 0, -10, -10, 10, 10};
    loadBox(c.lo, c.hi);
    scene.view.sceneBounds.panOffset[0] = c.panX;
    EXPECT_EQ(placeOfScene(scene, kWindow, kWindow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ScenePlaceTest,
    ::testing::Values(
        PlaceCase{"originWhole", Framing::origin, {-10, -10, -10}, {10, 10, 10}, 0, ScenePlace::whole},
        PlaceCase{"originLarger", Framing::origin, {-60, -10, -10}, {60, 10, 10}, 0, ScenePlace::partly},
        PlaceCase{
            "originPannedAway", Framing::origin, {-10, -10, -10}, {10, 10, 10}, 80, ScenePlace::outside},
        PlaceCase{"centreWhole", Framing::centre, {-10, -10, -10}, {10, 10, 10}, 0, ScenePlace::whole},
        PlaceCase{
            "centreTenTimes", Framing::centre, {-100, -100, -100}, {100, 100, 100}, 0, ScenePlace::partly},
        PlaceCase{
            "centreFarAway", Framing::centre, {1000, 1000, 0}, {1020, 1020, 20}, 0, ScenePlace::outside}),
    [](const auto& row) { return row.param.name; });

TEST_F(KeptViewTest, placeIsUnknownWithoutAModelOrAFit) {
    EXPECT_EQ(placeOfScene(scene, kWindow, kWindow), ScenePlace::unknown);
    loadBox({-10, -10, -10}, {10, 10, 10});
    scene.framing.mode = Framing::centre;
    scene.framing.fit = CentreFit{};
    EXPECT_EQ(placeOfScene(scene, kWindow, kWindow), ScenePlace::unknown);
}

TEST(ReloadNeedsRefit, onlyAWholeSceneThatOutgrewTheWindowOrOneThatLeftIt) {
    const ScenePlace places[] = {ScenePlace::unknown, ScenePlace::whole, ScenePlace::partly,
                                 ScenePlace::outside};
    for (const ScenePlace before : places) {
        EXPECT_FALSE(reloadNeedsRefit(before, ScenePlace::whole));
        EXPECT_FALSE(reloadNeedsRefit(before, ScenePlace::unknown));
        EXPECT_TRUE(reloadNeedsRefit(before, ScenePlace::outside));
        // A view zoomed into part of the old model stays on the new one.
        EXPECT_EQ(reloadNeedsRefit(before, ScenePlace::partly), before == ScenePlace::whole);
    }
}

}  // namespace
}  // namespace prismet
