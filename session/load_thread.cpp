// One model load on its own thread.
#include "session/load_thread.h"

#include <system_error>

#include "platform/status_bar.h"
#include "platform/thread_priority.h"
#include "session/load_sequence.h"

namespace prismet {

LoadThread::~LoadThread() { join(); }

bool LoadThread::start(std::string path, Done done) {
    if (busy_) return false;
    busy_ = true;
    // The previous thread may still be measuring its Solids: the new one
    // waits for it, so the GUI never does.
    std::jthread previous = std::move(thread_);
    const std::uint64_t serial = serial_ + 1;
    try {
        thread_ = std::jthread([this, previous = std::move(previous), path = std::move(path),
                                done = std::move(done), serial]() mutable {
            if (previous.joinable()) {
                // Field 1 says so until the next frame writes its timing there.
                if (measuring_) setStatusText(translate("Status", kWaitText), 1);
                previous.join();
            }
            // The GUI lowered solidCount to the first slot this load fills.
            const int firstSlot = scene_.solidCount();
            const LoadStatus status = run(path);
            // What this load handed over, kept alive for the measuring
            // whatever later loads do to the table.
            const SolidList shown = factsReady_ ? scene_.solids() : SolidList{};
            lastStatus_ = status;
            measuring_ = static_cast<bool>(factsReady_);
            // Cleared before the notice goes out, so the frame window may
            // start the next load as soon as it hears of this one's end.
            busy_ = false;
            const bool waitForFrame = factsReady_ && frameWait_.mark && frameWait_.wait;
            const std::uint64_t frames = waitForFrame ? frameWait_.mark() : 0;
            if (done) done();
            if (factsReady_) {
                // Frames of the new model come first; the facts may wait.
                if (waitForFrame) frameWait_.wait(frames);
                lowerThisThreadPriority();
                factsReady_(measureLoadedSolids(shown, serial, path, firstSlot, status));
                measuring_ = false;
            }
        });
    } catch (const std::system_error&) {
        busy_ = false;
        return false;
    }
    serial_ = serial;
    return true;
}

void LoadThread::join() {
    if (thread_.joinable()) thread_.join();
}

LoadStatus LoadThread::run(const std::string& path) {
    setStatusText(translate("Status", kReadingText), 0);
    // The viewer's title names the file alone, and so do its boxes.
    const LoadStatus status = performLoad(scene_, path, FileNaming::byName);
    setStatusText("", 0);
    return status;
}

}  // namespace prismet
