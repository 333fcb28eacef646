// Sections through the library: the figures of a cut with answers known by
// hand, the words that name a plane, and what a section leaves of a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "prismet/prismet.h"

namespace prismet {
namespace {

// A closed prism of `sides` around the z axis, radius r, from z 0 to h, its
// triangles facing out: a cylinder as a mesh draws it.
Model prism(int sides, double r, float h) {
    std::vector<float> xyz;
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i < sides; ++i) {
        const double t = 2 * std::numbers::pi * i / sides;
        const auto x = static_cast<float>(r * std::cos(t));
        const auto y = static_cast<float>(r * std::sin(t));
        xyz.insert(xyz.end(), {x, y, 0, x, y, h});
    }
    const auto bottom = static_cast<std::uint32_t>(2 * sides);
    xyz.insert(xyz.end(), {0, 0, 0, 0, 0, h});
    for (int i = 0; i < sides; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % sides));
        triangles.insert(triangles.end(),
                         {a, b, b + 1, a, b + 1, a + 1, bottom, b, a, bottom + 1, a + 1, b + 1});
    }
    ArrayModel made = modelFromArrays(xyz, triangles);
    EXPECT_EQ(made.problem, ArrayProblem::none) << made.message;
    return made.model;
}

TEST(ApiSection, aCylinderCutsToItsPolygonAnywhereAlongItsAxis) {
    const int sides = 48;
    const Model cylinder = prism(sides, 3.0, 10.0f);
    const double area = sides / 2.0 * 9.0 * std::sin(2 * std::numbers::pi / sides);
    for (const double at : {0.5, 5.0, 9.75}) {
        const std::optional<SectionFacts> facts = measureSection(cylinder, {"z", at, false});
        ASSERT_TRUE(facts);
        EXPECT_TRUE(facts->closed);
        EXPECT_EQ(facts->loops, 1);
        EXPECT_NEAR(facts->area / area, 1.0, 1e-6) << at;
        EXPECT_NEAR(facts->perimeter / (2.0 * sides * 3.0 * std::sin(std::numbers::pi / sides)), 1.0, 1e-6);
    }
    // Lengthwise through the axis: a rectangle 2r wide and h high.
    const std::optional<SectionFacts> lengthwise = measureSection(cylinder, {"y", 0, false});
    ASSERT_TRUE(lengthwise);
    EXPECT_NEAR(lengthwise->area, 6.0 * 10.0, 1e-5);
    // A plane that misses, and one facing a viewer the library does not have.
    EXPECT_EQ(measureSection(cylinder, {"z", 11, false})->loops, 0);
    EXPECT_FALSE(measureSection(cylinder, {"view", 0, false}));
}

TEST(ApiSection, sectionWordsAreAnAxisAndAFiniteNumber) {
    struct Row {
        const char* text;
        bool ok;
        const char* axis;
        double at;
    };
    const Row rows[] = {
        {"z=12.5", true, "z", 12.5}, {"x=-3", true, "x", -3}, {"view=0.25", true, "view", 0.25},
        {"y=1e3", true, "y", 1000},  {"z=", false, "", 0},    {"=4", false, "", 0},
        {"w=4", false, "", 0},       {"z=4mm", false, "", 0}, {"z=nan", false, "", 0},
        {"z=inf", false, "", 0},     {"z 4", false, "", 0},   {"Z=4", false, "", 0}};
    for (const Row& row : rows) {
        SectionOptions parsed{"x", 7, true};
        EXPECT_EQ(parseSection(row.text, parsed), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(parsed.axis, row.axis);
            EXPECT_EQ(parsed.at, row.at);
        } else {
            EXPECT_EQ(parsed.axis, "x") << "unchanged on a refusal";
            EXPECT_EQ(parsed.at, 7);
        }
    }
}

