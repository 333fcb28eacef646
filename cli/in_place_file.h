// Writing finished bytes into a file itself, for callers that read it by name
// and for callers that keep it open and read through their descriptor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prismet {

// Writes `bytes` into the regular file at `path`, creating it (with the
// usual permissions) when there is none. An existing file keeps its inode:
// it is overwritten from the start and cut to the new length, so a caller
// holding it open reads the new bytes. A symbolic link or anything other
// than a regular file is refused untouched. On failure the file is as it was
// when nothing had been written yet (the space is reserved first, so a full
// disk fails there), removed when this call created it, and else cut to
// nothing rather than left half old, half new. Returns 0, or 1 with the
// reason in `error`.
int writeFileInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// For a handler of a signal that ends the process: undoes a write in
// progress as the failure rule above says, with async-signal-safe calls only.
void abandonFileInPlace() noexcept;

}  // namespace prismet
