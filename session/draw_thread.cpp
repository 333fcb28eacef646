// The drawing thread's loop.
#include "session/draw_thread.h"

#include <mutex>
#include <system_error>

#include "platform/status_bar.h"

namespace prismet {

// Runs frame passes on a thread of its own, one cycle per wake-up of the event. run() sleeps on
// the event and calls drawCycle(), which counts the cycle as begun, draws, shows the angles and
// counts it as ended. Other threads compare the two counters under cycleMutex_ to see whether a
// cycle is open or to wait for a later one.
std::string angleStatusText(const ViewAngles& angles) {
    return std::to_string(angles.turnAngle) + " " + std::to_string(angles.tiltAngle) + " " +
           std::to_string(angles.rollAngle);
}

DrawThread::DrawThread(RedrawEvent& event, Scene& scene, Pass pass)
    : event_(event), scene_(scene), pass_(std::move(pass)) {}

DrawThread::~DrawThread() { stop(); }

bool DrawThread::start() {
    if (thread_.joinable()) return true;
    stopping_ = false;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void DrawThread::stop() {
    {
        // Under the lock, so that a waiter cannot miss it between its test and its wait.
        const std::lock_guard lock(cycleMutex_);
        stopping_ = true;
    }
    cycleEnded_.notify_all();
    event_.close();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t DrawThread::cyclesBegun() {
    const std::lock_guard lock(cycleMutex_);
    return cyclesBegun_;
}

bool DrawThread::drawing() {
    const std::lock_guard lock(cycleMutex_);
    return cyclesBegun_ != cyclesEnded_;
}

void DrawThread::waitForCycleAfter(std::uint64_t begun, std::chrono::milliseconds limit) {
    std::unique_lock lock(cycleMutex_);
    // With begun at 3 while cycle 3 still draws, its end makes cyclesEnded_ 3, which is not
    // enough; the wait goes on to cycle 4.
    cycleEnded_.wait_for(lock, limit, [&] { return cyclesEnded_ > begun || stopping_; });
}

void DrawThread::run() {
    while (event_.waitAndReset() && !stopping_) drawCycle();
}

// One wake-up: passes until a pass ends with no new request, then the angles.
void DrawThread::drawCycle() {
    {
        const std::lock_guard lock(cycleMutex_);
        ++cyclesBegun_;
    }
    do {
        // A stop between passes skips the rest, yet the cycle is still counted as ended below, so
        // drawing() turns false.
        if (stopping_) break;
        pass_();
    } while (scene_.pendingRedraws != 0);
    ViewAngles angles;
    {
        const std::lock_guard lock(scene_.mutex);
        angles = scene_.angles;
    }
    setStatusText(angleStatusText(angles), 0);
    {
        const std::lock_guard lock(cycleMutex_);
        ++cyclesEnded_;
    }
    cycleEnded_.notify_all();
}

}  // namespace prismet
