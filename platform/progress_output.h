// Progress and diagnostic lines that the user does not see (stdout by
// default). prismet-render sends them elsewhere so its stdout stays clean.
#pragma once

#include <cstdio>
#include <string_view>

namespace prismet {

// nullptr discards progress output.
void setProgressOutput(std::FILE* stream);

// Writes the text as it stands; thread-safe.
void writeProgress(std::string_view text);

}  // namespace prismet
