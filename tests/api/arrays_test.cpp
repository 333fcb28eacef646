// Models made from arrays: every fault the check refuses, and a model that is
// the mesh a file of the same vertices and triangles gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "prismet/prismet.h"
#include "tests/api/api_test_support.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

// Feeds modelFromArrays coordinate and index arrays that it must refuse, and arrays that it must
// accept. A parameterized suite compares the fault code and the whole message of each refusal. The
// other tests look at the counts, bounds, corner indices and measured facts of accepted arrays,
// then write the same tetrahedron to a text file, load it and compare both the rendered pictures
// and the surface area. The tetrahedron constants are shared, so expected numbers in several tests
// change with them.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The unit square's corners and a fourth vertex above them: a tetrahedron.
const std::vector<float> kTetraVertices = {0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 10};
// The corners run so that each edge is walked once in each direction: 2-1 in the first triangle,
// 1-2 in the third. That makes the surface closed with normals pointing outward; reversing one
// triangle would upset the facts expected below.
const std::vector<std::uint32_t> kTetraTriangles = {0, 2, 1, 0, 1, 3, 1, 2, 3, 0, 3, 2};

// One refused input and its complete expected answer. The message is compared as a whole, so a
// change of wording, or of singular and plural, has to be made here too.
struct RefusalCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold
    // letters, digits or underscores.
    const char* name;
    std::vector<float> xyz;
    std::vector<std::uint32_t> triangles;
    ArrayProblem problem;
    std::string message;
};

class ArrayRefusals : public ::testing::TestWithParam<RefusalCase> {};

// A refusal is a matter of three results that must agree: the code for programs, the text for
// people, and a model left empty rather than partly filled.
TEST_P(ArrayRefusals, nameTheFault) {
    const RefusalCase& c = GetParam();
    const ArrayModel made = modelFromArrays(c.xyz, c.triangles);
    EXPECT_EQ(made.problem, c.problem);
    EXPECT_EQ(made.message, c.message);
    EXPECT_TRUE(made.model.empty());
}

// Messages count vertices and triangles from 0. In "notANumber" the NaN is number 4 of the array,
// and 4 / 3 = 1 gives vertex 1. In "indexPastTheEnd" four vertices allow indices 0 to 3, so the 4
// in the second triangle is one too many. The last two rows each hold two faults and fix the
// order: lengths first, then finite coordinates, then the index range.
INSTANTIATE_TEST_SUITE_P(
    Api, ArrayRefusals,
    ::testing::Values(RefusalCase{"vertexArrayLength",
                                  {0, 0, 0, 1},
                                  {},
                                  ArrayProblem::vertexArrayLength,
                                  "the vertex array holds 4 numbers, not three (x, y, z) for each vertex"},
                      RefusalCase{"triangleArrayLength",
                                  kTetraVertices,
                                  {0, 1, 2, 3},
                                  ArrayProblem::triangleArrayLength,
                                  "the triangle array holds 4 indices, not three for each triangle"},
                      RefusalCase{"notANumber",
                                  {0, 0, 0, 1, kNan, 0},
                                  {},
                                  ArrayProblem::notFinite,
                                  "vertex 1 has a coordinate that is not a number"},
                      RefusalCase{"infinite",
                                  {0, 0, 0, 1, 0, 0, 0, 0, -kInfinity},
                                  {},
                                  ArrayProblem::notFinite,
                                  "vertex 2 has an infinite coordinate"},
                      RefusalCase{
                          "indexPastTheEnd",
                          kTetraVertices,
                          {0, 1, 2, 0, 1, 4},
                          ArrayProblem::indexOutOfRange,
                          "triangle 1 names vertex 4, but there are only 4 vertices (counted from 0)"},
                      RefusalCase{"indexOfOneVertex",
                                  {0, 0, 0},
                                  {0, 0, 1},
                                  ArrayProblem::indexOutOfRange,
                                  "triangle 0 names vertex 1, but there is only 1 vertex (counted from 0)"},
                      RefusalCase{"indexWithoutVertices",
                                  {},
                                  {0, 0, 0},
                                  ArrayProblem::indexOutOfRange,
                                  "triangle 0 names vertex 0, but there are no vertices"},
                      // The first fault in the order of the checks is the answer.
                      RefusalCase{"numbersBeforeIndices",
                                  {kNan, 0, 0},
                                  {0, 0, 7},
                                  ArrayProblem::notFinite,
                                  "vertex 0 has a coordinate that is not a number"},
                      RefusalCase{"lengthsBeforeNumbers",
                                  {kNan, 0, 0},
                                  {0, 0},
                                  ArrayProblem::triangleArrayLength,
                                  "the triangle array holds 2 indices, not three for each triangle"}),
    [](const auto& row) { return std::string(row.param.name); });

