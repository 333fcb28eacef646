// Thread priority through the thread's nice value on Linux.
#include "platform/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace prismet {

void lowerThisThreadPriority() {
#if defined(__linux__)
    // On Linux the nice value belongs to the thread, and new threads take
    // their creator's.
    constexpr int kBackgroundNice = 10;
    const auto thread = static_cast<id_t>(gettid());
    const int now = getpriority(PRIO_PROCESS, thread);
    if (now < kBackgroundNice) setpriority(PRIO_PROCESS, thread, kBackgroundNice);
#endif
}

}  // namespace prismet
