// Turning the view to a mesh fault: View > Mesh Problems switches the marks,
// and a fault's first place, turned to, lies at the middle of the window that
// the frame then draws, its facet facing the viewer, zoomed in when small.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "app/commands.h"
#include "app/menu_table.h"
#include "platform/headless_surface.h"
#include "readers/load_model.h"
#include "scene/frame_renderer.h"
#include "scene/problem_view.h"
#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

// The tests run the menu command and turnToProblem on the process-wide viewer and scene, with a
// host that records what is asked of it instead of showing a window. A model is loaded into slot 0
// first, because the fault places are measured on that solid. The parameterized test then draws a
// frame into a headless surface and maps the fault's point and normal through the transform the
// renderer really used, so the turn is judged by the drawn result as well as by the stored angles.
// The base fixture resets the shared records around each test.
class ViewHost final : public CommandHost {
public:
    void setScrollPositions(int turn, int tilt) override { thumbs = {turn, tilt}; }
    void requestRedraw() override { ++redraws; }
    void runDialog(DialogKind) override {}
    void showHelp(int) override {}
    std::string chooseModelFile() override { return {}; }
    void setFrameTitle(const std::string&) override {}
    bool loadBusy() override { return false; }
    bool startLoad(const std::string&) override { return false; }
    void requestClose() override {}
    void meshProblemsChanged() override { ++problemSwitches; }
    std::pair<int, int> viewSize() override { return size; }

    // Starts at -1, which no unsigned angle can equal, so a turn that never moved the thumbs
    // cannot pass the comparison with the scene's angles.
    std::pair<int, int> thumbs{-1, -1};
    int redraws = 0;
    int problemSwitches = 0;
    std::pair<int, int> size{320, 240};
};

class TurnToProblem : public test::SharedStateTest {
protected:
    // EXPECT is used because a fatal gtest assertion returns without a value and does not compile
    // in a function that returns a reference. The result refers to the solid held by the scene and
    // is not a copy.
    Solid const& load(const std::string& file) {
        EXPECT_EQ(loadModel(scene.store(), std::string(PRISMET_REAL_MODELS_DIR "/") + file).status,
                  LoadStatus::ok);
        return *scene.solidAt(0);
    }
    ViewHost host;
};

TEST_F(TurnToProblem, theMenuEntrySwitchesTheMarksOfTheDrawing) {
    viewer.settings.edgePainting = 1;  // a painting option of the settings block stays as it is
    publishOptions(viewer);
    ASSERT_FALSE(scene.options.markProblems);
    ASSERT_TRUE(runCommand(viewer, kCmdMeshProblems, host));
    EXPECT_TRUE(viewer.markProblems);
    EXPECT_TRUE(scene.options.markProblems);
    EXPECT_TRUE(scene.options.drawEdges);
    // Another painting change publishes the settings again, with the marks.
    publishOptions(viewer);
    EXPECT_TRUE(scene.options.markProblems);
    ASSERT_TRUE(runCommand(viewer, kCmdMeshProblems, host));
    EXPECT_FALSE(scene.options.markProblems);
    // Only the two commands reach the host; the direct publishOptions calls add neither a switch
    // nor a redraw.
    EXPECT_EQ(host.problemSwitches, 2);
    EXPECT_EQ(host.redraws, 2);
}

struct PlaceCase {
    const char* file;
    ProblemKind kind;
    Framing framing;
    int width, height;
};

// gtest prints the parameter of a failing case through this operator; without it the struct would
// show as raw bytes.
std::ostream& operator<<(std::ostream& os, const PlaceCase& c) {
    return os << c.file << " kind " << static_cast<int>(c.kind)
              << (c.framing == Framing::centre ? " centre " : " origin ") << c.width << 'x' << c.height;
}

