// Scene-bounds merging, the hand-over of Solids, facet flags and model-space bounds.
#include "model/solid_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/prepare_solid.h"

namespace prismet {
namespace {

// A Solid with the given vertices and one facet per normal index.
Solid makeSolid(std::initializer_list<Vec3f> points, std::initializer_list<int> normals = {}) {
    Solid s;
    s.vertexCount = static_cast<int>(points.size());
    // The extra element keeps the array from being empty when there are no points. vertexCount
    // leaves it out, and so does facetCount for the facets below.
    s.vertices = std::make_unique<Vec3f[]>(points.size() + 1);
    std::copy(points.begin(), points.end(), s.vertices.get());
    s.facetCount = static_cast<int>(normals.size());
    s.facets = std::make_unique<Facet[]>(normals.size() + 1);
    int i = 0;
    // Every corner is vertex 0, as the tests that pass normals look only at normals and flags.
    for (int n : normals) s.facets[i++] = Facet{n, 0, {0, 0, 0}};
    return s;
}

class SceneBoundsTest : public ::testing::Test {
protected:
    // Goes through the steps of a load in order: prepareSolid measures the bounds that
    // includeSolid merges, and the count rises last, so the first Solid is merged while the count
    // is still 0.
    void include(Solid& s) {
        prepareSolid(s, kPrepareModel);
        includeSolid(view, s);
        storeSolidCount(view, loadSolidCount(view) + 1);
    }

    ViewState view;
};

TEST_F(SceneBoundsTest, firstSolidReplacesTheDefaultBox) {
    Solid s = makeSolid({{-5, -6, -7}, {-1, -2, -3}});
    include(s);
    const SceneBounds& b = view.sceneBounds;
    EXPECT_EQ(b.min, (Vec3f{-5, -6, -7}));
    EXPECT_EQ(b.max, (Vec3f{-1, -2, -3}));
    // The box is 4 wide on each axis, so its centre is (-3, -4, -5). The home and view boxes are
    // relative to that centre, hence -2 to 2 rather than model coordinates.
    EXPECT_EQ(b.centre, (Vec3f{-3, -4, -5}));
    EXPECT_EQ(b.homeLo, (Vec3f{-2, -2, -2}));
    EXPECT_EQ(b.viewHi, (Vec3f{2, 2, 2}));
    EXPECT_EQ(b.panOffset, (Vec3f{0, 0, 0}));
}

TEST_F(SceneBoundsTest, laterSolidsOnlyWidenButAlwaysResetTheShownBox) {
    Solid cube = makeSolid({{0, 0, 0}, {10, 10, 10}});
    include(cube);
    EXPECT_EQ(view.sceneBounds.centre, (Vec3f{5, 5, 5}));
    EXPECT_EQ(view.sceneBounds.homeLo, (Vec3f{-5, -5, -5}));

    // Stands in for a user who has moved the view. The next Solid must undo the box and the pan
    // but leave the zoom factor.
    view.sceneBounds.viewLo = {-1, -1, -1};
    view.sceneBounds.panOffset = {3, 3, 3};
    view.zoomFactor = 2.5f;
    // Lies wholly inside the first cube, so the scene's minimum and maximum must not move.
    Solid inner = makeSolid({{2, 2, 2}, {3, 3, 3}});
    include(inner);
    const SceneBounds& b = view.sceneBounds;
    EXPECT_EQ(b.min, (Vec3f{0, 0, 0}));
    EXPECT_EQ(b.max, (Vec3f{10, 10, 10}));
    EXPECT_EQ(b.viewLo, (Vec3f{-5, -5, -5}));
    EXPECT_EQ(b.panOffset, (Vec3f{0, 0, 0}));
    EXPECT_EQ(view.zoomFactor, 2.5f);

    // Widens only two sides: x down to -10 and y up to 20. Its largest x of 5 must not pull the
    // scene's 10 inwards. `b` is a reference, so it shows the new bounds.
    Solid wider = makeSolid({{-10, 5, 5}, {5, 20, 5}});
    include(wider);
    EXPECT_EQ(b.min, (Vec3f{-10, 0, 0}));
    EXPECT_EQ(b.max, (Vec3f{10, 20, 10}));
}

TEST_F(SceneBoundsTest, nanBoundsNeverReplaceAValue) {
    Solid cube = makeSolid({{0, 0, 0}, {10, 10, 10}});
    include(cube);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Solid odd;
    // The bounds are set by hand because prepareSolid turns away a Solid without vertices.
    // Comparisons with NaN are false, so a merge that replaces a value only when a comparison
    // holds keeps the old one.
    odd.boundsMin = {nan, nan, nan};
    odd.boundsMax = {nan, nan, nan};
    includeSolid(view, odd);
    EXPECT_EQ(view.sceneBounds.max, (Vec3f{10, 10, 10}));
}

// The flags leave the corners whole: a corner addresses any vertex index.
TEST(Facet, flagsShareTheNormalsWordWithoutChangingIt) {
    // The corner uses the top bits of its 32, so a flag kept there would damage the index. The
    // normal index and the flags must each survive a write to the other.
    Facet f{5243, kSameNormalFlag, {0xFFFFFFF0u, 6, 7}};
    EXPECT_EQ(vertexOf(f.corner[0]), 0xFFFFFFF0u);
    EXPECT_EQ(facetFlags(f), 1u);
    EXPECT_EQ(f.normalIndex, 5243);
    f.normalIndex = 17;
    EXPECT_EQ(facetFlags(f), 1u);
}

TEST(Solid, colourSlotFollowsTheRole) {
    EXPECT_EQ(colourSlotOf(kRoleModel), 3);
    EXPECT_EQ(colourSlotOf(kRoleCurrent), 4);
    // The 0x100 bit doesn't reach the slot: 0x100 gives 0 and 0x102 gives 2.
    EXPECT_EQ(colourSlotOf(0x100), 0);
    EXPECT_EQ(colourSlotOf(0x102), 2);
}

// Two Solids handed over together widen the scene as two loads would, take
// the model style whatever the slots held, and become the shown list.
TEST(SolidTable, handOverCountsEachSolidInTurn) {
    SolidTable table;
    ViewState view;
    Solid a = makeSolid({{0, 0, 0}, {10, 10, 10}});
    Solid b = makeSolid({{20, 0, 0}, {30, 5, 40}});
    prepareSolid(a, kPrepareModel);
    prepareSolid(b, kPrepareModel);
    table.entries[1].renderVariant = kSupportVariant;  // left from an earlier load
    const std::uint64_t before = table.handOvers;
    // The test keeps its own owners, so it can compare pointers with the table's and count the
    // references at the end.
    const std::vector<std::shared_ptr<const Solid>> solids{std::make_shared<const Solid>(std::move(a)),
                                                           std::make_shared<const Solid>(std::move(b))};
    handOverSolids(table, view, 0, solids);
    EXPECT_EQ(loadSolidCount(view), 2);
    EXPECT_EQ(view.currentSolid, 0);
    EXPECT_EQ(view.sceneBounds.min, (Vec3f{0, 0, 0}));
    // Mixed from both Solids: x and z come from b, y from a.
    EXPECT_EQ(view.sceneBounds.max, (Vec3f{30, 10, 40}));
    EXPECT_GT(table.handOvers, before);
    SolidList shown;
    copyShownSolids(table, view, shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].solid, solids[0]);
    EXPECT_EQ(shown[1].solid, solids[1]);
    EXPECT_EQ(shown[1].renderVariant, 0);

