// RedrawEvent: the event that wakes the drawing thread. One object per viewer
// inside this process, never a system-wide name, so two running viewers never
// wake each other.
#pragma once

#include <condition_variable>
#include <mutex>

namespace prismet {

// An event semaphore: post() sets it, waitAndReset() blocks until it is set
// and resets it in the same step, so a post that arrives after the wake-up is
// kept for the next wait. Any thread may post; one thread waits.
class RedrawEvent {
public:
    void post();
    // Returns false instead of waiting once close() was called.
    bool waitAndReset();
    // Wakes the waiter for good; later waits return false at once.
    void close();
    bool isPosted() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool posted_ = false;
    bool closed_ = false;
};

}  // namespace prismet
