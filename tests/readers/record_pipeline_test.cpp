// The binary reader welds on two threads from a few chunks on: its Solid must
// equal, bit for bit, the one-thread weld of the same records, whatever the
// corners hold (duplicates, -0.0, NaN) and wherever the input ends.
#include "readers/record_pipeline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <vector>

#include "model/corner_weld.h"
#include "readers/stl_read.h"
#include "tests/readers/binary_stl_fixture.h"

namespace prismet {
namespace {

using testing::BinaryStlTest;
using testing::facetOf;
using testing::stlBytes;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Corners from a small pool, so that most coincide; the pool holds -0.0 and
// +0.0 (which weld, keeping the bits seen first) and a NaN (which welds with
// nothing).
std::vector<StlFacetRecord> pooledRecords(std::uint32_t seed, std::size_t count) {
    const std::vector<float> pool{-2.5f, -1, -0.0f, 0, 0.5f, 1, 3, 7.25f, kNan};
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::bernoulli_distribution rareNan(0.002);
    std::vector<StlFacetRecord> records;
    for (std::size_t i = 0; i < count; ++i) {
        Vec3f p[3];
        for (auto& corner : p) {
            for (float& c : corner) {
                do c = pool[pick(random)];
                while (c != c && !rareNan(random));
            }
        }
        records.push_back(facetOf(p[0], p[1], p[2]));
    }
    return records;
}

// The one-thread weld of the same records, normals worked out first.
Solid referenceSolid(std::vector<StlFacetRecord> records) {
    for (StlFacetRecord& r : records) facetNormal(r);
    Solid solid;
    solid.facetCount = static_cast<int>(records.size());
    EXPECT_EQ(weldFacets(solid, records.data(), true, kMaxVertexCount).status, LoadStatus::ok);
    return solid;
}

void expectSameBits(const Solid& got, const Solid& want) {
    ASSERT_EQ(got.facetCount, want.facetCount);
    ASSERT_EQ(got.vertexCount, want.vertexCount);
    EXPECT_EQ(std::memcmp(got.vertices.get(), want.vertices.get(), sizeof(Vec3f) * want.vertexCount), 0);
    EXPECT_EQ(std::memcmp(got.facets.get(), want.facets.get(), sizeof(Facet) * want.facetCount), 0);
}

struct PipelineCase {
    const char* name;
    std::uint32_t seed;
    std::size_t records;  // in the file
    std::int32_t count;   // in the header
};

class RecordPipeline : public BinaryStlTest, public ::testing::WithParamInterface<PipelineCase> {};

TEST_P(RecordPipeline, readerWeldsAsOneThreadDoes) {
    const PipelineCase& c = GetParam();
    const std::vector<StlFacetRecord> records = pooledRecords(c.seed, c.records);
    std::string bytes = stlBytes(records, c.count);
    bytes.append(17, 'x');  // a partial record at the end is never read
    Solid solid;
    const LoadResult result = readBinaryStl(write("model.stl", bytes), &solid);
    ASSERT_EQ(result.status, LoadStatus::ok);
    const std::size_t kept = std::min<std::size_t>(c.records, static_cast<std::size_t>(c.count));
    EXPECT_EQ(result.problem.has_value(), kept < static_cast<std::size_t>(c.count));
    const Solid want = referenceSolid({records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kept)});
    expectSameBits(solid, want);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordPipeline,
                         ::testing::Values(PipelineCase{"oneThread", 1, 900, 900},
                                           PipelineCase{"atTheThreshold", 2, 16384, 16384},
                                           PipelineCase{"wholeChunks", 3, 8 * 4096, 8 * 4096},
                                           PipelineCase{"partChunkAtTheEnd", 4, 50001, 50001},
                                           PipelineCase{"fileShorterThanItsCount", 5, 30000, 70000},
                                           PipelineCase{"countShorterThanTheFile", 6, 40000, 20001}),
                         [](const ::testing::TestParamInfo<PipelineCase>& param) {
                             return std::string(param.param.name);
                         });

// A refusal stops the reading thread: it reads little beyond the refused
// chunk and the call returns instead of waiting on a full ring.
TEST_F(BinaryStlTest, refusedWeldStopsTheReader) {
    const std::vector<StlFacetRecord> records = pooledRecords(7, 200000);
    std::size_t handedOut = 0;
    const RecordSource source = [&](StlFacetRecord* into, std::size_t room) {
        const std::size_t n = std::min(room, records.size() - handedOut);
        std::memcpy(into, records.data() + handedOut, n * sizeof(StlFacetRecord));
        handedOut += n;
        return n;
    };
    // The pool makes at most 9^3 distinct finite corners, the NaNs a few
    // hundred more: 400 vertices run out within the first chunks.
    CornerWelder welder(records.size(), 400);
    EXPECT_EQ(weldRecords(source, records.size(), welder), std::nullopt);
    EXPECT_LT(handedOut, records.size() / 4);
}

// A source that runs out of memory on the reading thread: the caller gets
// the exception, as it would from a source on its own thread.
TEST_F(BinaryStlTest, sourceFailureReachesTheCaller) {
    const std::vector<StlFacetRecord> records = pooledRecords(8, 100000);
    std::size_t handedOut = 0;
    const RecordSource source = [&](StlFacetRecord* into, std::size_t room) {
        if (handedOut > records.size() / 2) throw std::bad_alloc();
        const std::size_t n = std::min(room, records.size() - handedOut);
        std::memcpy(into, records.data() + handedOut, n * sizeof(StlFacetRecord));
        handedOut += n;
        return n;
    };
    CornerWelder welder(records.size(), kMaxVertexCount);
    EXPECT_THROW(weldRecords(source, records.size(), welder), std::bad_alloc);
}

}  // namespace
}  // namespace prismet
