// The DrawThread: sleeps on the RedrawEvent and, each time it is woken, runs
// frame passes until no redraw request is left, then shows the view angles.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/redraw_event.h"
#include "scene/scene.h"

namespace prismet {

// Status field 0 after the passes: "%i %u %i" of turn, tilt and roll.
std::string angleStatusText(const ViewAngles& angles);

class DrawThread {
public:
    // One frame pass (drawFrameOrEnd for the viewer; tests pass their own).
    using Pass = std::function<int()>;

    // Draws `scene` with `pass`.
    DrawThread(RedrawEvent& event, Scene& scene, Pass pass);
    ~DrawThread();
    DrawThread(const DrawThread&) = delete;
    DrawThread& operator=(const DrawThread&) = delete;

    // Starts the thread; false when it could not be created.
    bool start();
    // No pass starts after this call; waits for a running pass to end and
    // joins the thread. Safe to call more than once.
    void stop();
    bool running() const { return thread_.joinable(); }
    // The number of wake-ups begun so far. Any thread.
    std::uint64_t cyclesBegun();
    // True from the start of a wake-up to the end of its passes and angle
    // text. Any thread.
    bool drawing();
    // Returns once a wake-up after the first `begun` has run its passes, once
    // the thread is stopped, or after `limit`. Any thread but this one.
    void waitForCycleAfter(std::uint64_t begun, std::chrono::milliseconds limit);

private:
    void run();
    void drawCycle();

    RedrawEvent& event_;
    Scene& scene_;
    Pass pass_;
    std::atomic<bool> stopping_{false};
    // Wake-ups begun and ended, for waitForCycleAfter.
    std::mutex cycleMutex_;
    std::condition_variable cycleEnded_;
    std::uint64_t cyclesBegun_ = 0;
    std::uint64_t cyclesEnded_ = 0;
    std::thread thread_;
};

}  // namespace prismet
