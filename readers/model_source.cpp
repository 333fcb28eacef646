// Opening a model file once and reading it by position, by as many streams as the readers need.
#include "readers/model_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <new>
#include <utility>

namespace prismet {

namespace {

// The cookie behind a stream of its own: the descriptor and its position.
struct PositionedRead {
    // Borrowed: closing the stream deletes only this cookie, and the descriptor stays open for the
    // source's other streams.
    const ModelSource* source;
    off64_t at = 0;

    static ssize_t read(void* cookie, char* into, std::size_t size) {
        auto* self = static_cast<PositionedRead*>(cookie);
        // readAt gives a short count on an error too, so the stream sees a failed read as the end
        // of the file, never as -1.
        const std::size_t got = self->source->readAt(into, size, static_cast<std::uintmax_t>(self->at));
        self->at += static_cast<off64_t>(got);
        return static_cast<ssize_t>(got);
    }

    static int seek(void* cookie, off64_t* offset, int whence) {
        auto* self = static_cast<PositionedRead*>(cookie);
        off64_t base = 0;
        if (whence == SEEK_CUR) base = self->at;
        if (whence == SEEK_END) base = static_cast<off64_t>(self->source->size());
        if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
        // base is never negative, so negating it cannot overflow. At position 100, SEEK_CUR with
        // -101 is refused and -100 lands on 0; a target past the end is accepted, and reads there
        // give 0 bytes.
        if (*offset < -base) {
            errno = EINVAL;
            return -1;
        }
        self->at = base + *offset;
        *offset = self->at;
        return 0;
    }

    static int close(void* cookie) {
        delete static_cast<PositionedRead*>(cookie);
        return 0;
    }
};

}  // namespace

ModelSource::ModelSource(std::string path) : name_(std::move(path)) {
    // Not blocking: opening a named pipe must not wait for a writer.
    fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        openError_ = errno;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        statError_ = errno;
        return;
    }
    // A directory opens read-only without error, so an open descriptor alone does not prove there
    // is a model to read.
    regular_ = S_ISREG(info.st_mode);
    directory_ = S_ISDIR(info.st_mode);
    if (regular_) size_ = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
}

ModelSource::~ModelSource() {
    if (fd_ >= 0) ::close(fd_);
}

// pread takes its offset as an argument and leaves the descriptor's own position alone, so streams
// cannot disturb each other. The loop gathers partial reads: asking for 84 bytes of a 50-byte file
// gets 50, then 0, and returns 50.
std::size_t ModelSource::readAt(void* into, std::size_t size, std::uintmax_t offset) const {
    // A larger offset would turn negative in the cast to off_t.
    if (fd_ < 0 || offset > static_cast<std::uintmax_t>(std::numeric_limits<off_t>::max())) return 0;
    auto* at = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd_, at + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

CFile ModelSource::stream() const {
    if (fd_ < 0) {
        errno = openError_;
        return nullptr;
    }
    auto* cookie = new (std::nothrow) PositionedRead{this};
    if (cookie == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    // On success the stream owns the cookie and fclose deletes it through close; on failure close
    // is not called, so the cookie is deleted here.
    std::FILE* file = ::fopencookie(
        cookie, "r", {&PositionedRead::read, nullptr, &PositionedRead::seek, &PositionedRead::close});
    if (file == nullptr) {
        delete cookie;
        errno = ENOMEM;
    }
    return CFile(file);
}

CFile ModelSource::sharedStream() const {
    if (fd_ < 0) {
        errno = openError_;
        return nullptr;
    }
    const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    std::FILE* file = ::fdopen(copy, "rb");
    if (file == nullptr) {
        // close may overwrite errno, and the caller needs the reason fdopen failed.
        const int error = errno;
        ::close(copy);
        errno = error;
        return nullptr;
    }
    // A duplicated descriptor shares its file offset with the original, so an earlier shared
    // stream may have left it anywhere.
    std::rewind(file);
    return CFile(file);
}

FileToRead openToRead(const ModelSource& source) {
    FileToRead opened;
    opened.regular = source.regular();
    opened.directory = source.directory();
    opened.size = source.size();
    opened.file = source.stream();
    if (!opened.file) opened.error = errno;
    return opened;
}

}  // namespace prismet
