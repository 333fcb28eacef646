// Large picture buffers through mmap, with transparent huge pages on Linux.
#include "platform/large_block.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace prismet {

#if defined(__linux__)

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Blocks of at least one huge page are mapped in whole, aligned huge pages.
std::size_t mappedSize(std::size_t bytes) {
    return bytes < kHugePage ? bytes : (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* allocateLargeBlock(std::size_t bytes) {
    if (bytes == 0 || bytes > SIZE_MAX / 2) return nullptr;
    const std::size_t size = mappedSize(bytes);
    const std::size_t slack = size >= kHugePage ? kHugePage : 0;
    void* mapped = ::mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    if (slack == 0) return mapped;
    // Trim the mapping to an aligned run so that every page can be a huge one.
    auto* const base = static_cast<char*>(mapped);
    const std::size_t lead = (kHugePage - reinterpret_cast<std::uintptr_t>(mapped) % kHugePage) % kHugePage;
    char* const block = base + lead;
    if (lead > 0) ::munmap(base, lead);
    if (slack > lead) ::munmap(block + size, slack - lead);
    // Advice only: without huge pages the block still works with small ones.
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void releaseLargeBlock(void* block, std::size_t bytes) {
    if (block != nullptr) ::munmap(block, mappedSize(bytes));
}

#else

void* allocateLargeBlock(std::size_t bytes) { return bytes != 0 ? std::calloc(bytes, 1) : nullptr; }

void releaseLargeBlock(void* block, std::size_t) { std::free(block); }

#endif

}  // namespace prismet
