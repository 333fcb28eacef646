// Temporary file in the target's folder, written whole, then renamed over the target.
#include "cli/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "cli/write_all.h"

namespace prismet {

namespace {

// The temporary file being written, for the handler of a fatal signal.
volatile std::sig_atomic_t writing = 0;
char writingPath[4096];

}  // namespace

std::string temporaryNameFor(const std::string& path, pid_t pid) {
    return path + ".prismet-" + std::to_string(pid) + ".tmp";
}

void abandonAtomicWrite() noexcept {
    if (writing != 0) ::unlink(writingPath);
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, mode_t mode,
                         std::string& error) {
    const std::string temporary = temporaryNameFor(path, ::getpid());
    if (temporary.size() >= sizeof writingPath) {
        error = "path too long";
        return false;
    }
    // A temporary file left by a process of the same id that was killed goes first.
    ::unlink(temporary.c_str());
    std::memcpy(writingPath, temporary.c_str(), temporary.size() + 1);
    writing = 1;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    bool ok = fd >= 0 && ::fchmod(fd, mode) == 0 && writeAll(fd, bytes.data(), bytes.size());
    int code = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) {
        writing = 0;
        return true;
    }
    error = std::strerror(ok ? errno : code);
    ::unlink(temporary.c_str());
    writing = 0;
    return false;
}

}  // namespace prismet
