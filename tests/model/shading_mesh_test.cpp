// Shading vertices: box corners stay sharp, facets within the crease angle
// blend by area, split vertices blend as welded ones do, degenerate facets
// keep their table direction, and a vertex of very many facets groups them.
#include "model/shading_mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "model/normal_table.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

using testing::cube;
using testing::MeshBuilder;
using testing::torus;

double angleDegrees(const Vec3f& a, const Vec3f& b) {
    const double d = static_cast<double>(a[0]) * b[0] + static_cast<double>(a[1]) * b[1] +
                     static_cast<double>(a[2]) * b[2];
    return std::acos(std::clamp(d, -1.0, 1.0)) * 180 / std::numbers::pi;
}

bool isUnit(const Vec3f& n) { return std::abs(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] - 1.0f) < 1e-5f; }

class ShadingMeshTest : public ::testing::Test {
protected:
    // The normal at corner k of facet f.
    static const Vec3f& cornerNormal(const ShadingMesh& mesh, int f, int k) {
        return mesh.normal[mesh.corner[static_cast<std::size_t>(f) * 3 + static_cast<std::size_t>(k)]];
    }
    // Every corner's shading vertex sits on the corner's vertex.
    static void expectConsistent(const Solid& s, const ShadingMesh& mesh) {
        ASSERT_EQ(mesh.corner.size(), static_cast<std::size_t>(s.facetCount) * 3);
        ASSERT_EQ(mesh.normal.size(), mesh.vertex.size());
        for (int f = 0; f < s.facetCount; ++f) {
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t sv =
                    mesh.corner[static_cast<std::size_t>(f) * 3 + static_cast<std::size_t>(k)];
                ASSERT_LT(sv, mesh.vertex.size());
                EXPECT_EQ(mesh.vertex[sv], vertexOf(s.facets[f].corner[k]));
                EXPECT_TRUE(isUnit(mesh.normal[sv]));
            }
        }
    }
};

TEST_F(ShadingMeshTest, boxCornersKeepTheirFacesNormals) {
    const Solid s = cube().solid();
    const ShadingMesh mesh = buildShadingMesh(s);
    expectConsistent(s, mesh);
    EXPECT_EQ(mesh.size(), 24);  // three faces at each of the eight corners
    for (int f = 0; f < s.facetCount; ++f) {
        Vec3f face;
        direction(s.facets[f].normalIndex, face);
        for (int k = 0; k < 3; ++k) {
            // Exactly the face's axis, which the table direction approximates.
            const Vec3f& n = cornerNormal(mesh, f, k);
            EXPECT_EQ(std::abs(n[0]) + std::abs(n[1]) + std::abs(n[2]), 1.0f) << f << ' ' << k;
            EXPECT_LT(angleDegrees(n, face), 1e-4) << f << ' ' << k;
        }
    }
}

// Two facets hinged along a shared edge: below the crease angle the edge's
// two vertices get one normal, half way between (equal areas); above it each
// facet keeps its own.
TEST_F(ShadingMeshTest, facetsBlendOnlyWithinTheCreaseAngle) {
    for (const double degrees : {5.0, 25.0, 38.0, 42.0, 60.0, 90.0, 150.0}) {
        const double a = degrees * std::numbers::pi / 180;
        MeshBuilder m;
        const std::uint32_t v0 = m.vertex(0, 0, 0);
        const std::uint32_t v1 = m.vertex(0, 1, 0);
        const std::uint32_t v2 = m.vertex(-1, 0.5f, 0);
        const std::uint32_t v3 =
            m.vertex(static_cast<float>(std::cos(a)), 0.5f, static_cast<float>(std::sin(a)));
        m.facets = {{v0, v1, v2}, {v1, v0, v3}};
        const Solid s = m.solid();
        const ShadingMesh mesh = buildShadingMesh(s);
        expectConsistent(s, mesh);
        const bool blends = degrees < kCreaseDegrees;
        EXPECT_EQ(mesh.size(), blends ? 4 : 6) << degrees;
        const Vec3f& shared = cornerNormal(mesh, 0, 0);  // v0 on the first facet
        if (blends) {
            EXPECT_EQ(shared, cornerNormal(mesh, 1, 1)) << degrees;  // v0 on the second
            EXPECT_NEAR(angleDegrees(shared, {0, 0, 1}), degrees / 2, 1e-3) << degrees;
        } else {
            EXPECT_NEAR(angleDegrees(shared, {0, 0, 1}), 0, 1e-3) << degrees;
        }
    }
}

TEST_F(ShadingMeshTest, aSmoothSurfaceHasOneShadingVertexPerVertex) {
    const Solid s = torus(48, 24).solid();
    const ShadingMesh mesh = buildShadingMesh(s);
    expectConsistent(s, mesh);
    EXPECT_EQ(mesh.size(), s.vertexCount);
    // Close to the torus's own normals: from the tube's centre line outwards.
    for (int v = 0; v < s.vertexCount; ++v) {
        const Vec3f& p = s.vertices[v];
        const double r = std::hypot(p[0], p[1]);
        const Vec3f out{static_cast<float>((p[0] - 2 * p[0] / r) / 0.7),
                        static_cast<float>((p[1] - 2 * p[1] / r) / 0.7), static_cast<float>(p[2] / 0.7)};
        EXPECT_LT(angleDegrees(mesh.normal[static_cast<std::size_t>(v)], out), 1.0) << v;
    }
}

