// Picking on drawn frames: the pick agrees with what the frame covers, a
// click in a facet gives the point on it with its area and normal, a click
// by a corner snaps to it, and of two Solids the nearer wins.
#include "scene/surface_pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "render/section_outline.h"
#include "tests/support/cube_faces.h"
#include "tests/support/drawn_scene.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

struct PickFrame {
    const char* name;
    Framing framing;
    int sampleFactor;
};

class SurfacePickOnCube : public ::testing::TestWithParam<PickFrame> {
protected:
    void SetUp() override {
        drawn_ = std::make_unique<test::DrawnScene>(std::vector<testing::MeshBuilder>{testing::cube()},
                                                    GetParam().framing, GetParam().sampleFactor);
        ASSERT_EQ(drawn_->result, kFrameDrawn);
        solids_ = drawn_->scene.solids();
        tree_ = std::make_unique<FacetTree>(*solids_[0].solid);
        shown_ = drawn_->renderer.shownView();
    }
    SurfacePick pickAt(int x, int y) const {
        return pickSurface({{solids_[0].solid.get(), tree_.get()}}, shown_.screen, shown_.sampleFactor, x, y);
    }

    std::unique_ptr<test::DrawnScene> drawn_;
    SolidList solids_;
    std::unique_ptr<FacetTree> tree_;
    ShownView shown_;
};

// Away from the outline, a pixel whose samples the frame covers meets the
// cube, and one whose neighbourhood it leaves empty meets nothing.
TEST_P(SurfacePickOnCube, meetsWhatTheFrameCovers) {
    const int f = shown_.sampleFactor;
    const auto covered = [&](int x, int y) {  // every sample of picture pixel (x, y)
        int count = 0;
        for (int j = 0; j < f; ++j) {
            for (int i = 0; i < f; ++i) count += drawn_->renderer.coversPixel(x * f + i, y * f + j) ? 1 : 0;
        }
        return count;
    };
    int hits = 0;
    int misses = 0;
    for (int y = 1; y < 149; y += 3) {
        for (int x = 1; x < 199; x += 3) {
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) around += covered(x + dx, y + dy);
            }
            if (around == 9 * f * f) {
                EXPECT_GE(pickAt(x, y).target, 0) << x << ' ' << y;
                ++hits;
            } else if (around == 0) {
                EXPECT_EQ(pickAt(x, y).target, -1) << x << ' ' << y;
                ++misses;
            }
        }
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
}

// The middle of every shown triangle: the point on its face, the triangle's
// area and the face's outward normal, no corner within reach.
TEST_P(SurfacePickOnCube, aClickInAFacetGivesItsPointAreaAndNormal) {
    int faces = 0;
    for (std::size_t face = 0; face < test::kCubeFaces.size(); ++face) {
        const test::CubeFace& c = test::kCubeFaces[face];
        if (!test::faceShown(shown_.screen, shown_.sampleFactor, c)) continue;
        ++faces;
        for (int half = 0; half < 2; ++half) {
            const int facet = static_cast<int>(face) * 2 + half;  // the builder's two per quad
            const std::array<int, 3> corners{c.corners[0], c.corners[half + 1], c.corners[half + 2]};
            Vec3d middle{};
            for (int k : corners) {
                for (std::size_t a = 0; a < 3; ++a) middle[a] += test::cubeCorner(k)[a] / 3;
            }
            const PicturePoint at = pictureOfPoint(shown_.screen, shown_.sampleFactor, middle);
            const auto x = static_cast<int>(std::lround(at.x));
            const auto y = static_cast<int>(std::lround(at.y));
            const SurfacePick pick = pickAt(x, y);
            ASSERT_EQ(pick.facet, facet) << face;
            EXPECT_EQ(pick.vertex, -1);
            EXPECT_DOUBLE_EQ(pick.area, 0.5);
            for (std::size_t a = 0; a < 3; ++a) EXPECT_EQ(pick.normal[a], c.normal[a]) << face << a;
            // On the face's plane, and drawn at the clicked pixel's centre.
            const std::size_t axis = c.normal[0] != 0 ? 0 : c.normal[1] != 0 ? 1 : 2;
            EXPECT_NEAR(pick.point[axis], c.normal[axis] > 0 ? 1 : 0, 1e-12);
            const PicturePoint drawnAt = pictureOfPoint(shown_.screen, shown_.sampleFactor, pick.point);
            EXPECT_NEAR(drawnAt.x, x, 1e-6);
            EXPECT_NEAR(drawnAt.y, y, 1e-6);
        }
    }
    EXPECT_EQ(faces, 3);  // the view sees three faces of the cube
}