    // A lowered count shows fewer; the table keeps the rest until a load reuses the slot.
    storeSolidCount(view, 1);
    // The list is replaced, not added to. It therefore drops its reference to solids[1], which the
    // use count below relies on; solids[0] is still held by `shown`.
    copyShownSolids(table, view, shown);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(table.entries[1].solid, solids[1]);

    releaseAllSolids(table, view);
    EXPECT_EQ(loadSolidCount(view), 0);
    EXPECT_EQ(table.entries[0].solid, nullptr);
    EXPECT_EQ(solids[1].use_count(), 1);  // the table let go of it
}

// A count from anywhere (a test, a damaged record) never reads past the table.
TEST(SolidTable, shownListStaysWithinTheTable) {
    SolidTable table;
    ViewState view;
    SolidList shown;
    // One count below the range and one above. The first gives an empty list, the second stops at
    // kSolidSlots, although no Solid was ever handed over.
    for (const int count : {-3, kSolidSlots + 5}) {
        storeSolidCount(view, count);
        copyShownSolids(table, view, shown);
        EXPECT_EQ(shown.size(), count < 0 ? 0u : static_cast<std::size_t>(kSolidSlots)) << count;
    }
}

TEST(PrepareSolid, marksRunsOfEqualNormals) {
    Solid s = makeSolid({{0, 0, 0}}, {7, 7, 3, 3, 3, 7});
    s.facets[0].facetFlags = kSameNormalFlag;  // stale flags are cleared
    EXPECT_EQ(prepareSolid(s, kPrepareFlagsOnly), 0);
    // A facet is marked when its normal equals that of the facet just before it. The last 7
    // follows a 3, so it starts a new run even though 7 came earlier. The first facet has none
    // before it, so its stale flag must go.
    const bool expected[] = {false, true, false, true, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(facetFlags(s.facets[i]) == 1, expected[i]) << i;
}

TEST(PrepareSolid, modelModeMeasuresBounds) {
    // No vertex is itself a corner of the box: the minimum takes x from the first and y from the
    // second, so each component has to be measured separately.
    Solid s = makeSolid({{0, 10, 0}, {10, 0, 10}, {5, 5, 5}});
    EXPECT_EQ(prepareSolid(s, kPrepareModel), 0);
    EXPECT_EQ(s.boundsMin, (Vec3f{0, 0, 0}));
    EXPECT_EQ(s.boundsMax, (Vec3f{10, 10, 10}));
}

TEST(PrepareSolid, solidWithoutVerticesIsLeftAlone) {
    Solid s;
    s.boundsMax = {1, 2, 3};
    // The result 1 tells the caller that nothing was measured, and bounds set earlier stay as they
    // were.
    EXPECT_EQ(prepareSolid(s, kPrepareModel), 1);
    EXPECT_EQ(s.boundsMax, (Vec3f{1, 2, 3}));
}

}  // namespace
}  // namespace prismet
