
// Mesh problems in whole frames: the marks' colours lie along the faulty
// edges and nowhere on a sound model, an inside-out cube shows in the
// back-face tint where it used to vanish, in every shading and thread count,
// and the per-Solid lists are made once and go with the Solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/solid_table.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "readers/load_model.h"
#include "render/problem_marks.h"
#include "scene/frame_renderer.h"
#include "scene/framing.h"
#include "scene/problem_lists.h"
#include "tests/support/buffer_cells.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

using testing::MeshBuilder;

// The cube with every facet turned round: its corners in the other order.
MeshBuilder insideOut(MeshBuilder m) {
    for (auto& f : m.facets) std::swap(f[1], f[2]);
    return m;
}

MeshBuilder withoutFacet(MeshBuilder m, std::size_t facet) {
    m.facets.erase(m.facets.begin() + static_cast<std::ptrdiff_t>(facet));
    return m;
}

// Facet 0 given once more, so its three edges each carry three facets.
MeshBuilder withFacetTwice(MeshBuilder m) {
    m.facets.push_back(m.facets[0]);
    return m;
}

// Facet 0 turned round alone: its edges run the way their neighbours' do.
MeshBuilder withOneFacetTurned(MeshBuilder m) {
    std::swap(m.facets[0][1], m.facets[0][2]);
    return m;
}

class ProblemFrames : public ::testing::Test {
protected:
    void SetUp() override {
        scene.options.showAxes = false;
        scene.framing.mode = Framing::centre;
    }

    void show(const MeshBuilder& mesh) {
        Solid solid = mesh.solid();
        solid.boundsMin = {0, 0, 0};
        solid.boundsMax = {1, 1, 1};
        releaseAllSolids(scene.table, scene.view);
        handOverSolids(scene.table, scene.view, 0, {std::make_shared<const Solid>(std::move(solid))});
        requestCentreFit(scene.framing, scene.view);
    }
    void load(const std::string& file) {
        ASSERT_EQ(loadModel(scene.store(), std::string(PRISMET_REAL_MODELS_DIR "/") + file).status,
                  LoadStatus::ok);
        requestCentreFit(scene.framing, scene.view);
    }

    std::vector<DepthCell> frame(bool marks, SurfaceShading shading = SurfaceShading::flat, int threads = 1) {
        scene.options.markProblems = marks;
        scene.options.shading = shading;
        // A renderer of its own: the same scene is drawn again, not only shown again.
        FrameRenderer renderer;
        renderer.setSurface(&surface);
        renderer.setStatusBar(&status);
        renderer.setDrawThreads(threads);
        EXPECT_EQ(renderer.renderFrame(scene), kFrameDrawn);
        return test::bufferCells(renderer.buffers());
    }
    static long count(const std::vector<DepthCell>& cells, std::uint32_t colour) {
        return std::count_if(cells.begin(), cells.end(),
                             [colour](const DepthCell& c) { return c.colour == colour; });
    }
    static bool same(const std::vector<DepthCell>& a, const std::vector<DepthCell>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(DepthCell)) == 0;
    }

    Scene scene;
    HeadlessSurface surface{200, 160};
    HeadlessStatusBar status;
};

struct MarkCase {
    const char* name;
    MeshBuilder mesh;
    std::uint32_t colour;  // the one fault colour the frame shows; 0 for a sound model
};

// Each broken cube shows its own fault's colour, and no other; the sound cube
// draws its old picture exactly.
TEST_F(ProblemFrames, eachFaultShowsInItsOwnColourAndASoundCubeAsBefore) {
    const MarkCase cases[] = {
        {"sound", testing::cube(), 0},
        {"open", withoutFacet(testing::cube(), 4), kOpenEdgeColour},
        {"nonmanifold", withFacetTwice(testing::cube()), kNonManifoldEdgeColour},
        {"misoriented", withOneFacetTurned(testing::cube()), kMisorientedEdgeColour},
    };
    const std::uint32_t colours[] = {kOpenEdgeColour, kNonManifoldEdgeColour, kMisorientedEdgeColour,
                                     kZeroAreaColour};
    for (const MarkCase& c : cases) {
        show(c.mesh);
        for (const ViewAngles angles : {ViewAngles{210, 150, 0, 0}, ViewAngles{30, 200, 20, 0}}) {
            scene.angles = angles;
            const std::vector<DepthCell> plain = frame(false);
            const std::vector<DepthCell> marked = frame(true);
            for (const std::uint32_t colour : colours) {
                EXPECT_EQ(count(plain, colour), 0) << c.name;
                if (colour != c.colour) {
                    EXPECT_EQ(count(marked, colour), 0) << c.name << " " << std::hex << colour;
                }
            }
            if (c.colour == 0) {
                EXPECT_TRUE(same(plain, marked)) << "a sound closed model changes nothing";
            }
        }
        // Facet 0 or 4 lies on the bottom (z = 0) or the side y = 0; some
        // view of each shows its edges.
        if (c.colour != 0) {
            long seen = 0;
            for (const ViewAngles angles : {ViewAngles{210, 150, 0, 0}, ViewAngles{30, 200, 20, 0},
                                            ViewAngles{180, 0, 0, 0}, ViewAngles{180, 90, 0, 0}}) {
                scene.angles = angles;
                seen += count(frame(true), c.colour);
            }
            EXPECT_GT(seen, 20) << c.name;
        }
    }
}

