// Sorting corner entries: a least-significant-digit radix sort on the key of
// x, after which only runs of entries with equal x still need ordering by y
// and z; most runs are short and take an insertion sort.
#include "model/corner_sort.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace prismet {

namespace {

constexpr int kDigitBits = 11;
constexpr std::uint32_t kDigitCount = 1u << kDigitBits;
constexpr int kDigitsPerKey = 3;  // 11 + 11 + 10 bits
constexpr std::size_t kShortRun = 32;
constexpr std::size_t kLongRun = 4096;

// Pass p sorts on digit p % 3 of the key of z (passes 0-2), y (3-5) or x
// (6-8), so that later passes decide first.
std::uint32_t digitOf(const CornerEntry& e, int pass) {
    const int coordinate = pass / kDigitsPerKey;
    const std::uint32_t bits = coordinate == 0 ? e.z : coordinate == 1 ? e.y : e.x;
    return (sortKeyOf(bits) >> (pass % kDigitsPerKey * kDigitBits)) & (kDigitCount - 1);
}

// Turns a row of digit counts into start offsets; false when every entry
// has the same digit, so that the pass would change nothing.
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

// Stable passes firstPass..endPass - 1 over count entries; the result is in
// entries or scratch, as the returned pointer says.
CornerEntry* radixPasses(CornerEntry* entries, CornerEntry* scratch, std::size_t count, int firstPass,
                         int endPass) {
    const int passes = endPass - firstPass;
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(passes) * kDigitCount, 0);
    for (std::size_t i = 0; i < count; ++i) {
        for (int p = 0; p < passes; ++p) ++counts[p * kDigitCount + digitOf(entries[i], firstPass + p)];
    }
    for (int p = 0; p < passes; ++p) {
        std::uint32_t* next = &counts[p * kDigitCount];
        if (!startOffsets(next, count)) continue;
        for (std::size_t i = 0; i < count; ++i)
            scratch[next[digitOf(entries[i], firstPass + p)]++] = entries[i];
        std::swap(entries, scratch);
    }
    return entries;
}

bool yzLess(const CornerEntry& a, const CornerEntry& b) {
    const std::uint32_t ay = sortKeyOf(a.y), by = sortKeyOf(b.y);
    return ay != by ? ay < by : sortKeyOf(a.z) < sortKeyOf(b.z);
}

// Orders a run of entries with equal x by y and z, stably.
void sortRun(CornerEntry* run, CornerEntry* scratch, std::size_t count) {
    if (count <= kShortRun) {
        for (std::size_t i = 1; i < count; ++i) {
            const CornerEntry e = run[i];
            std::size_t j = i;
            for (; j > 0 && yzLess(e, run[j - 1]); --j) run[j] = run[j - 1];
            run[j] = e;
        }
    } else if (count < kLongRun) {
        std::stable_sort(run, run + count, yzLess);
    } else {
        const CornerEntry* sorted = radixPasses(run, scratch, count, 0, 2 * kDigitsPerKey);
        if (sorted != run) std::memcpy(run, sorted, count * sizeof(CornerEntry));
    }
}

}  // namespace

CornerEntry* sortCorners(CornerEntry* entries, CornerEntry* scratch, std::size_t count) {
    CornerEntry* sorted = radixPasses(entries, scratch, count, 2 * kDigitsPerKey, 3 * kDigitsPerKey);
    CornerEntry* spare = sorted == entries ? scratch : entries;
    for (std::size_t first = 0; first < count;) {
        const std::uint32_t x = sortKeyOf(sorted[first].x);
        std::size_t end = first + 1;
        while (end < count && sortKeyOf(sorted[end].x) == x) ++end;
        if (end - first > 1) sortRun(sorted + first, spare + first, end - first);
        first = end;
    }
    return sorted;
}

}  // namespace prismet
