// One model load on its own thread.
#include "session/load_thread.h"

#include <mutex>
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
    // waits for it before it changes the table, so the GUI never does.
    std::jthread previous = std::move(thread_);
    const std::uint64_t serial = serial_ + 1;
    try {
        thread_ = std::jthread([this, previous = std::move(previous), path = std::move(path),
                                done = std::move(done), serial]() mutable {
            if (previous.joinable()) previous.join();
            // The GUI lowered solidCount to the first slot this load fills.
            const int firstSlot = scene_.solidCount();
            const LoadStatus status = run(path, serial);
            const int count = scene_.solidCount();
            lastStatus_ = status;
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
                factsReady_(measureLoadedSolids(scene_, serial, path, firstSlot, count, status));
            }
        });
    } catch (const std::system_error&) {
        busy_ = false;
        return false;
    }
    serial_ = serial;
    return true;
}

void LoadThread::waitUntilTableTaken() const {
    for (std::uint64_t taken = tableTaken_; busy_ && taken < serial_; taken = tableTaken_)
        tableTaken_.wait(taken);
}

void LoadThread::join() {
    if (thread_.joinable()) thread_.join();
}

LoadStatus LoadThread::run(const std::string& path, std::uint64_t serial) {
    // From here on a starting pass leaves the table alone; a pass that began
    // before holds the pass lock, so taking it waits for that pass to end.
    scene_.table.loadingFlag = 1;
    std::unique_lock pass(scene_.passMutex, std::try_to_lock);
    if (!pass.owns_lock()) {
        // Field 1 says so until the next frame writes its timing there.
        setStatusText(translate("Status", kWaitText), 1);
        pass.lock();
    }
    pass.unlock();
    tableTaken_ = serial;
    tableTaken_.notify_all();
    setStatusText(translate("Status", kReadingText), 0);
    // The viewer's title names the file alone, and so do its boxes.
    const LoadStatus status = performLoad(scene_, path, FileNaming::byName);
    setStatusText("", 0);
    scene_.table.loadingFlag = 0;
    return status;
}

}  // namespace prismet