TEST_P(SurfacePickOnCube, aClickByACornerSnapsToItAndFartherOffDoesNot) {
    for (const test::CubeFace& c : test::kCubeFaces) {
        if (!test::faceShown(shown_.screen, shown_.sampleFactor, c)) continue;
        for (const int corner : c.corners) {
            const auto near = test::pixelInside(shown_.screen, shown_.sampleFactor, c, corner, 3);
            const SurfacePick snapped = pickAt(near[0], near[1]);
            ASSERT_EQ(snapped.vertex, corner);
            EXPECT_EQ(snapped.point, test::cubeCorner(corner));
            const auto far = test::pixelInside(shown_.screen, shown_.sampleFactor, c, corner, 12);
            const SurfacePick free = pickAt(far[0], far[1]);
            ASSERT_GE(free.facet, 0);
            EXPECT_EQ(free.vertex, -1);
        }
    }
}

// Pixels a few steps beyond the cube's outline on every side, and one
// outside the picture.
TEST_P(SurfacePickOnCube, aClickBesideTheModelPicksNothing) {
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    for (int corner = 0; corner < 8; ++corner) {
        const PicturePoint at = pictureOfPoint(shown_.screen, shown_.sampleFactor, test::cubeCorner(corner));
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        bottom = std::min(bottom, at.y);
        top = std::max(top, at.y);
    }
    const auto middleX = static_cast<int>((left + right) / 2);
    const auto middleY = static_cast<int>((bottom + top) / 2);
    for (const auto& [x, y] :
         {std::pair{static_cast<int>(left) - 3, middleY}, std::pair{static_cast<int>(right) + 3, middleY},
          std::pair{middleX, static_cast<int>(bottom) - 3}, std::pair{middleX, static_cast<int>(top) + 3},
          std::pair{-500, -500}}) {
        const SurfacePick pick = pickAt(x, y);
        EXPECT_EQ(pick.target, -1) << x << ' ' << y;
        EXPECT_EQ(pick.facet, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SurfacePickOnCube,
                         ::testing::Values(PickFrame{"originFraming", Framing::origin, 1},
                                           PickFrame{"centreFraming", Framing::centre, 1},
                                           PickFrame{"centreFramingTwoSamples", Framing::centre, 2}),
                         [](const auto& c) { return std::string(c.param.name); });

// A small cube inside a large one: the large one is in front wherever both
// are drawn, in whichever order the targets come.
TEST(SurfacePick, theNearestSolidWins) {
    testing::MeshBuilder inner = testing::cube();
    for (Vec3f& v : inner.vertices) {
        for (float& c : v) c = 0.25f + c / 2;
    }
    test::DrawnScene drawn({testing::cube(), inner}, Framing::centre, 1);
    ASSERT_EQ(drawn.result, kFrameDrawn);
    const SolidList solids = drawn.scene.solids();
    ASSERT_EQ(solids.size(), 2u);
    const FacetTree outerTree(*solids[0].solid);
    const FacetTree innerTree(*solids[1].solid);
    const ShownView shown = drawn.renderer.shownView();
    const PicturePoint middle = pictureOfPoint(shown.screen, 1, {0.5, 0.5, 0.5});
    const auto x = static_cast<int>(std::lround(middle.x));
    const auto y = static_cast<int>(std::lround(middle.y));
    const PickTarget outer{solids[0].solid.get(), &outerTree};
    const PickTarget innerTarget{solids[1].solid.get(), &innerTree};
    EXPECT_EQ(pickSurface({outer, innerTarget}, shown.screen, 1, x, y).target, 0);
    EXPECT_EQ(pickSurface({innerTarget, outer}, shown.screen, 1, x, y).target, 1);
    // Alone, the inner cube is met where it is.
    const SurfacePick alone = pickSurface({innerTarget}, shown.screen, 1, x, y);
    ASSERT_EQ(alone.target, 0);
    EXPECT_DOUBLE_EQ(alone.area, 0.125);
}

}  // namespace
}  // namespace prismet

