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

namespace prismet {
namespace {

struct MeshBuilder {
    std::vector<Vec3f> vertices;
    std::vector<std::array<std::uint32_t, 3>> facets;

    std::uint32_t vertex(float x, float y, float z) {
        vertices.push_back({x, y, z});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // With `split`, every facet gets three vertices of its own.
    Solid solid(bool split = false) const {
        Solid s;
        const std::size_t count = split ? facets.size() * 3 : vertices.size();
        s.vertexCount = static_cast<int>(count);
        s.vertices = std::make_unique<Vec3f[]>(count + 1);
        s.facetCount = static_cast<int>(facets.size());
        s.facets = std::make_unique<Facet[]>(facets.size() + 1);
        for (std::size_t f = 0; f < facets.size(); ++f) {
            Facet& facet = s.facets[f];
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = facets[f][static_cast<std::size_t>(k)];
                const auto own = static_cast<std::uint32_t>(f * 3 + static_cast<std::size_t>(k));
                facet.corner[k] = split ? own : v;
                s.vertices[split ? own : v] = vertices[v];
            }
            const Vec3f& a = vertices[facets[f][0]];
            const Vec3f& b = vertices[facets[f][1]];
            const Vec3f& c = vertices[facets[f][2]];
            const Vec3f n{(b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
                          (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
                          (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])};
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            facet.normalIndex = length > 0 ? normalIndexOf({n[0] / length, n[1] / length, n[2] / length}) : 0;
        }
        return s;
    }
};

MeshBuilder cube() {
    MeshBuilder m;
    for (int i = 0; i < 8; ++i)
        m.vertex(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), static_cast<float>(i >> 2));
    const std::uint32_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        m.facets.push_back({q[0], q[1], q[2]});
        m.facets.push_back({q[0], q[2], q[3]});
    }
    return m;
}

// A torus of `around` by `tube` quads, radii 2 and 0.7.
MeshBuilder torus(int around, int tube) {
    MeshBuilder m;
    const double pi = std::numbers::pi;
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < tube; ++j) {
            const double u = 2 * pi * i / around;
            const double v = 2 * pi * j / tube;
            const double r = 2 + 0.7 * std::cos(v);
            m.vertex(static_cast<float>(r * std::cos(u)), static_cast<float>(r * std::sin(u)),
                     static_cast<float>(0.7 * std::sin(v)));
        }
    }
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>((i % around) * tube + j % tube); };
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < tube; ++j) {
            m.facets.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            m.facets.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
    return m;
}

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
