// Reading and safely replacing the configuration file.
#include "session/config_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace prismet {

namespace {

// Closes a descriptor on every way out.
struct FileHandle {
    int fd = -1;
    explicit FileHandle(int descriptor) : fd(descriptor) {}
    // A copy would close the same descriptor number a second time, perhaps after another open had
    // reused it.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
    // Leaves -1 behind, so the destructor skips the close and the caller owns the descriptor.
    int release() { return std::exchange(fd, -1); }
};

// Reads until `size` bytes arrived, the file ended or an error occurred.
std::size_t readFully(int fd, std::byte* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // End of file and a real error both stop here; the caller notices either by a count below
        // `size`.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// A single write may take only part of the data, so each round goes on at the first unwritten
// byte; a result below `size` means failure.
std::size_t writeFully(int fd, const std::byte* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// Makes the rename itself survive a power loss; failure here is harmless.
void syncDirectoryOf(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, which cannot be opened; it lies in the working
    // directory.
    if (dir.empty()) dir = ".";
    const FileHandle handle(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.fd >= 0) ::fsync(handle.fd);
}

}  // namespace

// Drops the folder as well as the last extension, so the result is relative to the working
// directory: "/opt/bin/viewer.bin" gives "viewer.CFG".
std::string configPath(const std::string& programPath) {
    return std::filesystem::path(programPath).stem().string() + ".CFG";
}

std::string userSettingsFolder(const char* xdgConfigHome, const char* home) {
    namespace fs = std::filesystem;
    // A relative value counts as unset and falls through to the home folder.
    if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute()) {
        return (fs::path(xdgConfigHome) / "prismet").string();
    }
    std::string base = home != nullptr && fs::path(home).is_absolute() ? home : "";
    if (base.empty()) {
        // No usable $HOME (a service, a cleared environment): the account's own.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        // A return of 0 with `found` still null means no such account. The entry's strings live in
        // `buffer`, so the folder is copied into `base` before that goes away.
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && fs::path(found->pw_dir).is_absolute()) {
            base = found->pw_dir;
        }
    }
    if (base.empty()) return {};
    return (fs::path(base) / ".config" / "prismet").string();
}

std::string userSettingsFolder() {
    return userSettingsFolder(std::getenv("XDG_CONFIG_HOME"),
                              std::getenv("HOME"));  // NOLINT(concurrency-mt-unsafe)
}

SettingsMove moveSettingsFile(const std::string& oldPath, const std::string& newPath) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(oldPath, error)) return SettingsMove::none;
    // Two spellings of one file need no move. A new path that does not exist yet makes this false,
    // and the move goes on.
    if (fs::equivalent(oldPath, newPath, error)) return SettingsMove::none;
    // The link itself is examined, not its target, so even a dangling link at the new path is kept
    // rather than replaced by the rename.
    if (fs::exists(fs::symlink_status(newPath, error))) return SettingsMove::leftAlone;
    const fs::path folder = fs::path(newPath).parent_path();
    // An error is not checked here, since a missing folder makes the rename below fail.
    if (!folder.empty()) fs::create_directories(folder, error);
    if (std::rename(oldPath.c_str(), newPath.c_str()) == 0) return SettingsMove::moved;
    if (errno != EXDEV) return SettingsMove::failed;
    // Another file system: copy, and only a complete copy counts.
    if (!fs::copy_file(oldPath, newPath, fs::copy_options::none, error)) {
        // Removes a partial copy, but a file that appeared after the check above belongs to
        // someone else and stays.
        if (error != std::errc::file_exists) fs::remove(newPath, error);
        return SettingsMove::failed;
    }
    // The copy is already complete, so the result is `moved` even if the old file cannot be
    // deleted.
    fs::remove(oldPath, error);
    return SettingsMove::moved;
}

// The temporary file sits beside the target, so the final rename stays within one folder, and the
// process id keeps two running instances from writing the same one.
std::string configTempPath(const std::string& path) {
    return path + "." + std::to_string(::getpid()) + ".tmp";
}

ConfigResult readWriteConfig(const std::string& path, std::span<std::byte> block,
                             std::span<const std::byte> expectedPrefix) {
    // Non-blocking open: a FIFO in the file's place must not hang the start.
    const FileHandle handle(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (handle.fd < 0) return kConfigCannotOpen;
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file examined is the one read.
    if (::fstat(handle.fd, &info) != 0 || !S_ISREG(info.st_mode)) return kConfigCannotOpen;
    if (static_cast<std::size_t>(info.st_size) != block.size()) return kConfigWrongLength;

    const std::unique_ptr<std::byte[]> buffer(new (std::nothrow) std::byte[block.size()]());
    if (!buffer) return kConfigNoMemory;
    // The file can shrink between the size check and the read.
    if (readFully(handle.fd, buffer.get(), block.size()) < block.size()) return kConfigShortRead;

    // Keeps the comparison inside the buffer; an empty prefix accepts every file of the right
    // length.
    const std::size_t prefixSize = std::min(expectedPrefix.size(), block.size());
    if (!std::equal(expectedPrefix.begin(), expectedPrefix.begin() + static_cast<std::ptrdiff_t>(prefixSize),
                    buffer.get())) {
        return kConfigWrongPrefix;
    }
    // `block` is written only after every check has passed, so a failure leaves the caller's
    // contents as they were.
    std::copy_n(buffer.get(), block.size(), block.begin());
    return 0;
}

// Writes a complete temporary file and renames it over `path`, so the previous settings stay in
// place until the new ones are on the disk.
ConfigResult readWriteConfig(const std::string& path, std::span<const std::byte> block) {
    const std::string temp = configTempPath(path);
    FileHandle handle(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (handle.fd < 0) return kConfigCannotOpen;

    const bool written = writeFully(handle.fd, block.data(), block.size()) == block.size();
    // A block that is not on the disk yet counts as not written.
    const bool synced = written && ::fsync(handle.fd) == 0;
    // Closed by hand because close can still report a write error, which the destructor would
    // drop.
    const bool closed = ::close(handle.release()) == 0;
    if (!written || !synced || !closed) {
        ::unlink(temp.c_str());
        return kConfigShortWrite;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return kConfigCannotOpen;
    }
    syncDirectoryOf(path);
    return 0;
}

}  // namespace prismet
