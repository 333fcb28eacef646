// One model load on its own thread.
#include "app/load_thread.h"

#include <chrono>
#include <system_error>

#include "app/load_sequence.h"
#include "platform/status_bar.h"

namespace prismet {

LoadThread::~LoadThread() { join(); }

bool LoadThread::start(std::string path, Done done) {
    if (busy_) return false;
    // The previous thread has passed its last step; this join is immediate.
    if (thread_.joinable()) thread_.join();
    busy_ = true;
    try {
        thread_ = std::thread([this, path = std::move(path), done = std::move(done)] {
            run(path);
            // Cleared before the notice goes out, so the frame window may
            // start the next load as soon as it hears of this one's end.
            busy_ = false;
            if (done) done();
        });
    } catch (const std::system_error&) {
        busy_ = false;
        return false;
    }
    return true;
}

void LoadThread::join() {
    if (thread_.joinable()) thread_.join();
}

void LoadThread::run(const std::string& path) {
    // From here on a starting pass leaves the table alone; a pass that began
    // before must end before the table changes.
    scene_.table.loadingFlag = 1;
    while (scene_.table.drawingFlag != 0) {
        setStatusText(translate("Status", kWaitText), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(kDrawWaitMilliseconds));
    }
    setStatusText(translate("Status", kReadingText), 0);
    performLoad(scene_, path);
    setStatusText("", 0);
    scene_.table.loadingFlag = 0;
}

}  // namespace prismet
