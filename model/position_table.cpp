// The cold parts of PositionTable: seeding, inserting, growing and handing
// over the entries.
#include "model/position_table.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <new>

namespace prismet {

namespace {

// A seed that differs between runs keeps a crafted file from making every
// position collide.
std::uint64_t makeSeed(const void* table) {
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (now ^ reinterpret_cast<std::uintptr_t>(table)) * 0x9E3779B97F4A7C15ull;
}

// Up to three quarters full, probe runs stay short.
std::size_t maxCountOf(std::size_t slotCount) { return slotCount / 4 * 3; }

}  // namespace

PositionTable::PositionTable(std::size_t expectedCount, std::uint32_t limit)
    : limit_(limit), seed_(makeSeed(this)) {
    if (expectedCount > SIZE_MAX / 2 / sizeof(CornerEntry)) throw std::bad_alloc();
    const std::size_t slotCount = std::bit_ceil(std::max<std::size_t>(64, expectedCount));
    slots_ = ScratchBlock(slotCount * sizeof(CornerEntry));
    mask_ = slotCount - 1;
    maxCount_ = maxCountOf(slotCount);
}

// Adds a position that is known to be new, at the first free slot from h.
std::uint32_t PositionTable::insert(const PositionBits& bits, std::uint64_t h) {
    std::size_t pos = h & mask_;
    while (slots()[pos].key != 0) pos = (pos + 1) & mask_;
    return insertAt(bits, pos);
}

std::uint32_t PositionTable::insertAt(const PositionBits& bits, std::size_t pos) {
    if (count_ == limit_) return kNoVertex;
    slots()[pos] = {bits[0], bits[1], bits[2], count_ + 1};
    ++count_;
    if (count_ > maxCount_) grow();
    return count_ - 1;
}

void PositionTable::grow() {
    if (slots_.size() > SIZE_MAX / 2) throw std::bad_alloc();
    const ScratchBlock old = std::move(slots_);
    const std::size_t oldCount = mask_ + 1;
    slots_ = ScratchBlock(2 * old.size());
    mask_ = 2 * oldCount - 1;
    maxCount_ = maxCountOf(2 * oldCount);
    const auto* from = reinterpret_cast<const CornerEntry*>(old.data());
    for (std::size_t i = 0; i < oldCount; ++i) {
        const CornerEntry& e = from[i];
        if (e.key == 0) continue;
        const PositionBits bits{e.x, e.y, e.z};
        // NaN positions were placed by their number, not their bits.
        const std::uint64_t h = hasNan(bits) ? hashOf(bits) ^ (e.key - 1) : hashOf(bits);
        std::size_t pos = h & mask_;
        while (slots()[pos].key != 0) pos = (pos + 1) & mask_;
        slots()[pos] = e;
    }
}

ScratchBlock PositionTable::takeEntries() {
    CornerEntry* s = slots();
    std::size_t kept = 0;
    for (std::size_t i = 0; i <= mask_ && kept < count_; ++i) {
        if (s[i].key == 0) continue;
        s[kept] = s[i];
        --s[kept++].key;
    }
    // NaN positions all sort alike; their numbers keep their order fixed.
    CornerEntry* nans = std::partition(s, s + kept, [](const CornerEntry& e) {
        return !hasNan({e.x, e.y, e.z});
    });
    std::sort(nans, s + kept, [](const CornerEntry& a, const CornerEntry& b) { return a.key < b.key; });
    return std::move(slots_);
}

}  // namespace prismet
