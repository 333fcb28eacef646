// Large blocks of memory for picture buffers, taken straight from the system.
#pragma once

#include <cstddef>

namespace prismet {

// `bytes` of zeroed memory, aligned to 64 bytes, or null when out of memory
// (or for 0 bytes). Blocks of a few megabytes and more use the system's large
// pages where it has them: a fresh picture buffer then costs a handful of page
// faults instead of one per 4 KB. Free with releaseLargeBlock and the same size.
void* allocateLargeBlock(std::size_t bytes);
void releaseLargeBlock(void* block, std::size_t bytes);

}  // namespace prismet