SceneOptions cylinderScene(std::optional<SectionOptions> section) {
    SceneOptions o;
    o.models = {prism(32, 3.0, 10.0f)};
    o.view = "front";
    o.axes = "off";
    o.width = 200;
    o.height = 200;
    o.section = std::move(section);
    return o;
}

int pixelsOf(const Image& image, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        if (image.pixels[i] == r && image.pixels[i + 1] == g && image.pixels[i + 2] == b) ++count;
    }
    return count;
}

TEST(ApiSection, aPlaneBesideTheModelLeavesAllOrNothingOfIt) {
    const Image whole = renderImage(cylinderScene(std::nullopt)).image;
    ASSERT_FALSE(whole.pixels.empty());
    // Above it, keeping the part below: the whole model, no outline.
    EXPECT_EQ(renderImage(cylinderScene(SectionOptions{"z", 10.5, false})).image.pixels, whole.pixels);
    // Keeping the part above a plane above it: the background alone.
    const Image empty = renderImage(cylinderScene(SectionOptions{"z", 10.5, true})).image;
    EXPECT_EQ(pixelsOf(empty, 100, 100, 100), 200 * 200);
}

TEST(ApiSection, theCutIsOutlinedAcrossTheModelAndThePartAboveIsLeftOut) {
    const Image whole = renderImage(cylinderScene(std::nullopt)).image;
    const Image cut = renderImage(cylinderScene(SectionOptions{"z", 5, false})).image;
    // Seen from the front, the plane is an edge-on line across the middle:
    // the outline's colour on that row, the background above it.
    EXPECT_GT(pixelsOf(cut, 0xFF, 0x7A, 0x1A), 20);
    EXPECT_EQ(pixelsOf(whole, 0xFF, 0x7A, 0x1A), 0);
    const int grey = 100;  // the default background
    EXPECT_GT(pixelsOf(cut, grey, grey, grey), pixelsOf(whole, grey, grey, grey) + 1000);
}

TEST(ApiSection, aClosedModelsCutIsFilledAndNotMarkedAsAFault) {
    SceneOptions o = cylinderScene(SectionOptions{"z", 5, false});
    o.view = "top";
    const Image cut = renderImage(o).image;
    // Looking down into the part below the plane: the middle is the cut.
    const std::size_t middle = (100 * 200 + 100) * 3;
    EXPECT_EQ(cut.pixels[middle], 0x4E);
    EXPECT_EQ(cut.pixels[middle + 1], 0x79);
    EXPECT_EQ(cut.pixels[middle + 2], 0xB8);
    // The rim the cut opens is no open edge of the model: no red marks.
    o.problems = true;
    const Image marked = renderImage(o).image;
    EXPECT_EQ(pixelsOf(marked, 0xFF, 0x20, 0x20), 0);
    EXPECT_GT(pixelsOf(marked, 0x4E, 0x79, 0xB8), 1000);
}

TEST(ApiSection, anOpenModelsCutIsNotFilled) {
    // The cylinder without its top disk: the cut is a loop, but the part
    // below opens upward, so no cut face is drawn.
    SceneOptions o = cylinderScene(SectionOptions{"z", 5, false});
    o.view = "top";
    std::vector<float> xyz;
    std::vector<std::uint32_t> triangles;
    const int sides = 32;
    for (int i = 0; i < sides; ++i) {
        const double t = 2 * std::numbers::pi * i / sides;
        const auto x = static_cast<float>(3 * std::cos(t));
        const auto y = static_cast<float>(3 * std::sin(t));
        xyz.insert(xyz.end(), {x, y, 0, x, y, 10});
    }
    for (int i = 0; i < sides; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % sides));
        triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    o.models = {modelFromArrays(xyz, triangles).model};
    const Image cut = renderImage(o).image;
    EXPECT_EQ(pixelsOf(cut, 0x4E, 0x79, 0xB8), 0);
    EXPECT_GT(pixelsOf(cut, 0xFF, 0x7A, 0x1A), 50);  // the outline still shows
}

}  // namespace
}  // namespace prismet