class TurnToPlace : public TurnToProblem, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TurnToPlace, thePlaceIsCentredFacingTheViewer) {
    const PlaceCase& c = GetParam();
    const Solid& solid = load(c.file);
    scene.framing.mode = c.framing;
    // The roll starts at 30 and not 0, so the later check tells a kept roll from one that was
    // reset.
    scene.angles = {200, 120, 30, 0};
    requestCentreFit(scene.framing, scene.view);
    // The result holds one place per kind, indexed by the kind's numeric value.
    const ProblemPlace place =
        firstProblemPlaces(solid, findMeshProblems(solid))[static_cast<std::size_t>(c.kind)];
    ASSERT_TRUE(place.found);
    // The turn is computed for this size, so the surface below must have the same one or the
    // middle would lie elsewhere.
    host.size = {c.width, c.height};
    ASSERT_TRUE(turnToProblem(viewer, place, host));
    EXPECT_TRUE(scene.options.markProblems);
    EXPECT_EQ(host.thumbs, std::make_pair(int{scene.angles.turnAngle}, int{scene.angles.tiltAngle}));
    EXPECT_EQ(scene.angles.rollAngle, 30) << "the roll is kept";
    EXPECT_GE(scene.view.zoomFactor, 1.0f);
    EXPECT_LE(scene.view.zoomFactor, kMostPlaceZoom);

    HeadlessSurface surface(c.width, c.height);
    FrameRenderer renderer;
    renderer.setSurface(&surface);
    renderer.setStatusBar(&statusBar_);
    // The transform is read only after this call, as it belongs to the frame just drawn.
    ASSERT_EQ(renderer.renderFrame(scene), kFrameDrawn);
    const ViewTransform& view = renderer.transform();
    const Vec3f point{static_cast<float>(place.point[0]), static_cast<float>(place.point[1]),
                      static_cast<float>(place.point[2])};
    const Vec3f at = applyTransform(view.screen, point);
    EXPECT_NEAR(at[0], c.width / 2.0, 0.5);
    EXPECT_NEAR(at[1], c.height / 2.0, 0.5);
    const Vec3f normal{static_cast<float>(place.normal[0]), static_cast<float>(place.normal[1]),
                       static_cast<float>(place.normal[2])};
    // The z part of a unit normal is the cosine of its angle to the viewer. Rounding two angles to
    // whole degrees costs at most about 0.7 degrees, a cosine near 0.9999, so 0.999 leaves some
    // room.
    EXPECT_GT(rotateNormal(view.rotation, normal).n[2], 0.999f) << "whole degrees turn it within a degree";
    // Small places are zoomed in until they span a tenth of the smaller side,
    // unless the zoom reaches its limit first.
    if (scene.view.zoomFactor < kMostPlaceZoom) {
        // In a 320 x 240 window the bound is 0.1 * 240 - 0.5 = 23.5 pixels, the half pixel
        // allowing for rounding.
        EXPECT_GE(place.size * view.scale, 0.1 * std::min(c.width, c.height) - 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RealModels, TurnToPlace,
    ::testing::Values(
        PlaceCase{"trimesh__wallhole.obj", ProblemKind::openEdge, Framing::centre, 320, 240},
        PlaceCase{"trimesh__wallhole.obj", ProblemKind::zeroAreaFacet, Framing::centre, 200, 300},
        PlaceCase{"trimesh__shared.STL", ProblemKind::nonmanifoldEdge, Framing::centre, 640, 480},
        PlaceCase{"assimp__Spider_binary.stl", ProblemKind::misorientedEdge, Framing::centre, 320, 240},
        PlaceCase{"assimp__sphereWithHole.stl", ProblemKind::openEdge, Framing::origin, 320, 240},
        PlaceCase{"assimp__Spider_binary.stl", ProblemKind::zeroAreaFacet, Framing::origin, 400, 200}));

TEST_F(TurnToProblem, nothingChangesWithoutAPlaceOrAView) {
    load("trimesh__wallhole.obj");
    const ViewAngles before = scene.angles;
    // A default place has found unset, so the call is refused although the host has a window.
    EXPECT_FALSE(turnToProblem(viewer, ProblemPlace{}, host));
    ProblemPlace somewhere;
    somewhere.found = true;
    host.size = {0, 0};
    EXPECT_FALSE(turnToProblem(viewer, somewhere, host));
    // Compares the whole record at once, so a changed roll or scroll flag would show as well as a
    // turn or tilt.
    EXPECT_EQ(std::memcmp(&before, &scene.angles, sizeof before), 0);
    EXPECT_FALSE(scene.options.markProblems);
}

TEST(FirstProblemPlaces, aSoundModelHasNone) {
    Solid empty;
    for (const ProblemPlace& p : firstProblemPlaces(empty, findMeshProblems(empty))) EXPECT_FALSE(p.found);
}

}  // namespace
}  // namespace prismet
