// Where progress lines go.
#include "platform/progress_output.h"

#include <atomic>

namespace prismet {

namespace {
// Discarded until a program asks for them: nobody reading a program's
// standard output expects these lines there.
std::atomic<std::FILE*> progressStream{nullptr};
}  // namespace

void setProgressOutput(std::FILE* stream) { progressStream.store(stream); }

void writeProgress(std::string_view text) {
    // Loaded once, so a concurrent switch to null cannot slip in between the test and the write.
    std::FILE* stream = progressStream.load();
    if (stream == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace prismet
