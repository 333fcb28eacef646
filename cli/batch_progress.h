// The progress of a batch on stderr: a bar on a terminal, a line per thousand files elsewhere.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace prismet {

class BatchProgress {
public:
    // `terminal`: redraw one line in place, at most ten times a second.
    BatchProgress(std::size_t total, bool terminal, std::FILE* out);
    void update(std::size_t finished);
    // Ends the bar's line and says what became of the files.
    void finish(std::size_t done, std::size_t current, std::size_t failed);

private:
    std::size_t total_;
    bool terminal_;
    std::FILE* out_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point drawn_;
    std::size_t lastFinished_ = 0;
};

}  // namespace prismet
