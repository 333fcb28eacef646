// ScratchBlock and adviseHugePages on Linux (mmap, madvise); plain zeroed
// heap blocks elsewhere.
#include "STLCOMMO/scratch_block.h"

#include <cstdint>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace prismet {

namespace {

// Supplies zero-filled blocks from two sources: on Linux a large one is an anonymous mapping
// aligned to 2 MiB, and other blocks come from new[]. A nonzero mapped_ marks a mapping, which
// tells release() whether to unmap or delete[]. Moves carry all three fields over and leave the
// source empty, so each block keeps a single owner.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Small blocks are not worth a mapping of their own.
constexpr std::size_t kMapThreshold = std::size_t{1} << 20;

}  // namespace

ScratchBlock::ScratchBlock(std::size_t bytes) : size_(bytes) {
    if (bytes == 0) return;
#if defined(__linux__)
    if (bytes >= kMapThreshold) {
        // Rounding up adds less than one huge page and the alignment slack one more, so neither
        // sum below can wrap.
        if (bytes > SIZE_MAX - 2 * kHugePage) throw std::bad_alloc();
        // Map a huge page more than needed and keep the aligned part, so
        // that the whole block can come in huge pages.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* raw =
            mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        // A 3 MiB request rounds to 4 MiB and maps 6. If that starts at 5 MiB, aligned is 6 MiB,
        // and the pieces 5 to 6 and 10 to 11 are unmapped.
        const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
        if (aligned > start) munmap(raw, aligned - start);
        const std::uintptr_t end = start + rounded + kHugePage;
        if (end > aligned + rounded)
            munmap(reinterpret_cast<void*>(aligned + rounded), end - aligned - rounded);
        data_ = reinterpret_cast<std::byte*>(aligned);
        mapped_ = rounded;
        madvise(data_, mapped_, MADV_HUGEPAGE);
        return;
    }
#endif
    data_ = new std::byte[bytes]();
}

ScratchBlock::~ScratchBlock() { release(); }

ScratchBlock::ScratchBlock(ScratchBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

ScratchBlock& ScratchBlock::operator=(ScratchBlock&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

void ScratchBlock::release() {
#if defined(__linux__)
    if (mapped_ != 0) {
        munmap(data_, mapped_);
        data_ = nullptr;
        mapped_ = 0;
        return;
    }
#endif
    delete[] data_;
    data_ = nullptr;
}

void adviseHugePages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__)
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
    // Rounding inward advises just the huge pages lying wholly inside the block, so neighbouring
    // heap memory is unaffected; a block containing none gives last <= first.
    const std::uintptr_t last = (start + bytes) / kHugePage * kHugePage;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace prismet
