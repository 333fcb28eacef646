// The millisecond clock the frame timing reads.
#pragma once

#include <cstdint>

namespace prismet {

// Milliseconds from an arbitrary start, monotonic.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t milliseconds() = 0;
};

// The clock in use: the steady system clock until another is installed (tests
// install a manual one). The installer keeps ownership.
Clock& clock();
void installClock(Clock* clock);

// A clock that moves only when told; for tests.
class ManualClock final : public Clock {
public:
    std::uint32_t milliseconds() override { return now; }
    std::uint32_t now = 0;
};

}  // namespace prismet
