// The first view of an opened model: the Izo view of the chosen up axis in
// centre framing unless the last view is kept; origin framing keeps the
// angles. Both fit anew.
#include "app/first_view.h"

#include <gtest/gtest.h>

#include "scene/framing.h"
#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

struct FirstViewCase {
    const char* name;
    Framing framing;
    bool openInLastView;
    UpAxis up;
    ViewAngles expected;
};

class FirstViewTest : public test::SharedStateTest, public ::testing::WithParamInterface<FirstViewCase> {};

TEST_P(FirstViewTest, opensInIzoOrKeepsTheAngles) {
    const FirstViewCase& c = GetParam();
    scene.framing.mode = c.framing;
    scene.framing.fit = CentreFit{1, 0, -1, -1, 1, 1};
    scene.angles = ViewAngles{100, 70, 5, 1};
    scene.view.zoomFactor = 3.0f;
    const int requests = scene.framing.fitRequests;
    const ViewAngles shown = showOpenedModel(scene, c.openInLastView, c.up);
    for (const ViewAngles& a : {shown, scene.angles}) {
        EXPECT_EQ(a.turnAngle, c.expected.turnAngle);
        EXPECT_EQ(a.tiltAngle, c.expected.tiltAngle);
        EXPECT_EQ(a.rollAngle, c.expected.rollAngle);
        EXPECT_EQ(a.scrolledFlag, 1);
    }
    if (c.framing == Framing::centre) {
        EXPECT_EQ(scene.framing.fit.measured, 0);  // the next frame fits the new model
        EXPECT_EQ(scene.framing.fitRequests, requests + 1);
        EXPECT_EQ(scene.view.zoomFactor, 1.0f);
    } else {
        EXPECT_EQ(scene.view.zoomFactor, 3.0f);  // origin framing's load sets its own box
    }
}

INSTANTIATE_TEST_SUITE_P(
    Framings, FirstViewTest,
    ::testing::Values(FirstViewCase{"centreIzo", Framing::centre, false, UpAxis::z, {240, 120, 30, 1}},
                      FirstViewCase{"centreLastView", Framing::centre, true, UpAxis::z, {100, 70, 5, 1}},
                      FirstViewCase{"origin", Framing::origin, false, UpAxis::z, {100, 70, 5, 1}},
                      FirstViewCase{"originLastView", Framing::origin, true, UpAxis::z, {100, 70, 5, 1}},
                      FirstViewCase{"centreIzoYUp", Framing::centre, false, UpAxis::y, {240, 210, 30, 1}},
                      FirstViewCase{"centreLastViewYUp", Framing::centre, true, UpAxis::y, {100, 70, 5, 1}},
                      FirstViewCase{"originYUp", Framing::origin, false, UpAxis::y, {100, 70, 5, 1}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace prismet
