// sortCorners: orders corner entries by position, x first, then y, then z.
#pragma once

#include <cstddef>
#include <cstdint>

namespace prismet {

// One corner position as the bits of its three floats, and a number that
// the caller uses to find the corner again.
struct CornerEntry {
    std::uint32_t x;
    std::uint32_t y;
    std::uint32_t z;
    std::uint32_t key;
};
static_assert(sizeof(CornerEntry) == 16);

// Maps the bits of a float to an unsigned key with the order of the floats:
// -0.0 and +0.0 get one key, and every NaN gets the largest key, after +inf.
inline std::uint32_t sortKeyOf(std::uint32_t bits) {
    if ((bits & 0x7FFFFFFFu) > 0x7F800000u) return 0xFFFFFFFFu;
    if ((bits << 1) == 0) return 0x80000000u;
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// Sorts count (< 2^32) entries ascending by the keys of x, then y, then z.
// Stable: entries with equal keys keep their order. Radix passes and merge
// or insertion sorts, so the time is at worst of order count * log(count)
// and the stack stays shallow whatever the order of the input. scratch has
// room for count entries; the result is in entries or in scratch, and the
// returned pointer says which. May throw std::bad_alloc.
CornerEntry* sortCorners(CornerEntry* entries, CornerEntry* scratch, std::size_t count);

}  // namespace prismet
