// The worker processes of `prismet-render --batch`: each draws one thumbnail
// at a time under the per-file limits of --thumbnail, so that a hostile file
// ends at most its own worker, never the batch.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "cli/thumbnail_cache.h"

namespace prismet {

// One file to draw and where its picture goes.
struct BatchJob {
    std::string input;     // the model file, as given
    std::string output;    // the thumbnail's path, written whole or not at all
    ThumbnailStamp stamp;  // the text chunks the thumbnail carries
    int size = 256;        // pixels a side
    int samples = 4;       // per pixel in each direction
    std::string up;        // the up axis of the view, empty: z
    mode_t mode = 0600;    // the thumbnail's permissions
};

struct BatchAnswer {
    bool done = false;
    std::string message;  // why it failed, or a load's warning
    std::string facts;    // the file's facts as a JSON object, empty when none
};

struct FinishedJob {
    std::size_t index = 0;  // as given to WorkerPool::send
    BatchAnswer answer;
    double milliseconds = 0;
};

// Worker processes forked from this one. A worker that dies or overruns
// the time limit is answered for as failed and replaced.
class WorkerPool {
public:
    explicit WorkerPool(int count);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // A worker with nothing to do, or -1.
    int idleWorker() const;
    bool anyBusy() const;
    void send(int worker, std::size_t index, const BatchJob& job);
    // Waits until at least one busy worker answers, dies or runs out of time.
    std::vector<FinishedJob> wait();

private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
        bool busy = false;
        std::size_t index = 0;
        std::string input;   // of the job in hand, for the message when it is lost
        std::string output;  // of the job in hand, for what a killed worker left
        std::chrono::steady_clock::time_point started;
    };
    void start(Worker& worker);
    void stop(Worker& worker);
    FinishedJob lost(Worker& worker, const std::string& why);
    std::vector<Worker> workers_;
};

}  // namespace prismet
