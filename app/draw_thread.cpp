// The drawing thread's loop.
#include "app/draw_thread.h"

#include <mutex>
#include <system_error>

#include "platform/status_bar.h"
#include "render/pending_redraws.h"
#include "scene/frame_driver.h"

namespace prismet {

std::atomic<int> drawingFlag{0};

std::string angleStatusText(const ViewAngles& angles) {
    return std::to_string(angles.turnAngle) + " " + std::to_string(angles.tiltAngle) + " " +
           std::to_string(angles.rollAngle);
}

DrawThread::DrawThread(RedrawEvent& event) : DrawThread(event, [] { return renderFrame(); }) {}

DrawThread::DrawThread(RedrawEvent& event, Pass pass) : event_(event), pass_(std::move(pass)) {}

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
    stopping_ = true;
    event_.close();
    if (thread_.joinable()) thread_.join();
}

void DrawThread::run() {
    while (event_.waitAndReset() && !stopping_) drawCycle();
}

// One wake-up: passes until a pass ends with no new request, then the angles.
void DrawThread::drawCycle() {
    drawingFlag = 1;
    do {
        if (stopping_) break;
        pass_();
    } while (pendingRedraws != 0);
    drawingFlag = 0;
    ViewAngles angles;
    {
        const std::lock_guard lock(viewStateMutex);
        angles = viewAngles;
    }
    setStatusText(angleStatusText(angles), 0);
}

}  // namespace prismet