namespace prismet {
namespace {

// With a section, only the part it leaves drawn is picked: a pixel the cut
// frame covers meets the kept part, on its surface or on the cut (where the
// ray meets the inside just past the plane), and no point lies on the side
// left out.
TEST(SurfacePickWithSection, picksWhatTheCutFrameShows) {
    test::DrawnScene drawn({testing::cube()}, Framing::centre, 1);
    ASSERT_EQ(drawn.result, kFrameDrawn);
    for (const bool keepAbove : {false, true}) {
        {
            const std::lock_guard lock(drawn.scene.mutex);
            drawn.scene.options.section = {SectionMode::z, 0.5, keepAbove};
        }
        ASSERT_EQ(drawn.renderer.renderFrame(drawn.scene), kFrameDrawn);
        const SolidList solids = drawn.scene.solids();
        const FacetTree tree(*solids[0].solid);
        const ShownView shown = drawn.renderer.shownView();
        const KeptSide kept{axisPlane(SectionAxis::z, 0.5), keepAbove};
        int onCut = 0;
        int onSurface = 0;
        for (int y = 2; y < 148; y += 3) {
            for (int x = 2; x < 198; x += 3) {
                // The outline's lines cover the kept part's edge and reach
                // past it: blocks they touch are left out.
                const FrameBuffers& b = drawn.renderer.buffers();
                int around = 0;
                bool outlined = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const DepthCell& cell = b.cells()[b.rowStart()[y + dy] + x + dx];
                        outlined = outlined || (cell.colour & 0xFFFFFFu) == kSectionOutlineColour;
                        around += drawn.renderer.coversPixel(x + dx, y + dy) ? 1 : 0;
                    }
                }
                if (outlined) around = -1;
                const SurfacePick pick =
                    pickSurface({{solids[0].solid.get(), &tree}}, shown.screen, 1, x, y, kSnapPixels, &kept);
                if (around == 9) {
                    EXPECT_GE(pick.target, 0) << x << ' ' << y;
                } else if (around == 0) {
                    EXPECT_EQ(pick.target, -1) << x << ' ' << y;
                }
                if (pick.target < 0) continue;
                if (keepAbove) {
                    EXPECT_GE(pick.point[2], 0.5 - 1e-9);
                } else {
                    EXPECT_LE(pick.point[2], 0.5 + 1e-9);
                }
                if (pick.onCut) {
                    ++onCut;
                    EXPECT_NEAR(pick.point[2], 0.5, 1e-12);
                    EXPECT_EQ(pick.normal[2], keepAbove ? -1.0 : 1.0);
                    EXPECT_EQ(pick.vertex, -1);
                } else {
                    ++onSurface;
                }
            }
        }
        // Seen from above, the part below shows its cut and its sides; the
        // part above its top and sides, the cut facing away.
        EXPECT_GT(onSurface, 50);
        if (keepAbove) {
            EXPECT_EQ(onCut, 0);
        } else {
            EXPECT_GT(onCut, 50);
        }
    }
}

}  // namespace
}  // namespace prismet
