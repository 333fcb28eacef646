// Standard views: their angles and the directions they show for either up
// axis, and Turn over.
#include "scene/standard_views.h"

#include <gtest/gtest.h>

#include "tests/scene/scene_fixture.h"

namespace prismet {
namespace {

using StandardViewTest = test::SceneTest;

// One expected view: its two lookup keys, the angles that applying it must leave, and the model
// directions that must then point right, up and toward the viewer. The scrolled flag inside the
// angles is never compared with the table.
struct Shown {
    const char* name;
    int command;
    ViewAngles angles;
    Vec3f right, up, toward;  // model directions that end up pointing there
};

// Top is the neutral row: 180 is taken off turn and tilt, so 180, 180, 0 means no rotation and the
// model's x, y and z show right, up and toward the viewer. The izo directions are rounded to three
// decimals, hence the 2e-3 tolerance below.
const Shown kShown[] = {
    {"top", 311, {180, 180, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"bottom", 312, {180, 0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    {"front", 313, {180, 90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {"back", 314, {0, 90, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {"left", 315, {270, 90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
    {"right", 316, {90, 90, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {"izo",
     317,
     {240, 120, 30, 0},
     {0.433f, -0.9f, -0.058f},
     {0.25f, 0.058f, 0.967f},
     {-0.866f, -0.433f, 0.25f}},
    {"izo1",
     318,
     {30, 30, 60, 0},
     {-0.433f, 0.875f, -0.217f},
     {-0.75f, -0.217f, 0.625f},
     {0.5f, 0.433f, 0.75f}},
    {"izo2",
     319,
     {120, 45, 45, 0},
     {0.354f, 0.933f, -0.067f},
     {0.354f, -0.067f, 0.933f},
     {0.866f, -0.354f, -0.354f}},
};

// With y up, as the z-up views show a model whose +y was turned onto +z.
const Shown kShownYUp[] = {
    {"top", 311, {180, 270, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {"bottom", 312, {180, 90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {"front", 313, {180, 180, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"back", 314, {0, 180, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {"left", 315, {270, 180, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    {"right", 316, {90, 180, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    {"izo",
     317,
     {240, 210, 30, 0},
     {0.433f, -0.058f, 0.9f},
     {0.25f, 0.967f, -0.058f},
     {-0.866f, 0.25f, 0.433f}},
    {"izo1",
     318,
     {30, 120, 60, 0},
     {-0.433f, -0.217f, -0.875f},
     {-0.75f, 0.625f, 0.217f},
     {0.5f, 0.75f, -0.433f}},
    {"izo2",
     319,
     {120, 135, 45, 0},
     {0.354f, -0.067f, -0.933f},
     {0.354f, 0.933f, 0.067f},
     {0.866f, -0.354f, 0.354f}},
};

TEST_F(StandardViewTest, eachViewSetsItsAnglesAndShowsItsDirections) {
    for (const Shown& s : kShown) {
        const StandardView* byName = standardViewByName(s.name);
        ASSERT_NE(nullptr, byName) << s.name;
        // Compares addresses, so both lookups must lead to the same entry and not to equal copies.
        EXPECT_EQ(byName, standardViewByCommand(s.command)) << s.name;

        // No row has these start angles, so one left unset would show up. The flag must still be 1
        // afterwards, although the rows hold 0.
        ViewAngles angles{1, 2, 3, 1};
        applyStandardView(*byName, angles);
        EXPECT_EQ(s.angles.turnAngle, angles.turnAngle) << s.name;
        EXPECT_EQ(s.angles.tiltAngle, angles.tiltAngle) << s.name;
        EXPECT_EQ(s.angles.rollAngle, angles.rollAngle) << s.name;
        EXPECT_EQ(1, angles.scrolledFlag) << s.name;

        // The columns of the rotation are the model directions shown right,
        // up and toward the viewer.
        setRotationFromViewAngles(transform.rotation, angles);
        rebuild(false);
        const auto& m = transform.screen.m;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(s.right[i], m[i][0], 2e-3) << s.name;
            EXPECT_NEAR(s.up[i], m[i][1], 2e-3) << s.name;
            EXPECT_NEAR(s.toward[i], m[i][2], 2e-3) << s.name;
        }
    }
    EXPECT_EQ(nullptr, standardViewByName("side"));
    EXPECT_EQ(nullptr, standardViewByCommand(320));
}

TEST_F(StandardViewTest, eachYUpViewSetsItsAnglesAndShowsItsDirections) {
    for (const Shown& s : kShownYUp) {
        const StandardView* shown = standardViewByCommand(s.command);
        ASSERT_NE(nullptr, shown) << s.name;
        EXPECT_EQ(s.name, shown->name);

        ViewAngles angles{1, 2, 3, 1};
        applyStandardView(*shown, angles, UpAxis::y);
        EXPECT_EQ(s.angles.turnAngle, angles.turnAngle) << s.name;
        EXPECT_EQ(s.angles.tiltAngle, angles.tiltAngle) << s.name;
        EXPECT_EQ(s.angles.rollAngle, angles.rollAngle) << s.name;
        EXPECT_EQ(1, angles.scrolledFlag) << s.name;

        setRotationFromViewAngles(transform.rotation, angles);
        rebuild(false);
        const auto& m = transform.screen.m;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(s.right[i], m[i][0], 2e-3) << s.name;
            EXPECT_NEAR(s.up[i], m[i][1], 2e-3) << s.name;
            EXPECT_NEAR(s.toward[i], m[i][2], 2e-3) << s.name;
        }
    }
}

// Turn over from a y-up view draws the model as Turn over from the z-up view
// draws it turned with +y onto +z: rotation rows x, y, z of the y-up view are
// rows x, z and -y of the z-up one.
TEST_F(StandardViewTest, turnOverOfAYUpViewTurnsOverTheTurnedModel) {
    const auto turnedOver = [this](const StandardView& v, UpAxis up) {
        ViewAngles angles;
        applyStandardView(v, angles, up);
        turnOver(angles);
        setRotationFromViewAngles(transform.rotation, angles);
        rebuild(false);
        return transform.screen.m;
    };
    for (const StandardView& v : kStandardViews) {
        const auto z = turnedOver(v, UpAxis::z);
        const auto y = turnedOver(v, UpAxis::y);
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(z[0][j], y[0][j], 1e-4) << v.name;
            EXPECT_NEAR(z[2][j], y[1][j], 1e-4) << v.name;
            EXPECT_NEAR(-z[1][j], y[2][j], 1e-4) << v.name;
        }
    }
}

TEST_F(StandardViewTest, turnOverFlipsTheTurnAngleOnly) {
    ViewAngles a{180, 90, 30, 0};
    turnOver(a);
    EXPECT_EQ(0, a.turnAngle);
    EXPECT_EQ(90, a.tiltAngle);
    EXPECT_EQ(30, a.rollAngle);
    turnOver(a);
    EXPECT_EQ(180, a.turnAngle);

    // 270 plus a half turn is 450, which must come back as 90.
    ViewAngles b{270, 180, 0, 0};
    turnOver(b);
    EXPECT_EQ(90, b.turnAngle);

    // From Top the model is seen from below, mirrored in x.
    ViewAngles top{180, 180, 0, 0};
    // Turn goes from 180 to 0, which is -180 degrees about y: x and z change sign and y stays.
    turnOver(top);
    setRotationFromViewAngles(transform.rotation, top);
    rebuild(false);
    EXPECT_NEAR(-1.0f, transform.screen.m[0][0], 1e-5f);
    EXPECT_NEAR(-1.0f, transform.screen.m[2][2], 1e-5f);
}

}  // namespace
}  // namespace prismet
