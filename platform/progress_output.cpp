// Where progress lines go.
#include "platform/progress_output.h"

#include <atomic>
#include <cstdarg>

namespace prismet {

namespace {
std::atomic<std::FILE*> progressStream{stdout};
}  // namespace

void setProgressOutput(std::FILE* stream) { progressStream.store(stream); }

void progressPrintf(const char* format, ...) {
    std::FILE* stream = progressStream.load();
    if (stream == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stream, format, args);
    va_end(args);
    std::fflush(stream);
}

}  // namespace prismet
