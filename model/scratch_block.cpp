// ScratchBlock and adviseHugePages on Linux (mmap, madvise); plain zeroed
// heap blocks elsewhere.
#include "model/scratch_block.h"

#include <cstdint>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace prismet {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Small blocks are not worth a mapping of their own.
constexpr std::size_t kMapThreshold = std::size_t{1} << 20;

// Bytes from p up to the next huge-page boundary (0 when p is on one).
std::size_t padToHugePage(const void* p) {
    const std::size_t misalign = reinterpret_cast<std::uintptr_t>(p) % kHugePage;
    return misalign == 0 ? 0 : kHugePage - misalign;
}

}  // namespace

ScratchBlock::ScratchBlock(std::size_t bytes) : size_(bytes) {
    if (bytes == 0) return;
#if defined(__linux__)
    if (bytes >= kMapThreshold) {
        if (bytes > SIZE_MAX - 2 * kHugePage) throw std::bad_alloc();
        // Map a huge page more than needed and keep the aligned part, so
        // that the whole block can come in huge pages.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* raw =
            mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        auto* const base = static_cast<std::byte*>(raw);
        std::byte* const aligned = base + padToHugePage(base);
        if (aligned > base) munmap(base, static_cast<std::size_t>(aligned - base));
        std::byte* const end = base + rounded + kHugePage;
        if (end > aligned + rounded)
            munmap(aligned + rounded, static_cast<std::size_t>(end - (aligned + rounded)));
        data_ = aligned;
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
    auto* const start = static_cast<std::byte*>(block);
    const std::size_t skip = padToHugePage(start);
    if (bytes > skip) {
        const std::size_t whole = (bytes - skip) / kHugePage * kHugePage;
        if (whole > 0) madvise(start + skip, whole, MADV_HUGEPAGE);
    }
#endif
}

}  // namespace prismet
