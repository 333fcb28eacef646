// Least-significant-digit radix sort of corner entries on their 96-bit
// position keys, in 11-bit digits.
#include "STLCOMMO/corner_sort.h"

#include <array>
#include <utility>
#include <vector>

namespace prismet {

namespace {

constexpr int kDigitBits = 11;
constexpr std::uint32_t kDigitCount = 1u << kDigitBits;
constexpr int kDigitsPerKey = 3;  // 11 + 11 + 10 bits
constexpr int kPassCount = 3 * kDigitsPerKey;

// Pass p sorts on digit p % 3 of the key of z, then y, then x, so that the
// last pass, on the top digit of x, decides first.
std::uint32_t digitOf(const CornerEntry& e, int pass) {
    const int coordinate = pass / kDigitsPerKey;
    const std::uint32_t bits = coordinate == 0 ? e.z : coordinate == 1 ? e.y : e.x;
    return (sortKeyOf(bits) >> (pass % kDigitsPerKey * kDigitBits)) & (kDigitCount - 1);
}

using Histograms = std::vector<std::uint32_t>;  // kPassCount rows of kDigitCount

Histograms countDigits(const CornerEntry* entries, std::size_t count) {
    Histograms counts(kPassCount * kDigitCount, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::array<std::uint32_t, 3> keys{sortKeyOf(entries[i].z), sortKeyOf(entries[i].y),
                                                sortKeyOf(entries[i].x)};
        for (int pass = 0; pass < kPassCount; ++pass) {
            const std::uint32_t digit =
                (keys[pass / kDigitsPerKey] >> (pass % kDigitsPerKey * kDigitBits)) & (kDigitCount - 1);
            ++counts[pass * kDigitCount + digit];
        }
    }
    return counts;
}

// Turns one row of counts into start offsets; false when every entry has the
// same digit, so that the pass would change nothing.
bool startOffsets(std::uint32_t* row, std::size_t count) {
    std::uint32_t start = 0;
    for (std::uint32_t d = 0; d < kDigitCount; ++d) {
        if (row[d] == count) return false;
        const std::uint32_t n = row[d];
        row[d] = start;
        start += n;
    }
    return true;
}

}  // namespace

CornerEntry* sortCorners(CornerEntry* entries, CornerEntry* scratch, std::size_t count) {
    Histograms counts = countDigits(entries, count);
    for (int pass = 0; pass < kPassCount; ++pass) {
        std::uint32_t* next = &counts[pass * kDigitCount];
        if (!startOffsets(next, count)) continue;
        for (std::size_t i = 0; i < count; ++i) scratch[next[digitOf(entries[i], pass)]++] = entries[i];
        std::swap(entries, scratch);
    }
    return entries;
}

}  // namespace prismet
