// Progress and diagnostic lines that the user does not see (stdout by
// default). prismet-render sends them elsewhere so its stdout stays clean.
#pragma once

#include <cstdio>

namespace prismet {

// nullptr discards progress output.
void setProgressOutput(std::FILE* stream);

// printf-style progress line; thread-safe.
[[gnu::format(printf, 1, 2)]] void progressPrintf(const char* format, ...);

}  // namespace prismet
