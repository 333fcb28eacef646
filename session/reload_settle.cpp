// The settle rule for reloading changed files.
#include "session/reload_settle.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace prismet {

namespace fs = std::filesystem;

FileStamp stampOf(const std::string& path) {
    FileStamp stamp;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) return stamp;
    stamp.size = fs::file_size(path, error);
    if (error) return {};
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error) return {};
    stamp.exists = true;
    stamp.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    return stamp;
}

void ReloadSettle::reset(std::vector<FileStamp> stamps) {
    last_ = stamps;
    accepted_ = std::move(stamps);
    pending_ = false;
    failures_ = 0;
}

void ReloadSettle::changed(const std::vector<FileStamp>& now) {
    pending_ = true;
    last_ = now;
}

SettleStep ReloadSettle::settled(const std::vector<FileStamp>& now) {
    if (!pending_) return SettleStep::idle;
    if (now != last_) {
        // Written to since the last look: give the writer another settle time.
        last_ = now;
        return SettleStep::wait;
    }
    // The version already shown, reported as unreadable or as deleted: only
    // a retry that is due reads it again.
    if (now == accepted_ && failures_ != 1) {
        pending_ = false;
        return SettleStep::idle;
    }
    for (const FileStamp& stamp : now) {
        if (!stamp.exists) {
            pending_ = false;
            accepted_ = now;
            return SettleStep::deleted;
        }
    }
    if (now != accepted_) failures_ = 0;
    accepted_ = now;
    return SettleStep::check;
}

CheckStep ReloadSettle::checked(bool readable) {
    if (readable) {
        pending_ = false;
        failures_ = 0;
        return CheckStep::reload;
    }
    ++failures_;
    if (failures_ == 1) return CheckStep::retry;  // pending_ stays: the next settle checks again
    pending_ = false;
    return failures_ == 2 ? CheckStep::report : CheckStep::silent;
}

}  // namespace prismet
