// Reload on change: waits until the open files have stopped changing before
// they are read again, and decides when a file that stays unreadable is worth
// one message. A slicer writes its output in pieces, so a change is only
// acted on once the files have kept their size and time for a settle time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prismet {

// What a file looks like from outside: enough to see it is still growing.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds of the last write time
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path);

enum class SettleStep {
    wait,     // still changing (or nothing to do): check again after the next settle time
    check,    // quiet: try to read the files without showing anything
    deleted,  // a file is gone: keep the picture, say so
    idle,     // nothing changed since the last decision
};

enum class CheckStep {
    reload,  // the files read cleanly: load them into the view
    retry,   // unreadable: give the writer one more settle time
    report,  // still unreadable, unchanged: show the one message
    silent,  // the message was shown for this version already
};

// One instance per open model (with its support). Not thread-safe: the GUI
// thread drives it from its watcher and timer.
class ReloadSettle {
public:
    // Starts watching these files as they are now (no reload for this state).
    void reset(std::vector<FileStamp> stamps);
    // A file changed and `now` is how the files look after it; the caller
    // (re)starts the settle timer.
    void changed(const std::vector<FileStamp>& now);
    bool pending() const { return pending_; }
    // The settle timer ran out; `now` has the files' stamps in reset's order.
    SettleStep settled(const std::vector<FileStamp>& now);
    // The quiet read of the files that `settled` asked for ended.
    CheckStep checked(bool readable);

private:
    std::vector<FileStamp> last_;      // at the last change or settle
    std::vector<FileStamp> accepted_;  // the version the view shows or was told about
    bool pending_ = false;
    int failures_ = 0;  // unreadable checks of the current version
};

}  // namespace prismet
