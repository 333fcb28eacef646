// The Section tool: the range a plane moves in, the slider and step
// arithmetic, and the cut of the shown model as the frames draw it.
#include "app/section_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/solid_table.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

// Follows a section plane from its allowed range, through slider positions and steps, to the cut
// it makes in a real solid. The arithmetic tests pass plain values and need no scene; the last one
// fills a Scene with a unit cube, sets sections on it and measures the resulting cut. This box has
// a different extent on each axis, so a mixed-up axis shows.
SceneBounds boxBounds() {
    SceneBounds b;
    b.min = {-1, 2, 10};
    b.max = {3, 4, 22};
    b.centre = {1, 3, 16};
    return b;
}

TEST(SectionTool, rangesSpanTheSceneAlongTheirAxisOrAboutItsCentre) {
    struct Row {
        SectionMode mode;
        double lo, hi;
    };
    // Half the box's diagonal, from half extents 2, 1 and 6: the square root of 41, about 6.4.
    // Corners lie this far from the centre, so a plane turned any way can sweep the whole box.
    const double radius = std::sqrt(2.0 * 2.0 + 1.0 * 1.0 + 6.0 * 6.0);
    const Row rows[] = {{SectionMode::x, -1, 3},
                        {SectionMode::y, 2, 4},
                        {SectionMode::z, 10, 22},
                        {SectionMode::facing, -radius, radius},
                        {SectionMode::off, 0, 0}};
    for (const Row& row : rows) {
        const SectionRange r = sectionRange(row.mode, boxBounds());
        EXPECT_DOUBLE_EQ(r.lo, row.lo);
        EXPECT_DOUBLE_EQ(r.hi, row.hi);
    }
}

TEST(SectionTool, sliderAndStepsStayWithinTheRange) {
    const SectionRange r{10, 22};
    EXPECT_DOUBLE_EQ(sectionAtOfSlider(r, 0), 10);
    EXPECT_DOUBLE_EQ(sectionAtOfSlider(r, kSectionSliderSteps), 22);
    // Exact only while kSectionSliderSteps is even, since the halving is integer division.
    EXPECT_DOUBLE_EQ(sectionAtOfSlider(r, kSectionSliderSteps / 2), 16);
    EXPECT_DOUBLE_EQ(sectionAtOfSlider(r, -5), 10);
    EXPECT_EQ(sliderOfSectionAt(r, 16), kSectionSliderSteps / 2);
    EXPECT_EQ(sliderOfSectionAt(r, 100), kSectionSliderSteps);
    EXPECT_EQ(sliderOfSectionAt({5, 5}, 5), 0);  // a flat scene has one place

    SectionView s{SectionMode::z, 21.9, false};
    // One step is a hundredth of the range, here 0.12, so 21.9 + 0.12 = 22.02 is held at 22.
    EXPECT_DOUBLE_EQ(movedSection(s, r, 1).at, 22);
    EXPECT_NEAR(movedSection(s, r, -3).at, 21.9 - 0.36, 1e-12);
    EXPECT_DOUBLE_EQ(movedSection(s, r, -1000).at, 10);
    EXPECT_EQ(movedSection(s, r, 1).mode, SectionMode::z);
}

TEST(SectionTool, theShownModelIsCutWhereTheFramesCutIt) {
    Scene scene;
    {
        // The table and view are filled under the scene's mutex, and the inner block releases it
        // before the calls below.
        const std::lock_guard lock(scene.mutex);
        handOverSolids(scene.table, scene.view, 0,
                       {std::make_shared<const Solid>(testing::cube().solid())});  // 0..1 each way
        scene.view.sceneBounds.centre = {0.5f, 0.5f, 0.5f};
    }
    EXPECT_FALSE(cutOfShownModel(scene));  // no section yet
    // Cleared so that the count below comes from setSceneSection alone.
    scene.pendingRedraws = 0;
    setSceneSection(scene, {SectionMode::y, 0.25, false});
    EXPECT_EQ(sceneSection(scene).mode, SectionMode::y);
    EXPECT_EQ(scene.pendingRedraws.load(), 1) << "a running pass may give up for the new place";
    const std::optional<Section> cut = cutOfShownModel(scene);
    ASSERT_TRUE(cut);
    EXPECT_NEAR(cut->area, 1.0, 1e-12);
    EXPECT_NEAR(cut->perimeter, 4.0, 1e-12);
    // Facing the viewer from the top view, through the centre: across z.
    setSceneSection(scene, {SectionMode::facing, 0, false});
    const std::optional<Section> facing = cutOfShownModel(scene);
    ASSERT_TRUE(facing);
    // The absolute value accepts a normal pointing towards or away from the viewer.
    EXPECT_NEAR(std::abs(facing->plane.normal[2]), 1.0, 1e-6);
    EXPECT_NEAR(facing->area, 1.0, 1e-6);
}

}  // namespace
}  // namespace prismet
