// The single exit path of fatal errors.
#include "session/process_end.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace prismet {

namespace {
std::atomic<ProcessEndHandler> processEndHandler{nullptr};
}  // namespace

ProcessEndHandler setProcessEndHandler(ProcessEndHandler handler) {
    return processEndHandler.exchange(handler);
}

void endProcess(int status) {
    if (const ProcessEndHandler handler = processEndHandler.load()) handler(status);
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace prismet
