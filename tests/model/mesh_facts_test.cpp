// measureMesh on real models: closed, open and non-manifold surfaces, with
// area and volume worked out here from the shapes the files describe, and the
// counting rules on small changes of a real cube.
#include "model/mesh_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "model/prepare_solid.h"
#include "readers/model_source.h"
#include "readers/read_model.h"

namespace prismet {
namespace {

using Point = std::array<double, 3>;

double distance(const Point& a, const Point& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Heron's formula: the area from the three side lengths alone.
double triangleArea(const Point& a, const Point& b, const Point& c) {
    const double x = distance(a, b);
    const double y = distance(b, c);
    const double z = distance(c, a);
    const double s = (x + y + z) / 2;
    return std::sqrt(std::max(0.0, s * (s - x) * (s - y) * (s - z)));
}

// The extent of the Solid's vertices, read from the vertex list itself.
Point extentOf(const Solid& solid) {
    if (solid.vertexCount == 0) return {};
    Point lo{1e300, 1e300, 1e300};
    Point hi{-1e300, -1e300, -1e300};
    for (int i = 0; i < solid.vertexCount; ++i) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], double{solid.vertices[i][k]});
            hi[k] = std::max(hi[k], double{solid.vertices[i][k]});
        }
    }
    return {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
}

Point cornerOf(const Solid& solid, int facet, int k) {
    const Vec3f& v = solid.vertices[vertexOf(solid.facets[facet].corner[k])];
    return {v[0], v[1], v[2]};
}

double boxArea(const Point& s) { return 2 * (s[0] * s[1] + s[1] * s[2] + s[2] * s[0]); }
double boxVolume(const Point& s) { return s[0] * s[1] * s[2]; }

// joined_tetrahedra.obj: the equilateral triangle on the unit circle in z = 0,
// with a tetrahedron above it (apex z = 1) and one below (apex z = -1).
const Point kBase[3] = {{1, 0, 0}, {-0.5, std::numbers::sqrt3 / 2, 0}, {-0.5, -std::numbers::sqrt3 / 2, 0}};
double joinedTetrahedraArea() {
    double sides = 0;
    for (int i = 0; i < 3; ++i) sides += triangleArea(kBase[i], kBase[(i + 1) % 3], {0, 0, 1});
    // The base is in the file twice, once for each tetrahedron.
    return 2 * sides + 2 * triangleArea(kBase[0], kBase[1], kBase[2]);
}
double joinedTetrahedraVolume() { return 2 * triangleArea(kBase[0], kBase[1], kBase[2]) * 1.0 / 3; }

struct Case {
    const char* file;
    bool closed;
    int openEdges;
    int nonmanifoldEdges;
    int misorientedEdges;
    int zeroAreaFacets;
    // Area and volume worked out from the shape, or nullptr where the shape
    // gives no simple figure.
    std::function<double(const Solid&)> area;
    std::function<double(const Solid&)> volume;
};

