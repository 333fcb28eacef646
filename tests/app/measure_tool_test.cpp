// The measure tool on drawn frames, with answers known by hand: clicks by
// the cube's corners give its edges exactly, two vertices of a screw's
// thread their distance, and the figures and prompts follow the clicks.
#include "app/measure_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "scene/pixel_ray.h"
#include "tests/support/cube_faces.h"
#include "tests/support/drawn_scene.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

// A drawn scene, a tree for each of its Solids and a tool to click with.
class Clicks {
public:
    Clicks(const std::vector<testing::MeshBuilder>& meshes, Framing framing = Framing::centre)
        : drawn_(meshes, framing, 1), solids_(drawn_.scene.solids()), shown_(drawn_.renderer.shownView()) {
        for (const SolidEntry& e : solids_) trees_.push_back(std::make_unique<FacetTree>(*e.solid));
        tool.setActive(true);
    }
    bool clickAt(int x, int y) {
        std::vector<PickTarget> targets;
        for (std::size_t i = 0; i < solids_.size(); ++i)
            targets.push_back({solids_[i].solid.get(), trees_[i].get()});
        const SurfacePick pick = pickSurface(targets, shown_.screen, shown_.sampleFactor, x, y);
        const std::string unit =
            pick.target >= 0 ? solids_[static_cast<std::size_t>(pick.target)].solid->unit : "";
        return tool.click(pick, unit);
    }
    // A click `steps` pixels from `corner` towards `inside`, both on a facet
    // that holds the corner.
    bool clickBy(const Vec3d& corner, const Vec3d& inside, double steps = 3) {
        const PicturePoint a = pictureOfPoint(shown_.screen, 1, corner);
        const PicturePoint b = pictureOfPoint(shown_.screen, 1, inside);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        return clickAt(static_cast<int>(std::lround(a.x + (b.x - a.x) / length * steps)),
                       static_cast<int>(std::lround(a.y + (b.y - a.y) / length * steps)));
    }
    const ShownView& shown() const { return shown_; }

    MeasureTool tool;

private:
    test::DrawnScene drawn_;
    SolidList solids_;
    ShownView shown_;
    std::vector<std::unique_ptr<FacetTree>> trees_;
};

class CubeEdges : public ::testing::TestWithParam<Framing> {};

// Every edge of every shown face, clicked by its two ends.
TEST_P(CubeEdges, snappedCornersGiveTheEdgeAndItsPartsExactly) {
    Clicks clicks({testing::cube()}, GetParam());
    int edges = 0;
    for (const test::CubeFace& face : test::kCubeFaces) {
        if (!test::faceShown(clicks.shown().screen, 1, face)) continue;
        for (std::size_t k = 0; k < 4; ++k) {
            const int from = face.corners[k];
            const int to = face.corners[(k + 1) % 4];
            ASSERT_TRUE(clicks.clickBy(test::cubeCorner(from), test::faceCentre(face)));
            ASSERT_TRUE(clicks.clickBy(test::cubeCorner(to), test::faceCentre(face)));
            const auto& points = clicks.tool.points();
            ASSERT_EQ(points.size(), 2u);
            EXPECT_TRUE(points[0].snapped && points[1].snapped);
            EXPECT_EQ(points[0].point, test::cubeCorner(from));
            EXPECT_EQ(points[1].point, test::cubeCorner(to));
            EXPECT_EQ(clicks.tool.distance(), 1.0);
            const std::vector<MeasureFact> facts = clicks.tool.facts();
            ASSERT_EQ(facts.size(), 4u);
            EXPECT_EQ(facts[2].value, "1 units");
            const Vec3d parts = minus(test::cubeCorner(to), test::cubeCorner(from));
            char expected[64];
            std::snprintf(expected, sizeof expected, "%g, %g, %g units", parts[0] == 0 ? 0.0 : parts[0],
                          parts[1] == 0 ? 0.0 : parts[1], parts[2] == 0 ? 0.0 : parts[2]);
            EXPECT_EQ(facts[3].value, expected);
            ++edges;
        }
    }
    EXPECT_EQ(edges, 12);  // four of each of the three faces in view
}

