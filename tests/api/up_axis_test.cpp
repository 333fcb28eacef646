// The y-up views: a model drawn with y up is, pixel for pixel, the same model
// turned by hand (+y onto +z) drawn with z up; thumbnails follow the axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prismet/prismet.h"
#include "tests/api/api_test_support.h"

namespace prismet {
namespace {

using testing::samePixels;

// The model with each vertex (x, y, z) moved to (x, -z, y): its +y points
// where +z did.
Model turnedYOntoZ(const Model& model) {
    std::vector<float> xyz;
    for (const auto& v : model.vertices()) {
        xyz.push_back(v[0]);
        xyz.push_back(-v[2]);
        xyz.push_back(v[1]);
    }
    const std::vector<std::uint32_t> triangles = model.triangleIndices();
    ArrayModel made = modelFromArrays(xyz, triangles);
    EXPECT_EQ(made.problem, ArrayProblem::none) << made.message;
    return made.model;
}

// A block 4 x 2 x 1 and a tower 1 x 1 x 3 beside one corner: no turn of the
// axes maps it onto itself. Every facet faces along an axis, so its normal
// is one of the table's directions either way round; a curved model's
// normals fall on other directions of the table (laid out in rings about
// z) once turned, and its shading differs by a level here and there.
Model block() {
    std::vector<float> xyz;
    std::vector<std::uint32_t> triangles;
    const auto box = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
        const auto first = static_cast<std::uint32_t>(xyz.size() / 3);
        for (int i = 0; i < 8; ++i) {
            xyz.push_back((i & 1) != 0 ? x1 : x0);
            xyz.push_back((i & 2) != 0 ? y1 : y0);
            xyz.push_back((i & 4) != 0 ? z1 : z0);
        }
        // Corner i is (x, y, z) high where bits 0, 1, 2 are set; each quad
        // counter-clockwise seen from outside.
        const std::uint32_t quads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                           {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        for (const auto& q : quads) {
            for (const std::uint32_t corner : {q[0], q[1], q[2], q[0], q[2], q[3]})
                triangles.push_back(first + corner);
        }
    };
    box(0, 0, 0, 40, 20, 10);
    box(0, 25, 0, 10, 35, 30);
    ArrayModel made = modelFromArrays(xyz, triangles);
    EXPECT_EQ(made.problem, ArrayProblem::none) << made.message;
    return made.model;
}

class YUpViews : public ::testing::TestWithParam<const char*> {};

TEST_P(YUpViews, drawTheModelTurnedByHand) {
    const Model model = block();
    SceneOptions yUp;
    yUp.models = {model};
    yUp.view = std::string(GetParam());
    yUp.up = std::string(1, 'y');
    yUp.axes = "off";  // the arrows are the model's own axes, drawn where each view puts them
    yUp.width = 320;
    yUp.height = 240;
    SceneOptions zUp = yUp;
    zUp.up.clear();
    zUp.models = {turnedYOntoZ(model)};
    const RenderResult y = renderImage(yUp);
    const RenderResult z = renderImage(zUp);
    ASSERT_FALSE(y.problem) << y.problem.message;
    ASSERT_FALSE(z.problem) << z.problem.message;
    EXPECT_TRUE(samePixels(y.image, z.image));
    // And the axis matters: the same model with z up is another picture.
    SceneOptions plain = yUp;
    plain.up = "z";
    EXPECT_FALSE(samePixels(renderImage(plain).image, y.image));
}

INSTANTIATE_TEST_SUITE_P(Api, YUpViews,
                         ::testing::Values("top", "bottom", "front", "back", "left", "right", "iso", "iso1",
                                           "iso2"));

TEST(ApiUpAxis, onlyZAndYAreAxes) {
    struct Word {
        std::string up;
        bool fine;
    };
    const Word words[] = {{"z", true}, {"y", true}, {"", true}, {"x", false}, {"Y", false}, {"zy", false}};
    for (const Word& w : words) {
        SceneOptions options;
        options.up = w.up;
        const SceneProblem problem = checkSceneOptions(options);
        if (w.fine) {
            EXPECT_FALSE(problem) << w.up << ": " << problem.message;
        } else {
            EXPECT_EQ(problem.field, SceneField::up) << w.up;
            EXPECT_EQ(problem.message, "up takes z or y, not '" + w.up + "'");
        }
    }
}

TEST(ApiUpAxis, thumbnailsFollowTheAxis) {
    const Model model = block();
    const ThumbnailResult y = makeThumbnail({model}, 96, 1, "y");
    const ThumbnailResult z = makeThumbnail({turnedYOntoZ(model)}, 96, 1);
    ASSERT_FALSE(y.image.empty());
    EXPECT_TRUE(samePixels(y.image, z.image));
    EXPECT_EQ(makeThumbnail({model}, 96, 1, "x").problem.field, SceneField::up);
}

}  // namespace
}  // namespace prismet
