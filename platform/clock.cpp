// The steady millisecond clock.
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace prismet {

namespace {

// Reads milliseconds from the standard steady clock unless another clock is installed; installing
// null brings the steady one back.
class SteadyClock final : public Clock {
public:
    std::uint32_t milliseconds() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits, so the count restarts at 0 after 4294967295 ms, about
        // 49.7 days.
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
};

SteadyClock steadyClock;
std::atomic<Clock*> currentClock{&steadyClock};

}  // namespace

Clock& clock() { return *currentClock.load(); }

void installClock(Clock* c) { currentClock.store(c != nullptr ? c : &steadyClock); }

}  // namespace prismet
