// The quiet read of the files a reload is about to load.
#include "session/file_check.h"

#include <mutex>
#include <system_error>

#include "model/solid_table.h"
#include "readers/load_model.h"

namespace prismet {

LoadResult checkModelFiles(const std::vector<std::string>& paths) {
    // A table of its own: the scene's Solids stay as they are.
    SolidTable table;
    ViewState view;
    std::mutex lock;
    LoadResult result;
    for (const std::string& path : paths) {
        releaseAllSolids(table, view);
        result = loadModel({table, view, lock}, path);
        if (result.status != LoadStatus::ok || result.problem) break;
    }
    releaseAllSolids(table, view);
    return result;
}

FileCheckThread::~FileCheckThread() { join(); }

bool FileCheckThread::start(std::vector<std::string> paths, Done done) {
    if (busy_) return false;
    join();
    busy_ = true;
    try {
        thread_ = std::thread([this, paths = std::move(paths), done = std::move(done)] {
            const LoadResult result = checkModelFiles(paths);
            busy_ = false;
            if (done) done(result);
        });
    } catch (const std::system_error&) {
        busy_ = false;
        return false;
    }
    return true;
}

void FileCheckThread::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace prismet
