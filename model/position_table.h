// PositionTable: numbers the distinct corner positions of a model as they
// come, for weldFacets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/corner_sort.h"
#include "model/scratch_block.h"

namespace prismet {

// The bits of a corner's x, y and z floats.
using PositionBits = std::array<std::uint32_t, 3>;

inline bool hasNan(const PositionBits& bits) {
    // Bitwise or on purpose: three compares without branches.
    const auto nanBit = [](std::uint32_t b) {
        return static_cast<unsigned>((b & 0x7FFFFFFFu) > 0x7F800000u);
    };
    return (nanBit(bits[0]) | nanBit(bits[1]) | nanBit(bits[2])) != 0;
}

// -0.0 becomes +0.0, so that the two weld; other bits stay.
inline std::uint32_t canonicalBits(std::uint32_t bits) { return (bits << 1) == 0 ? 0 : bits; }

// Vertex numbers 0, 1, 2, ... in order of first appearance, found again by
// an open-addressing table with linear probing. A slot is a CornerEntry:
// the position's float bits as first seen and its vertex number + 1 in key
// (0 = empty), so a lookup touches one slot and seldom a second.
class PositionTable {
public:
    static constexpr std::uint32_t kNoVertex = 0xFFFFFFFFu;

    // expectedCount sizes the table at first (it grows as needed); at most
    // limit vertices are numbered. Throws std::bad_alloc.
    PositionTable(std::size_t expectedCount, std::uint32_t limit);

    std::uint32_t size() const { return count_; }

    std::uint64_t hashOf(const PositionBits& bits) const {
        std::uint64_t h = (canonicalBits(bits[0]) | std::uint64_t{canonicalBits(bits[1])} << 32) ^ seed_;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= (canonicalBits(bits[2]) + seed_) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 29);
    }

    // A hint that lets the lookups of a batch of corners wait for memory
    // together instead of one after another.
    void prefetch(std::uint64_t h) const { __builtin_prefetch(&slots()[h & mask_]); }

    // The vertex number of the position (h = hashOf(bits)), a new one for a
    // position not seen before; kNoVertex once the limit is reached. A NaN
    // position equals nothing, so each gets a vertex of its own.
    std::uint32_t vertexOf(const PositionBits& bits, std::uint64_t h) {
        if (hasNan(bits)) return insert(bits, h ^ count_);
        for (std::size_t pos = h & mask_;; pos = (pos + 1) & mask_) {
            const CornerEntry& slot = slots()[pos];
            if (slot.key == 0) return insertAt(bits, pos);
            if (canonicalBits(slot.x) == canonicalBits(bits[0]) &&
                canonicalBits(slot.y) == canonicalBits(bits[1]) &&
                canonicalBits(slot.z) == canonicalBits(bits[2])) {
                return slot.key - 1;
            }
        }
    }

    // Ends the table: moves its entries, one per vertex, to the start of its
    // block, with key = vertex number, and hands the block over. Entries
    // with a NaN come last, in order of their numbers; the others in no
    // particular order.
    ScratchBlock takeEntries();

private:
    CornerEntry* slots() const { return reinterpret_cast<CornerEntry*>(slots_.data()); }

    std::uint32_t insert(const PositionBits& bits, std::uint64_t h);
    std::uint32_t insertAt(const PositionBits& bits, std::size_t pos);
    void grow();

    std::uint32_t limit_;
    std::uint32_t count_ = 0;
    std::uint64_t seed_;
    ScratchBlock slots_;  // zero-filled: every slot empty
    std::size_t mask_ = 0;
    std::size_t maxCount_ = 0;
};

}  // namespace prismet
