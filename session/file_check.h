// Reading model files on a thread of their own without showing anything and
// without touching the view: a reload first makes sure the files read cleanly,
// so a half-written file never replaces the picture or shows a box.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/load_problem.h"

namespace prismet {

// Loads each file in turn into a scratch table as the viewer would and frees
// it again. The first failure, or the first file whose load has something to
// say (a note about a partial model), ends the check with that result.
LoadResult checkModelFiles(const std::vector<std::string>& paths);

// One check at a time, off the GUI thread.
class FileCheckThread {
public:
    // Runs on the check thread as its last step, after busy() turned false.
    using Done = std::function<void(const LoadResult&)>;

    FileCheckThread() = default;
    ~FileCheckThread();
    FileCheckThread(const FileCheckThread&) = delete;
    FileCheckThread& operator=(const FileCheckThread&) = delete;

    // False, with nothing started, while a check runs or no thread can be made.
    bool start(std::vector<std::string> paths, Done done);
    bool busy() const { return busy_; }
    void join();

private:
    std::thread thread_;
    std::atomic<bool> busy_{false};
};

}  // namespace prismet
