// `prismet-render --thumbnail SIZE INPUT OUTPUT`: the small picture a file
// manager shows for a model. It runs on every file a user merely looks at,
// so it is bounded in time and memory and never leaves a half-written OUTPUT.
#pragma once

#include <string>

namespace prismet {

inline constexpr int kMaxThumbnailSize = 1024;
// Wall-clock and CPU seconds after which a thumbnail run gives up.
inline constexpr unsigned kThumbnailSeconds = 5;
// The address space a thumbnail run may use.
inline constexpr unsigned long long kThumbnailMemoryBytes = 2ULL << 30;

// Writes a SIZE x SIZE RGBA PNG of INPUT in the Iso view of the `up` axis
// ("z" or "y"; empty: z), centre framing,
// drawn with `samples` x `samples` samples per pixel (1..kMaxAntialias),
// its alpha the share of them something covers (0 where nothing is drawn). The PNG is encoded whole, then
// written into OUTPUT itself (cli/in_place_file.h: an existing file is
// overwritten in place, never replaced by another). Returns 0; 1 when INPUT cannot be read
// or shows nothing; 2 for a bad SIZE or an unwritable OUTPUT. A run that takes
// too long ends the process with status 3; one that runs out of memory fails
// as the readers and the renderer report it. Sets the process's limits: call
// it only from a process that does nothing else.
int runThumbnail(const std::string& sizeText, const std::string& input, const std::string& output,
                 int samples, const std::string& up = {});

}  // namespace prismet
