// The LoadThread: reads one model file for the next slot of the SolidTable,
// hands the finished Solids to the scene, then measures what it loaded. One
// load at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/translation.h"
#include "scene/scene.h"
#include "session/loaded_facts.h"

namespace prismet {

// Status texts of a load, in English; shown translated in their context.
// Field 1, while a load waits for the previous one's measuring before it reads.
inline constexpr const char* kWaitText = QT_TRANSLATE_NOOP("Status", "wait...");
inline constexpr const char* kReadingText = QT_TRANSLATE_NOOP("Status", "Reading file...");

class LoadThread {
public:
    // Runs on the load thread as its last step, after the hand-over and once
    // busy() is false; the front end turns it into a queued "load done" for
    // the frame window.
    using Done = std::function<void()>;
    // Runs on the load thread after Done, with the facts of the Solids the
    // load filled; the front end queues them to its facts panel.
    using FactsReady = std::function<void(LoadedFacts)>;
    // The measuring waits for the first frame of the new model, which it
    // would otherwise share the cores with: `mark` runs on the load thread
    // just before Done, and `wait` with what it gave just before the
    // measuring. Empty: the measuring starts at once.
    struct FrameWait {
        std::function<std::uint64_t()> mark;
        std::function<void(std::uint64_t)> wait;
    };

    explicit LoadThread(Scene& scene) : scene_(scene) {}
    ~LoadThread();
    LoadThread(const LoadThread&) = delete;
    LoadThread& operator=(const LoadThread&) = delete;

    // Starts a load of `path`. False, with nothing changed, while the previous
    // load still runs or when no thread can be created.
    bool start(std::string path, Done done);
    // True from start() until the load has handed its Solids over and is
    // about to send its done notice: what the commands that load or draw
    // pictures ask before they go ahead.
    bool busy() const { return busy_; }
    // Waits until a running load and its measuring have ended.
    void join();
    // Set before the first start(); empty: nothing is measured.
    void setFactsHandler(FactsReady ready) { factsReady_ = std::move(ready); }
    // Set before the first start().
    void setFrameWait(FrameWait wait) { frameWait_ = std::move(wait); }
    // The status of the last load that ended (ok: read without error); read
    // it in that load's Done, which runs on the same thread.
    LoadStatus lastStatus() const { return lastStatus_; }
    // The number of the last load start() began (1, 2, ...); GUI thread only.
    std::uint64_t lastSerial() const { return serial_; }

private:
    LoadStatus run(const std::string& path);

    Scene& scene_;

    // A load's measuring runs after busy_ is cleared, so the next load can be
    // started at once; its thread joins this one before it reads, so the
    // facts arrive in the order of the loads.
    std::jthread thread_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> measuring_{false};  // from before the done notice to the facts handed on
    std::atomic<LoadStatus> lastStatus_{LoadStatus::ok};
    FactsReady factsReady_;
    FrameWait frameWait_;
    std::uint64_t serial_ = 0;
};

}  // namespace prismet
