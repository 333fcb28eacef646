// weldFacets: turns facet records into an indexed mesh. A hash table finds
// the distinct corner positions in one pass over the records, only those are
// sorted, and the corners are then renumbered in sorted order.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>

#include "STLCOMMO/corner_sort.h"
#include "STLCOMMO/normal_lookup.h"
#include "STLCOMMO/position_table.h"
#include "STLCOMMO/scratch_block.h"
#include "STLCOMMO/stl_read.h"
#include "app/error_report.h"

namespace prismet {

namespace {

constexpr std::size_t kRecordBytes = sizeof(StlFacetRecord);
constexpr std::size_t kBatch = 32;  // facets whose lookups wait for memory together

// An array for the Solid, which frees it with delete[]; big ones are asked to
// come in huge pages before they are first touched.
template <typename T>
std::unique_ptr<T[]> newArray(std::size_t count) {
    auto array = std::make_unique_for_overwrite<T[]>(count);
    adviseHugePages(array.get(), count * sizeof(T));
    return array;
}

// The corners of one batch of facets on their way through numberCorners.
struct CornerBatch {
    std::size_t first = 0;
    std::size_t count = 0;
    std::array<StlFacetRecord, kBatch> records;
    std::array<PositionBits, 3 * kBatch> bits;
    std::array<std::uint64_t, 3 * kBatch> hashes;
    std::array<int, kBatch> normalIndex;
};

// Copies the batch's records, hashes its corners and fetches their slots;
// the normal indices are found while the slots are on their way.
void hashBatch(CornerBatch& batch, const StlFacetRecord* records, std::size_t first, std::size_t n,
               const PositionTable& table, const NormalLookup& lookup) {
    batch.first = first;
    batch.count = first < n ? std::min(kBatch, n - first) : 0;
    if (batch.count == 0) return;
    std::memcpy(batch.records.data(), records + first, batch.count * kRecordBytes);
    for (std::size_t c = 0; c < 3 * batch.count; ++c) {
        std::memcpy(batch.bits[c].data(), &batch.records[c / 3].vertex[c % 3], sizeof(PositionBits));
        batch.hashes[c] = table.hashOf(batch.bits[c]);
        table.prefetch(batch.hashes[c]);
    }
    for (std::size_t i = 0; i < batch.count; ++i) {
        const StlFacetRecord& record = batch.records[i];
        batch.normalIndex[i] =
            lookupNormalIndex(lookup, {record.normal[0], record.normal[1], record.normal[2]});
    }
}

// First pass: the normal index of every facet and the provisional vertex
// number of every corner, kept in the facets. The hot loop of a load. Table
// lookups wait for memory, so the slots of batch b + 2 are fetched while
// batch b is looked up. Returns false when more than limit vertices result.
bool numberCorners(const StlFacetRecord* records, Facet* facets, std::size_t n, PositionTable& table) {
    const NormalLookup lookup = makeNormalLookup();
    auto batches = std::make_unique<std::array<CornerBatch, 3>>();
    hashBatch((*batches)[0], records, 0, n, table, lookup);
    hashBatch((*batches)[1], records, kBatch, n, table, lookup);
    for (std::size_t b = 0; b * kBatch < n; ++b) {
        hashBatch((*batches)[(b + 2) % 3], records, (b + 2) * kBatch, n, table, lookup);
        const CornerBatch& now = (*batches)[b % 3];
        for (std::size_t i = 0; i < now.count; ++i) {
            Facet& facet = facets[now.first + i];
            facet.normalIndex = now.normalIndex[i];
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t v = table.vertexOf(now.bits[3 * i + k], now.hashes[3 * i + k]);
                if (v == PositionTable::kNoVertex) return false;
                facet.corner[k] = v;
            }
        }
    }
    return true;
}

// Sorts the count entries at the start of block, stores their positions in
// sorted order as the vertices and renumbers the corners to match. scratch
// has room for count entries.
std::unique_ptr<Vec3f[]> sortVertices(std::byte* block, std::byte* scratch, Facet* facets, std::size_t n,
                                      std::uint32_t count) {
    CornerEntry* sorted =
        sortCorners(reinterpret_cast<CornerEntry*>(block), reinterpret_cast<CornerEntry*>(scratch), count);
    auto vertices = newArray<Vec3f>(std::size_t{count} + 1);
    for (std::uint32_t r = 0; r < count; ++r) std::memcpy(&vertices[r], &sorted[r], sizeof(Vec3f));
    vertices[count] = {};
    // Every x is copied; the x of the entry at index v now takes the sorted
    // rank of vertex number v.
    for (std::uint32_t r = 0; r < count; ++r) sorted[sorted[r].key].x = r;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::uint32_t& c : facets[i].corner) c = sorted[c].x;
    }
    return vertices;
}

void clearMesh(Solid& solid) {
    solid.facets.reset();
    solid.vertices.reset();
    solid.viewVertices.reset();
    solid.facetCount = 0;
    solid.vertexCount = 0;
}

}  // namespace

int weldFacets(Solid& solid, StlFacetRecord* records, bool keepRecords, std::uint32_t maxVertices) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, solid.facetCount));
    const std::uint32_t limit = std::min(maxVertices, kMaxVertexCount);
    try {
        auto facets = newArray<Facet>(n + 1);
        facets[n] = {};
        PositionTable table(n, limit);
        if (!numberCorners(records, facets.get(), n, table)) {
            clearMesh(solid);
            return reportError(kErrFormat, kStlTooManyVertices,
                               solid.sourcePath + ": the model has more distinct vertices than the " +
                                   std::to_string(limit) + " a model can hold");
        }
        const std::uint32_t count = table.size();
        const ScratchBlock entries = table.takeEntries();
        // The records, read by now, are the sort's scratch space (each of
        // the at most 3 vertices of a facet needs 16 of its 50 bytes),
        // unless they must stay intact or lack the alignment.
        ScratchBlock ownScratch;
        auto* scratch = reinterpret_cast<std::byte*>(records);
        if (keepRecords || reinterpret_cast<std::uintptr_t>(scratch) % alignof(CornerEntry) != 0) {
            ownScratch = ScratchBlock(std::size_t{count} * sizeof(CornerEntry));
            scratch = ownScratch.data();
        }
        solid.vertices = sortVertices(entries.data(), scratch, facets.get(), n, count);
        solid.facets = std::move(facets);
        solid.facetCount = static_cast<int>(n);
        solid.viewVertices = newArray<Vec3f>(std::size_t{count} + 1);
        solid.vertexCount = static_cast<int>(count);
        return kStlOk;
    } catch (const std::bad_alloc&) {
        clearMesh(solid);
        return reportError(kErrNoMemory, kStlNoMemory);
    }
}

}  // namespace prismet
