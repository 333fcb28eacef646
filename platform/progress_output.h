// Progress and diagnostic lines that the user does not see: discarded unless
// a program names a stream for them (the viewer sends them to stderr when
// PRISMET_PROGRESS is set).
#pragma once

#include <cstdio>
#include <string_view>

namespace prismet {

// nullptr, the default, discards progress output.
void setProgressOutput(std::FILE* stream);

// Writes the text as it stands; thread-safe.
void writeProgress(std::string_view text);

}  // namespace prismet