// A corner holds a whole vertex index: more than 2^24 vertices, the most an
// index beside the facet flags once addressed, are taken.
TEST(ApiArrays, moreVerticesThanTwoToTheTwentyFourAreTaken) {
    // This is 16777217 vertices, so the last index is 2^24 itself, the smallest number that no
    // longer fits in 24 bits. The coordinates alone take about 200 MB.
    const std::size_t count = (std::size_t{1} << 24) + 1;
    std::vector<float> xyz(count * 3, 0.0f);
    // The z of the last vertex is the one coordinate that is not zero. The upper bound can reach 2
    // only if the vertex past the old limit was really read.
    xyz[count * 3 - 1] = 2.0f;
    const std::vector<std::uint32_t> triangles{0, static_cast<std::uint32_t>(count - 1), 1};
    const ArrayModel made = modelFromArrays(xyz, triangles);
    ASSERT_EQ(made.problem, ArrayProblem::none) << made.message;
    EXPECT_EQ(made.model.vertexCount(), static_cast<int>(count));
    // An index cut to 24 bits would come back as 0 here instead of 16777216.
    EXPECT_EQ(made.model.triangleIndices()[1], count - 1);
    EXPECT_EQ(made.model.boundsMax()[2], 2.0f);
}

// Compares what went in with what the model reports, then measures it. No file is involved, so the
// path stays empty.
TEST(ApiArrays, keepsTheArraysAndMeasuresThem) {
    const ArrayModel made = modelFromArrays(kTetraVertices, kTetraTriangles);
    ASSERT_EQ(made.problem, ArrayProblem::none) << made.message;
    const Model& model = made.model;
    EXPECT_EQ(model.vertexCount(), 4);
    EXPECT_EQ(model.facetCount(), 4);
    EXPECT_EQ(model.triangleIndices(), kTetraTriangles);
    ASSERT_EQ(model.vertices().size(), 4u);
    EXPECT_EQ(model.vertices()[3], (std::array<float, 3>{0, 0, 10}));
    EXPECT_EQ(model.boundsMin(), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(model.boundsMax(), (std::array<float, 3>{10, 10, 10}));
    EXPECT_EQ(model.path(), "");

    const ModelFacts facts = measureModel(model);
    EXPECT_TRUE(facts.closed);
    // Four triangles have 12 sides, and in a closed surface two triangles share each edge, which
    // leaves 6.
    EXPECT_EQ(facts.edges, 6);
    // Three edges of length 10 meet at right angles in vertex 0, so the volume is 10 * 10 * 10 /
    // 6, about 166.67. The comparison allows for rounding in the last digits.
    EXPECT_DOUBLE_EQ(facts.volume, 1000.0 / 6);
}

// The indices read in place with the stated stride are the copied ones, for
// a model from arrays and one read from a file (whose facet flags are set).
TEST(ApiArrays, triangleCornersInPlaceAreTheIndices) {
    const ArrayModel made = modelFromArrays(kTetraVertices, kTetraTriangles);
    const ModelFile file = loadModelFile(testing::realModel("trimesh__box.obj"));
    ASSERT_TRUE(file.loaded);
    for (const Model* model : {&made.model, &file.model}) {
        const TriangleCorners corners = model->triangleCorners();
        ASSERT_EQ(corners.count, static_cast<std::size_t>(model->facetCount()));
        // The stride is given in bytes, so the walk needs a byte pointer. Corner k of triangle t
        // lies at t * strideBytes + k * 4, and whatever else the stride spans is stepped over.
        const auto* bytes = reinterpret_cast<const unsigned char*>(corners.first);
        std::vector<std::uint32_t> read;
        for (std::size_t t = 0; t < corners.count; ++t) {
            for (std::size_t k = 0; k < 3; ++k) {
                std::uint32_t index = 0;
                // Copying the four bytes avoids any demand on the alignment or the declared type
                // of the memory behind the pointer.
                std::memcpy(&index, bytes + t * corners.strideBytes + k * 4, sizeof index);
                read.push_back(index);
            }
        }
        EXPECT_EQ(read, model->triangleIndices());
    }
    // The empty Model is gone after this statement, so just the null pointer and the zero count
    // are looked at afterwards.
    const TriangleCorners none = Model{}.triangleCorners();
    EXPECT_EQ(none.first, nullptr);
    EXPECT_EQ(none.count, 0u);
}

// Zero is a multiple of three, so empty arrays break no length rule. A refusal leaves an empty
// model as well; the problem code is what tells the two apart.
TEST(ApiArrays, emptyArraysMakeAnEmptyModel) {
    const ArrayModel made = modelFromArrays({}, {});
    EXPECT_EQ(made.problem, ArrayProblem::none);
    EXPECT_TRUE(made.model.empty());
}

// The same vertices and triangles written as a 0-based vertex/facet list.
std::string writeVertexList(const testing::ScratchDir& scratch, const std::vector<float>& xyz,
                            const std::vector<std::uint32_t>& triangles) {
    std::string text = "# written by the test\n";
    // Takes three numbers at a time, so the array length must be a multiple of three.
    // std::to_string writes six decimals, which is exact for the 0 and 10 used here; a value such
    // as 0.0000001 would be written as zero.
    for (std::size_t i = 0; i < xyz.size(); i += 3) {
        text += "v " + std::to_string(xyz[i]) + ' ' + std::to_string(xyz[i + 1]) + ' ' +
                std::to_string(xyz[i + 2]) + '\n';
    }
    // Indices go out unchanged, so the first facet reads "f 0 2 1". The zero belongs to the
    // 0-based form of the list.
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        text += "f " + std::to_string(triangles[i]) + ' ' + std::to_string(triangles[i + 1]) + ' ' +
                std::to_string(triangles[i + 2]) + '\n';
    }
    return scratch.write("tetra.obj", text);
}