INSTANTIATE_TEST_SUITE_P(Framings, CubeEdges, ::testing::Values(Framing::origin, Framing::centre),
                         [](const auto& c) { return c.param == Framing::origin ? "origin" : "centre"; });

TEST(MeasureTool, aClickInAFacetShowsThePointTheAreaAndTheNormal) {
    Clicks clicks({testing::cube()});
    const test::CubeFace& top = test::kCubeFaces[1];  // z = 1, seen from above
    ASSERT_TRUE(test::faceShown(clicks.shown().screen, 1, top));
    const PicturePoint at = pictureOfPoint(clicks.shown().screen, 1, {0.3, 0.6, 1});
    ASSERT_TRUE(clicks.clickAt(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))));
    const MeasurePoint& p = clicks.tool.points().at(0);
    EXPECT_FALSE(p.snapped);
    EXPECT_NEAR(p.point[0], 0.3, 0.02);  // within a pixel of the asked point
    EXPECT_NEAR(p.point[1], 0.6, 0.02);
    EXPECT_NEAR(p.point[2], 1, 1e-12);
    MeasureFormat format;
    format.number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", v);
        return std::string(text);
    };
    format.unit = [](const std::string& unit) { return unit.empty() ? std::string("u") : unit; };
    const std::vector<MeasureFact> facts = clicks.tool.facts(format);
    ASSERT_EQ(facts.size(), 3u);
    EXPECT_EQ(facts[0].name, "Point");
    EXPECT_EQ(facts[0].value, format.number(p.point[0]) + ", " + format.number(p.point[1]) + ", 1.0 u");
    EXPECT_EQ(facts[1].name, "Facet area");
    EXPECT_EQ(facts[1].value, "0.5 u²");
    EXPECT_EQ(facts[2].name, "Facet normal");
    EXPECT_EQ(facts[2].value, "0.0, 0.0, 1.0");
    EXPECT_EQ(clicks.tool.prompt(), MeasurePrompt::secondPoint);
}

// A screw's thread: a helical band of inner radius 1 and outer radius 2
// climbing 4 a turn, facets every 15 degrees. A quarter turn apart, its outer
// vertices (2, 0, 0) and (0, 2, 1) lie 3 apart, along (-2, 2, 1).
testing::MeshBuilder screwThread() {
    testing::MeshBuilder m;
    constexpr int kSteps = 8;  // 0 to 120 degrees
    const auto exact = [](double v) { return static_cast<float>(std::abs(v) < 1e-12 ? 0.0 : v); };
    for (int i = 0; i <= kSteps; ++i) {
        const double angle = i * std::numbers::pi / 12;
        const double c = i == 6 ? 0 : std::cos(angle);
        const double s = i == 0 ? 0 : std::sin(angle);
        const double z = 4.0 * i / 24;
        m.vertex(exact(c), exact(s), static_cast<float>(z));
        m.vertex(exact(2 * c), exact(2 * s), static_cast<float>(z));
    }
    for (std::uint32_t i = 0; i < kSteps; ++i) {
        const std::uint32_t in0 = 2 * i, out0 = 2 * i + 1, in1 = 2 * i + 2, out1 = 2 * i + 3;
        m.facets.push_back({in0, out0, out1});
        m.facets.push_back({in0, out1, in1});
    }
    return m;
}

