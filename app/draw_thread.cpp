// The drawing thread's loop.
#include "app/draw_thread.h"

#include <mutex>
#include <system_error>

#include "platform/status_bar.h"

namespace prismet {

// Turn, tilt and roll, separated by blanks: 30, -15 and 0 give "30 -15 0".
std::string angleStatusText(const ViewAngles& angles) {
    return std::to_string(angles.turnAngle) + " " + std::to_string(angles.tiltAngle) + " " +
           std::to_string(angles.rollAngle);
}

DrawThread::DrawThread(RedrawEvent& event, Scene& scene, Pass pass)
    : event_(event), scene_(scene), pass_(std::move(pass)) {}

DrawThread::~DrawThread() { stop(); }

bool DrawThread::start() {
    if (thread_.joinable()) return true;
    // Cleared before the thread exists, or run could see the old flag and end at once.
    stopping_ = false;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// The flag is set before the event is closed, so the woken loop finds it and draws no further
// cycle. A second call finds nothing to join, so the destructor may follow an explicit stop.
void DrawThread::stop() {
    stopping_ = true;
    event_.close();
    if (thread_.joinable()) thread_.join();
}

void DrawThread::run() {
    while (event_.waitAndReset() && !stopping_) drawCycle();
}

// One wake-up: passes until a pass ends with no new request, then the angles.
void DrawThread::drawCycle() {
    scene_.table.drawingFlag = 1;
    // The body comes first because the wake-up itself calls for a pass, whatever pendingRedraws
    // holds.
    do {
        if (stopping_) break;
        pass_();
    } while (scene_.pendingRedraws != 0);
    scene_.table.drawingFlag = 0;
    ViewAngles angles;
    {
        const std::lock_guard lock(scene_.mutex);
        angles = scene_.angles;
    }
    setStatusText(angleStatusText(angles), 0);
}

}  // namespace prismet
