// weldFacets against a plain reference weld (sort every corner, then walk),
// and its limits: too many vertices, NaN corners, kept records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "model/normal_table.h"
#include "readers/stl_read.h"
#include "tests/readers/binary_stl_fixture.h"

namespace prismet {
namespace {

using testing::BinaryStlTest;
using testing::cornerOf;
using testing::cubeFacets;
using testing::expectFacetsMatchRecords;
using testing::facetOf;
using testing::normalOf;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// The weld written the simplest way: every corner sorted by (x, y, z) as
// floats, equal neighbours joined. Finite or infinite coordinates only.
struct ReferenceMesh {
    std::vector<Vec3f> vertices;
    std::vector<std::array<std::uint32_t, 3>> corners;
    std::vector<int> normalIndex;
};

ReferenceMesh referenceWeld(const std::vector<StlFacetRecord>& records) {
    struct Corner {
        Vec3f p;
        std::size_t facet;
        int k;
    };
    std::vector<Corner> corners;
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (int k = 0; k < 3; ++k) corners.push_back({cornerOf(records[i], k), i, k});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) {
        if (a.p[0] != b.p[0]) return a.p[0] < b.p[0];
        if (a.p[1] != b.p[1]) return a.p[1] < b.p[1];
        return a.p[2] < b.p[2];
    });
    ReferenceMesh mesh;
    mesh.corners.resize(records.size());
    for (const Corner& c : corners) {
        if (mesh.vertices.empty() || c.p[0] != mesh.vertices.back()[0] || c.p[1] != mesh.vertices.back()[1] ||
            c.p[2] != mesh.vertices.back()[2]) {
            mesh.vertices.push_back(c.p);
        }
        mesh.corners[c.facet][c.k] = static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    for (const StlFacetRecord& r : records) mesh.normalIndex.push_back(normalIndexOf(normalOf(r)));
    return mesh;
}

void expectSameMesh(const Solid& solid, const ReferenceMesh& want) {
    ASSERT_EQ(solid.vertexCount, static_cast<int>(want.vertices.size()));
    ASSERT_EQ(solid.facetCount, static_cast<int>(want.corners.size()));
    for (int v = 0; v < solid.vertexCount; ++v) {
        // == lets -0.0 stand for 0.0: which of the two a welded vertex keeps is free.
        ASSERT_TRUE(solid.vertices[v] == want.vertices[v]) << "vertex " << v;
    }
    for (int i = 0; i < solid.facetCount; ++i) {
        const Facet& f = solid.facets[i];
        ASSERT_EQ(f.normalIndex, want.normalIndex[i]) << "facet " << i;
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(f.corner[k], want.corners[i][k]) << "facet " << i << " corner " << k;
    }
}

// Random facets whose corners come from a pool of coordinates, so that
// many corners coincide; the pool holds both zeros and the infinities.
std::vector<StlFacetRecord> pooledFacets(std::mt19937& random, std::size_t count,
                                         const std::vector<float>& pool) {
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::vector<StlFacetRecord> records;
    for (std::size_t i = 0; i < count; ++i) {
        Vec3f p[3];
        for (auto& corner : p) corner = {pool[pick(random)], pool[pick(random)], pool[pick(random)]};
        records.push_back(facetOf(p[0], p[1], p[2]));
        facetNormal(records.back());
    }
    return records;
}

// Random facets whose corners are nearly all distinct: the weld's table has
// to grow several times.
std::vector<StlFacetRecord> scatteredFacets(std::mt19937& random, std::size_t count) {
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    std::vector<StlFacetRecord> records;
    for (std::size_t i = 0; i < count; ++i) {
        Vec3f p[3];
        for (auto& corner : p) corner = {coordinate(random), coordinate(random), coordinate(random)};
        records.push_back(facetOf(p[0], p[1], p[2]));
        facetNormal(records.back());
    }
    return records;
}

enum class Storage { scratch, kept, misaligned };

// Welds a copy of the records held as the given storage says.
LoadResult weld(Solid& solid, const std::vector<StlFacetRecord>& records, Storage storage,
                std::uint32_t maxVertices = kMaxVertexCount) {
    // Room for the records one byte off, and for the reader's spare record.
    std::vector<std::uint32_t> buffer((records.size() + 2) * sizeof(StlFacetRecord) / 4 + 1);
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data()) + (storage == Storage::misaligned ? 1 : 0);
    if (!records.empty()) std::memcpy(bytes, records.data(), records.size() * sizeof(StlFacetRecord));
    solid.facetCount = static_cast<int>(records.size());
    LoadResult result =
        weldFacets(solid, reinterpret_cast<StlFacetRecord*>(bytes), storage == Storage::kept, maxVertices);
    if (storage == Storage::kept && !records.empty()) {
        EXPECT_EQ(std::memcmp(bytes, records.data(), records.size() * sizeof(StlFacetRecord)), 0);
    }
    return result;
}

using WeldFacets = BinaryStlTest;

