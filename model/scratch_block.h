// Large blocks for loading models, mapped with a request for huge pages:
// touching a fresh block one small page at a time can cost more than the
// work done in it (several microseconds a page on a virtual machine).
#pragma once

#include <cstddef>
#include <memory>

namespace prismet {

// An owned, zero-filled block of bytes. Throws std::bad_alloc when the
// system cannot supply it.
class ScratchBlock {
public:
    ScratchBlock() = default;
    explicit ScratchBlock(std::size_t bytes);
    ~ScratchBlock();
    ScratchBlock(ScratchBlock&& other) noexcept;
    ScratchBlock& operator=(ScratchBlock&& other) noexcept;
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;

    std::byte* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release();

    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;
};

// Asks for huge pages over the whole 2 MiB pages inside a block that is not
// yet touched; a hint only, so failure is ignored.
void adviseHugePages(void* block, std::size_t bytes);

// An array for a Solid, which frees it with delete[]; big ones are asked to
// come in huge pages before they are first touched. Throws std::bad_alloc.
template <typename T>
std::unique_ptr<T[]> newSolidArray(std::size_t count) {
    auto array = std::make_unique_for_overwrite<T[]>(count);
    adviseHugePages(array.get(), count * sizeof(T));
    return array;
}

}  // namespace prismet
