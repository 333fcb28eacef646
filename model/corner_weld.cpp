// CornerWelder: numbering corners through the position table in pipelined
// batches, then sorting the vertices and renumbering the corners.
#include "model/corner_weld.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <new>
#include <system_error>

#include "model/corner_sort.h"
#include "model/scratch_block.h"
#include "platform/translation.h"

namespace prismet {

namespace {

constexpr std::size_t kBatch = 32;  // facets whose lookups wait for memory together

// The corners of one batch of facets on their way through the table.
struct CornerBatch {
    std::size_t first = 0;
    std::size_t count = 0;
    std::array<PositionBits, 3 * kBatch> bits;
    std::array<std::uint64_t, 3 * kBatch> hashes;
    std::array<int, kBatch> normalIndex;
};

// The corner's position bits as the table compares them.
PositionBits bitsOf(const StlFacetRecord& record, std::size_t k) {
    PositionBits bits;
    std::memcpy(bits.data(), &record.vertex[k], sizeof bits);
    return bits;
}

// Hashes the corners of records first.. (at most kBatch of n) and fetches
// their slots; the normal indices are found while the slots are on their
// way. Hashes and normals given as hints are taken as they are.
void hashBatch(CornerBatch& batch, const StlFacetRecord* records, const WeldHints& hints, std::size_t first,
               std::size_t n, const PositionTable& table, const NormalLookup& lookup) {
    batch.first = first;
    batch.count = first < n ? std::min(kBatch, n - first) : 0;
    for (std::size_t c = 0; c < 3 * batch.count; ++c) {
        batch.bits[c] = bitsOf(records[first + c / 3], c % 3);
        batch.hashes[c] =
            hints.cornerHashes != nullptr ? hints.cornerHashes[3 * first + c] : table.hashOf(batch.bits[c]);
        table.prefetch(batch.hashes[c]);
    }
    if (hints.normalIndices != nullptr) {
        std::copy_n(hints.normalIndices + first, batch.count, batch.normalIndex.begin());
        return;
    }
    for (std::size_t i = 0; i < batch.count; ++i) {
        Vec3f normal;
        std::memcpy(normal.data(), records[first + i].normal, sizeof normal);
        batch.normalIndex[i] = lookupNormalIndex(lookup, normal);
    }
}

// The vertex array of a Solid, with room for count vertices and the spare
// one at the end.
struct VertexArrays {
    std::unique_ptr<Vec3f[]> vertices;
};

// Fresh memory costs a page fault at its first touch, and on a virtual
// machine that costs more than the copy into it, so a large model's vertex
// array is touched on a second thread while the sort runs.
constexpr std::uint32_t kTouchAheadVertices = 65536;

VertexArrays makeVertexArrays(std::uint32_t count, bool touch) {
    const std::size_t n = std::size_t{count} + 1;
    VertexArrays arrays{newSolidArray<Vec3f>(n)};
    if (touch) std::memset(static_cast<void*>(arrays.vertices.get()), 0, n * sizeof(Vec3f));
    return arrays;
}

// Made on another thread where one can be had, else here.
std::future<VertexArrays> startVertexArrays(std::uint32_t count) {
    if (count >= kTouchAheadVertices) {
        try {
            return std::async(std::launch::async, makeVertexArrays, count, true);
        } catch (const std::system_error&) {
            // No thread to be had: made below, untouched.
        }
    }
    return std::async(std::launch::deferred, makeVertexArrays, count, false);
}

// Sorts the count entries at the start of block, renumbers the corners to
// match and returns the arrays, the positions stored into the vertices in
// sorted order. scratch has room for count entries.
VertexArrays sortVertices(std::byte* block, std::byte* scratch, Facet* facets, std::size_t n,
                          std::uint32_t count, std::future<VertexArrays>& arrays) {
    CornerEntry* sorted =
        sortCorners(reinterpret_cast<CornerEntry*>(block), reinterpret_cast<CornerEntry*>(scratch), count);
    VertexArrays made = arrays.get();
    Vec3f* vertices = made.vertices.get();
    for (std::uint32_t r = 0; r < count; ++r) std::memcpy(&vertices[r], &sorted[r], sizeof(Vec3f));
    vertices[count] = {};
    // Every x is copied; the x of the entry at index v now takes the sorted
    // rank of vertex number v.
    for (std::uint32_t r = 0; r < count; ++r) sorted[sorted[r].key].x = r;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::uint32_t& c : facets[i].corner) c = sorted[c].x;
    }
    return made;
}

