// Light direction and per-direction shading: levels, colours, back faces and
// directions on the silhouette.
#include "scene/shade_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/scene/scene_fixture.h"

namespace prismet {
namespace {

using ShadeTest = test::SceneTest;

// Scales (x, y, z) to length 1. The vector must not be zero: 0 / 0 would make every component NaN.
Vec3f unit(float x, float y, float z) {
    const float n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}

// The expected upper-right values are (3, 3, 4) divided by its length, the square root of 34.
TEST_F(ShadeTest, lightDirectionsAreUnitVectorsOfTheirPositions) {
    const Vec3f upperRight = lightVectorFor(kLightUpperRight);
    EXPECT_NEAR(0.5145f, upperRight[0], 1e-4f);
    EXPECT_NEAR(0.5145f, upperRight[1], 1e-4f);
    EXPECT_NEAR(0.6860f, upperRight[2], 1e-4f);
    EXPECT_EQ((Vec3f{0, 0, 1}), lightVectorFor(kLightCentre));

    for (const LightPosition& p : kLightPositions) {
        // The low four bits of a code are its column and the bits above them its row, so 0x12
        // would be row 1, column 2 and command 331 + 3 + 2 = 336.
        const int column = p.code & 0x0F;
        const int row = p.code >> 4;
        EXPECT_EQ(331 + 3 * row + column, p.command) << p.name;
        // Comparing addresses requires each lookup to return this very table entry, so two entries
        // sharing a name or a command would fail here.
        EXPECT_EQ(&p, lightPositionByName(p.name));
        EXPECT_EQ(&p, lightPositionByCommand(p.command));
        const Vec3f v = lightVectorFor(p.code);
        EXPECT_NEAR(1.0f, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1e-6f) << p.name;
        EXPECT_EQ(column == 0, v[0] > 0) << p.name;  // column 0 lights from the right
        EXPECT_EQ(row == 0, v[1] > 0) << p.name;     // row 0 lights from above
    }
    light = lightVectorFor(kLightCentre);
    EXPECT_EQ((Vec3f{0, 0, 1}), light);
}

// With brightness 216, the plain levels of normals turned to the light fit 14 + 216 * d, where d
// is the cosine between normal and light: 230 at d = 1, 162 at d = 0.686 and 14 at d = 0. Enhanced
// levels may pass 255; the cap comes when a colour is made.
TEST_F(ShadeTest, levelsUnderTheLight) {
    const struct {
        const char* what;
        int light;
        bool enhanced;
        Vec3f n;
        int level;
    } cases[] = {
        {"centre, facing", kLightCentre, false, {0, 0, 1}, 230},
        {"centre, facing, enhanced", kLightCentre, true, {0, 0, 1}, 360},
        {"upper right, facing", kLightUpperRight, false, {0, 0, 1}, 162},
        {"upper right, facing, enhanced", kLightUpperRight, true, {0, 0, 1}, 191},
        {"light from behind, d = -0.443", kLightUpperRight, false, unit(-0.8f, -0.5f, 0.33f), 9},
        {"light straight from behind", kLightCentre, false, {0, 0, -1}, 2},
        {"grazing light takes the front branch", kLightCentre, false, {1, 0, 0}, 14},
    };
    for (const auto& c : cases) {
        light = lightVectorFor(c.light);
        EXPECT_EQ(c.level, shadeIntensity(c.n, 216, c.enhanced, light)) << c.what;
    }
}

struct ColourCase {
    const char* what;
    int light;
    // Only the bit of value 2 is read, and it switches the enhanced light on; 1 and 3 differ in
    // nothing else.
    int surfacePainting;
    int slot;
    int facing;    // colour of the direction that turns to (0, 0, 1)
    int opposite;  // colour of its opposite
};

// Level 230 is 0xE6, repeated in three channels for white and kept in the top one for red. Level
// 360 is capped at 0xFF. The opposite direction holds the bitwise complement, so ~0xE6E6E6 is
// 0xFF191919.
TEST_F(ShadeTest, colourRowsOfThePoleAndItsOpposite) {
    const ColourCase cases[] = {
        {"white", kLightCentre, 1, 3, 0xE6E6E6, static_cast<int>(0xFF191919)},
        {"red", kLightCentre, 1, 0, 0xE60000, static_cast<int>(0xFF19FFFF)},
        {"white saturated", kLightCentre, 3, 3, 0xFFFFFF, static_cast<int>(0xFF000000)},
        {"white, upper right", kLightUpperRight, 1, 3, 0xA2A2A2, static_cast<int>(0xFF5D5D5D)},
        {"white, upper right, enhanced", kLightUpperRight, 3, 3, 0xBFBFBF, static_cast<int>(0xFF404040)},
    };
    setAngles(0, 0, 0);
    const int pole = normalIndexOf({0, 0, 1});
    for (const ColourCase& c : cases) {
        light = lightVectorFor(c.light);
        options.enhancedLight = (c.surfacePainting & 2) != 0;
        // The rows are read from the table, so they must be rebuilt after each change of light or
        // options.
        rebuild(false);
        EXPECT_EQ(c.facing, shades.at(c.slot, pole)) << c.what;
        EXPECT_EQ(c.opposite, shades.at(c.slot, oppositeOf(pole))) << c.what;
    }
}

// The sign of an entry tells whether the direction faces the viewer, not the light: z is positive
// here, so level 9 stays a plain colour although the light comes from behind.
TEST_F(ShadeTest, lightFromBehindOnAFacingTableDirection) {
    setAngles(0, 0, 0);
    rebuild(false);
    EXPECT_EQ(0x090909, shades.at(3, normalIndexOf(unit(-0.8f, -0.5f, 0.33f))));
}

TEST_F(ShadeTest, silhouettePairLowerIndexDrawnBlackOtherNotDrawn) {
    setAngles(0, 0, 0);  // the equator lies exactly on the silhouette
    rebuild(false);
    // The expectations below hold for this pair only if 0 and 64 are opposites.
    ASSERT_EQ(0, oppositeOf(64));
    for (int k = 0; k < kShadedSlotCount; ++k) {
        EXPECT_EQ(0, shades.at(k, 0)) << k;
        EXPECT_EQ(-1, shades.at(k, 64)) << k;
    }
}

TEST_F(ShadeTest, everyDirectionIsColouredOrMarkedAndUpperSlotsStay) {
    setAngles(0.7, -2.1, 1.3);
    // Slot 9 is filled with a marker value before the rebuild, which must write the shaded slots
    // alone.
    for (int i = 0; i < directionCount(); ++i) shades.set(9, i, 12345);
    rebuild(false);
    for (int i = 0; i < directionCount(); ++i) {
        const bool facing = rotateNormal(transform.rotation, normalTable().directions[i]).facing;
        const bool oppositeFacing =
            rotateNormal(transform.rotation, normalTable().directions[oppositeOf(i)]).facing;
        for (int k = 0; k < kShadedSlotCount; ++k) {
            const int s = shades.at(k, i);
            // A pair with neither side facing lies on the silhouette and is not checked in this
            // loop.
            if (facing) {
                EXPECT_GE(s, 0);
                EXPECT_LE(s, 0xFFFFFF);
            } else if (oppositeFacing) {
                // A back face: negative, the complement of its front.
                EXPECT_EQ(~shades.at(k, oppositeOf(i)), s);
                // The complement is negative even for a black front, since ~0 is -1.
                EXPECT_LT(s, 0);
            }
        }
        ASSERT_EQ(12345, shades.at(9, i));
    }
}

TEST_F(ShadeTest, outOfRangeLampBrightnessSaturatesWithoutOverflow) {
    light = lightVectorFor(kLightCentre);
    // The level stops at 65025, which is 255 * 255, and a negative brightness gives 0 instead of a
    // negative level that would read as a back face.
    EXPECT_EQ(65025, shadeIntensity({0, 0, 1}, std::numeric_limits<int>::max(), true, light));
    EXPECT_EQ(0, shadeIntensity({0, 0, 1}, -1000, false, light));
    setAngles(0, 0, 0);
    options.lampBrightness = std::numeric_limits<int>::max();
    rebuild(false);
    const int pole = normalIndexOf({0, 0, 1});
    EXPECT_EQ(0xFF0000, shades.at(0, pole));  // red stays red: no carry into green
    EXPECT_EQ(0xFFFFFF, shades.at(3, pole));
}

}  // namespace
}  // namespace prismet
