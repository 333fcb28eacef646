// Overwriting a file in place, with the undo a dying process can still do.
#include "cli/in_place_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace prismet {

namespace {

// What the write in progress has done to its file, read by the handler:
// a file it created is removed, an existing one cut once its old bytes are
// being overwritten.
enum Stage : int { kIdle = 0, kCreated, kOpenedUntouched, kOverwriting };

volatile std::sig_atomic_t stage = kIdle;
volatile std::sig_atomic_t stageFd = -1;  // the file, while stage is not kIdle
char stagePath[4096];

// Signals wait while the stage and its file change together.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

void undoStage() noexcept {
    if (stage == kCreated) {
        ::unlink(stagePath);
    } else if (stage == kOverwriting) {
        [[maybe_unused]] const int cut = ::ftruncate(stageFd, 0);
    }
}

// Opens the file for writing, making it if there is none; `created` says
// which. A file that appears or vanishes in between is looked at again.
int openForWriting(const char* path, bool& created) {
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int made = ::open(path, kFlags | O_CREAT | O_EXCL, 0666);
        if (made >= 0 || errno != EEXIST) {
            created = made >= 0;
            return made;
        }
        // O_NONBLOCK: opening a pipe with no reader must not wait for one.
        const int existing = ::open(path, kFlags | O_NONBLOCK);
        if (existing >= 0 || errno != ENOENT) {
            created = false;
            return existing;
        }
    }
    errno = EAGAIN;
    return -1;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void abandonFileInPlace() noexcept { undoStage(); }

int writeFileInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (path.size() >= sizeof stagePath) {
        error = "path too long";
        return 1;
    }
    int fd = -1;
    bool created = false;
    {
        const SignalsHeld held;
        fd = openForWriting(path.c_str(), created);
        if (fd < 0) {
            error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
            return 1;
        }
        std::memcpy(stagePath, path.c_str(), path.size() + 1);
        stageFd = fd;
        stage = created ? kCreated : kOpenedUntouched;
    }
    auto fail = [&](int code) {
        error = code == 0 ? "not a regular file" : std::strerror(code);
        const SignalsHeld held;
        undoStage();
        ::close(fd);
        stage = kIdle;
        return 1;
    };

    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(errno);
    // A pipe or device that was there is left alone.
    if (!S_ISREG(info.st_mode)) return fail(0);
    // Reserve the blocks first: a full disk then fails before a byte of the
    // old file is lost. File systems without the call are written anyway.
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
        return fail(errno);
    }
    if (!created) stage = kOverwriting;
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::ftruncate(fd, size) != 0) return fail(errno);
    // A crash while old bytes were being overwritten could leave both
    // pictures mixed; a file that was new or empty can at worst stay short.
    if (!created && info.st_size > 0 && ::fsync(fd) != 0) return fail(errno);
    // A network file system may report a failed write only here; the undo
    // then goes by name.
    const SignalsHeld held;
    stage = kIdle;
    if (::close(fd) == 0) return 0;
    error = std::strerror(errno);
    if (created) {
        ::unlink(path.c_str());
    } else {
        [[maybe_unused]] const int cut = ::truncate(path.c_str(), 0);
    }
    return 1;
}

}  // namespace prismet