TEST(MeasureTool, twoVerticesOfAScrewThreadAreThreeApart) {
    testing::MeshBuilder thread = screwThread();
    Clicks clicks({thread});
    // Each outer vertex, clicked from within a facet that holds it.
    const Vec3d first{2, 0, 0};
    const Vec3d second{0, 2, 1};
    const Vec3d insideFirst{(1 + 2 + 2 * std::cos(std::numbers::pi / 12)) / 3,
                            2 * std::sin(std::numbers::pi / 12) / 3, 4.0 / 24 / 3};
    const Vec3d insideSecond{(0 + 0 + 2 * std::cos(7 * std::numbers::pi / 12)) / 3,
                             (1 + 2 + 2 * std::sin(7 * std::numbers::pi / 12)) / 3,
                             (1 + 1 + 4.0 * 7 / 24) / 3};
    ASSERT_TRUE(clicks.clickBy(first, insideFirst));
    ASSERT_TRUE(clicks.clickBy(second, insideSecond));
    const auto& points = clicks.tool.points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].point, first);
    EXPECT_EQ(points[1].point, second);
    EXPECT_EQ(clicks.tool.distance(), 3.0);
    const std::vector<MeasureFact> facts = clicks.tool.facts();
    EXPECT_EQ(facts[0].name, "Vertex 1");
    EXPECT_EQ(facts[2].value, "3 units");
    EXPECT_EQ(facts[3].value, "-2, 2, 1 units");
}

// Clicks in order: a miss keeps what was there, a third hit starts again,
// and leaving forgets the points.
TEST(MeasureTool, clicksAndMissesStepThroughThePoints) {
    MeasureTool tool;
    SurfacePick hit;
    hit.target = 0;
    hit.facet = 3;
    SurfacePick miss;
    EXPECT_FALSE(tool.click(hit, "")) << "inactive";
    tool.setActive(true);
    struct Step {
        bool hits;
        double x;
        std::size_t points;
        MeasurePrompt prompt;
    };
    const Step steps[] = {
        {false, 0, 0, MeasurePrompt::firstPoint},  {true, 1, 1, MeasurePrompt::secondPoint},
        {false, 0, 1, MeasurePrompt::secondPoint}, {true, 4, 2, MeasurePrompt::firstPoint},
        {false, 0, 2, MeasurePrompt::firstPoint},  {true, 7, 1, MeasurePrompt::secondPoint},
        {true, 9, 2, MeasurePrompt::firstPoint},
    };
    for (const Step& s : steps) {
        hit.point = {s.x, 0, 0};
        EXPECT_EQ(tool.click(s.hits ? hit : miss, "millimeter"), s.hits) << s.x;
        EXPECT_EQ(tool.points().size(), s.points) << s.x;
        EXPECT_EQ(tool.prompt(), s.prompt) << s.x;
    }
    EXPECT_EQ(tool.distance(), 2.0);
    EXPECT_EQ(tool.facts().at(2).value, "2 millimeter");
    EXPECT_EQ(measureFactsText(tool.facts()),
              "Point 1\t7, 0, 0 millimeter\nPoint 2\t9, 0, 0 millimeter\nDistance\t2 millimeter\n"
              "Along x, y, z\t2, 0, 0 millimeter\n");
    // Parts far below the figures' rounding are the ray's noise, written as 0.
    hit.point = {7, 1e-15, 0};
    tool.click(hit, "millimeter");
    hit.point = {9, 3e-14, -1e-3};
    tool.click(hit, "millimeter");
    EXPECT_EQ(tool.facts().at(0).value, "7, 0, 0 millimeter");
    EXPECT_EQ(tool.facts().at(3).value, "2, 0, -0.001 millimeter");
    tool.setActive(false);
    EXPECT_TRUE(tool.points().empty());
    EXPECT_TRUE(tool.facts().empty());
}

// A point on a section's cut has no facet of its own: the cut's normal
// instead of a facet's area and normal.
TEST(MeasureTool, aPointOnTheCutShowsTheCutsNormal) {
    MeasureTool tool;
    tool.setActive(true);
    SurfacePick cut;
    cut.target = 0;
    cut.facet = 5;  // the facet behind the cut
    cut.onCut = true;
    cut.point = {0.25, 0.5, 0.5};
    cut.normal = {0, 0, 1};
    ASSERT_TRUE(tool.click(cut, ""));
    const std::vector<MeasureFact> facts = tool.facts();
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[0].name, "Point");
    EXPECT_EQ(facts[1].name, "Cut normal");
    EXPECT_EQ(facts[1].value, "0, 0, 1");
}

}  // namespace
}  // namespace prismet