// The same torus stored with three vertices of its own per facet: every
// corner gets, to the bit, the normal it has in the welded torus.
TEST_F(ShadingMeshTest, splitVerticesBlendAsWeldedOnes) {
    const MeshBuilder m = torus(24, 16);
    const Solid welded = m.solid();
    const Solid split = m.solid(true);
    const ShadingMesh a = buildShadingMesh(welded);
    const ShadingMesh b = buildShadingMesh(split);
    expectConsistent(split, b);
    EXPECT_EQ(b.size(), split.vertexCount);
    for (int f = 0; f < welded.facetCount; ++f) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(cornerNormal(a, f, k), cornerNormal(b, f, k)) << f << ' ' << k;
    }
}

TEST_F(ShadingMeshTest, degenerateFacetsKeepTheirTableDirection) {
    MeshBuilder m = torus(24, 16);
    const std::uint32_t v = m.facets[5][0];
    m.facets.push_back({v, v, m.facets[5][1]});  // no area
    Solid s = m.solid();
    s.facets[s.facetCount - 1].normalIndex = 17;
    const ShadingMesh mesh = buildShadingMesh(s);
    expectConsistent(s, mesh);
    Vec3f table;
    direction(17, table);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(cornerNormal(mesh, s.facetCount - 1, k), table);
    EXPECT_EQ(cornerNormal(mesh, 5, 0), cornerNormal(mesh, 4, 0));  // its neighbours still blend
}

// A vertex of more facets than are compared pairwise: a flat disc's centre
// gets one normal, a cone's tip a few groups, each facet's within reach.
TEST_F(ShadingMeshTest, manyFacetsAroundOneVertexAreGrouped) {
    for (const float height : {0.0f, 0.6f}) {
        MeshBuilder m;
        const std::uint32_t tip = m.vertex(0, 0, height);
        const int n = kExactValence * 2;
        for (int i = 0; i < n; ++i) {
            const double u = 2 * std::numbers::pi * i / n;
            m.vertex(static_cast<float>(std::cos(u)), static_cast<float>(std::sin(u)), 0);
        }
        for (int i = 0; i < n; ++i) {
            m.facets.push_back(
                {tip, static_cast<std::uint32_t>(1 + i), static_cast<std::uint32_t>(1 + (i + 1) % n)});
        }
        const Solid s = m.solid();
        const ShadingMesh mesh = buildShadingMesh(s);
        expectConsistent(s, mesh);
        int atTip = 0;
        for (const std::uint32_t v : mesh.vertex) atTip += v == tip ? 1 : 0;
        if (height == 0.0f) {
            EXPECT_EQ(atTip, 1);
            EXPECT_EQ(cornerNormal(mesh, 0, 0), (Vec3f{0, 0, 1}));
        } else {
            EXPECT_GE(atTip, 4);
            EXPECT_LE(atTip, 12);
            for (int f = 0; f < s.facetCount; ++f) {
                Vec3f own;
                direction(s.facets[f].normalIndex, own);
                EXPECT_LT(angleDegrees(cornerNormal(mesh, f, 0), own), 2 * kCreaseDegrees) << f;
            }
        }
    }
}

TEST_F(ShadingMeshTest, aSolidWithoutFacetsHasNoShadingVertices) {
    EXPECT_EQ(buildShadingMesh(Solid{}).size(), 0);
    MeshBuilder m;
    m.vertex(1, 2, 3);
    EXPECT_EQ(buildShadingMesh(m.solid()).size(), 0);
}

// A Solid's own shading vertices: not made until asked for, then made once for
// every thread that asks at the same time, equal to a fresh build, and moved
// with the Solid.
TEST_F(ShadingMeshTest, aSolidMakesItsShadingVerticesOnceForEveryThread) {
    auto shared = std::make_shared<const Solid>(torus(48, 24).solid());
    const Solid& solid = *shared;
    EXPECT_EQ(solid.shading.made(), nullptr);
    constexpr int kThreads = 4;
    std::array<const ShadingMesh*, kThreads> seen{};
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back(
                [&solid, &seen, t] { seen[static_cast<std::size_t>(t)] = solid.shading.get(solid); });
        }
    }
    ASSERT_NE(seen[0], nullptr);
    for (const ShadingMesh* mesh : seen) EXPECT_EQ(mesh, seen[0]);
    EXPECT_EQ(solid.shading.made(), seen[0]);
    const ShadingMesh fresh = buildShadingMesh(solid);
    EXPECT_EQ(seen[0]->corner, fresh.corner);
    EXPECT_EQ(seen[0]->vertex, fresh.vertex);

    Solid owned = torus(8, 4).solid();
    const ShadingMesh* made = owned.shading.get(owned);
    const Solid moved = std::move(owned);
    EXPECT_EQ(moved.shading.made(), made);
    const Solid empty;
    EXPECT_EQ(empty.shading.get(empty), nullptr);
}

}  // namespace
}  // namespace prismet
