// The LoadThread: reads one model file into the next slot of the SolidTable,
// handing the table over from the DrawThread first. One load at a time.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/translation.h"
#include "scene/scene.h"

namespace prismet {

// Status texts of a load, in English; shown translated in their context.
inline constexpr const char* kWaitText = QT_TRANSLATE_NOOP("Status", "wait...");
inline constexpr const char* kReadingText = QT_TRANSLATE_NOOP("Status", "Reading file...");

// The wait for the DrawThread is a poll of drawingFlag every 10 ms.
inline constexpr int kDrawWaitMilliseconds = 10;

class LoadThread {
public:
    // Runs on the load thread as its last step, after loadingFlag is 0 and
    // busy() is false; the front end turns it into a queued "load done" for
    // the frame window.
    using Done = std::function<void()>;

    explicit LoadThread(Scene& scene) : scene_(scene) {}
    ~LoadThread();
    LoadThread(const LoadThread&) = delete;
    LoadThread& operator=(const LoadThread&) = delete;

    // Starts a load of `path`. False, with nothing changed, while the previous
    // load still runs or when no thread can be created.
    bool start(std::string path, Done done);
    // True from start() until the thread has finished its last step.
    bool busy() const { return busy_; }
    // Waits until a running load has ended.
    void join();

private:
    void run(const std::string& path);

    Scene& scene_;

    std::thread thread_;
    std::atomic<bool> busy_{false};
};

}  // namespace prismet