auto box(double (*figure)(const Point&)) {
    return [figure](const Solid& s) { return figure(extentOf(s)); };
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

class MeshFactsOfRealModels : public ::testing::TestWithParam<Case> {
protected:
    // Read and prepared as a load prepares it, but kept by the test, which may change it.
    Solid& load(const std::string& file) {
        const LoadResult result =
            readModel(ModelSource(std::string(PRISMET_REAL_MODELS_DIR) + "/" + file), &solid_, nullptr);
        EXPECT_EQ(result.status, LoadStatus::ok) << file;
        prepareSolid(solid_, kPrepareModel);
        return solid_;
    }
    Solid solid_;
};

TEST_P(MeshFactsOfRealModels, matchTheShape) {
    const Case& c = GetParam();
    const Solid& solid = load(c.file);
    const MeshFacts facts = measureMesh(solid);
    ASSERT_TRUE(facts.edgesCounted);
    EXPECT_EQ(facts.closed, c.closed);
    EXPECT_EQ(facts.openEdges, c.openEdges);
    EXPECT_EQ(facts.nonmanifoldEdges, c.nonmanifoldEdges);
    EXPECT_EQ(facts.misorientedEdges, c.misorientedEdges);
    EXPECT_EQ(facts.zeroAreaFacets, c.zeroAreaFacets);
    // Euler's count of edges for facets that pair up: three per facet, each
    // shared by two; every open edge has one facet, every non-manifold more.
    if (c.closed) {
        EXPECT_EQ(facts.edges * 2, std::int64_t{solid.facetCount} * 3);
    }
    const Point extent = extentOf(solid);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(facts.size[k], extent[k]) << k;
    const double scale = std::max({1.0, extent[0], extent[1], extent[2]});
    if (c.area) {
        EXPECT_NEAR(facts.area, c.area(solid), 1e-6 * scale * scale);
    }
    if (c.volume) {
        EXPECT_NEAR(facts.volume, c.volume(solid), 1e-6 * scale * scale * scale);
    }
}

// Note-named faults from SOURCES.md: sphereWithHole's 9 boundary edges,
// Spider's 56 zero-area facets, soup's 100 loose triangles, shared.STL's two
// blocks meeting at one edge.
INSTANTIATE_TEST_SUITE_P(
    , MeshFactsOfRealModels,
    ::testing::Values(
        Case{"numpystl__binary_Cube.stl", true, 0, 0, 0, 0, box(boxArea), box(boxVolume)},
        Case{"numpystl__ascii_Cube.stl", true, 0, 0, 0, 0, box(boxArea), box(boxVolume)},
        Case{"trimesh__unit_cube.STL", true, 0, 0, 0, 0, box(boxArea), box(boxVolume)},
        Case{"trimesh__box.obj", true, 0, 0, 0, 0, box(boxArea), box(boxVolume)},
        Case{"trimesh__cube.OBJ", true, 0, 0, 0, 0, box(boxArea), box(boxVolume)},
        Case{"trimesh__negative_indices.obj", true, 0, 0, 0, 0, box(boxArea), box(boxVolume)},
        Case{"assimp__box.3mf", true, 0, 0, 0, 0, box(boxArea), box(boxVolume)},
        // A cube of side a without one corner octant: the notch keeps the
        // cube's surface area and takes an eighth of its volume.
        Case{"trimesh__7_8ths_cube.stl", true, 0, 0, 0, 0,
             [](const Solid& s) { return 6 * std::pow(extentOf(s)[2], 2); },
             [](const Solid& s) { return 7.0 / 8 * std::pow(extentOf(s)[2], 3); }},
        Case{"trimesh__joined_tetrahedra.obj", false, 0, 3, 0, 0,
             [](const Solid&) { return joinedTetrahedraArea(); },
             [](const Solid&) { return joinedTetrahedraVolume(); }},
        // Two unit cubes that touch along one edge.
        Case{"trimesh__shared.STL", false, 0, 1, 0, 0, [](const Solid&) { return 12.0; },
             [](const Solid&) { return 2.0; }},
        Case{"assimp__sphereWithHole.stl", false, 9, 0, 0, 0, nullptr, nullptr},
        Case{"assimp__triangle.stl", false, 3, 0, 0, 0,
             [](const Solid& s) { return triangleArea(cornerOf(s, 0, 0), cornerOf(s, 0, 1), cornerOf(s, 0, 2)); },
             [](const Solid&) { return 0.0; }},
        Case{"trimesh__soup.stl", false, 300, 0, 0, 0,
             [](const Solid& s) {
                 double sum = 0;
                 for (int i = 0; i < s.facetCount; ++i) {
                     sum += triangleArea(cornerOf(s, i, 0), cornerOf(s, i, 1), cornerOf(s, i, 2));
                 }
                 return sum;
             },
             nullptr},
        Case{"assimp__Spider_binary.stl", false, 72, 0, 10, 56, nullptr, nullptr},
        Case{"trimesh__stl_empty_bin.stl", false, 0, 0, 0, 0, [](const Solid&) { return 0.0; },
             [](const Solid&) { return 0.0; }},
        Case{"trimesh__obj_points.obj", false, 0, 0, 0, 0, [](const Solid&) { return 0.0; },
             [](const Solid&) { return 0.0; }}));

// The counting rules, each shown by one change to a real cube.
class MeshFactsRules : public MeshFactsOfRealModels {
protected:
    Solid& cube() { return load("numpystl__binary_Cube.stl"); }
    // Appends a facet in the spare element the Solid keeps after its last.
    static void appendFacet(Solid& s, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        s.facets[s.facetCount] = Facet{0, 0, {a, b, c}};
        ++s.facetCount;
    }
};

TEST_F(MeshFactsRules, inwardFacingCubeHasNegativeVolume) {
    Solid& s = cube();
    const MeshFacts outward = measureMesh(s);
    for (int i = 0; i < s.facetCount; ++i) std::swap(s.facets[i].corner[1], s.facets[i].corner[2]);
    const MeshFacts inward = measureMesh(s);
    EXPECT_GT(outward.volume, 0);
    EXPECT_DOUBLE_EQ(inward.volume, -outward.volume);
    EXPECT_DOUBLE_EQ(inward.area, outward.area);
    EXPECT_TRUE(inward.closed);
}

TEST_F(MeshFactsRules, oneFlippedFacetMakesThreeMisorientedEdges) {
    Solid& s = cube();
    std::swap(s.facets[0].corner[1], s.facets[0].corner[2]);
    const MeshFacts facts = measureMesh(s);
    EXPECT_FALSE(facts.closed);
    EXPECT_EQ(facts.misorientedEdges, 3);
    EXPECT_EQ(facts.openEdges + facts.nonmanifoldEdges, 0);
}

TEST_F(MeshFactsRules, missingFacetLeavesThreeOpenEdges) {
    Solid& s = cube();
    --s.facetCount;
    const MeshFacts facts = measureMesh(s);
    EXPECT_FALSE(facts.closed);
    EXPECT_EQ(facts.openEdges, 3);
    EXPECT_EQ(facts.edges, 18);
}

// A sliver the weld collapsed names one vertex twice: it has no area and no
// edges, so the cube stays closed; a facet repeated makes its edges
// non-manifold.
TEST_F(MeshFactsRules, collapsedSliverCountsAsZeroAreaAndAddsNoEdges) {
    Solid& s = cube();
    const Facet first = s.facets[0];
    appendFacet(s, vertexOf(first.corner[0]), vertexOf(first.corner[0]), vertexOf(first.corner[1]));
    MeshFacts facts = measureMesh(s);
    EXPECT_TRUE(facts.closed);
    EXPECT_EQ(facts.zeroAreaFacets, 1);
    EXPECT_DOUBLE_EQ(facts.area, 24);

    s.facets[s.facetCount - 1] =
        Facet{0, 0, {vertexOf(first.corner[0]), vertexOf(first.corner[2]), vertexOf(first.corner[1])}};
    facts = measureMesh(s);
    EXPECT_FALSE(facts.closed);
    EXPECT_EQ(facts.nonmanifoldEdges, 3);
    EXPECT_EQ(facts.zeroAreaFacets, 0);
}

// The readers never make one; a facet naming a vertex beyond the list is
// left out rather than read.
TEST_F(MeshFactsRules, facetNamingAMissingVertexIsLeftOut) {
    Solid& s = cube();
    appendFacet(s, 0, 1, static_cast<std::uint32_t>(s.vertexCount) + 1000);
    const MeshFacts facts = measureMesh(s);
    EXPECT_TRUE(facts.closed);
    EXPECT_EQ(facts.edges, 18);
    EXPECT_DOUBLE_EQ(facts.area, 24);
}

// The facet flags take no part in the measure.
TEST_F(MeshFactsRules, facetFlagsAreIgnored) {
    Solid& s = cube();
    for (int i = 0; i < s.facetCount; ++i) s.facets[i].facetFlags = kSameNormalFlag;
    const MeshFacts facts = measureMesh(s);
    EXPECT_TRUE(facts.closed);
    EXPECT_DOUBLE_EQ(facts.volume, 8);
}

}  // namespace
}  // namespace prismet