void clearMesh(Solid& solid) {
    solid.facets.reset();
    solid.vertices.reset();
    solid.facetCount = 0;
    solid.vertexCount = 0;
}

}  // namespace

// A closed surface has about one vertex per two facets; the table is sized
// for two per three facets, so that those fit within its fill limit (three
// quarters of its slots) without growing, and never for many more vertices
// than the limit allows. A looser mesh grows the table as it comes.
CornerWelder::CornerWelder(std::size_t facetCapacity, std::uint32_t maxVertices)
    : capacity_(facetCapacity),
      limit_(std::min(maxVertices, kMaxVertexCount)),
      facets_(newSolidArray<Facet>(facetCapacity + 1)),
      table_(std::min<std::size_t>(facetCapacity / 3 * 2 + 1, std::size_t{limit_} / 3 * 4), limit_),
      lookup_(makeNormalLookup()) {}

// The hot loop of a load. Table lookups wait for memory, so the slots of
// batch b + 2 are fetched while batch b is looked up.
bool CornerWelder::add(const StlFacetRecord* records, std::size_t count, const WeldHints& hints) {
    if (count > capacity_ - count_) grow(count_ + count);
    auto batches = std::make_unique<std::array<CornerBatch, 3>>();
    hashBatch((*batches)[0], records, hints, 0, count, table_, lookup_);
    hashBatch((*batches)[1], records, hints, kBatch, count, table_, lookup_);
    for (std::size_t b = 0; b * kBatch < count; ++b) {
        hashBatch((*batches)[(b + 2) % 3], records, hints, (b + 2) * kBatch, count, table_, lookup_);
        const CornerBatch& now = (*batches)[b % 3];
        for (std::size_t i = 0; i < now.count; ++i) {
            Facet& facet = facets_[count_ + now.first + i];
            facet.normalIndex = now.normalIndex[i];
            facet.facetFlags = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t v = table_.vertexOf(now.bits[3 * i + k], now.hashes[3 * i + k]);
                if (v == PositionTable::kNoVertex) return false;
                facet.corner[k] = v;
            }
        }
    }
    count_ += count;
    return true;
}

void CornerWelder::hashCorners(const StlFacetRecord* records, std::size_t count,
                               std::uint64_t* hashes) const {
    for (std::size_t c = 0; c < 3 * count; ++c) hashes[c] = table_.hashOf(bitsOf(records[c / 3], c % 3));
}

// At least doubles, so that a text whose facets were not counted before
// copies each facet about once.
void CornerWelder::grow(std::size_t facetCount) {
    const std::size_t capacity = std::max(facetCount, 2 * capacity_);
    auto facets = newSolidArray<Facet>(capacity + 1);
    std::copy_n(facets_.get(), count_, facets.get());
    facets_ = std::move(facets);
    capacity_ = capacity;
}

void CornerWelder::finish(Solid& solid, std::byte* scratch) {
    const std::uint32_t count = table_.size();
    // A future of std::async waits for its thread on every way out.
    std::future<VertexArrays> arrays = startVertexArrays(count);
    const ScratchBlock entries = table_.takeEntries();
    ScratchBlock ownScratch;
    if (scratch == nullptr) {
        ownScratch = ScratchBlock(std::size_t{count} * sizeof(CornerEntry));
        scratch = ownScratch.data();
    }
    facets_[count_] = {};
    VertexArrays made = sortVertices(entries.data(), scratch, facets_.get(), count_, count, arrays);
    solid.facets = std::move(facets_);
    solid.vertices = std::move(made.vertices);
    solid.facetCount = static_cast<int>(count_);
    solid.vertexCount = static_cast<int>(count);
}

LoadResult refuseTooManyVertices(Solid& solid, const std::string& path, std::uint32_t limit) {
    clearMesh(solid);
    return refusedBecause(
        kErrFormat, LoadStatus::tooManyVertices, path,
        formatText(
            translate("LoadProblem", "the model has more distinct vertices than the %1 a model can hold"),
            {countText(limit)}));
}

LoadResult refuseNoMemory(Solid& solid, const std::string& path) {
    clearMesh(solid);
    return refusedNoMemory(path);
}

}  // namespace prismet