// Normals, facet flags and bounds as the reader makes them: the same picture
// with smooth and flat shading and edges, the same facts.
TEST(ApiArrays, drawsAsTheSameMeshReadFromAFile) {
    const testing::ScratchDir scratch;
    const ModelFile file = loadModelFile(writeVertexList(scratch, kTetraVertices, kTetraTriangles));
    ASSERT_TRUE(file.loaded);
    const ArrayModel made = modelFromArrays(kTetraVertices, kTetraTriangles);
    for (const char* surfaces : {"lambert", "phong"}) {
        SceneOptions options;
        options.surfaces = surfaces;
        options.edges = "lambert";
        options.view = "iso";
        options.width = 160;
        options.height = 120;
        // Nothing but the model changes between the two renderings, so a differing pixel points to
        // the mesh and not to the options.
        options.models = {made.model};
        const RenderResult fromArrays = renderImage(options);
        options.models = {file.model};
        const RenderResult fromFile = renderImage(options);
        EXPECT_TRUE(testing::samePixels(fromArrays.image, fromFile.image)) << surfaces;
    }
    // Exact equality is meant: both models should hold the same coordinates and triangles, so the
    // sums should agree to the last bit.
    EXPECT_EQ(measureModel(made.model).area, measureModel(file.model).area);
}

}  // namespace
}  // namespace prismet
