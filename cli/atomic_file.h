// Writing a whole file under its name at once: a temporary file, then a rename.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace prismet {

// The temporary name the write of `path` uses in process `pid`, so that whoever
// ends that process can remove what it left.
std::string temporaryNameFor(const std::string& path, pid_t pid);

// Writes `bytes` into the temporary file of `path` in the same folder, with
// permissions `mode`, and renames it over `path`: a reader sees the old file
// or the new one, never a part. Returns false with the reason in `error`,
// leaving no temporary file.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, mode_t mode,
                         std::string& error);

// For a handler of a signal that ends the process: removes the temporary file
// of a write in progress, with async-signal-safe calls only.
void abandonAtomicWrite() noexcept;

}  // namespace prismet