namespace prismet {
namespace {

// Enough facets that the surface pass runs on a thread of its own beside the
// edge count: 20,000 separate outward unit tetrahedra (each closed) and 3,000
// collapsed slivers, whose figures are known in closed form.
TEST(MeshFactsOfLargeSolids, surfaceAndEdgesMeasuredSideBySideAddUp) {
    constexpr int kTetrahedra = 20000;
    constexpr int kSlivers = 3000;
    Solid s;
    s.vertexCount = 4 * kTetrahedra;
    s.facetCount = 4 * kTetrahedra + kSlivers;
    s.vertices = std::make_unique<Vec3f[]>(static_cast<std::size_t>(s.vertexCount) + 1);
    s.facets = std::make_unique<Facet[]>(static_cast<std::size_t>(s.facetCount) + 1);
    const std::uint32_t shape[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    for (int t = 0; t < kTetrahedra; ++t) {
        const auto x = static_cast<float>(2 * t);
        const auto v = static_cast<std::uint32_t>(4 * t);
        s.vertices[v] = {x, 0, 0};
        s.vertices[v + 1] = {x + 1, 0, 0};
        s.vertices[v + 2] = {x, 1, 0};
        s.vertices[v + 3] = {x, 0, 1};
        for (int f = 0; f < 4; ++f)
            s.facets[4 * t + f] = Facet{0, 0, {v + shape[f][0], v + shape[f][1], v + shape[f][2]}};
    }
    for (int k = 0; k < kSlivers; ++k) {
        const auto v = static_cast<std::uint32_t>(4 * k);
        s.facets[4 * kTetrahedra + k] = Facet{0, 0, {v, v, v + 1}};
    }
    s.boundsMin = {0, 0, 0};
    s.boundsMax = {2 * kTetrahedra - 1, 1, 1};

    const MeshFacts facts = measureMesh(s);
    EXPECT_TRUE(facts.closed);
    EXPECT_EQ(facts.edges, 6 * kTetrahedra);
    EXPECT_EQ(facts.zeroAreaFacets, kSlivers);
    EXPECT_NEAR(facts.area, kTetrahedra * (1.5 + std::sqrt(3.0) / 2), 1e-6 * kTetrahedra);
    EXPECT_NEAR(facts.volume, kTetrahedra / 6.0, 1e-6 * kTetrahedra);
}

}  // namespace
}  // namespace prismet
