// Faulty edges and facets without area, listed where measureMesh counts
// them: a cube with a facet missing, one turned over, a fin on an edge and
// a sliver.
#include "model/mesh_problems.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/mesh_facts.h"
#include "model/prepare_solid.h"
#include "readers/model_source.h"
#include "readers/read_model.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

using testing::MeshBuilder;

// One way to damage the whole cube and the faults that must follow. The four counts are exact
// totals for the damaged mesh, so side effects count too: a fin that makes one edge non-manifold
// also brings two open edges of its own.
struct ProblemCase {
    // Becomes the last part of the test's name, which GoogleTest wants unique and made of letters
    // and digits only.
    const char* name;
    // Runs on the builder before the solid is made, so it can add vertices and facets freely.
    std::function<void(MeshBuilder&)> breakIt;
    int open;
    int nonmanifold;
    int misoriented;
    int zeroArea;
};

class BrokenCube : public ::testing::TestWithParam<ProblemCase> {};

// Counts the listed edges with one kind of fault; an empty list gives 0.
int countOf(const MeshProblems& p, EdgeFault fault) {
    int n = 0;
    for (const FaultyEdge& e : p.edges) n += e.fault == fault ? 1 : 0;
    return n;
}

// Checks the list twice, against the figures written in the case and against measureMesh on the
// same prepared solid, so the two functions cannot drift apart unnoticed.
TEST_P(BrokenCube, listsWhatTheFactsCount) {
    MeshBuilder m = testing::cube();
    GetParam().breakIt(m);
    Solid solid = m.solid();
    prepareSolid(solid, kPrepareModel);
    const MeshProblems p = findMeshProblems(solid);
    // Stops here when no list was made, since the zeros of an empty list would pass for a whole
    // cube.
    ASSERT_TRUE(p.listed);
    EXPECT_EQ(countOf(p, EdgeFault::open), GetParam().open);
    EXPECT_EQ(countOf(p, EdgeFault::nonmanifold), GetParam().nonmanifold);
    EXPECT_EQ(countOf(p, EdgeFault::misoriented), GetParam().misoriented);
    EXPECT_EQ(static_cast<int>(p.zeroAreaFacets.size()), GetParam().zeroArea);
    const MeshFacts facts = measureMesh(solid);
    EXPECT_EQ(countOf(p, EdgeFault::open), facts.openEdges);
    EXPECT_EQ(countOf(p, EdgeFault::nonmanifold), facts.nonmanifoldEdges);
    EXPECT_EQ(countOf(p, EdgeFault::misoriented), facts.misorientedEdges);
    EXPECT_EQ(static_cast<std::int64_t>(p.zeroAreaFacets.size()), facts.zeroAreaFacets);
    // Strictly less, so each edge has one spelling whichever way its facets run, and no edge joins
    // a vertex to itself.
    for (const FaultyEdge& e : p.edges) EXPECT_LT(e.lower, e.upper);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCube,
    ::testing::Values(ProblemCase{"whole", [](MeshBuilder&) {}, 0, 0, 0, 0},
                      ProblemCase{"facetMissing", [](MeshBuilder& m) { m.facets.pop_back(); }, 3, 0, 0, 0},
                      ProblemCase{"facetTurnedOver",
                                  [](MeshBuilder& m) { std::swap(m.facets[0][1], m.facets[0][2]); }, 0, 0, 3,
                                  0},
                      // A third facet on the edge from vertex 0 to 1, standing out of the cube.
                      ProblemCase{"finOnAnEdge",
                                  [](MeshBuilder& m) {
                                      const std::uint32_t tip = m.vertex(0.5f, -1.0f, -1.0f);
                                      // Edge 0-1 now has three facets, hence one non-manifold
                                      // edge; the two edges to the new tip have one facet each,
                                      // hence two open ones.
                                      m.facets.push_back({0, 1, tip});
                                  },
                                  2, 1, 0, 0},
                      // Three points on one line: a facet without area, its edges open.
                      ProblemCase{"sliver",
                                  [](MeshBuilder& m) {
                                      const std::uint32_t a = m.vertex(3, 0, 0);
                                      const std::uint32_t b = m.vertex(4, 0, 0);
                                      const std::uint32_t c = m.vertex(5, 0, 0);
                                      // The three corners are distinct vertices, so the edges
                                      // still count, unlike those of a sliver that names one
                                      // vertex twice.
                                      m.facets.push_back({a, b, c});
                                  },
                                  3, 0, 0, 1}),
    [](const auto& c) { return std::string(c.param.name); });

// Real models whose faults the facts panel counts, listed one by one.
struct RealModelCase {
    const char* name;
    const char* file;
    int open;
    int nonmanifold;
    int zeroArea;
};

class RealModelProblems : public ::testing::TestWithParam<RealModelCase> {};

// No case field holds misoriented edges: every file listed here must have none.
TEST_P(RealModelProblems, listsTheFaultsOfTheFile) {
    const RealModelCase& c = GetParam();
    Solid solid;
    const std::string path = std::string(PRISMET_REAL_MODELS_DIR) + "/" + c.file;
    ASSERT_EQ(readModel(ModelSource(path), &solid, nullptr).status, LoadStatus::ok) << path;
    prepareSolid(solid, kPrepareModel);
    const MeshProblems p = findMeshProblems(solid);
    ASSERT_TRUE(p.listed);
    EXPECT_EQ(countOf(p, EdgeFault::open), c.open);
    EXPECT_EQ(countOf(p, EdgeFault::nonmanifold), c.nonmanifold);
    EXPECT_EQ(countOf(p, EdgeFault::misoriented), 0);
    EXPECT_EQ(static_cast<int>(p.zeroAreaFacets.size()), c.zeroArea);
    for (const FaultyEdge& e : p.edges) {
        // Checked before the order of the ends: with upper inside the vertex list and lower below
        // it, both ends are valid indices.
        ASSERT_LT(e.upper, static_cast<std::uint32_t>(solid.vertexCount));
        EXPECT_LT(e.lower, e.upper);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RealModelProblems,
    ::testing::Values(RealModelCase{"twoBoxesSharingAnEdge", "trimesh__shared.STL", 0, 1, 0},
                      RealModelCase{"sphereWithAHole", "assimp__sphereWithHole.stl", 9, 0, 0},
                      RealModelCase{"wallWithAHole", "trimesh__wallhole.obj", 92, 0, 11},
                      RealModelCase{"triangleSoup", "trimesh__soup.stl", 300, 0, 0}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace prismet