TEST_F(WeldFacets, matchesReferenceWeld) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> pool{-inf, -2.5f, -1, -0.0f, 0, 1e-30f, 0.5f, 1, 3, 1e30f, inf};
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        for (const auto& records : {pooledFacets(random, 4000, pool), scatteredFacets(random, 60000)}) {
            const ReferenceMesh want = referenceWeld(records);
            for (const Storage storage : {Storage::scratch, Storage::kept, Storage::misaligned}) {
                Solid solid;
                const LoadResult result = weld(solid, records, storage);
                ASSERT_EQ(result.status, LoadStatus::ok);
                EXPECT_EQ(result.problem, std::nullopt);
                expectSameMesh(solid, want);
            }
        }
    }
}

// The reader welds a file block by block as it comes; the result must not
// depend on where the blocks end.
TEST_F(WeldFacets, readerMatchesReferenceWeldOverManyBlocks) {
    std::mt19937 random(11);
    const auto records = pooledFacets(random, 10001, {-1, 0, 0.25f, 1, 2, 7});
    const std::string path = write("blocks.stl", testing::stlBytes(records, 10003));
    Solid solid;
    const LoadResult result = readBinaryStl(path, &solid);
    ASSERT_EQ(result.status, LoadStatus::ok);
    expectSameMesh(solid, referenceWeld(records));
    EXPECT_EQ(result.problem, (LoadProblem{PlainMessage::withAlarm,
                                           "Number of facets: must be 10003, actual 10001: the file ends "
                                           "after 10,001 of its 10,003 facets"}));
}

TEST_F(WeldFacets, noFacetsGivesEmptyArrays) {
    Solid solid;
    ASSERT_EQ(weld(solid, {}, Storage::scratch).status, LoadStatus::ok);
    EXPECT_EQ(solid.vertexCount, 0);
    EXPECT_EQ(solid.facetCount, 0);
    EXPECT_NE(solid.facets, nullptr);
    EXPECT_NE(solid.vertices, nullptr);
}

TEST_F(WeldFacets, nanCornersNeverWeldAndKeepTheirOrder) {
    std::vector<StlFacetRecord> records;
    for (int i = 0; i < 40; ++i) {
        records.push_back(facetOf({kNan, 1, 2}, {float(i), 0, 0}, {0, kNan, float(i % 3)}));
        facetNormal(records.back());
    }
    Solid first;
    ASSERT_EQ(weld(first, records, Storage::scratch).status, LoadStatus::ok);
    EXPECT_EQ(first.vertexCount, 40 * 3);
    expectFacetsMatchRecords(first, records);
    for (int i = 1; i < 40; ++i) {
        // Equal NaN positions are numbered in the order the file gives them.
        EXPECT_LT(first.facets[i - 1].corner[0], first.facets[i].corner[0]) << i;
        EXPECT_EQ(first.facets[i].normalIndex, 0);
    }
    Solid second;
    ASSERT_EQ(weld(second, records, Storage::kept).status, LoadStatus::ok);
    for (int i = 0; i < 40; ++i) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(first.facets[i].corner[k], second.facets[i].corner[k]);
    }
}

// More distinct vertices than the limit: refused with the file's name, and
// nothing kept. The real limit is near 2^31; a small one shows the same path.
struct LimitCase {
    std::uint32_t maxVertices;
    bool nanCorners;
    LoadStatus result;
};

class WeldVertexLimit : public BinaryStlTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WeldVertexLimit, refusesModelsOverTheLimit) {
    const LimitCase& c = GetParam();
    auto records = cubeFacets();
    if (c.nanCorners) {
        // Six NaN corners where the cube's corner (1,1,1) was: 7 + 6 vertices.
        for (int i = 0; i < 12; ++i) {
            for (int k = 0; k < 3; ++k) {
                if (cornerOf(records[i], k) == Vec3f{1, 1, 1}) records[i].vertex[k][0] = kNan;
            }
        }
        for (auto& r : records) facetNormal(r);
    }
    Solid solid;
    solid.sourcePath = "/models/part.stl";
    const LoadResult result = weld(solid, records, Storage::scratch, c.maxVertices);
    ASSERT_EQ(result.status, c.result);
    if (c.result == LoadStatus::ok) {
        EXPECT_EQ(result.problem, std::nullopt);
        EXPECT_EQ(static_cast<std::uint32_t>(solid.vertexCount), c.maxVertices);
        return;
    }
    EXPECT_EQ(result.problem, (LoadProblem{kErrFormat,
                                           "/models/part.stl: the model has more distinct "
                                           "vertices than the " +
                                               std::to_string(c.maxVertices) + " a model can hold"}));
    EXPECT_FALSE(solid.hasArrays());
    EXPECT_EQ(solid.facets, nullptr);
    EXPECT_EQ(solid.vertexCount, 0);
    EXPECT_EQ(solid.facetCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, WeldVertexLimit,
    ::testing::Values(LimitCase{8, false, LoadStatus::ok}, LimitCase{7, false, LoadStatus::tooManyVertices},
                      LimitCase{1, false, LoadStatus::tooManyVertices}, LimitCase{13, true, LoadStatus::ok},
                      LimitCase{12, true, LoadStatus::tooManyVertices}),
    [](const auto& param) {
        return std::to_string(param.param.maxVertices) + (param.param.nanCorners ? "WithNan" : "");
    });

}  // namespace
}  // namespace prismet