TEST_F(ProblemFrames, marksBehindTheModelAreHidden) {
    // The open edges lie on the bottom (z = 0) at x = 0, at y = 1 and across
    // the diagonal: seen from below they show; seen from above, with the
    // faces x = 1 and y = 0 toward the viewer, the cube hides them.
    show(withoutFacet(testing::cube(), 0));
    scene.angles = {180, 0, 0, 0};
    const long fromBelow = count(frame(true), kOpenEdgeColour);
    scene.angles = {160, 160, 0, 0};
    const long fromAbove = count(frame(true), kOpenEdgeColour);
    EXPECT_GT(fromBelow, 100);
    // At most the pixels of the two line ends where the diagonal meets the outline.
    EXPECT_LT(fromAbove, 8);
}

// A facet that faces away is culled today; marked, it is filled in the tint,
// which turns the yellow model's blue above its green.
bool tinted(std::uint32_t colour) { return (colour & 0xFFu) > ((colour >> 8) & 0xFFu); }

TEST_F(ProblemFrames, aFacetSeenFromBehindIsFilledInTheTint) {
    MeshBuilder bottom = testing::cube();
    bottom.facets.resize(2);  // the face z = 0, facing down
    show(bottom);
    scene.angles = {200, 200, 0, 0};  // from above
    const std::vector<DepthCell> plain = frame(false);
    EXPECT_EQ(count(plain, kClearedColour), static_cast<long>(plain.size()));
    const std::vector<DepthCell> marked = frame(true);
    long covered = 0;
    for (const DepthCell& c : marked) {
        if (c.colour == kClearedColour) continue;
        ++covered;
        EXPECT_TRUE(tinted(c.colour) || c.colour == kOpenEdgeColour) << std::hex << c.colour;
    }
    EXPECT_GT(covered, 2000);
}

// An inside-out cube shows its far faces from inside; marked, its near faces
// cover them in the tint, all but the outline where the two meet at one
// depth. Smooth shading fills back faces flat, and bands draw the same.
TEST_F(ProblemFrames, anInsideOutCubeShowsInTheBackFaceTint) {
    show(insideOut(testing::cube()));
    scene.angles = {210, 150, 0, 0};
    const std::vector<DepthCell> plain = frame(false);
    const std::vector<DepthCell> marked = frame(true);
    ASSERT_EQ(plain.size(), marked.size());
    long covered = 0;
    long changed = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].colour == kClearedColour, marked[i].colour == kClearedColour) << i;
        if (plain[i].colour == kClearedColour) continue;
        ++covered;
        EXPECT_FALSE(tinted(plain[i].colour));
        changed += tinted(marked[i].colour) ? 1 : 0;
    }
    EXPECT_GT(covered, 10000);
    EXPECT_GT(changed, covered * 95 / 100);
    for (const SurfaceShading shading :
         {SurfaceShading::flat, SurfaceShading::gouraud, SurfaceShading::phong}) {
        const std::vector<DepthCell> one = frame(true, shading, 1);
        for (std::size_t i = 0; i < one.size(); ++i) {
            if (tinted(marked[i].colour)) {
                ASSERT_EQ(one[i].colour, marked[i].colour) << static_cast<int>(shading) << " at " << i;
            }
        }
        EXPECT_TRUE(same(frame(true, shading, 3), one)) << static_cast<int>(shading) << " in 3 bands";
    }
}

TEST_F(ProblemFrames, marksInBandsAreTheSingleThreadMarks) {
    load("trimesh__wallhole.obj");
    scene.angles = {210, 150, 0, 0};
    const std::vector<DepthCell> one = frame(true, SurfaceShading::flat, 1);
    for (const int threads : {2, 3, 5})
        EXPECT_TRUE(same(frame(true, SurfaceShading::flat, threads), one)) << threads;
}

TEST(ProblemLists, madeOnceAndDroppedWithTheSolid) {
    ProblemLists lists;
    auto open = std::make_shared<const Solid>(withoutFacet(testing::cube(), 0).solid());
    {
        const SolidList shown{{open, 0}, {nullptr, 0}};
        const std::vector<const MeshProblems*> first = lists.listsFor(shown);
        ASSERT_EQ(first.size(), 2U);
        ASSERT_NE(first[0], nullptr);
        EXPECT_EQ(first[0]->edges.size(), 3U);
        EXPECT_EQ(first[1], nullptr);
        EXPECT_EQ(lists.listsFor(shown)[0], first[0]) << "made once";
    }

    // Another Solid in its place gets its own list, even at the same address.
    const std::weak_ptr<const Solid> gone = open;
    open.reset();
    auto sound = std::make_shared<const Solid>(testing::cube().solid());
    const std::vector<const MeshProblems*> next = lists.listsFor({{sound, 0}});
    ASSERT_EQ(next.size(), 1U);
    ASSERT_NE(next[0], nullptr);
    EXPECT_TRUE(next[0]->edges.empty());
    EXPECT_TRUE(gone.expired()) << "the lists hold no Solid alive";
}

}  // namespace
}  // namespace prismet
